// notefall-dump against what a desktop can hand a program by mistake: pipes, devices, huge and
// sparse files, full disks, closed pipes, control characters and names that look like options.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/dump_options.h"
#include "song/song_builder.h"
#include "support/run_program.h"
#include "support/scratch_folder.h"

namespace notefall::testing {
namespace {

namespace fs = std::filesystem;

// Column header for song.bin: its DAC column and one FM column, then seven Unused slots.
const std::string kHeader = " PCM    FM 1  Unused Unused Unused Unused Unused Unused Unused\n";

class HostileInputs : public ScratchFolder {
 public:  // the case table's lambdas use these
  // song.bin is written again before each test.
  void SetUp() override {
    ScratchFolder::SetUp();
    // DAC drums and one FM channel that loops forever.
    Write("song.bin", SongOfTracks(5, {{{0x81, 1, 0x82, 1}, true}, {{0x8D, 2}, true}}));
  }

  // No writer ever opens these pipes, so a case using one can pass only if the dump gives its
  // can't-open message instead of waiting on the pipe.
  std::string Fifo(const std::string& name) const {
    const std::string path = Path(name);
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  ProgramResult Dump(const std::vector<std::string>& args, StandardOutput output = StandardOutput::File,
                     bool ignoreSigpipe = false) const {
    return RunProgram(NOTEFALL_DUMP_PROGRAM, args, dir_, output, ignoreSigpipe);
  }
};

std::string CantOpen(const std::string& path) { return "I can't open file " + path + " for some reason!\n"; }

// Each case gives the arguments, the exit status, and exactly what must reach stdout and stderr;
// when the song loads but the drum names can't be read, the column header is already out before
// the message.
TEST_F(HostileInputs, EachGivesItsMessageOrItsRowsAtOnce) {
  struct Case {
    const char* what;
    std::function<std::vector<std::string>(HostileInputs&)> args;
    int status;
    std::function<std::string(HostileInputs&)> out;
    std::function<std::string(HostileInputs&)> err;
  };
  // Wraps a fixed text as a check that ignores the fixture.
  auto text = [](std::string t) { return [t](HostileInputs&) { return t; }; };
  const std::string tooLarge = "This doesn't look like valid SMPS:\nthe file is too large to be a song.\n";
  const Case cases[] = {
      {"a named pipe as the song", [](HostileInputs& t) { return std::vector<std::string>{t.Fifo("pipe.bin")}; }, 1,
       text(""), [](HostileInputs& t) { return CantOpen(t.Path("pipe.bin")); }},
      {"a named pipe as the drum names",
       [](HostileInputs& t) { return std::vector<std::string>{"--drums", t.Fifo("drums.txt"), t.Path("song.bin")}; }, 1,
       text(kHeader), [](HostileInputs& t) { return CantOpen(t.Path("drums.txt")); }},
      {"/dev/zero as the song", [](HostileInputs&) { return std::vector<std::string>{"/dev/zero"}; }, 1, text(""),
       text(CantOpen("/dev/zero"))},
      {"/dev/urandom as the drum names",
       [](HostileInputs& t) { return std::vector<std::string>{"--drums", "/dev/urandom", t.Path("song.bin")}; }, 1,
       text(kHeader), text(CantOpen("/dev/urandom"))},
      {"a folder as the song", [](HostileInputs& t) { return std::vector<std::string>{t.dir_.string()}; }, 1,
       text(""), [](HostileInputs& t) { return CantOpen(t.dir_.string()); }},
      {"a sparse 2 GiB song",
       [](HostileInputs& t) {
         // An empty file grown to 2ull << 30 = 2147483648 bytes holds no data yet is refused by
         // its size alone.
         std::ofstream(t.Path("big.bin"));
         fs::resize_file(t.Path("big.bin"), 2ull << 30);
         return std::vector<std::string>{t.Path("big.bin")};
       },
       1, text(""), text(tooLarge)},
      {"a song one byte over 16 MiB",
       [](HostileInputs& t) {
         std::ofstream(t.Path("over.bin"));
         // (16u << 20) + 1 = 16777217 bytes, one over 16 MiB, is already too large.
         fs::resize_file(t.Path("over.bin"), (16u << 20) + 1);
         return std::vector<std::string>{t.Path("over.bin")};
       },
       1, text(""), text(tooLarge)},
      {"drum names in one sparse 2 GiB line",
       [](HostileInputs& t) {
         // A line of 2 GiB zero bytes with no newline: the first drum name becomes six ? and the
         // dump still exits 0.
         std::ofstream(t.Path("sparse.txt"));
         fs::resize_file(t.Path("sparse.txt"), 2ull << 30);
         return std::vector<std::string>{"--rows", "1", "--drums", t.Path("sparse.txt"), t.Path("song.bin")};
       },
       0, text(kHeader + "?????? C-2 00\tCC\n"), text("")},
      {"a missing song whose name holds CR and ESC",
       [](HostileInputs& t) { return std::vector<std::string>{t.Path("a\rb\x1B[2J.bin")}; }, 1, text(""),
       [](HostileInputs& t) { return CantOpen(t.Path("a?b?[2J.bin")); }},
      {"missing drum names whose name holds a TAB and DEL",
       [](HostileInputs& t) { return std::vector<std::string>{"--drums", "d\t\x7F.txt", t.Path("song.bin")}; }, 1,
       text(kHeader), text(CantOpen("d??.txt"))},
      {"--info on a missing song whose name holds LF",
       [](HostileInputs& t) { return std::vector<std::string>{"--info", t.Path("a\nb.bin")}; }, 1, text(""),
       [](HostileInputs& t) { return CantOpen(t.Path("a?b.bin")); }},
      {"control characters in drum names",
       [](HostileInputs& t) {
         // TAB, ESC and DEL turn into ?, the CR before each LF is dropped, and names shorter than
         // six characters are padded with dots: K\tck shows as K?ck.., the second line as ?[2J?.
         return std::vector<std::string>{"--rows", "2", "--drums", t.Write("names.txt", "K\tck\r\n\x1B[2J\x7F\r\n"),
                                         t.Path("song.bin")};
       },
       0, text(kHeader + "K?ck.. C-2 00\tCC\n"
                         "?[2J?. ... ..\tCC\n"),
       text("")},
      {"a song named like an option, after --",
       [](HostileInputs& t) {
         // The copy is reached by its relative name, so the working folder is moved to the scratch
         // folder and put back after the case.
         fs::copy_file(t.Path("song.bin"), t.Path("-x.bin"));
         fs::current_path(t.dir_);
         return std::vector<std::string>{"--rows", "1", "--", "-x.bin"};
       },
       0, text(kHeader + "Drum81 C-2 00\tCC\n"), text("")},
      {"a song named -, which is a file name and no option",
       [](HostileInputs& t) {
         // A lone - is read as the file of that name.
         fs::copy_file(t.Path("song.bin"), t.Path("-"));
         fs::current_path(t.dir_);
         return std::vector<std::string>{"--rows", "1", "-"};
       },
       0, text(kHeader + "Drum81 C-2 00\tCC\n"), text("")},
      {"a song named like an option, without --",
       [](HostileInputs&) { return std::vector<std::string>{"-x.bin"}; }, 2, text(""),
       text(std::string("notefall-dump: unknown option -x.bin (a song whose name starts with - goes after --)\n") +
            kDumpUsage)},
  };
  const fs::path here = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramResult r = Dump(c.args(*this));
    // Restored right after the run so every later case and test starts from the folder it began
    // in.
    fs::current_path(here);
    // No case may end by a signal.
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out(*this));
    EXPECT_EQ(r.err, c.err(*this));
  }
}

// /proc/self/pagemap is a regular file of size 0 whose bytes go on for hundreds of gigabytes: its
// first megabyte is read, as one line of drum names or a few, and the rest is absent.
TEST_F(HostileInputs, AFileThatNeverEndsIsReadOnlyUpToTheLimit) {
  // pagemap's reported size of 0 can't bound the read; only the dump's own limit stops it.
  const ProgramResult r = Dump({"--rows", "1", "--drums", "/proc/self/pagemap", Path("song.bin")});
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out.starts_with(kHeader)) << r.out;
  // The header and the one row are the only lines.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
}

TEST_F(HostileInputs, AFailedWriteEndsTheDumpWithItsReason) {
  const std::string song = Path("song.bin");
  // A few rows stay in the dump's own buffer until the end: the final flush fails then.
  for (const std::vector<std::string>& args : {std::vector<std::string>{song}, {"--rows", "1", song}}) {
    const ProgramResult full = Dump(args, StandardOutput::DevFull);
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "notefall-dump: can't write the rows: No space left on device\n");
  }

  // With SIGPIPE ignored the writes fail instead; the dump must not go on for the whole song.
  const ProgramResult closed = Dump({"--rows", "100000000", song}, StandardOutput::ClosedPipe, true);
  EXPECT_EQ(closed.signal, 0);
  EXPECT_EQ(closed.status, 1);
  EXPECT_EQ(closed.err, "notefall-dump: can't write the rows: Broken pipe\n");

  // Otherwise SIGPIPE ends it, as it does any program writing into a closed pipe.
  const ProgramResult killed = Dump({"--rows", "100000000", song}, StandardOutput::ClosedPipe);
  // Killed by SIGPIPE, the dump prints nothing.
  EXPECT_EQ(killed.signal, SIGPIPE);
  EXPECT_EQ(killed.err, "");
}

}  // namespace
}  // namespace notefall::testing
