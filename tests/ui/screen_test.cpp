// Screen pixels that must hold at any scale factor; both window test programs run these checks.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "tests/ui/harness.h"

namespace notefall::ui::testing {
namespace {

SongBuilder ThreeColumnSong() {
  // DAC, FM 1 (panned nowhere), one PSG channel: three columns.
  return SongOfTracks(0, {{{0x81, 1}, true}, {{0xE0, 0x00, 0x8D, 1}, true}}, {{{0x99, 1}, true}});
}

// The block of screen pixels that one logical pixel covers.
QRect ScreenBlock(QPoint logical, int ratio) { return {logical * ratio, QSize(ratio, ratio)}; }

// True when every pixel of the block has the colour.
bool BlockIs(const QImage& shot, const QRect& block, QRgb colour) {
  for (int y = block.top(); y <= block.bottom(); ++y) {
    for (int x = block.left(); x <= block.right(); ++x) {
      if (shot.pixel(x, y) != colour) return false;
    }
  }
  return true;
}

TEST(Screen, FramesAndPixelArtCoverWholeLogicalPixels) {
  // A one-pixel frame covers exactly the screen pixels of that logical pixel, and the next one
  // inward is the fill; a picture's pixel becomes a block of its own colour, never a blend.
  Harness h;
  MainWindow& form = h.Load(ThreeColumnSong());
  form.OnPlayPauseClicked();  // column 1 gets a note: its speakers show
  const WindowControls& ui = form.Controls();
  const int ratio = qRound(form.devicePixelRatioF());
  const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shot.size(), QSize(634, 455) * ratio);

  struct Framed {
    const char* name;
    QRect rect;
    QColor fill;
  };
  const Framed framed[] = {
      {"title", ui.titleLabel->geometry(), QColor(0x00, 0xFF, 0xFF)},
      {"Play", ui.playButton->geometry(), QColor(0x00, 0xFF, 0xFF)},
      {"Exit", ui.exitButton->geometry(), QColor(0x00, 0xFF, 0xFF)},
      {"caption 1", ui.columns[1].caption->geometry(), QColor(0xFF, 0xFF, 0xFF)},
      {"meter 9, block 8", ui.columns[9].meterBlocks[8]->geometry(), QColor(0x60, 0x00, 0x00)},
      {"row 0", ui.grid->RowRect(0), QColor(0x40, 0x40, 0x40)},
  };
  const QRgb black = qRgb(0, 0, 0);
  for (const Framed& f : framed) {
    const QRect& r = f.rect;
    const QRgb fill = f.fill.rgb();
    // Across each edge, away from the centred text: the frame's pixel, then the fill's.
    const QPoint middleLeft(r.left(), r.center().y());
    const QPoint middleRight(r.right(), r.center().y());
    const QPoint nearLeftTop(r.left() + 3, r.top());
    const QPoint nearLeftBottom(r.left() + 3, r.bottom());
    EXPECT_TRUE(BlockIs(shot, ScreenBlock(middleLeft, ratio), black)) << f.name << " left";
    EXPECT_TRUE(BlockIs(shot, ScreenBlock(middleLeft + QPoint(1, 0), ratio), fill)) << f.name << " left";
    EXPECT_TRUE(BlockIs(shot, ScreenBlock(middleRight, ratio), black)) << f.name << " right";
    EXPECT_TRUE(BlockIs(shot, ScreenBlock(middleRight - QPoint(1, 0), ratio), fill)) << f.name << " right";
    EXPECT_TRUE(BlockIs(shot, ScreenBlock(nearLeftTop, ratio), black)) << f.name << " top";
    EXPECT_TRUE(BlockIs(shot, ScreenBlock(nearLeftTop + QPoint(0, 1), ratio), fill)) << f.name << " top";
    EXPECT_TRUE(BlockIs(shot, ScreenBlock(nearLeftBottom, ratio), black)) << f.name << " bottom";
    EXPECT_TRUE(BlockIs(shot, ScreenBlock(nearLeftBottom - QPoint(0, 1), ratio), fill)) << f.name << " bottom";
  }

  // The speaker: each opaque pixel a block of its colour; a see-through one a block of one colour.
  const SpeakerPicture& speaker = *ui.columns[1].leftSpeaker;
  ASSERT_TRUE(speaker.Shown());
  const QImage art = speaker.Image().convertToFormat(QImage::Format_ARGB32);
  int blended = 0;
  for (int y = 0; y < art.height(); ++y) {
    for (int x = 0; x < art.width(); ++x) {
      const QRect block = ScreenBlock(speaker.pos() + QPoint(x, y), ratio);
      const QRgb colour = qAlpha(art.pixel(x, y)) == 255 ? art.pixel(x, y) : shot.pixel(block.topLeft());
      if (!BlockIs(shot, block, colour)) ++blended;
    }
  }
  EXPECT_EQ(blended, 0) << "speaker pixels drawn as more than one colour";

  // The window's icon at the screen's resolution, as a window manager or a task bar gets it.
  const auto format = QImage::Format_ARGB32_Premultiplied;  // every see-through pixel alike
  const QImage iconArt = QImage(QStringLiteral(":/notefall/notefall.png")).convertToFormat(format);
  const QImage icon = form.windowIcon().pixmap(iconArt.size(), ratio).toImage().convertToFormat(format);
  ASSERT_EQ(icon.size(), iconArt.size() * ratio);
  blended = 0;
  for (int y = 0; y < iconArt.height(); ++y) {
    for (int x = 0; x < iconArt.width(); ++x) {
      if (!BlockIs(icon, ScreenBlock(QPoint(x, y), ratio), iconArt.pixel(x, y))) ++blended;
    }
  }
  EXPECT_EQ(blended, 0) << "icon pixels drawn as more than one colour";
}

TEST(Screen, ScrolledGridMatchesAFreshDrawing) {
  // The grid moves the pixels of its rows when it scrolls; what the screen shows must be what a
  // full repaint would draw, the highlighted row and the separators included.
  Harness h;
  MainWindow& form = h.Load(SongOfTracks(5, {{{0x81, 1, 0x82, 2, 0x80, 1}, true}, {{0xA1, 3, 0x8D, 1, 0xE0, 0x80, 0x99, 2, 0xE0, 0xC0}, true}},
                                {{{0x90, 1, 0x91, 1, 0x80, 2}, true}}));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.OnPlayPauseClicked();
  for (int event = 0; event < 40; ++event) {
    form.OnClockEvent();
    PaintPending();
  }
  const QImage onScreen = OnScreen(form);
  const QImage drawn = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(onScreen.size(), drawn.size());
  const int ratio = qRound(form.devicePixelRatioF());
  const QRect grid = form.Controls().grid->geometry();
  const QRect pixels(grid.topLeft() * ratio, grid.size() * ratio);
  EXPECT_EQ(onScreen.copy(pixels), drawn.copy(pixels));
}

}  // namespace
}  // namespace notefall::ui::testing
