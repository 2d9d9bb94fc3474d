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

void RowLabel::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  view_->update(view_->LineRect(line_));
}

QRect RowLabel::geometry() const { return view_->LineRect(line_).translated(view_->pos()); }

QRect Separator::geometry() const { return rect_.translated(view_->pos()); }

GridView::GridView(QWidget* parent, const QFont& font, int lineHeight, int cellWidth)
    : QWidget(parent), lineHeight_(lineHeight), cellWidth_(cellWidth) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel belongs to the header or a row
  setFont(font);
  for (int line = 0; line <= kRows; ++line) {
    lines_[static_cast<std::size_t>(line)].view_ = this;
    lines_[static_cast<std::size_t>(line)].line_ = line;
  }
  for (Separator& separator : separators_) separator.view_ = this;
}

void GridView::SetColors(RowLabel* label, const QColor& back, const QColor& fore) {
  label->back_ = back;
  label->fore_ = fore;
  update(LineRect(label->line_));
}

void GridView::PlaceSeparator(int index, const QRect& rect, const QColor& color) {
  Separator& separator = separators_[static_cast<std::size_t>(index)];
  separator.rect_ = rect.translated(-pos());
  separator.color_ = color;
  update(separator.rect_);
}

void GridView::ScrollUp(const std::array<QString, kRows>& captions) {
  auto runEnds = [&](int row) {
    return row + 1 == kRows || Row(row + 1)->back_ != Row(row)->back_;
  };
  // Moving pixels first: a row marked for drawing below must not be moved afterwards.
  for (int start = 0, row = 0; row < kRows; ++row) {
    if (!runEnds(row)) continue;
    if (row > start) scroll(0, -lineHeight_, LineRect(start + 1).united(LineRect(row + 1)));
    start = row + 1;
  }
  for (int row = 0; row < kRows; ++row) {
    const QString& caption = captions[static_cast<std::size_t>(row)];
    if (!runEnds(row) && Row(row + 1)->caption_ == caption) {
      Row(row)->caption_ = caption;  // its picture came up with the scroll
    } else {
      Row(row)->SetCaption(caption);
    }
  }
}

const QPixmap& GridView::LinePixmap(const RowLabel& label) {
  const QString key = QString::number(label.back_.rgb(), 16) + QLatin1Char('|') + label.caption_;
  auto found = pictures_.constFind(key);
  if (found != pictures_.constEnd()) return *found;
  if (pictures_.size() >= kMaxPictures) pictures_.clear();
  const QPixmap picture = DrawCellText(QSize(width(), lineHeight_), devicePixelRatioF(), label.back_,
                                       label.fore_, font(), cellWidth_, label.caption_);
  return *pictures_.insert(key, picture);
}

void GridView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const RowLabel& label : lines_) {
    const QRect rect = LineRect(label.line_);
    if (event->region().intersects(rect)) painter.drawPixmap(rect.topLeft(), LinePixmap(label));
  }
  for (const Separator& separator : separators_) painter.fillRect(separator.rect_, separator.color_);
}

}  // namespace notefall::ui
