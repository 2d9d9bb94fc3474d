// Painting and change tracking of the window's small controls.
#include "ui/controls.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace notefall::ui {

namespace {

// Fills `outer` and draws a one-pixel frame on its edge. The frame is four filled rectangles, not
// a pen's outline: at a scale factor of 2 a one-pixel pen straddles the edge, so the top and left
// lines came out one screen pixel thin and the bottom and right ones one pixel inward.
void FillFramed(QPainter& painter, const QRect& outer, const QColor& fill, const QColor& frame) {
  painter.fillRect(outer, fill);
  painter.fillRect(outer.left(), outer.top(), outer.width(), 1, frame);
  painter.fillRect(outer.left(), outer.bottom(), outer.width(), 1, frame);
  painter.fillRect(outer.left(), outer.top(), 1, outer.height(), frame);
  painter.fillRect(outer.right(), outer.top(), 1, outer.height(), frame);
}

}  // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the label fills itself; nothing behind needs painting
}

void CaptionLabel::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

void CaptionLabel::SetColors(const QColor& back, const QColor& fore) {
  if (back == back_ && fore == fore_) return;
  back_ = back;
  fore_ = fore;
  update();
}

void CaptionLabel::SetAlign(Align align) {
  align_ = align;
  update();
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect outer = rect();
  PaintFrame(painter, outer);
  const QRect inner = outer.adjusted(1, 1, -1, -1);
  painter.setClipRect(inner);
  painter.setPen(fore_);
  const Qt::Alignment align =
      Qt::AlignVCenter | (align_ == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft);
  // A long voice name first gets a smaller face, down to 8 pixels, and only then loses its end:
  // the end of "Envelope 02" is the part worth reading.
  const QRect textRect = inner.adjusted(1, 0, -1, 0);
  QFont fitted = font();
  while (fitted.pixelSize() > 8 &&
         QFontMetrics(fitted).horizontalAdvance(caption_) >= textRect.width()) {
    fitted.setPixelSize(fitted.pixelSize() - 1);
  }
  painter.setFont(fitted);
  const QString shown = painter.fontMetrics().elidedText(caption_, Qt::ElideRight, textRect.width());
  painter.drawText(textRect, static_cast<int>(align), shown);
}

void CaptionLabel::PaintFrame(QPainter& painter, const QRect& outer) const {
  FillFramed(painter, outer, back_, Qt::black);
}

QPixmap DrawCellText(QSize size, qreal ratio, const QColor& back, const QColor& fore, const QFont& font,
                     int cellWidth, const QString& text) {
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  QPainter painter(&pixmap);
  const QRect outer(QPoint(0, 0), size);
  FillFramed(painter, outer, back, Qt::black);
  const QRect inner = outer.adjusted(1, 1, -1, -1);
  painter.setClipRect(inner);
  painter.setFont(font);
  painter.setPen(fore);
  for (int i = 0; i < text.size(); ++i) {
    const QRect cell(inner.left() + i * cellWidth, inner.top(), cellWidth, inner.height());
    if (cell.left() > inner.right()) break;
    painter.drawText(cell, Qt::AlignCenter, QString(text[i]));
  }
  return pixmap;
}

void CaptionLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A click is a press and a release on the same label, as with a button.
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit Clicked();
}

OutlinedBox::OutlinedBox(QWidget* parent, const QColor& fill, const QColor& outline)
    : QWidget(parent), fill_(fill), outline_(outline) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void OutlinedBox::SetFillColor(const QColor& fill) {
  if (fill == fill_) return;
  fill_ = fill;
  update();
}

void OutlinedBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  FillFramed(painter, rect(), fill_, outline_);
}

MeterBlock::MeterBlock(QWidget* parent, int level)
    : OutlinedBox(parent, MeterColor(level, false), kBlack), level_(level) {}

void MeterBlock::SetLit(bool lit) { SetFillColor(MeterColor(level_, lit)); }

QColor MeterColor(int k, bool lit) {
  if (k <= 5) return lit ? QColor(0x00, 0xFF, 0x00) : QColor(0x00, 0x60, 0x00);
  if (k <= 7) return lit ? QColor(0xFF, 0xFF, 0x00) : QColor(0x60, 0x60, 0x00);
  return lit ? QColor(0xFF, 0x00, 0x00) : QColor(0x60, 0x00, 0x00);
}

SpeakerPicture::SpeakerPicture(QWidget* parent) : QWidget(parent) {}

void SpeakerPicture::SetImage(const QImage& image) {
  image_ = image;
  update();
}

void SpeakerPicture::SetShown(bool shown) {
  if (shown == Shown()) return;
  setVisible(shown);
}

void SpeakerPicture::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, image_); }

bool Button::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
    if (isEnabled() && isVisible()) click();
    return true;
  }
  return QPushButton::event(event);
}

void Button::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QColor face = palette().color(QPalette::Button);
  const bool pressed = (option.state & (QStyle::State_Sunken | QStyle::State_On)) != 0;
  FillFramed(painter, rect(), pressed ? face.darker(120) : face, Qt::black);

  // The rest is what the style's own button draws over its face.
  QStyleOptionButton label = option;
  label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  painter.drawControl(QStyle::CE_PushButtonLabel, label);
  if ((option.state & QStyle::State_HasFocus) != 0) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
    focus.backgroundColor = face;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace notefall::ui
