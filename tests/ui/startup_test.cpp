// Start-up: the command line, the load order, every message box and the exit statuses.
#include <gtest/gtest.h>

#include "song/messages.h"
#include "tests/ui/harness.h"
#include "ui/command_line.h"

namespace notefall::ui::testing {
namespace {

namespace msg = notefall::messages;

struct PathCase {
  QStringList arguments;
  std::optional<QString> path;
};

TEST(CommandLine, JoinsTrimsAndAppliesTheQuoteRule) {
  const std::vector<PathCase> cases = {
      {{}, std::nullopt},
      {{"  ", ""}, std::nullopt},
      {{"song.bin"}, "song.bin"},
      {{"\"C:\\My", "Songs\\ghz.bin\""}, "C:\\My Songs\\ghz.bin"},
      {{"C:\\My", "Songs\\ghz.bin"}, "C:\\My Songs\\ghz.bin"},
      {{"  x.bin "}, "x.bin"},
      {{"\"C:\\a.bin"}, "C:\\a.bi"},  // the last character goes whatever it is
      {{"\"a.bin\"", "\"b.bin\""}, "a.bin\" \"b.bin"},
      {{"\""}, ""},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(SongPathFromArgumentText(ArgumentText(c.arguments)), c.path) << c.arguments.join('|').toStdString();
  }
}

TEST(Caption, CarriesTheRevisionOnlyWhenNotZero) {
  EXPECT_EQ(TitleWithVersion(0, 2, 0), "Notefall 0.2");
  EXPECT_EQ(TitleWithVersion(0, 2, 3), "Notefall 0.2.3");
}

std::vector<std::uint8_t> PlainSong(int tempo = 5) {
  return MakeSong(tempo, {{{0x81, 2}, true}, {{0x8D, 3}, true}}, {{{0x99, 4}, true}}, 3);
}

TEST(Startup, AWellFormedSongFillsTheWindowAndAsksNothing) {
  Harness h;
  h.WriteFile("song.txt", "Green Hill,2,Bass,Lead\r\n");
  Form1& form = h.Load(PlainSong());
  EXPECT_TRUE(h.dialogs.shown.empty());
  EXPECT_FALSE(form.Ended());
  EXPECT_EQ(form.windowTitle(), "Notefall 0.2 - " + h.Path("song.bin"));
  EXPECT_EQ(form.Label2->Caption(),
            " PCM    FM 1   PSG1  Unused Unused Unused Unused Unused Unused");
  EXPECT_EQ(form.Label4->Caption(), "Green Hill");
  EXPECT_EQ(form.State().voiceNameMax, 1);
  for (int r = 0; r < 7; ++r) EXPECT_EQ(form.Label1[r]->Caption(), "") << r;
  EXPECT_EQ(form.Label1[7]->Caption(), "Kick.. C-2 00 C-3 03");  // drums.txt named $81
  EXPECT_EQ(form.Label1[7]->Tag(), "CC");
  EXPECT_EQ(form.Label1[14]->Caption().size(), 20);
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(form.Label3[c]->isEnabled(), c <= 3) << c;
  // Column 3 is the PSG column; the FM columns follow their pan, centre at the start.
  for (int c = 1; c <= 3; ++c) EXPECT_TRUE(form.Image1[c]->Shown() && form.Image2[c]->Shown()) << c;
  for (int c = 4; c <= 9; ++c) EXPECT_FALSE(form.Image1[c]->Shown() || form.Image2[c]->Shown()) << c;
  EXPECT_FALSE(form.Timer1.Enabled());
  EXPECT_EQ(form.Timer1.Interval(), 1);
  EXPECT_EQ(form.Command3->text(), "&Play");
}

TEST(Startup, MissingSongTextFallsBackSilently) {
  Harness h;
  Form1& form = h.Load(PlainSong());
  EXPECT_TRUE(h.dialogs.shown.empty());
  EXPECT_EQ(form.Label4->Caption(), msg::kUnknownTitle);
}

TEST(Startup, EmptyCommandLineShowsTheDropMessageAndEndsWithStatusOne) {
  Harness h;
  Form1& form = h.Load(QStringList{" "});
  ASSERT_EQ(h.dialogs.shown.size(), 1u);
  const ShownMessage& box = h.dialogs.shown[0];
  EXPECT_EQ(box.title, "Notefall");
  EXPECT_EQ(box.text, msg::kDropFile);
  EXPECT_EQ(box.icon, MessageIcon::Critical);
  EXPECT_EQ(box.buttons, MessageButtons::Ok);
  EXPECT_EQ(h.dialogs.exits, std::vector<int>{1});
  EXPECT_TRUE(form.Ended());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.windowTitle(), "Notefall 0.2");
}

TEST(Startup, UnopenablePathEndsWithItsMessageBeforeTheCaptionNamesIt) {
  Harness h;
  const QString path = h.Path("no such.bin");
  Form1& form = h.Load(QStringList{"\"" + path + "\""});
  ASSERT_EQ(h.dialogs.shown.size(), 1u);
  EXPECT_EQ(h.dialogs.shown[0].text, QString::fromStdString(msg::CantOpen(path.toStdString())));
  EXPECT_EQ(h.dialogs.shown[0].icon, MessageIcon::Critical);
  EXPECT_EQ(h.dialogs.exits, std::vector<int>{1});
  EXPECT_EQ(form.windowTitle(), "Notefall 0.2");
}

struct HeaderCase {
  std::vector<std::uint8_t> song;
  const char* reason;
};

TEST(Startup, HeaderErrorsShowThePrefixedReasonAndEndWithStatusOne) {
  auto header = [](int fm, int psg, int tempo) {
    std::vector<std::uint8_t> bytes = {0, 0, static_cast<std::uint8_t>(fm), static_cast<std::uint8_t>(psg), 1,
                                       static_cast<std::uint8_t>(tempo)};
    const int entries = 6 + fm * 4 + psg * 6;
    const int track = entries;  // every channel points at one stop-free note
    for (int i = 0; i < fm; ++i) bytes.insert(bytes.end(), {0, static_cast<std::uint8_t>(track), 0, 0});
    for (int i = 0; i < psg; ++i) bytes.insert(bytes.end(), {0, static_cast<std::uint8_t>(track), 0, 0, 0, 0});
    bytes.insert(bytes.end(), {0x81, 1, 0xF2});
    return bytes;
  };
  const std::vector<HeaderCase> cases = {
      {header(8, 0, 2), msg::kTooManyFm},
      {header(2, 4, 2), msg::kTooManyPsg},
      {header(2, 1, 1), msg::kTempoOne},
      {header(7, 2, 2), msg::kSixFmPlusPcm},
  };
  for (const HeaderCase& c : cases) {
    Harness h;
    Form1& form = h.Load(c.song);
    ASSERT_EQ(h.dialogs.shown.size(), 1u) << c.reason;
    EXPECT_EQ(h.dialogs.shown[0].text.toStdString(), msg::Prefixed(c.reason));
    EXPECT_TRUE(h.dialogs.shown[0].text.contains("\r\n"));
    EXPECT_EQ(h.dialogs.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(h.dialogs.exits, std::vector<int>{1}) << c.reason;
    // The path joined the caption before the header was read.
    EXPECT_TRUE(form.windowTitle().endsWith(" - " + h.Path("song.bin")));
  }
}

TEST(Startup, MissingDrumsAnsweredNoEndsBeforeAnyRowIsBuilt) {
  Harness h;
  h.RemoveFile("drums.txt");
  Form1& form = h.Load(PlainSong());
  ASSERT_EQ(h.dialogs.shown.size(), 1u);
  const ShownMessage& box = h.dialogs.shown[0];
  EXPECT_EQ(box.title, "Notefall");
  EXPECT_EQ(box.text, msg::kDrumsMissing);
  EXPECT_EQ(box.icon, MessageIcon::Question);
  EXPECT_EQ(box.buttons, MessageButtons::YesNo);
  EXPECT_EQ(box.defaultButton, MessageAnswer::No);
  EXPECT_EQ(h.dialogs.exits, std::vector<int>{1});
  EXPECT_EQ(form.Label1[7]->Caption(), "");
  // The header was written before the drum names were read.
  EXPECT_TRUE(form.Label2->Caption().startsWith(" PCM"));
}

TEST(Startup, MissingDrumsAnsweredYesGoesOnWithNumberedDrums) {
  Harness h;
  h.RemoveFile("drums.txt");
  h.dialogs.answers.push_back(MessageAnswer::Yes);
  Form1& form = h.Load(PlainSong());
  EXPECT_EQ(h.dialogs.shown.size(), 1u);
  EXPECT_TRUE(h.dialogs.exits.empty());
  EXPECT_FALSE(form.Ended());
  EXPECT_TRUE(form.Label1[7]->Caption().startsWith("Drum81"));
}

TEST(Startup, TooManyDrumNamesEndWithTheirMessage) {
  Harness h;
  QByteArray drums;
  for (int i = 0; i < 96; ++i) drums += "D" + QByteArray::number(i) + "\r\n";
  h.WriteFile("drums.txt", drums);
  Form1& form = h.Load(PlainSong());
  ASSERT_EQ(h.dialogs.shown.size(), 1u);
  EXPECT_EQ(h.dialogs.shown[0].text, msg::kTooManyDrums);
  EXPECT_EQ(h.dialogs.shown[0].icon, MessageIcon::Critical);
  EXPECT_EQ(h.dialogs.shown[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(h.dialogs.exits, std::vector<int>{1});
  EXPECT_EQ(form.Label1[7]->Caption(), "");
}

TEST(Startup, ExitEndsWithStatusZeroEvenWhilePlaying) {
  Harness h;
  Form1& form = h.Load(PlainSong());
  form.Command3_Click();
  form.Command2_Click();
  EXPECT_EQ(h.dialogs.exits, std::vector<int>{0});
  EXPECT_TRUE(form.Ended());
  EXPECT_FALSE(form.Timer1.Enabled());
  EXPECT_TRUE(h.dialogs.shown.empty());
}

TEST(Startup, FatalErrorWhileLoadingRowsStopsTheLoad) {
  Harness h;
  // $ED is a flag the program does not handle; the FM channel meets it on the first row.
  Form1& form = h.Load(MakeSong(2, {{{0x81, 1}, true}, {{0xED}}}));
  ASSERT_EQ(h.dialogs.shown.size(), 1u);
  EXPECT_EQ(h.dialogs.shown[0].text.toStdString(), msg::UnsupportedFlag(0xED));
  EXPECT_EQ(h.dialogs.exits, std::vector<int>{1});
  EXPECT_FALSE(form.Label3[1]->isEnabled());  // the column set-up never ran
}

}  // namespace
}  // namespace notefall::ui::testing
