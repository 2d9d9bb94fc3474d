// The status widgets: meters, voice captions, the noise header, speaker pictures and muting.
#include <gtest/gtest.h>

#include <cstring>

#include <QTest>

#include "tests/ui/harness.h"

namespace notefall::ui::testing {
namespace {

// Level of column c as its blocks show it; -1 when the blocks do not form a level.
int ShownLevel(const Form1& form, int c) {
  const QColor lit[9] = {{}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0},
                         {255, 255, 0}, {255, 255, 0}, {255, 0, 0}};
  const QColor dark[9] = {{}, {0, 96, 0}, {0, 96, 0}, {0, 96, 0}, {0, 96, 0}, {0, 96, 0},
                          {96, 96, 0}, {96, 96, 0}, {96, 0, 0}};
  int level = 0;
  for (int k = 1; k <= 8; ++k) {
    const QColor fill = form.meterBlocks[k][c]->FillColor();
    if (fill == lit[k] && level == k - 1) {
      level = k;
    } else if (fill != dark[k]) {
      return -1;
    }
  }
  for (int k = level + 1; k <= 8; ++k)
    if (form.meterBlocks[k][c]->FillColor() != dark[k]) return -1;
  return level;
}

TEST(Meters, FillOnANewCellFallOnContinuationsAndEmptyOnARest) {
  // FM 1 per tick: note, note lasting three ticks, rest, then again.
  Harness h;
  Form1& form = h.Load(MakeSong(0, {{{0x81, 1}, true}, {{0x81, 1, 0x82, 3, 0x80, 1}, true}}));
  EXPECT_EQ(ShownLevel(form, 2), 0);
  form.Command3_Click();
  std::vector<int> levels = {ShownLevel(form, 2)};
  for (int i = 0; i < 5; ++i) {
    ScrollOnce(form);
    levels.push_back(ShownLevel(form, 2));
    EXPECT_EQ(form.State().meterLevel[2], levels.back());
  }
  EXPECT_EQ(levels, (std::vector<int>{8, 8, 7, 6, 0, 8}));
  EXPECT_EQ(ShownLevel(form, 9), 0);  // columns without a channel stay dark
}

// DAC, FM 1 and two PSG channels. FM 1: voice 5 for two ticks, voice 1, a rest, voice 0.
// PSG 1 becomes the noise channel with tick 2; PSG 2 takes it over with tick 3, so PSG 1's
// note at tick 4 is an envelope note again.
std::vector<std::uint8_t> CaptionSong() {
  return MakeSong(0,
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
  Form1& form = h.Load(CaptionSong());
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(form.Label3[c]->Caption(), "") << c;
  form.Command3_Click();
  EXPECT_EQ(form.Label3[1]->Caption(), "Drums");
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) ScrollOnce(form);
    const Step& s = steps[i];
    EXPECT_EQ(form.Label3[2]->Caption(), s.fm) << "step " << i;
    EXPECT_EQ(form.Label3[3]->Caption(), s.psg1) << "step " << i;
    EXPECT_EQ(form.Label3[4]->Caption(), s.psg2) << "step " << i;
    const QString header = form.Label2->Caption();
    EXPECT_EQ(header.size(), 62);
    EXPECT_EQ(header.mid(14, 6), QString(std::strchr(s.noiseColumns, '3') ? "Noise " : " PSG1 "));
    EXPECT_EQ(header.mid(21, 6), QString(std::strchr(s.noiseColumns, '4') ? "Noise " : " PSG2 "));
  }
}

TEST(Captions, WithoutNamesEveryFmVoiceIsNumbered) {
  Harness h;
  h.WriteFile("song.txt", "Tune,1,Only\r\n");  // one name means no names in use
  Form1& form = h.Load(CaptionSong());
  form.Command3_Click();
  ScrollOnce(form);
  ScrollOnce(form);
  EXPECT_EQ(form.Label3[2]->Caption(), "Instr. 01");
}

TEST(Speakers, FollowThePanLettersOfTheCurrentRow) {
  struct Step {
    bool left;
    bool right;
  };
  // FM 1 pans left, right, none, centre and then takes an odd pan byte, one note each.
  Harness h;
  Form1& form = h.Load(MakeSong(0, {{{0x81, 1}, true},
                                    {{0xE0, 0x80, 0x81, 1, 0xE0, 0x40, 0x81, 1, 0xE0, 0x00, 0x81, 1,
                                      0xE0, 0xC0, 0x81, 1, 0xE0, 0x00, 0x81, 1, 0xE0, 0x12, 0x81, 1,
                                      0xF2}}}));
  const std::vector<Step> steps = {{true, false}, {false, true}, {false, false}, {true, true},
                                   {false, false}, {false, false}};
  form.Command3_Click();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) ScrollOnce(form);
    EXPECT_EQ(form.Image2[2]->Shown(), steps[i].left) << "step " << i;
    EXPECT_EQ(form.Image1[2]->Shown(), steps[i].right) << "step " << i;
  }
}

TEST(Muting, ACaptionClickMutesAndASecondRestoresTheNewestText) {
  Harness h;
  Form1& form = h.Load(CaptionSong());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  // Before Play the captions are empty; muting keeps the empty text for unmuting.
  QTest::mouseClick(form.Label3[2], Qt::LeftButton);
  EXPECT_EQ(form.Label3[2]->Caption(), "Muted");
  EXPECT_EQ(form.Label3[2]->Tag(), "");
  QTest::mouseClick(form.Label3[2], Qt::LeftButton);
  EXPECT_EQ(form.Label3[2]->Caption(), "");

  form.Command3_Click();
  QTest::mouseClick(form.Label3[2], Qt::LeftButton);
  QTest::mouseClick(form.Label3[3], Qt::LeftButton);
  for (int c : {2, 3}) {
    EXPECT_EQ(form.State().muted[c], 255);
    EXPECT_EQ(form.Label3[c]->Caption(), "Muted");
    EXPECT_EQ(form.Label3[c]->BackColor(), QColor(0, 0, 0));
    EXPECT_EQ(form.Label3[c]->ForeColor(), QColor(255, 255, 255));
    EXPECT_EQ(ShownLevel(form, c), 0);
    EXPECT_FALSE(form.Image1[c]->Shown() || form.Image2[c]->Shown());
  }
  EXPECT_EQ(form.Label3[2]->Tag(), "Instr. 05");

  ScrollOnce(form);
  ScrollOnce(form);  // tick 3: new voice and noise underneath the muted labels
  EXPECT_EQ(form.Label3[2]->Caption(), "Muted");
  EXPECT_EQ(form.Label3[2]->Tag(), "Instr. 01");
  EXPECT_EQ(form.Label3[3]->Tag(), "Hi-Hats");
  EXPECT_EQ(ShownLevel(form, 2), 0);
  EXPECT_FALSE(form.Image2[2]->Shown());

  QTest::mouseClick(form.Label3[2], Qt::LeftButton);
  QTest::mouseClick(form.Label3[3], Qt::LeftButton);
  EXPECT_EQ(form.Label3[2]->Caption(), "Instr. 01");
  EXPECT_EQ(form.Label3[3]->Caption(), "Hi-Hats");
  for (int c : {2, 3}) {
    EXPECT_EQ(form.State().muted[c], 0);
    EXPECT_EQ(form.Label3[c]->BackColor(), QColor(255, 255, 255));
    EXPECT_EQ(form.Label3[c]->ForeColor(), QColor(0, 0, 0));
    EXPECT_TRUE(form.Image1[c]->Shown() && form.Image2[c]->Shown()) << c;  // pan C; PSG
    EXPECT_EQ(ShownLevel(form, c), 0);  // dark until the next row's refresh
  }
  ScrollOnce(form);
  EXPECT_EQ(ShownLevel(form, 3), 8);

  // A caption beyond the shown columns is disabled and takes no click.
  QTest::mouseClick(form.Label3[9], Qt::LeftButton);
  EXPECT_EQ(form.Label3[9]->Caption(), "");
}

TEST(Muting, UnmutingAnFmColumnPannedNowhereKeepsItsSpeakersHidden) {
  Harness h;
  Form1& form = h.Load(MakeSong(0, {{{0x81, 1}, true}, {{0xE0, 0x00, 0x81, 1}, true}}));
  EXPECT_FALSE(form.Image1[2]->Shown() || form.Image2[2]->Shown());
  form.Label3_Click(2);
  form.Label3_Click(2);
  EXPECT_FALSE(form.Image1[2]->Shown() || form.Image2[2]->Shown());
  EXPECT_TRUE(form.Image1[1]->Shown() && form.Image2[1]->Shown());
}

}  // namespace
}  // namespace notefall::ui::testing
