// notefall-dump end to end: output lines, stopping, errors after printed rows, exit statuses.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/run_dump.h"
#include "support/scratch_folder.h"
#include "song/song_builder.h"
#include "support/scratch_folder.h"

namespace notefall::testing {
namespace {

using Result = DumpResult;

// Each test writes its song and option files with Write, which returns the path handed to the
// program; Run gives back the exit status and the text written to standard output and standard
// error.
class Dump : public ScratchFolder {
 protected:
  static Result Run(std::vector<std::string> args) { return RunDumpWith(std::move(args)); }
};

// DAC drums and one FM channel; the FM channel stops after its second note.
SongBuilder TwoChannels(std::initializer_list<int> fmTail) {
  // Same header as kSource's: two FM entries (the DAC track and FM 1), no PSG, tempo $01, $05.
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("fm");
  // The DAC track plays $81 for two rows, $82 for one, then stops. FM sets its pan with $E0 $80,
  // plays $A1 (G#3) for one row, then $81 (C-1), whose duration and anything after come from
  // fmTail. With {2, $F2}, C-1 lasts rows 2 and 3 and FM stops in row 4.
  b.Label("dac").Bytes({0x81, 2, 0x82, 1, 0xF2}).Label("fm").Bytes({0xE0, 0x80, 0xA1, 1, 0x81});
  b.Bytes(fmTail);
  return b;
}

TEST_F(Dump, WritesHeaderThenRowsUntilEveryChannelHasEnded) {
  const std::string song = Write("song.bin", TwoChannels({2, 0xF2}));
  // Each name is padded with dots to six characters: "Kick" becomes "Kick.." and the
  // five-character "Snère" becomes "Snère.".
  const std::string drums = Write("drums.txt", "Kick\r\nSn\xC3\xA9re\r\n");
  const Result r = Run({"--drums", drums, song});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The column header is 62 characters and a line break, so the first row starts at offset 63,
  // which the substr below relies on.
  EXPECT_EQ(r.out,
            " PCM    FM 1  Unused Unused Unused Unused Unused Unused Unused\n"
            "Kick.. G#3 00\tCL\n"
            "...... C-1 00\tCL\n"
            "Sn\xC3\xA9re. ... ..\tCL\n"  // Latin-1 inside, UTF-8 out
            "...... ... ..\tCL\n");
  // Without drum names the drums are numbered.
  EXPECT_EQ(Run({song}).out.substr(63, 14), "Drum81 G#3 00\t");
}

TEST_F(Dump, RowLimit) {
  // After C-1 lasts two rows, the $F6 jump sends FM back, so only the row limit ends the dump.
  const std::string song = Write("song.bin", TwoChannels({2, 0xF6, 0xFF, 0xFB}));  // FM loops forever
  auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  EXPECT_EQ(lines(Run({"--rows", "3", song}).out), 1 + 3);
  // Without --rows the dump stops at 10,000 rows, plus the column header.
  EXPECT_EQ(lines(Run({song}).out), 1 + 10000);
}

TEST_F(Dump, SongErrorKeepsTheRowsBeforeIt) {
  // $FA comes after the second note's two rows, so the header and three rows are written before
  // the error and exit status 1.
  const Result r = Run({Write("song.bin", TwoChannels({2, 0xFA}))});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 3);
  EXPECT_EQ(r.err, "Flag $FA is not supported at this time.\nAre you sure this is Sonic 1 SMPS?\n");

  // The third byte, 8, is an FM count above seven. The header fails before the column header is
  // written, so standard output stays empty.
  const Result header = Run({Write("bad.bin", std::string("\0\0\x08\0\x01\x05", 6))});
  EXPECT_EQ(header.status, 1);
  EXPECT_EQ(header.out, "");
  EXPECT_EQ(header.err, "This doesn't look like valid SMPS:\ntoo many FM channels.\n");
}

// Printed after every command-line problem, and as the whole standard output of --help.
const std::string kUsage =
    "usage: notefall-dump [--rows N] [--drums FILE] [--define NAME=VALUE]... [--] SONG\n"
    "       notefall-dump --info [--define NAME=VALUE]... [--] SONG\n"
    "       notefall-dump --bin [--define NAME=VALUE]... [--] SONG\n"
    "       notefall-dump --asm [--label PREFIX] [--define NAME=VALUE]... [--] SONG\n";

const std::string kDefineProblem = "--define needs NAME=VALUE, a symbol's name and a number such as 1 or $1F";

// Exit status 1 is for files that can't be opened or read. Exit status 2 is for a wrong command
// line: "notefall-dump: ", the problem, then the usage.
TEST_F(Dump, StatusesForFilesAndUsage) {
  const std::string song = Write("song.bin", TwoChannels({2, 0xF2}));
  const std::string missing = Path("missing.bin");
  const Result open = Run({missing});
  EXPECT_EQ(open.status, 1);
  EXPECT_EQ(open.err, "I can't open file " + missing + " for some reason!\n");

  // A file of 96 empty lines holds more drum names than the program takes.
  const Result tooMany = Run({"--drums", Write("drums.txt", std::string(96, '\n')), song});
  EXPECT_EQ(tooMany.status, 1);
  EXPECT_EQ(tooMany.err, "There are too many drum names in your drums.txt file!\n");
  const Result noDrums = Run({"--drums", missing, song});
  EXPECT_EQ(noDrums.status, 1);
  EXPECT_EQ(noDrums.err, "I can't open file " + missing + " for some reason!\n");

  // 9223372036854775807 is the largest signed 64-bit value, so "99999999999999999999" is refused
  // along with 0, "x" and "3x".
  const std::string rowsProblem = "--rows needs a whole number from 1 to 9223372036854775807";
  // Control characters in echoed arguments are shown as '?': ESC and CR in "-\x1B[2J\r" give
  // "-?[2J?", and ESC and BEL give "b?]0;x?".
  const std::pair<std::vector<std::string>, std::string> wrong[] = {
      {{}, "no song given"},
      {{"--rows", "0", song}, rowsProblem},
      {{"--rows", "x", song}, rowsProblem},
      {{"--rows", "3x", song}, rowsProblem},
      {{"--rows", "99999999999999999999", song}, rowsProblem},
      {{song, "--rows"}, rowsProblem},
      {{song, "--drums"}, "--drums needs a file name"},
      {{song, song}, "one song at a time: " + song + " is one too many"},
      {{"--bogus", song}, "unknown option --bogus (a song whose name starts with - goes after --)"},
      {{"-\x1B[2J\r", song}, "unknown option -?[2J? (a song whose name starts with - goes after --)"},
      {{song, "b\x1B]0;x\x07"}, "one song at a time: b?]0;x? is one too many"},
      {{"--", song, "--rows"}, "one song at a time: --rows is one too many"},
      // --info writes no rows and no drum names, so it takes neither option.
      {{"--info"}, "no song given"},
      {{"--info", "--rows", "10000", song}, "--info takes no --rows or --drums"},
      {{"--drums", missing, "--info", song}, "--info takes no --rows or --drums"},
      // --bin and --asm write a whole song, not rows; each of the three answers alone.
      {{"--bin", "--rows", "3", song}, "--bin takes no --rows or --drums"},
      {{"--asm", "--drums", missing, song}, "--asm takes no --rows or --drums"},
      {{"--info", "--bin", song}, "--info and --bin exclude each other"},
      {{"--asm", "--info", song}, "--asm and --info exclude each other"},
      {{"--bin", "--asm", song}, "--bin and --asm exclude each other"},
      {{"--label", "Mus", song}, "--label goes with --asm"},
      {{"--asm", song, "--label"}, "--label needs a prefix"},
      // Settings belong to a source; a binary has none to change.
      {{"--define", "FixBugs=1", song}, "--define goes with a source song (a name ending in .asm)"},
      {{"--define", "FixBugs", "x.asm"}, kDefineProblem},
      {{"--define", "=1", "x.asm"}, kDefineProblem},
      {{"--define", "1x=1", "x.asm"}, kDefineProblem},
      {{"--define", "FixBugs=0Ch", "x.asm"}, kDefineProblem},  // not a number of the dialect
      {{"x.asm", "--define"}, kDefineProblem},
  };
  // No wrong command line writes anything to standard output.
  for (const auto& [args, problem] : wrong) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "notefall-dump: " + problem + "\n" + kUsage);
  }
  const Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, kUsage);
}

// A source song whose FM track changes with the build's FixBugs setting.
constexpr const char* kSource =
    "Tune_Header:\n"
    "\tsmpsHeaderStartSong 1\n"
    "\tsmpsHeaderVoiceNull\n"
    "\tsmpsHeaderChan $02, $00\n"
    "\tsmpsHeaderTempo $01, $05\n"
    "\tsmpsHeaderDAC Tune_DAC\n"
    "\tsmpsHeaderFM Tune_FM1, $00, $00\n"
    "Tune_DAC:\n"
    "\tsmpsStop\n"
    "Tune_FM1:\n"
    "\tif FixBugs\n"
    "\tdc.b nC4, $02\n"
    "\telse\n"
    "\tdc.b nD4, $01\n"
    "\tendif\n"
    "\tsmpsStop\n";

// The same song as the source builds it, FixBugs 0 or 1.
SongBuilder SourceSongBytes(bool fixBugs) {
  // FixBugs selects one of two builds. It is 1 when true: a two-row C-5 then a stop. It is 0 when
  // false: a one-row D-5 then a stop. These match the source's if and else branches.
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("fm");
  Track(b).Label("dac").Stop();
  if (fixBugs) {
    Track(b).Label("fm").Note("C-5", 2).Stop();
  } else {
    Track(b).Label("fm").Note("D-5", 1).Stop();
  }
  return b;
}

// --bin writes raw bytes to standard output, so the expected bytes are compared as a string.
std::string BytesOf(const SongBuilder& song) {
  const std::vector<std::uint8_t> bytes = song.Build();
  return {bytes.begin(), bytes.end()};
}

// Plain rows and --info must each print the same for the source as for its built binary, with no
// errors.
TEST_F(Dump, ASourceSongIsItsBytes) {
  const std::string source = Write("tune.asm", kSource);
  const std::string binary = Write("tune.bin", SourceSongBytes(false));
  // Each lambda copies the mode's options and appends the song path as the last argument.
  for (const std::vector<std::string>& mode : {std::vector<std::string>{}, {"--info"}}) {
    const Result fromSource = Run([&] { auto a = mode; a.push_back(source); return a; }());
    const Result fromBinary = Run([&] { auto a = mode; a.push_back(binary); return a; }());
    EXPECT_EQ(fromSource.status, 0);
    EXPECT_EQ(fromSource.out, fromBinary.out);
    EXPECT_EQ(fromSource.err, "");
  }
  EXPECT_EQ(Run({"--bin", source}).out, BytesOf(SourceSongBytes(false)));
  EXPECT_EQ(Run({"--bin", binary}).out, BytesOf(SourceSongBytes(false)));
  EXPECT_EQ(Run({"--bin", "--define", "FixBugs=1", source}).out, BytesOf(SourceSongBytes(true)));
  // The extension is told in any case.
  EXPECT_EQ(Run({"--bin", Write("TUNE.ASM", kSource)}).out, BytesOf(SourceSongBytes(false)));
  // --info of the fixed song: a note of two ticks, then the stop in the third.
  EXPECT_EQ(Run({"--info", "--define", "FixBugs=1", source}).out, "length: 3 ticks, 0.063 s\n");
}

// The label prefix comes from the file name: "Mus81 - GHZ" becomes "Mus81_GHZ", and --bin of the
// written source must give back the exact bytes.
TEST_F(Dump, AsmWritesSourceThatAssemblesBackToTheSameBytes) {
  const std::string binary = Write("Mus81 - GHZ.bin", SourceSongBytes(true));
  const Result asmText = Run({"--asm", binary});
  EXPECT_EQ(asmText.status, 0);
  EXPECT_EQ(asmText.err, "");
  EXPECT_NE(asmText.out.find("Mus81_GHZ_Header:"), std::string::npos) << asmText.out;
  const std::string source = Write("again.asm", asmText.out);
  EXPECT_EQ(Run({"--bin", source}).out, BytesOf(SourceSongBytes(true)));

  // --label replaces the name-derived prefix everywhere, so "Mus81" must not appear at all.
  const Result labelled = Run({"--asm", "--label", "Tune", binary});
  EXPECT_NE(labelled.out.find("Tune_Header:"), std::string::npos) << labelled.out;
  EXPECT_EQ(labelled.out.find("Mus81"), std::string::npos);
  // A source is written again from its bytes, its settings applied.
  EXPECT_EQ(Run({"--bin", Write("fixed.asm", Run({"--asm", "--define", "FixBugs=1", Write("s.asm", kSource)}).out)}).out,
            BytesOf(SourceSongBytes(true)));
  // Only a song the program loads is written.
  const Result bad = Run({"--asm", Write("bad.bin", std::string("\0\0\x08\0\x01\x05", 6))});
  // A header error stops --asm before any source is written.
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "This doesn't look like valid SMPS:\ntoo many FM channels.\n");
}

TEST_F(Dump, ASourceThatCannotBeAssembledNamesItsLine) {
  std::string broken = kSource;
  broken.replace(broken.find("\tsmpsStop\nTune_FM1"), 10, "\tsmpsFoo\n");
  const std::string source = Write("tune.asm", broken);
  // Every mode, rows included, must fail with the same assembler message and write nothing to
  // standard output.
  for (const char* mode : {"--rows", "--info", "--bin", "--asm"}) {
    std::vector<std::string> args = {source};
    // --rows takes a value, so it is inserted together with "5"; the other modes are single
    // options.
    if (std::string(mode) == "--rows") args.insert(args.begin(), {"--rows", "5"});
    else args.insert(args.begin(), mode);
    const Result r = Run(args);
    EXPECT_EQ(r.status, 1) << mode;
    EXPECT_EQ(r.out, "") << mode;
    EXPECT_EQ(r.err, "This song's source can't be assembled:\n" + source + ":9: unknown instruction `smpsFoo`\n") << mode;
  }
}

// A pseudo-terminal stands as standard output: open the master, grant and unlock it, then open the
// slave by name for writing.
TEST_F(Dump, BinRefusesATerminal) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  std::FILE* terminal = std::fopen(::ptsname(master), "w");
  ASSERT_NE(terminal, nullptr);
  std::FILE* err = std::tmpfile();
  const std::string song = Write("song.bin", SourceSongBytes(false));
  const char* argv[] = {"notefall-dump", "--bin", song.c_str()};
  // RunDump takes argc, argv and the two output streams directly, so standard output here is the
  // terminal and standard error a temporary file.
  EXPECT_EQ(RunDump(3, argv, terminal, err), 2);
  std::fclose(terminal);
  ::close(master);
  EXPECT_EQ(ReadAndClose(err),
            "notefall-dump: --bin writes a song's bytes, not text; send them to a file or a pipe\n" + kUsage);
}

// The only track stops at once. One row is written, holding just the tab and no pan columns.
TEST_F(Dump, SongWithoutColumns) {
  SongBuilder b;
  b.Header(1, 0, 1, 5).FmEntry("dac").Label("dac").Byte(0xF2);
  const Result r = Run({Write("song.bin", b)});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Unused Unused Unused Unused Unused Unused Unused Unused Unused\n\t\n");
}

}  // namespace
}  // namespace notefall::testing
