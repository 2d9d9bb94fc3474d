// The fixed layout: places, stacking, pictures, rendered pixels, and the refused close.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QImage>
#include <QTest>

#include "tests/ui/harness.h"

namespace notefall::ui::testing {
namespace {

SongBuilder LayoutSong() {
  // DAC, FM 1 (panned nowhere), one PSG channel: three columns.
  return SongOfTracks(0, {{{0x81, 1}, true}, {{0xE0, 0x00, 0x8D, 1}, true}}, {{{0x99, 1}, true}});
}

TEST(Layout, ControlsStandWhereTheDesignPutsThem) {
  Harness h;
  MainWindow& form = h.Load(LayoutSong());
  const WindowControls& ui = form.Controls();
  EXPECT_EQ(form.minimumSize(), QSize(634, 455));
  EXPECT_EQ(form.maximumSize(), QSize(634, 455));
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);  // only the parts named here
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  struct Place {
    const QWidget* widget;
    QRect rect;
  };
  const std::vector<Place> places = {
      {ui.panel, {-1, 0, 637, 132}},       {ui.titleLabel, {4, 10, 485, 17}},
      {ui.playButton, {496, 8, 65, 21}},      {ui.exitButton, {564, 8, 65, 21}},
      {ui.grid, {4, 132, 627, 320}},
      {ui.columns[1].meterBlocks[8], {24, 40, 29, 9}},      {ui.columns[1].meterBlocks[1], {24, 96, 29, 9}},
      {ui.columns[9].meterBlocks[1], {580, 96, 29, 9}},     {ui.columns[1].leftSpeaker, {8, 80, 17, 26}},
      {ui.columns[1].rightSpeaker, {52, 80, 17, 26}},     {ui.columns[9].rightSpeaker, {608, 80, 17, 26}},
      {ui.columns[1].caption, {4, 112, 65, 17}},     {ui.columns[9].caption, {564, 112, 65, 17}},
  };
  for (const Place& p : places) EXPECT_EQ(p.widget->geometry(), p.rect) << p.rect.x() << "," << p.rect.y();
  // The grid draws the header, the rows and the separators itself, over one another in that order.
  EXPECT_EQ(ui.grid->HeaderRect(), QRect(4, 132, 627, 20));
  for (int r = 0; r < 15; ++r) EXPECT_EQ(ui.grid->RowRect(r), QRect(4, 152 + 20 * r, 627, 20)) << r;
  EXPECT_EQ(ui.grid->SeparatorRect(0), QRect(69, 132, 2, 320));
  EXPECT_EQ(ui.grid->SeparatorRect(7), QRect(559, 132, 2, 320));
  // Front to back: buttons, pictures, title, captions, meters, separators, rows, header, panel.
  const QObjectList& order = form.children();
  auto at = [&](const QObject* o) { return order.indexOf(o); };
  EXPECT_LT(at(ui.panel), at(ui.grid));
  EXPECT_LT(at(ui.grid), at(ui.columns[1].meterBlocks[1]));
  EXPECT_LT(at(ui.columns[9].meterBlocks[8]), at(ui.columns[1].caption));
  EXPECT_LT(at(ui.columns[9].caption), at(ui.titleLabel));
  EXPECT_LT(at(ui.titleLabel), at(ui.columns[1].leftSpeaker));
  EXPECT_LT(at(ui.columns[9].rightSpeaker), at(ui.playButton));
  EXPECT_LT(at(ui.playButton), at(ui.exitButton));
}

TEST(Layout, SpeakerPicturesAreMirrorsWithARedSeeThroughColour) {
  Harness h;
  MainWindow& form = h.Load(LayoutSong());
  const WindowControls& ui = form.Controls();
  const QImage left = ui.columns[1].leftSpeaker->Image().convertToFormat(QImage::Format_ARGB32);
  const QImage right = ui.columns[1].rightSpeaker->Image().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(left.size(), QSize(17, 26));
  EXPECT_EQ(right, left.mirrored(true, false));
  const QImage indexed = ui.columns[1].leftSpeaker->Image();
  ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
  EXPECT_EQ(indexed.colorCount(), 8);
  EXPECT_TRUE(indexed.colorTable().contains(qRgba(255, 0, 0, 0)));
  EXPECT_EQ(qAlpha(left.pixel(0, 0)), 0);
  EXPECT_EQ(ui.columns[5].rightSpeaker->Image(), ui.columns[1].rightSpeaker->Image());  // handed on at load
  const QImage icon(":/notefall/notefall.png");
  EXPECT_EQ(icon.size(), QSize(32, 32));
  EXPECT_LE(icon.colorCount(), 16);
  EXPECT_FALSE(form.windowIcon().isNull());
}

TEST(Layout, RenderedWindowShowsPanelHighlightSeparatorsMetersAndSpeakers) {
  Harness h;
  MainWindow& form = h.Load(LayoutSong());
  form.OnPlayPauseClicked();  // column 1 gets a note: its meter fills
  const QImage shot = form.grab().toImage();
  ASSERT_EQ(shot.size(), QSize(634, 455));
  auto rgb = [&](int x, int y) { return QColor(shot.pixel(x, y)); };
  EXPECT_EQ(rgb(300, 33), QColor(0x00, 0xC0, 0xC0));    // panel
  EXPECT_EQ(rgb(600, 293), QColor(0xFF, 0xFF, 0x00));   // row 7, highlighted
  EXPECT_EQ(rgb(600, 173), QColor(0x40, 0x40, 0x40));   // row 1, plain
  EXPECT_EQ(rgb(69, 173), QColor(0, 0, 0));             // separator 0 ...
  EXPECT_EQ(rgb(70, 173), QColor(0, 0, 0));
  EXPECT_EQ(rgb(68, 173), QColor(0x40, 0x40, 0x40));   // ... two pixels wide
  EXPECT_EQ(rgb(71, 173), QColor(0x40, 0x40, 0x40));
  EXPECT_EQ(rgb(38, 100), QColor(0x00, 0xFF, 0x00));    // block 1 of column 1, lit
  EXPECT_EQ(rgb(594, 44), QColor(0x60, 0x00, 0x00));    // block 8 of column 9, dark
  EXPECT_EQ(rgb(8, 80), QColor(0x00, 0xC0, 0xC0));      // speaker corner lets the panel through
  EXPECT_EQ(rgb(8, 90), QColor(0, 0, 0));               // ... and its outline is drawn
  // The buttons: a flat face in the design's colour inside a one-pixel black frame.
  for (const QWidget* button : {form.Controls().playButton, form.Controls().exitButton}) {
    const QRect r = button->geometry();
    const int midY = r.center().y();
    EXPECT_EQ(rgb(r.left() + 3, midY), QColor(0x00, 0xFF, 0xFF)) << r.x();  // face, left of the text
    EXPECT_EQ(rgb(r.left() + 3, r.top() + 2), QColor(0x00, 0xFF, 0xFF)) << r.x();
    EXPECT_EQ(rgb(r.right() - 3, r.bottom() - 2), QColor(0x00, 0xFF, 0xFF)) << r.x();
    for (const QPoint frame : {QPoint(r.left(), midY), QPoint(r.right(), midY), QPoint(r.left() + 3, r.top()),
                               QPoint(r.left() + 3, r.bottom())}) {
      EXPECT_EQ(rgb(frame.x(), frame.y()), QColor(0, 0, 0)) << frame.x() << "," << frame.y();
    }
  }
  // Pressed, the face darkens.
  QPushButton& exitButton = *form.Controls().exitButton;
  exitButton.setDown(true);
  const QImage pressed = exitButton.grab().toImage();
  exitButton.setDown(false);
  const QColor pressedFace(pressed.pixel(3, 10));
  EXPECT_EQ(pressedFace.red(), 0);
  EXPECT_LT(pressedFace.green(), 0xFF);
  EXPECT_EQ(pressedFace.green(), pressedFace.blue());
  EXPECT_EQ(QColor(pressed.pixel(0, 10)), QColor(0, 0, 0));
}

TEST(Layout, OnlyExitClosesTheWindowAndKeysPressTheButtons) {
  Harness h;
  MainWindow& form = h.Load(LayoutSong());
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  // Tab walks Play, Exit; Space presses the button that has the focus.
  form.Controls().playButton->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(form.Controls().exitButton->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(form.Controls().playButton->hasFocus());
  QTest::keyClick(form.Controls().playButton, Qt::Key_Space);
  EXPECT_TRUE(form.Clock().Enabled());
  QTest::keyClick(form.Controls().playButton, Qt::Key_Space);
  EXPECT_FALSE(form.Clock().Enabled());
  QTest::keyClick(&form, Qt::Key_P, Qt::AltModifier);
  EXPECT_TRUE(form.Clock().Enabled());
  QTest::keyClick(&form, Qt::Key_P, Qt::AltModifier);
  EXPECT_FALSE(form.Clock().Enabled());
  QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(h.dialogs.exits, std::vector<int>{0});
  EXPECT_FALSE(form.isVisible());
}

TEST(Layout, AMinimisedWindowShowsItselfAgain) {
  // Some window managers minimise a window that asked for no minimise box.
  Harness h;
  MainWindow& form = h.Load(LayoutSong());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.showMinimized();
  QCoreApplication::processEvents();
  EXPECT_FALSE(form.isMinimized());
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace notefall::ui::testing
