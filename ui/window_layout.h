// The window's fixed layout: every control built at its designed place, size, colour and font.
#pragma once

#include <QColor>
#include <QPushButton>
#include <QWidget>

#include "ui/column_status.h"
#include "ui/controls.h"
#include "ui/grid_view.h"

namespace notefall::ui {

inline constexpr int kClientWidth = 634;
inline constexpr int kClientHeight = 455;

struct WindowControls {
  OutlinedBox* panel = nullptr;        // the coloured panel behind the top area
  CaptionLabel* titleLabel = nullptr;  // the song's title
  GridView* grid = nullptr;     // column header, rows and separators
  StatusColumns columns;        // meter, speakers and caption of columns 1..9
  QPushButton* playButton = nullptr;  // Play / Pause
  QPushButton* exitButton = nullptr;
};

// Builds every control of the window, back to front so that Qt stacks them as designed, in
// their state at design time: speakers hidden, meters dark, captions empty and disabled.
WindowControls BuildWindowControls(QWidget& window);

}  // namespace notefall::ui
