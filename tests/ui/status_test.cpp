// The status widgets: meters, voice captions, the noise header, speaker pictures and muting.
#include <gtest/gtest.h>

#include <cstring>

#include <QFontDatabase>
#include <QTest>

#include "tests/ui/harness.h"

namespace notefall::ui::testing {
namespace {

// Level of column c as its blocks show it; -1 when the blocks do not form a level.
int ShownLevel(const MainWindow& form, int c) {
  const QColor lit[9] = {{}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0},
                         {255, 255, 0}, {255, 255, 0}, {255, 0, 0}};
  const QColor dark[9] = {{}, {0, 96, 0}, {0, 96, 0}, {0, 96, 0}, {0, 96, 0}, {0, 96, 0},
                          {96, 96, 0}, {96, 96, 0}, {96, 0, 0}};
  int level = 0;
  for (int k = 1; k <= 8; ++k) {
    const QColor fill = form.Controls().columns[c].meterBlocks[k]->FillColor();
    if (fill == lit[k] && level == k - 1) {
      level = k;
    } else if (fill != dark[k]) {
      return -1;
    }
  }
  for (int k = level + 1; k <= 8; ++k)
    if (form.Controls().columns[c].meterBlocks[k]->FillColor() != dark[k]) return -1;
  return level;
}

TEST(Meters, FillOnANewCellFallOnContinuationsAndEmptyOnARest) {
  // FM 1 per tick: note, note lasting three ticks, rest, then again.
  Harness h;
  MainWindow& form = h.Load(SongOfTracks(0, {{{0x81, 1}, true}, {{0x81, 1, 0x82, 3, 0x80, 1}, true}}));
  EXPECT_EQ(ShownLevel(form, 2), 0);
  form.OnPlayPauseClicked();
  std::vector<int> levels = {ShownLevel(form, 2)};
  for (int i = 0; i < 5; ++i) {
    ScrollOnce(form);
    levels.push_back(ShownLevel(form, 2));
    EXPECT_EQ(form.Columns()[2].meterLevel, levels.back());
  }
  EXPECT_EQ(levels, (std::vector<int>{8, 8, 7, 6, 0, 8}));
  EXPECT_EQ(ShownLevel(form, 9), 0);  // columns without a channel stay dark
}

// FM 1 holds one note for twelve ticks, then plays it again.
SongBuilder HeldNoteSong() { return SongOfTracks(0, {{{0x81, 1}, true}, {{0x81, 12}, true}}); }

TEST(Meters, AHeldNoteFallsOneBlockARowAndStaysDark) {
  Harness h;
  MainWindow& form = h.Load(HeldNoteSong());
  form.OnPlayPauseClicked();
  std::vector<int> levels = {ShownLevel(form, 2)};
  for (int row = 2; row <= 13; ++row) {
    ScrollOnce(form);
    levels.push_back(ShownLevel(form, 2));
  }
  EXPECT_EQ(levels, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 8}));
}

TEST(Meters, MutingDuringAHeldNoteStartsItsMeterAgainFromDark) {
  // Muted at level 6 and unmuted two rows later: the note is still held, so the meter, which
  // starts again from level 0, stays dark until the next note.
  Harness h;
  MainWindow& form = h.Load(HeldNoteSong());
  form.OnPlayPauseClicked();
  ScrollOnce(form);
  ScrollOnce(form);
  ASSERT_EQ(ShownLevel(form, 2), 6);
  form.OnCaptionClicked(2);
  std::vector<int> levels = {ShownLevel(form, 2)};
  ScrollOnce(form);
  ScrollOnce(form);
  levels.push_back(ShownLevel(form, 2));
  form.OnCaptionClicked(2);
  levels.push_back(ShownLevel(form, 2));
  for (int row = 6; row <= 13; ++row) {
    ScrollOnce(form);
    levels.push_back(ShownLevel(form, 2));
  }
  EXPECT_EQ(levels, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8}));
}

// DAC, FM 1 and two PSG channels. FM 1: voice 5 for two ticks, voice 1, a rest, voice 0.
// PSG 1 becomes the noise channel with tick 2; PSG 2 takes it over with tick 3, so PSG 1's
// note at tick 4 is an envelope note again.
SongBuilder CaptionSong() {
  return SongOfTracks(0,
                  {{{0x81, 1}, true},
                   {{0xEF, 5, 0x81, 2, 0xEF, 1, 0x82, 1, 0x80, 1, 0xEF, 0, 0x83, 1, 0xF2}}},
                  {{{0x99, 1, 0xF3, 0xE7, 0x99, 2, 0x99, 1, 0xF2}},
                   {{0x9A, 2, 0xF3, 0xE7, 0x9A, 1, 0xF2}}},
                  3);
}

TEST(Captions, FollowVoicesEnvelopesAndTheNoiseChannel) {
  struct Step {
    const char* fm;
    const char* psg1;
    const char* psg2;
    const char* noiseColumns;  // which PSG headers read "Noise "
  };
  const std::vector<Step> steps = {
      {"Instr. 05", "Envelope 03", "Envelope 03", ""},  // Play, tick 1
      {"Instr. 05", "Hi-Hats", "Envelope 03", "3"},      // tick 2
      {"Lead", "Hi-Hats", "Hi-Hats", "34"},              // tick 3
      {"Lead", "Envelope 03", "Hi-Hats", "34"},          // tick 4: a rest keeps the caption
      {"Bass", "Envelope 03", "Hi-Hats", "34"},          // tick 5: voice 0 is the first name
  };
  Harness h;
  h.WriteFile("song.txt", "Tune,2,Bass,Lead\r\n");
  MainWindow& form = h.Load(CaptionSong());
  const WindowControls& ui = form.Controls();
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(ui.columns[c].caption->Caption(), "") << c;
  form.OnPlayPauseClicked();
  EXPECT_EQ(ui.columns[1].caption->Caption(), "Drums");
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) ScrollOnce(form);
    const Step& s = steps[i];
    EXPECT_EQ(ui.columns[2].caption->Caption(), s.fm) << "step " << i;
    EXPECT_EQ(ui.columns[3].caption->Caption(), s.psg1) << "step " << i;
    EXPECT_EQ(ui.columns[4].caption->Caption(), s.psg2) << "step " << i;
    const QString header = ui.grid->HeaderText();
    EXPECT_EQ(header.size(), 62);
    EXPECT_EQ(header.mid(14, 6), QString(std::strchr(s.noiseColumns, '3') ? "Noise " : " PSG1 "));
    EXPECT_EQ(header.mid(21, 6), QString(std::strchr(s.noiseColumns, '4') ? "Noise " : " PSG2 "));
  }
}

// A cell wider than six characters (a voice of 100 or more, or the "G-11 00" of a duration
// before a channel's first note) must not shift what the columns after it read.
TEST(Captions, EachColumnReadsItsOwnCell) {
  struct Case {
    const char* what;
    std::vector<int> fm1;  // FM 1, the first column (the DAC track is silent)
    const char* firstRow;
    const char* fm1Caption;
  };
  const Case cases[] = {
      {"voice 120 beside voice 5", {0xEF, 120, 0x81, 1}, "C-1 120 C-1 05 C-1 03", "Instr. 120"},
      {"a duration before the first note", {0x01, 0xEF, 120, 0x81, 1}, "G-11 00 C-1 05 C-1 03", "Instr. 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // FM 2 plays voice 5 for three rows at a time; PSG 1 a note a row with envelope 3.
    Harness h;
    MainWindow& form = h.Load(SongOfTracks(0, {{{0xF2}}, {c.fm1, true}, {{0xEF, 5, 0x81, 3}, true}},
                                            {{{0x81, 1}, true}}, 3));
    const WindowControls& ui = form.Controls();
    EXPECT_EQ(ui.grid->RowText(7), c.firstRow);
    form.OnPlayPauseClicked();
    EXPECT_EQ(ui.columns[1].caption->Caption(), c.fm1Caption);
    EXPECT_EQ(ui.columns[2].caption->Caption(), "Instr. 05");
    EXPECT_EQ(ui.columns[3].caption->Caption(), "Envelope 03");
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(ShownLevel(form, col), 8) << col;
    ScrollOnce(form);  // FM 2 holds its note: its meter falls while its neighbours strike again
    EXPECT_EQ(ShownLevel(form, 1), 8);
    EXPECT_EQ(ShownLevel(form, 2), 7);
    EXPECT_EQ(ShownLevel(form, 3), 8);
    EXPECT_EQ(ui.columns[1].caption->Caption(), "Instr. 120");
    EXPECT_EQ(ui.columns[2].caption->Caption(), "Instr. 05");
  }
}

TEST(Captions, WithoutNamesEveryFmVoiceIsNumbered) {
  Harness h;
  h.WriteFile("song.txt", "Tune,1,Only\r\n");  // one name means no names in use
  MainWindow& form = h.Load(CaptionSong());
  form.OnPlayPauseClicked();
  ScrollOnce(form);
  ScrollOnce(form);
  EXPECT_EQ(form.Controls().columns[2].caption->Caption(), "Instr. 01");
}

// Titles and voice names of game songs are often Japanese: they are shown as the text they are,
// drawn with a fallback face, not as question marks.
TEST(Captions, ShowNamesInAnyScript) {
  const QString title = QStringLiteral("\u7DD1\u306E\u4E18\u30be\u30fc\u30f3");  // Green Hill Zone
  const QString voice = QStringLiteral("\u30d9\u30fc\u30b9");                      // bass
  Harness h;
  h.WriteFile("song.txt", (title + ",2," + voice + ",Lead\r\n").toUtf8());
  MainWindow& form = h.Load(SongOfTracks(0, {{{0x81, 1}, true}, {{0xEF, 0, 0x81, 1}, true}}));
  form.OnPlayPauseClicked();
  const WindowControls& ui = form.Controls();
  EXPECT_EQ(ui.titleLabel->Caption(), title);
  EXPECT_EQ(ui.columns[2].caption->Caption(), voice);

  // Some installed face has the characters; drawn, the name differs from question marks.
  EXPECT_FALSE(QFontDatabase::families(QFontDatabase::Japanese).isEmpty());
  const QImage drawn = ui.columns[2].caption->grab().toImage();
  ui.columns[2].caption->SetCaption(QStringLiteral("???"));
  EXPECT_NE(ui.columns[2].caption->grab().toImage(), drawn);
  ui.columns[2].caption->SetCaption(QString(3, QChar(0xFFFF)));  // no face draws these
  EXPECT_NE(ui.columns[2].caption->grab().toImage(), drawn);
}

TEST(Speakers, FollowThePanLettersOfTheCurrentRow) {
  struct Step {
    bool left;
    bool right;
  };
  // FM 1 pans left, right, none, centre and then takes an odd pan byte, one note each.
  Harness h;
  MainWindow& form = h.Load(SongOfTracks(0, {{{0x81, 1}, true},
                                    {{0xE0, 0x80, 0x81, 1, 0xE0, 0x40, 0x81, 1, 0xE0, 0x00, 0x81, 1,
                                      0xE0, 0xC0, 0x81, 1, 0xE0, 0x00, 0x81, 1, 0xE0, 0x12, 0x81, 1,
                                      0xF2}}}));
  const std::vector<Step> steps = {{true, false}, {false, true}, {false, false}, {true, true},
                                   {false, false}, {false, false}};
  form.OnPlayPauseClicked();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) ScrollOnce(form);
    EXPECT_EQ(form.Controls().columns[2].leftSpeaker->Shown(), steps[i].left) << "step " << i;
    EXPECT_EQ(form.Controls().columns[2].rightSpeaker->Shown(), steps[i].right) << "step " << i;
  }
}

TEST(Muting, ACaptionClickMutesAndASecondRestoresTheNewestText) {
  Harness h;
  MainWindow& form = h.Load(CaptionSong());
  const WindowControls& ui = form.Controls();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  // Before Play the captions are empty; muting keeps the empty text for unmuting.
  QTest::mouseClick(ui.columns[2].caption, Qt::LeftButton);
  EXPECT_EQ(ui.columns[2].caption->Caption(), "Muted");
  EXPECT_EQ(ui.columns[2].caption->Tag(), "");
  QTest::mouseClick(ui.columns[2].caption, Qt::LeftButton);
  EXPECT_EQ(ui.columns[2].caption->Caption(), "");

  form.OnPlayPauseClicked();
  QTest::mouseClick(ui.columns[2].caption, Qt::LeftButton);
  QTest::mouseClick(ui.columns[3].caption, Qt::LeftButton);
  for (int c : {2, 3}) {
    EXPECT_TRUE(form.Columns()[c].muted);
    EXPECT_EQ(ui.columns[c].caption->Caption(), "Muted");
    EXPECT_EQ(ui.columns[c].caption->BackColor(), QColor(0, 0, 0));
    EXPECT_EQ(ui.columns[c].caption->ForeColor(), QColor(255, 255, 255));
    EXPECT_EQ(ShownLevel(form, c), 0);
    EXPECT_FALSE(ui.columns[c].rightSpeaker->Shown() || ui.columns[c].leftSpeaker->Shown());
  }
  EXPECT_EQ(ui.columns[2].caption->Tag(), "Instr. 05");

  ScrollOnce(form);
  ScrollOnce(form);  // tick 3: new voice and noise underneath the muted labels
  EXPECT_EQ(ui.columns[2].caption->Caption(), "Muted");
  EXPECT_EQ(ui.columns[2].caption->Tag(), "Instr. 01");
  EXPECT_EQ(ui.columns[3].caption->Tag(), "Hi-Hats");
  EXPECT_EQ(ShownLevel(form, 2), 0);
  EXPECT_FALSE(ui.columns[2].leftSpeaker->Shown());

  QTest::mouseClick(ui.columns[2].caption, Qt::LeftButton);
  QTest::mouseClick(ui.columns[3].caption, Qt::LeftButton);
  EXPECT_EQ(ui.columns[2].caption->Caption(), "Instr. 01");
  EXPECT_EQ(ui.columns[3].caption->Caption(), "Hi-Hats");
  for (int c : {2, 3}) {
    EXPECT_FALSE(form.Columns()[c].muted);
    EXPECT_EQ(ui.columns[c].caption->BackColor(), QColor(255, 255, 255));
    EXPECT_EQ(ui.columns[c].caption->ForeColor(), QColor(0, 0, 0));
    EXPECT_TRUE(ui.columns[c].rightSpeaker->Shown() && ui.columns[c].leftSpeaker->Shown()) << c;  // pan C; PSG
    EXPECT_EQ(ShownLevel(form, c), 0);  // dark until the next row's refresh
  }
  ScrollOnce(form);
  EXPECT_EQ(ShownLevel(form, 3), 8);

  // A caption beyond the shown columns is disabled and takes no click.
  QTest::mouseClick(ui.columns[9].caption, Qt::LeftButton);
  EXPECT_EQ(ui.columns[9].caption->Caption(), "");
}

TEST(Muting, UnmutingAnFmColumnPannedNowhereKeepsItsSpeakersHidden) {
  Harness h;
  MainWindow& form = h.Load(SongOfTracks(0, {{{0x81, 1}, true}, {{0xE0, 0x00, 0x81, 1}, true}}));
  const WindowControls& ui = form.Controls();
  EXPECT_FALSE(ui.columns[2].rightSpeaker->Shown() || ui.columns[2].leftSpeaker->Shown());
  form.OnCaptionClicked(2);
  form.OnCaptionClicked(2);
  EXPECT_FALSE(ui.columns[2].rightSpeaker->Shown() || ui.columns[2].leftSpeaker->Shown());
  EXPECT_TRUE(ui.columns[1].rightSpeaker->Shown() && ui.columns[1].leftSpeaker->Shown());
}

}  // namespace
}  // namespace notefall::ui::testing
