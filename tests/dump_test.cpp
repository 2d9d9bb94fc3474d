// notefall-dump end to end: output lines, stopping, errors after printed rows, exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/run_dump.h"
#include "song/song_builder.h"
#include "support/scratch_folder.h"

namespace notefall::testing {
namespace {

using Result = DumpResult;

class Dump : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_.Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string Write(const std::string& name, const SongBuilder& song) {
    const std::vector<std::uint8_t> bytes = song.Build();
    return Write(name, std::string(bytes.begin(), bytes.end()));
  }

  static Result Run(std::vector<std::string> args) { return RunDumpWith(std::move(args)); }

  ScratchFolder dir_{"notefall-dump-"};
};

// DAC drums and one FM channel; the FM channel stops after its second note.
SongBuilder TwoChannels(std::initializer_list<int> fmTail) {
  SongBuilder b;
  b.Header(2, 0, 1, 5).FmEntry("dac").FmEntry("fm");
  b.Label("dac").Bytes({0x81, 2, 0x82, 1, 0xF2}).Label("fm").Bytes({0xE0, 0x80, 0xA1, 1, 0x81});
  b.Bytes(fmTail);
  return b;
}

TEST_F(Dump, WritesHeaderThenRowsUntilEveryChannelHasEnded) {
  const std::string song = Write("song.bin", TwoChannels({2, 0xF2}));
  const std::string drums = Write("drums.txt", "Kick\r\nSn\xC3\xA9re\r\n");
  const Result r = Run({"--drums", drums, song});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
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
  const std::string song = Write("song.bin", TwoChannels({2, 0xF6, 0xFF, 0xFB}));  // FM loops forever
  auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  EXPECT_EQ(lines(Run({"--rows", "3", song}).out), 1 + 3);
  EXPECT_EQ(lines(Run({song}).out), 1 + 10000);
}

TEST_F(Dump, SongErrorKeepsTheRowsBeforeIt) {
  const Result r = Run({Write("song.bin", TwoChannels({2, 0xFA}))});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 3);
  EXPECT_EQ(r.err, "Flag $FA is not supported at this time.\nAre you sure this is Sonic 1 SMPS?\n");

  const Result header = Run({Write("bad.bin", std::string("\0\0\x08\0\x01\x05", 6))});
  EXPECT_EQ(header.status, 1);
  EXPECT_EQ(header.out, "");
  EXPECT_EQ(header.err, "This doesn't look like valid SMPS:\ntoo many FM channels.\n");
}

const std::string kUsage =
    "usage: notefall-dump [--rows N] [--drums FILE] [--] SONG\n"
    "       notefall-dump --info [--] SONG\n";

TEST_F(Dump, StatusesForFilesAndUsage) {
  const std::string song = Write("song.bin", TwoChannels({2, 0xF2}));
  const std::string missing = dir_.Path("missing.bin");
  const Result open = Run({missing});
  EXPECT_EQ(open.status, 1);
  EXPECT_EQ(open.err, "I can't open file " + missing + " for some reason!\n");

  const Result tooMany = Run({"--drums", Write("drums.txt", std::string(96, '\n')), song});
  EXPECT_EQ(tooMany.status, 1);
  EXPECT_EQ(tooMany.err, "There are too many drum names in your drums.txt file!\n");
  const Result noDrums = Run({"--drums", missing, song});
  EXPECT_EQ(noDrums.status, 1);
  EXPECT_EQ(noDrums.err, "I can't open file " + missing + " for some reason!\n");

  const std::string rowsProblem = "--rows needs a whole number from 1 to 9223372036854775807";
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
  };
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

TEST_F(Dump, SongWithoutColumns) {
  SongBuilder b;
  b.Header(1, 0, 1, 5).FmEntry("dac").Label("dac").Byte(0xF2);
  const Result r = Run({Write("song.bin", b)});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Unused Unused Unused Unused Unused Unused Unused Unused Unused\n\t\n");
}

}  // namespace
}  // namespace notefall::testing
