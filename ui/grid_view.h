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

namespace notefall::ui {

class GridView;

// A line of the grid as the window's code sees it (the column header or a row): a label with a
// caption (shown), a tag (never shown) and fixed colours, painted by its grid.
class RowLabel {
 public:
  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  const QString& Tag() const { return tag_; }
  void SetTag(const QString& tag) { tag_ = tag; }

  QColor BackColor() const { return back_; }
  QColor ForeColor() const { return fore_; }
  // Place and size on the window.
  QRect geometry() const;

 private:
  friend class GridView;
  GridView* view_ = nullptr;
  int line_ = 0;  // 0 the header, 1..15 the rows
  QString caption_;
  QString tag_;
  QColor back_;
  QColor fore_;
};

// A column separator: a two-pixel line drawn over the header and the rows.
class Separator {
 public:
  // Place and size on the window.
  QRect geometry() const;
  QColor Color() const { return color_; }

 private:
  friend class GridView;
  GridView* view_ = nullptr;
  QRect rect_;  // in the grid's own coordinates
  QColor color_;
};

class GridView : public QWidget {
 public:
  static constexpr int kRows = 15;
  static constexpr int kSeparators = 8;

  // Lines (the header, then the rows) of lineHeight pixels; characters drawn in cells of
  // cellWidth pixels, so that columns line up with the separators whatever the advance of the
  // font that stands in for the row font.
  GridView(QWidget* parent, const QFont& font, int lineHeight, int cellWidth);

  RowLabel* Header() { return &lines_[0]; }
  RowLabel* Row(int index) { return &lines_[static_cast<std::size_t>(index) + 1]; }
  Separator* Line(int index) { return &separators_[static_cast<std::size_t>(index)]; }

  void SetColors(RowLabel* label, const QColor& back, const QColor& fore);
  // rect in window coordinates.
  void PlaceSeparator(int index, const QRect& rect, const QColor& color);

  // The rows take the captions given after a scroll by one row up. Within each run of
  // like-coloured rows the pictures are moved up on screen; only the last row of a run, and a
  // row whose new text is not the one that came up into it, is drawn afresh.
  void ScrollUp(const std::array<QString, kRows>& captions);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class RowLabel;
  friend class Separator;
  QRect LineRect(int line) const { return {0, line * lineHeight_, width(), lineHeight_}; }
  const QPixmap& LinePixmap(const RowLabel& label);

  std::array<RowLabel, kRows + 1> lines_;
  std::array<Separator, kSeparators> separators_;
  int lineHeight_;
  int cellWidth_;
  // Pictures of texts already drawn, by colours and text. While the grid scrolls, each row shows
  // what its neighbour below showed a moment ago, so nearly every picture is found here.
  QHash<QString, QPixmap> pictures_;
};

}  // namespace notefall::ui
