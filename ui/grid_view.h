// The grid: column header, fifteen rows and separators drawn by one widget, so that a scroll
// moves pixels on screen and draws only the rows whose picture is new.
#pragma once

#include <array>

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include "ui/tracker_grid.h"

namespace notefall::ui {

class GridView : public QWidget {
 public:
  static constexpr int kRows = TrackerGrid::kRows;
  static constexpr int kSeparators = 8;
  using RowTexts = std::array<QString, kRows>;

  // Lines (the header, then the rows) of lineHeight pixels; characters drawn in cells of
  // cellWidth pixels, so that columns line up with the separators whatever the advance of the
  // font that stands in for the row font.
  GridView(QWidget* parent, const QFont& font, int lineHeight, int cellWidth);

  // Colours are set once, while the window is built.
  void SetHeaderColors(const QColor& back, const QColor& fore) { SetLineColors(0, back, fore); }
  void SetRowColors(int row, const QColor& back, const QColor& fore) { SetLineColors(row + 1, back, fore); }
  // A two-pixel separator line; rect in the window's coordinates.
  void PlaceSeparator(int index, const QRect& rect, const QColor& color);

  const QString& HeaderText() const { return lines_[0].text; }
  void SetHeaderText(const QString& text) { SetLineText(0, text); }
  const QString& RowText(int row) const { return lines_[static_cast<std::size_t>(row) + 1].text; }
  void SetRows(const RowTexts& rows);
  // The rows take these texts after the song scrolled by one row. Within each run of
  // like-coloured rows the pictures are moved up on screen; only the last row of a run, and a
  // row whose new text is not the one that came up into it, is drawn afresh.
  void ScrollUp(const RowTexts& rows);

  // Places on the window.
  QRect HeaderRect() const { return LineRect(0).translated(pos()); }
  QRect RowRect(int row) const { return LineRect(row + 1).translated(pos()); }
  QRect SeparatorRect(int index) const { return separators_[static_cast<std::size_t>(index)].rect.translated(pos()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Line {
    QString text;
    QColor back;
    QColor fore;
  };
  struct Separator {
    QRect rect;  // in the grid's own coordinates
    QColor color;
  };

  QRect LineRect(int line) const { return {0, line * lineHeight_, width(), lineHeight_}; }
  void SetLineColors(int line, const QColor& back, const QColor& fore);
  void SetLineText(int line, const QString& text);
  const QPixmap& LinePixmap(const Line& line);

  std::array<Line, kRows + 1> lines_;  // the header, then the rows
  std::array<Separator, kSeparators> separators_;
  int lineHeight_;
  int cellWidth_;
  // Pictures of texts already drawn, by colours and text. While the grid scrolls, each row shows
  // what its neighbour below showed a moment ago, so nearly every picture is found here.
  QHash<QString, QPixmap> pictures_;
};

}  // namespace notefall::ui
