// Start-up: the command line, the load order, every message box and the exit statuses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "asm/disassembler.h"
#include "song/messages.h"
#include "song/text_file.h"
#include "tests/ui/harness.h"
#include "ui/command_line.h"

namespace notefall::ui::testing {
namespace {

namespace msg = notefall::messages;

struct PathCase {
  std::vector<std::string> arguments;
  std::optional<std::string> path;
};

TEST(CommandLine, JoinsTrimsAndAppliesTheQuoteRule) {
  const std::vector<PathCase> cases = {
      {{}, std::nullopt},
      {{"  ", ""}, std::nullopt},
      {{"song.bin"}, "song.bin"},
      {{"\"C:\\My", "Songs\\ghz.bin\""}, "C:\\My Songs\\ghz.bin"},
      {{"C:\\My", "Songs\\ghz.bin"}, "C:\\My Songs\\ghz.bin"},
      {{"  x.bin "}, "x.bin"},
      {{"\tx.bin\r\n"}, "x.bin"},  // a TAB and CR LF are blanks too
      {{"\"C:\\a.bin"}, "C:\\a.bi"},  // the last character goes whatever it is
      {{"\"caf\xC3\xA9"}, "caf"},      // ... all of its bytes
      {{"\"a.bin\"", "\"b.bin\""}, "a.bin\" \"b.bin"},
      {{"\""}, ""},
      {{"-style", "x"}, "-style x"},  // words Qt would take for its own options
      {{"caf\xE9.bin"}, "caf\xE9.bin"},  // Latin-1 bytes pass as they are
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(SongPathFromArgumentText(ArgumentText(c.arguments)), c.path) << ArgumentText(c.arguments);
  }
}

TEST(Caption, CarriesTheRevisionOnlyWhenNotZero) {
  EXPECT_EQ(TitleWithVersion(0, 2, 0), "Notefall 0.2");
  EXPECT_EQ(TitleWithVersion(0, 2, 3), "Notefall 0.2.3");
}

SongBuilder PlainSong(int tempo = 5) {
  return SongOfTracks(tempo, {{{0x81, 2}, true}, {{0x8D, 3}, true}}, {{{0x99, 4}, true}}, 3);
}

TEST(Startup, AWellFormedSongFillsTheWindowAndAsksNothing) {
  Harness h;
  h.WriteFile("song.txt", "Green Hill,2,Bass,Lead\r\n");
  MainWindow& form = h.Load(PlainSong());
  const WindowControls& ui = form.Controls();
  EXPECT_TRUE(h.dialogs.shown.empty());
  EXPECT_FALSE(form.Ended());
  EXPECT_EQ(form.windowTitle(), "Notefall 0.2 - " + h.Path("song.bin"));
  EXPECT_EQ(ui.grid->HeaderText(),
            " PCM    FM 1   PSG1  Unused Unused Unused Unused Unused Unused");
  EXPECT_EQ(ui.titleLabel->Caption(), "Green Hill");
  EXPECT_EQ(form.Names().voiceNameMax, 1);
  for (int r = 0; r < 7; ++r) EXPECT_EQ(ui.grid->RowText(r), "") << r;
  EXPECT_EQ(ui.grid->RowText(7), "Kick.. C-2 00 C-3 03");  // drums.txt named $81
  EXPECT_EQ(PanLetters(form.Grid().Current()), "CC");
  EXPECT_EQ(ui.grid->RowText(14).size(), 20);
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(ui.columns[c].caption->isEnabled(), c <= 3) << c;
  // Column 3 is the PSG column; the FM columns follow their pan, centre at the start.
  for (int c = 1; c <= 3; ++c) EXPECT_TRUE(ui.columns[c].rightSpeaker->Shown() && ui.columns[c].leftSpeaker->Shown()) << c;
  for (int c = 4; c <= 9; ++c) EXPECT_FALSE(ui.columns[c].rightSpeaker->Shown() || ui.columns[c].leftSpeaker->Shown()) << c;
  EXPECT_FALSE(form.Clock().Enabled());
  EXPECT_EQ(ui.playButton->text(), "&Play");
}

TEST(Startup, MissingSongTextFallsBackSilently) {
  Harness h;
  MainWindow& form = h.Load(PlainSong());
  EXPECT_TRUE(h.dialogs.shown.empty());
  EXPECT_EQ(form.Controls().titleLabel->Caption(), msg::kUnknownTitle);
}

// A song whose header has the given counts and tempo; every channel plays one note.
std::vector<std::uint8_t> HeaderSong(int fm, int psg, int tempo) {
  return SongOfTracks(tempo, std::vector<TrackBytes>(static_cast<std::size_t>(fm), TrackBytes{{0x81, 1, 0xF2}}),
                      std::vector<TrackBytes>(static_cast<std::size_t>(psg), TrackBytes{{0x81, 1, 0xF2}}))
      .Build();
}

// Every box the load can end with. Each ends the program with status 1 before the window is
// shown: no row, no enabled caption.
struct LoadBoxCase {
  const char* what;
  std::function<QStringList(Harness&)> prepare;  // writes the files, gives the arguments
  std::function<QString(const Harness&)> text;
  MessageIcon icon;
  MessageButtons buttons;
  MessageAnswer defaultButton;
  bool captionNamesSong;  // the song file was opened before the box
  bool headerShown;       // the header was read before the box
};

QStringList LoadSong(Harness& h, const std::vector<std::uint8_t>& song) {
  h.WriteSong(song);
  return {h.Path("song.bin")};
}

TEST(Startup, EveryLoadMessageBoxEndsWithStatusOneBeforeTheWindowShows) {
  auto fixed = [](const std::string& text) { return [text](const Harness&) { return QString::fromStdString(text); }; };
  auto headerCase = [&](const char* what, int fm, int psg, int tempo, const char* reason) {
    return LoadBoxCase{what, [=](Harness& h) { return LoadSong(h, HeaderSong(fm, psg, tempo)); },
                       fixed(std::string("This doesn't look like valid SMPS:\r\n") + reason), MessageIcon::Critical, MessageButtons::Ok,
                       MessageAnswer::Ok, true, false};
  };
  const std::vector<LoadBoxCase> cases = {
      {"empty command line", [](Harness&) { return QStringList{" "}; }, fixed(msg::kDropFile),
       MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, false, false},
      {"no such file", [](Harness& h) { return QStringList{"\"" + h.Path("no such.bin") + "\""}; },
       [](const Harness& h) { return "I can't open file " + h.Path("no such.bin") + " for some reason!"; },
       MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, false, false},
      headerCase("8 FM channels", 8, 0, 2, "too many FM channels."),
      headerCase("4 PSG channels", 2, 4, 2, "too many PSG channels."),
      headerCase("tempo 1", 2, 1, 1, "the tempo can't be 1."),
      headerCase("7 FM channels and the DAC track", 7, 2, 2, "you can't have 6 FM channels + PCM."),
      {"drums.txt missing, answered No",
       [](Harness& h) {
         h.RemoveFile("drums.txt");
         return LoadSong(h, PlainSong().Build());
       },
       fixed(msg::kDrumsMissing), MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No, true, true},
      {"96 drum names",
       [](Harness& h) {
         QByteArray drums;
         for (int i = 0; i < 96; ++i) drums += "D" + QByteArray::number(i) + "\r\n";
         h.WriteFile("drums.txt", drums);
         return LoadSong(h, PlainSong().Build());
       },
       fixed("There are too many drum names in your drums.txt file!"), MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, true, true},
      {"an unsupported flag in the first rows",  // the FM channel meets $ED on the first row
       [](Harness& h) { return LoadSong(h, SongOfTracks(2, {{{0x81, 1}, true}, {{0xED}}}).Build()); },
       fixed("Flag $ED is not supported at this time.\r\nAre you sure this is Sonic 1 SMPS?"), MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok,
       true, true},
  };
  for (const LoadBoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    MainWindow& form = h.Load(c.prepare(h));
    const WindowControls& ui = form.Controls();
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    const ShownMessage& box = h.dialogs.shown[0];
    EXPECT_EQ(box.title, "Notefall");
    EXPECT_EQ(box.text, c.text(h));
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, c.buttons);
    EXPECT_EQ(box.defaultButton, c.defaultButton);
    EXPECT_EQ(h.dialogs.exits, std::vector<int>{1});
    EXPECT_TRUE(form.Ended());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), c.captionNamesSong ? "Notefall 0.2 - " + h.Path("song.bin") : "Notefall 0.2");
    EXPECT_EQ(ui.grid->HeaderText().startsWith(" PCM"), c.headerShown);
    EXPECT_EQ(ui.grid->RowText(7), "");
    EXPECT_FALSE(ui.columns[1].caption->isEnabled());
  }
}

// What a loaded window shows: caption aside, the header, the title and every row.
QStringList Shown(const MainWindow& form) {
  QStringList shown = {form.Controls().grid->HeaderText(), form.Controls().titleLabel->Caption()};
  for (int r = 0; r < 15; ++r) shown << form.Controls().grid->RowText(r);
  return shown;
}

TEST(Startup, ASourceSongOpensAsItsBinaryDoes) {
  const std::vector<std::uint8_t> bytes = PlainSong().Build();
  Harness h;
  h.WriteFile("song.txt", "Green Hill,2,Bass,Lead\r\n");  // beside both: song.bin and song.asm
  const QStringList binary = Shown(h.Load(bytes));
  h.WriteFile("song.asm", QByteArray::fromStdString(smps2asm::DisassembleSong(bytes, "Tune")));
  MainWindow& form = h.Load(QStringList{h.Path("song.asm")});
  EXPECT_TRUE(h.dialogs.shown.empty());
  EXPECT_EQ(form.windowTitle(), "Notefall 0.2 - " + h.Path("song.asm"));
  EXPECT_EQ(Shown(form), binary);
  EXPECT_EQ(form.Controls().titleLabel->Caption(), "Green Hill");

  // A source with an error names its line; the song was opened, so the caption names it.
  h.WriteFile("bad.asm", "Tune_Header:\n\tsmpsHeaderStartSong 1\n\tsmpsHeaderVoiceNull\n\tsmpsFoo\n");
  MainWindow& bad = h.Load(QStringList{h.Path("bad.asm")});
  ASSERT_EQ(h.dialogs.shown.size(), 1u);
  EXPECT_EQ(h.dialogs.shown[0].text,
            "This song's source can't be assembled:\r\n" + h.Path("bad.asm") + ":4: unknown instruction `smpsFoo`");
  EXPECT_EQ(h.dialogs.shown[0].icon, MessageIcon::Critical);
  EXPECT_EQ(h.dialogs.exits, std::vector<int>{1});
  EXPECT_EQ(bad.windowTitle(), "Notefall 0.2 - " + h.Path("bad.asm"));
  EXPECT_EQ(bad.Controls().grid->HeaderText(), "");
}

TEST(Startup, MissingDrumsAnsweredYesGoesOnWithNumberedDrums) {
  Harness h;
  h.RemoveFile("drums.txt");
  h.dialogs.answers.push_back(MessageAnswer::Yes);
  MainWindow& form = h.Load(PlainSong());
  EXPECT_EQ(h.dialogs.shown.size(), 1u);
  EXPECT_TRUE(h.dialogs.exits.empty());
  EXPECT_FALSE(form.Ended());
  EXPECT_TRUE(form.Controls().grid->RowText(7).startsWith("Drum81"));
}

// Name files that are no regular files count as missing, at once: a named pipe never blocks the
// load (ctest's time limit fails a test that waits on one).
TEST(Startup, NameFilesThatAreNamedPipesCountAsMissing) {
  Harness h;
  h.RemoveFile("drums.txt");
  ASSERT_EQ(::mkfifo("drums.txt", 0600), 0);  // the harness runs in its scratch folder
  ASSERT_EQ(::mkfifo(h.Path("song.txt").toStdString().c_str(), 0600), 0);
  h.dialogs.answers.push_back(MessageAnswer::Yes);
  MainWindow& form = h.Load(PlainSong());
  ASSERT_EQ(h.dialogs.shown.size(), 1u);
  EXPECT_EQ(h.dialogs.shown[0].text, msg::kDrumsMissing);
  EXPECT_FALSE(form.Ended());
  EXPECT_EQ(form.Controls().titleLabel->Caption(), msg::kUnknownTitle);
}

TEST(Startup, AHugeTitleAndVoiceNameKeepTheirFirst255Characters) {
  Harness h;
  // Each a third of what is read of a name file, so that the count and the names that follow
  // are still read.
  const QByteArray huge(TextSource::kMaxBytesRead / 3, 'A');
  h.WriteFile("song.txt", "\"" + huge + "\",2," + huge + "B,Lead\r\n");
  MainWindow& form = h.Load(SongOfTracks(0, {{{0x81, 1}, true}, {{0xEF, 0, 0x81, 1}, true}}));
  EXPECT_TRUE(h.dialogs.shown.empty());
  EXPECT_EQ(form.Controls().titleLabel->Caption(), QString(255, 'A'));
  EXPECT_EQ(form.Names().voiceNames[0], std::string(255, 'A'));
  form.OnPlayPauseClicked();  // the caption shows the name, shrunk and cut to fit
  EXPECT_EQ(form.Controls().columns[2].caption->Caption(), QString(255, 'A'));
  EXPECT_FALSE(form.Controls().columns[2].caption->grab().isNull());
}

// The command line is the program's own: words Qt takes for options name songs, and a name that
// is not UTF-8 opens the file it names.
TEST(Startup, AnyFileNameOpensAsItStands) {
  struct NameCase {
    std::vector<std::string> arguments;
    std::string file;
    QString caption;
  };
  const std::vector<NameCase> cases = {
      {{"-reverse"}, "-reverse", "Notefall 0.2 - -reverse"},
      {{"-style", "x"}, "-style x", "Notefall 0.2 - -style x"},
      {{"caf\xE9.bin"}, "caf\xE9.bin", QStringLiteral("Notefall 0.2 - caf\uFFFD.bin")},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.file);
    Harness h;
    const std::vector<std::uint8_t> song = PlainSong().Build();
    std::ofstream(c.file, std::ios::binary)  // relative: the harness runs in its scratch folder
        .write(reinterpret_cast<const char*>(song.data()), static_cast<std::streamsize>(song.size()));
    MainWindow& form = h.Load(c.arguments);
    EXPECT_TRUE(h.dialogs.shown.empty());
    EXPECT_FALSE(form.Ended());
    EXPECT_EQ(form.windowTitle(), c.caption);
  }
}

TEST(Startup, ExitEndsWithStatusZeroEvenWhilePlaying) {
  Harness h;
  MainWindow& form = h.Load(PlainSong());
  form.OnPlayPauseClicked();
  form.OnExitClicked();
  EXPECT_EQ(h.dialogs.exits, std::vector<int>{0});
  EXPECT_TRUE(form.Ended());
  EXPECT_FALSE(form.Clock().Enabled());
  EXPECT_TRUE(h.dialogs.shown.empty());
}

}  // namespace
}  // namespace notefall::ui::testing
