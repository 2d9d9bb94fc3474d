// The window's small controls: caption labels with a hidden tag, outlined boxes, meter blocks,
// speaker pictures and flat buttons; and the colours and text conversion they share.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <string_view>

namespace notefall::ui {

inline const QColor kWhite(0xFF, 0xFF, 0xFF);
inline const QColor kBlack(0x00, 0x00, 0x00);

// Text the core keeps as Latin-1 (cells, the column header), as Qt shows it.
inline QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A text with a one-pixel frame, each character centred in a cell of cellWidth pixels.
QPixmap DrawCellText(QSize size, qreal ratio, const QColor& back, const QColor& fore, const QFont& font,
                     int cellWidth, const QString& text);

// A text label with a caption (shown), a tag (never shown), two colours, a one-pixel border and
// a click: the song's title and each column's voice caption. Setters repaint only when the value
// really changes, so the playback clock can write every label on every row without redrawing the
// window.
class CaptionLabel : public QWidget {
  Q_OBJECT

 public:
  enum class Align { Left, Center };

  explicit CaptionLabel(QWidget* parent);

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  const QString& Tag() const { return tag_; }
  void SetTag(const QString& tag) { tag_ = tag; }

  QColor BackColor() const { return back_; }
  QColor ForeColor() const { return fore_; }
  void SetColors(const QColor& back, const QColor& fore);

  void SetAlign(Align align);

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PaintFrame(QPainter& painter, const QRect& outer) const;

  QString caption_;
  QString tag_;
  QColor back_{Qt::white};
  QColor fore_{Qt::black};
  Align align_ = Align::Left;
  bool pressed_ = false;
};

// A rectangle filled with one colour inside a one-pixel outline: the panel behind the top area.
class OutlinedBox : public QWidget {
 public:
  OutlinedBox(QWidget* parent, const QColor& fill, const QColor& outline);

  QColor FillColor() const { return fill_; }
  void SetFillColor(const QColor& fill);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
  QColor outline_;
};

// Block k of a level meter (1 at the bottom, 8 at the top): dark, or lit in its level's colour.
class MeterBlock : public OutlinedBox {
 public:
  MeterBlock(QWidget* parent, int level);
  void SetLit(bool lit);

 private:
  int level_;
};

// The fill of meter block k (1 bottom .. 8 top), lit or dark: green, then yellow, then red.
QColor MeterColor(int k, bool lit);

// A loudspeaker picture at its own size; its see-through pixels show what lies behind.
class SpeakerPicture : public QWidget {
 public:
  explicit SpeakerPicture(QWidget* parent);

  const QImage& Image() const { return image_; }
  void SetImage(const QImage& image);
  // Shows or hides the picture; a picture already in that state is not redrawn.
  void SetShown(bool shown);
  bool Shown() const { return !isHidden(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

// A push button with a flat face of its palette's Button colour inside a one-pixel frame, as
// designed; the style's own button is a rounded gradient that hides that colour, so the style only
// draws the label (with its access-key underline) and the focus mark. Pressed, the face darkens.
// Its keyboard mnemonic (Alt+P for "&Play") clicks it at once, rather than after Qt's 100 ms
// pressed-look animation, so the key and the mouse act on the same event.
class Button : public QPushButton {
 public:
  Button(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace notefall::ui
