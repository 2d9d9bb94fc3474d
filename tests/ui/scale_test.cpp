// The window on a screen of twice the density: twice the size, and its text drawn at that density.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "tests/ui/harness.h"

namespace notefall::ui::testing {
namespace {

// True when some 2 x 2 block of screen pixels on whole logical pixels holds two colours: detail
// finer than a logical pixel, which a picture drawn at 96 dpi and then enlarged never has.
bool HasDetailFinerThanALogicalPixel(const QImage& shot, const QRect& logical) {
  for (int y = logical.top(); y <= logical.bottom(); ++y) {
    for (int x = logical.left(); x <= logical.right(); ++x) {
      const QRgb first = shot.pixel(2 * x, 2 * y);
      if (shot.pixel(2 * x + 1, 2 * y) != first || shot.pixel(2 * x, 2 * y + 1) != first ||
          shot.pixel(2 * x + 1, 2 * y + 1) != first)
        return true;
    }
  }
  return false;
}

TEST(HighDensity, WindowIsTwiceTheSizeWithTextAtScreenResolution) {
  Harness h;
  MainWindow& form = h.Load(SongOfTracks(0, {{{0x81, 1}, true}, {{0xA1, 1}, true}}, {}));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.OnPlayPauseClicked();  // the DAC column's caption reads "Drums"
  PaintPending();
  ASSERT_EQ(form.devicePixelRatioF(), 2.0) << "this program runs with QT_SCALE_FACTOR=2";
  EXPECT_EQ(form.size(), QSize(634, 455));
  const QImage onScreen = OnScreen(form);
  EXPECT_EQ(onScreen.size(), QSize(1268, 910));

  const WindowControls& ui = form.Controls();
  struct Text {
    const char* name;
    QRect rect;
  };
  const Text texts[] = {
      {"title", ui.titleLabel->geometry()},       {"Play", ui.playButton->geometry()},
      {"caption 1", ui.columns[1].caption->geometry()}, {"header", ui.grid->HeaderRect()},
      {"current row", ui.grid->RowRect(TrackerGrid::kCurrentRow)},
  };
  for (const Text& t : texts) EXPECT_TRUE(HasDetailFinerThanALogicalPixel(onScreen, t.rect)) << t.name;
}

}  // namespace
}  // namespace notefall::ui::testing
