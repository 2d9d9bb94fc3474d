// The layout table in twips, as designed, and the controls built from it.
#include "ui/window_layout.h"

#include <array>
#include <cmath>

#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>

#include "ui/tracker_grid.h"

namespace notefall::ui {

namespace {

// The layout was designed in twips, 15 to the pixel at 96 dots per inch.
int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

struct Box {
  int left, top, width, height;  // twips
};

// Both edges are rounded on their own, so controls that touch in twips touch in pixels.
QRect PixelRect(const Box& b) {
  const int x = Px(b.left);
  const int y = Px(b.top);
  return QRect(x, y, Px(b.left + b.width) - x, Px(b.top + b.height) - y);
}

constexpr int kRowHeight = 300;
constexpr int kCharWidth = 150;  // one character of the row font: 10 pixels
constexpr int kHeaderTop = 1980;

constexpr Box kPanel{-15, 0, 9555, 1980};  // its side edges lie just outside the window
constexpr Box kTitle{60, 150, 7275, 255};
constexpr Box kPlayButton{7433, 120, 975, 315};
constexpr Box kExitButton{8453, 120, 975, 315};
constexpr Box kGrid{53, kHeaderTop, 9405, kRowHeight * 16};  // the header, then fifteen rows

// Separator k stands on the space after the cell of column k + 1, across header and rows.
constexpr int kFirstSeparatorX = 1043;
constexpr int kColumnPitch = 1050;
constexpr int kSeparatorBottom = 6765;

// Left edges of each column's widgets; pictures and meters step by 1035 and 1050 in turn.
struct ColumnPlace {
  int leftSpeaker, meter, rightSpeaker, caption;
};
constexpr std::array<ColumnPlace, kColumns> kColumnPlaces = {{
    {120, 353, 780, 53},
    {1155, 1388, 1815, 1103},
    {2205, 2438, 2865, 2153},
    {3240, 3473, 3900, 3203},
    {4290, 4523, 4950, 4253},
    {5325, 5558, 5985, 5303},
    {6375, 6608, 7035, 6353},
    {7410, 7643, 8070, 7403},
    {8460, 8693, 9120, 8453},
}};
constexpr int kSpeakerTop = 1200;  // speakers are drawn at their own 17 x 26 pixels
constexpr Box kMeterBlock{0, 600, 435, 135};  // the top block; the others follow below it
constexpr int kMeterPitch = 120;            // neighbouring outlines coincide
constexpr Box kCaption{0, 1680, 975, 255};

const QColor kWindowText(0x00, 0x00, 0x00);
const QColor kWindowBack(0x40, 0x40, 0x40);
const QColor kPanelColor(0x00, 0xC0, 0xC0);
const QColor kCyan(0x00, 0xFF, 0xFF);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kYellow(0xFF, 0xFF, 0x00);

QFont Font(const QStringList& families, QFont::StyleHint hint, int pixelSize, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(hint);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// "Courier" 12 point bold at the designed 96 dots per inch is 16 pixels. Its metric twin comes
// first because fontconfig maps "Courier" to a thin face on most Linux systems; each character
// is drawn in its own 10-pixel cell anyway, so the face's own advance never moves a column.
QFont RowFont() {
  return Font({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"), QStringLiteral("Courier")},
              QFont::TypeWriter, 16, true);
}

// The small sans-serif face the title, captions and buttons use.
QFont UiFont() {
  return Font({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("MS Sans Serif")},
              QFont::SansSerif, 11, false);
}

GridView* BuildGrid(QWidget& window) {
  // The header, the rows and the separators are drawn by one widget: when the grid scrolls, its
  // rows are moved on screen as pixels, separators included, and only rows that change are drawn.
  auto* grid = new GridView(&window, RowFont(), Px(kRowHeight), Px(kCharWidth));
  grid->setGeometry(PixelRect(kGrid));
  grid->SetHeaderColors(kPurple, kCyan);
  for (int r = 0; r < GridView::kRows; ++r) {
    // The current row is drawn in inverted colours.
    const bool current = r == TrackerGrid::kCurrentRow;
    grid->SetRowColors(r, current ? kYellow : kWindowBack, current ? kWindowBack : kYellow);
  }
  // A two-pixel line centred on its x covers the pixel either side of the rounded position.
  const int top = Px(kHeaderTop);
  for (int k = 0; k < GridView::kSeparators; ++k) {
    const int x = Px(kFirstSeparatorX + kColumnPitch * k) - 1;
    grid->PlaceSeparator(k, QRect(x, top, 2, Px(kSeparatorBottom) - top + 1), kWindowText);
  }
  return grid;
}

// The 32 x 32 pixel-art icon, with a copy of twice the size enlarged by nearest neighbour: on a
// screen of twice the density, QIcon would otherwise hand out the small one, which gets smoothed
// into a blur when it is enlarged.
QIcon WindowIcon() {
  const QImage art(QStringLiteral(":/notefall/notefall.png"));
  QIcon icon(QPixmap::fromImage(art));
  icon.addPixmap(QPixmap::fromImage(art.scaled(art.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
  return icon;
}

}  // namespace

WindowControls BuildWindowControls(QWidget& window) {
  window.setWindowIcon(WindowIcon());
  window.setFixedSize(kClientWidth, kClientHeight);
  QPalette windowPalette = window.palette();
  windowPalette.setColor(QPalette::Window, kWindowBack);
  windowPalette.setColor(QPalette::WindowText, kWindowText);
  window.setPalette(windowPalette);
  window.setAutoFillBackground(true);

  // Qt stacks siblings in the order they are made, so everything is made from back to front:
  // panel, the grid (header, rows, separators), meters, captions, title, pictures, buttons.
  WindowControls ui;
  ui.panel = new OutlinedBox(&window, kPanelColor, kWindowText);
  ui.panel->setGeometry(PixelRect(kPanel));
  ui.grid = BuildGrid(window);

  for (int c = 1; c <= kColumns; ++c) {
    for (int k = kMeterBlocks; k >= 1; --k) {
      auto* block = new MeterBlock(&window, k);
      Box place = kMeterBlock;
      place.left = kColumnPlaces[c - 1].meter;
      place.top += kMeterPitch * (kMeterBlocks - k);
      block->setGeometry(PixelRect(place));
      ui.columns[c].meterBlocks[k] = block;
    }
  }

  const QFont uiFont = UiFont();
  for (int c = 1; c <= kColumns; ++c) {
    auto* caption = new CaptionLabel(&window);
    Box place = kCaption;
    place.left = kColumnPlaces[c - 1].caption;
    caption->setGeometry(PixelRect(place));
    caption->SetColors(kWhite, kBlack);
    caption->SetAlign(CaptionLabel::Align::Center);
    caption->setFont(uiFont);
    caption->setEnabled(false);  // until the song gives the column a channel
    ui.columns[c].caption = caption;
  }

  ui.titleLabel = new CaptionLabel(&window);
  ui.titleLabel->setGeometry(PixelRect(kTitle));
  ui.titleLabel->SetColors(kCyan, kWindowText);
  ui.titleLabel->SetAlign(CaptionLabel::Align::Center);
  ui.titleLabel->setFont(uiFont);

  // The design holds the pictures once; every column gets the same two.
  const QImage left(QStringLiteral(":/notefall/speaker_left.png"));
  const QImage right(QStringLiteral(":/notefall/speaker_right.png"));
  for (int c = 1; c <= kColumns; ++c) {
    for (auto [picture, x, image] : {std::tuple{&ui.columns[c].leftSpeaker, kColumnPlaces[c - 1].leftSpeaker, &left},
                                     std::tuple{&ui.columns[c].rightSpeaker, kColumnPlaces[c - 1].rightSpeaker, &right}}) {
      *picture = new SpeakerPicture(&window);
      (*picture)->setGeometry(Px(x), Px(kSpeakerTop), image->width(), image->height());
      (*picture)->SetImage(*image);
      (*picture)->hide();
    }
  }

  QPalette buttonPalette;
  buttonPalette.setColor(QPalette::Button, kCyan);
  buttonPalette.setColor(QPalette::ButtonText, kWindowText);
  ui.playButton = new Button(QStringLiteral("&Play"), &window);
  ui.playButton->setGeometry(PixelRect(kPlayButton));
  ui.exitButton = new Button(QStringLiteral("&Exit"), &window);
  ui.exitButton->setGeometry(PixelRect(kExitButton));
  for (QPushButton* button : {ui.playButton, ui.exitButton}) {
    button->setPalette(buttonPalette);
    button->setFont(uiFont);
  }
  QWidget::setTabOrder(ui.playButton, ui.exitButton);
  return ui;
}

}  // namespace notefall::ui
