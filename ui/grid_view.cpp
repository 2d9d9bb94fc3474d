// Painting the grid from pictures of its texts, and scrolling it by moving pixels.
#include "ui/grid_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "ui/controls.h"

namespace notefall::ui {

namespace {
// Enough for every row text a song shows within several screens; cleared, not aged, past it.
constexpr qsizetype kMaxPictures = 512;
}  // namespace

GridView::GridView(QWidget* parent, const QFont& font, int lineHeight, int cellWidth)
    : QWidget(parent), lineHeight_(lineHeight), cellWidth_(cellWidth) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel belongs to the header or a row
  setFont(font);
}

void GridView::SetLineColors(int line, const QColor& back, const QColor& fore) {
  Line& l = lines_[static_cast<std::size_t>(line)];
  l.back = back;
  l.fore = fore;
  update(LineRect(line));
}

void GridView::SetLineText(int line, const QString& text) {
  Line& l = lines_[static_cast<std::size_t>(line)];
  if (l.text == text) return;
  l.text = text;
  update(LineRect(line));
}

void GridView::PlaceSeparator(int index, const QRect& rect, const QColor& color) {
  Separator& separator = separators_[static_cast<std::size_t>(index)];
  separator.rect = rect.translated(-pos());
  separator.color = color;
  update(separator.rect);
}

void GridView::SetRows(const RowTexts& rows) {
  for (int row = 0; row < kRows; ++row) SetLineText(row + 1, rows[static_cast<std::size_t>(row)]);
}

void GridView::ScrollUp(const RowTexts& rows) {
  auto line = [this](int row) -> Line& { return lines_[static_cast<std::size_t>(row) + 1]; };
  auto runEnds = [&](int row) { return row + 1 == kRows || line(row + 1).back != line(row).back; };
  // Moving pixels first: a row marked for drawing below must not be moved afterwards.
  for (int start = 0, row = 0; row < kRows; ++row) {
    if (!runEnds(row)) continue;
    if (row > start) scroll(0, -lineHeight_, LineRect(start + 1).united(LineRect(row + 1)));
    start = row + 1;
  }
  for (int row = 0; row < kRows; ++row) {
    const QString& text = rows[static_cast<std::size_t>(row)];
    if (!runEnds(row) && line(row + 1).text == text) {
      line(row).text = text;  // its picture came up with the scroll
    } else {
      SetLineText(row + 1, text);
    }
  }
}

const QPixmap& GridView::LinePixmap(const Line& line) {
  const QString key = QString::number(line.back.rgb(), 16) + QLatin1Char('|') + line.text;
  auto found = pictures_.constFind(key);
  if (found != pictures_.constEnd()) return *found;
  if (pictures_.size() >= kMaxPictures) pictures_.clear();
  const QPixmap picture = DrawCellText(QSize(width(), lineHeight_), devicePixelRatioF(), line.back,
                                       line.fore, font(), cellWidth_, line.text);
  return *pictures_.insert(key, picture);
}

void GridView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (int l = 0; l <= kRows; ++l) {
    const QRect rect = LineRect(l);
    if (event->region().intersects(rect)) painter.drawPixmap(rect.topLeft(), LinePixmap(lines_[static_cast<std::size_t>(l)]));
  }
  for (const Separator& separator : separators_) painter.fillRect(separator.rect, separator.color);
}

}  // namespace notefall::ui
