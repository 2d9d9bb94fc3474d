// The window's small controls: labels with a hidden tag, filled rectangles, lines and pictures.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace notefall::ui {

// A text label with a caption (shown), a tag (never shown), two colours, a one-pixel border and
// a click. Setters repaint only when the value really changes, so the playback clock can write
// every label on every row without redrawing the window.
class Label : public QWidget {
  Q_OBJECT

 public:
  enum class Align { Left, Center };

  explicit Label(QWidget* parent);

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  const QString& Tag() const { return tag_; }
  void SetTag(const QString& tag) { tag_ = tag; }

  QColor BackColor() const { return back_; }
  QColor ForeColor() const { return fore_; }
  void SetColors(const QColor& back, const QColor& fore);

  void SetAlign(Align align);
  // Draws each character centred in a cell of this many pixels, so that text in any
  // monospaced substitute font lines up with things placed by character count. 0: natural.
  void SetCellWidth(int pixels);

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PaintFrame(QPainter& painter, const QRect& outer) const;
  // The whole label drawn in cells, shared through the pixmap cache by every label alike.
  QPixmap CellTextPixmap() const;

  QString caption_;
  QString tag_;
  QColor back_{Qt::white};
  QColor fore_{Qt::black};
  Align align_ = Align::Left;
  int cellWidth_ = 0;
  bool pressed_ = false;
};

// A rectangle filled with one colour inside a one-pixel outline.
class Shape : public QWidget {
 public:
  Shape(QWidget* parent, const QColor& fill, const QColor& outline);

  QColor FillColor() const { return fill_; }
  void SetFillColor(const QColor& fill);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
  QColor outline_;
};

// A straight line: the widget's whole area in one colour.
class Line : public QWidget {
 public:
  Line(QWidget* parent, const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};

// A picture at its own size; its see-through pixels show what lies behind.
class Picture : public QWidget {
 public:
  explicit Picture(QWidget* parent);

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

// A push button whose keyboard mnemonic (Alt+P for "&Play") clicks it at once, rather than after
// Qt's 100 ms pressed-look animation, so the key and the mouse act on the same event.
class Button : public QPushButton {
 public:
  Button(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

 protected:
  bool event(QEvent* event) override;
};

}  // namespace notefall::ui
