// Broken song files from tests/broken/ through notefall-dump: each gives its one message, or plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "support/run_dump.h"

namespace notefall::testing {
namespace {

struct Case {
  const char* file;
  int status;
  std::string err;  // standard error: the message, its CR LF written as one line break
  int lines;        // lines on standard output: the column header and the rows built
};

// A case prints as its file's name, so that a test's full name stays the same from build to build.
void PrintTo(const Case& c, std::ostream* out) { *out << c.file; }

std::string Bad(const std::string& reason) { return "This doesn't look like valid SMPS:\n" + reason + "\n"; }

const std::string kOutside = Bad("the song data points outside the file.");
const std::string kEndless = Bad("the track loops without ever reaching a note.");
const std::string kTempoOne = Bad("the tempo can't be 1.");

// Each song's FM track plays three rows before the part that breaks it, unless the header or
// the channel table is the broken part, when not even the column header is written.
const Case kCases[] = {
    {"empty.bin", 1, kOutside, 0},
    {"cut_in_header.bin", 1, kOutside, 0},             // ends before the dividing timing
    {"cut_in_channel_table.bin", 1, kOutside, 0},      // second FM entry cut after its pointer
    {"cut_mid_event.bin", 1, kOutside, 4},             // $F0 with two of its four bytes
    {"cut_in_pointer.bin", 1, kOutside, 4},            // $F6 with one pointer byte
    {"jump_before_start.bin", 1, kOutside, 4},         // $F6 back 256 bytes from offset 27
    {"track_past_end.bin", 1, kOutside, 1},            // FM track pointer $0100 in a 19-byte file
    {"jump_to_itself.bin", 1, kEndless, 4},            // $F6 $FF $FE
    {"flags_without_note.bin", 1, kEndless, 4},        // $E1, $E7, $EF and a jump back to them
    // 16,704 $F1 flags, then 256 x 256 passes of fourteen $F1 in two nested loops: 1,000,000
    // flags before a note is the most one search may read; one $F1 more is too many.
    {"flags_at_limit.bin", 0, "", 65},
    {"flags_past_limit.bin", 1, kEndless, 1},
    {"return_without_call.bin", 1, Bad("a $E3 return has no $F8 call to return to."), 4},
    {"three_nested_calls.bin", 1, Bad("you can't nest $F8 commands more than 2 times."), 4},
    {"loop_slot_3.bin", 1, Bad("you can't nest $F7 commands more than 3 times."), 5},
    {"tempo_1_in_header.bin", 1, kTempoOne, 0},
    {"tempo_1_in_flag.bin", 1, kTempoOne, 4},          // $EA $01
    {"fm_count_0.bin", 1, Bad("the song has no FM channels."), 0},
    {"fm_count_8.bin", 1, Bad("too many FM channels."), 0},
    {"fm_count_7_with_dac.bin", 1, Bad("you can't have 6 FM channels + PCM."), 0},
    {"psg_count_4.bin", 1, Bad("too many PSG channels."), 0},
    {"flag_fa.bin", 1, "Flag $FA is not supported at this time.\nAre you sure this is Sonic 1 SMPS?\n", 4},
    // 64 KiB: DAC track at $8000, a called passage at $9000, FM at $C000, PSG at $FF00; it loops.
    {"tracks_beyond_32767.bin", 0, "", 65},
};

class BrokenSong : public ::testing::TestWithParam<Case> {};

TEST_P(BrokenSong, GivesItsMessage) {
  const Case& c = GetParam();
  const std::string path = std::string(NOTEFALL_BROKEN_DIR) + "/" + c.file;
  const DumpResult r = RunDumpWith({"--rows", "64", path});
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.err, c.err);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), c.lines) << r.out;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.file;
  name = name.substr(0, name.find('.'));
  std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenSong, ::testing::ValuesIn(kCases), CaseName);

// The far song plays like a near one: drums, the called passage with its pan, the loop, the jump
// back and the PSG channel turning into the noise channel all show.
TEST(FarSong, TracksBeyond32767Play) {
  const std::string path = std::string(NOTEFALL_BROKEN_DIR) + "/tracks_beyond_32767.bin";
  const DumpResult r = RunDumpWith({"--rows", "10", path});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            " PCM    FM 1   PSG1  Unused Unused Unused Unused Unused Unused\n"
            "Drum81 G#3 07 C-5 01\tCL\n"
            "...... ... .. ... ..\tCL\n"
            "Drum82 C-4 07 ... ..\tCL\n"
            "...... G#3 07 ... ..\tCL\n"
            "Drum81 ... .. Opn HH\tCL\n"
            "...... C-4 07 Opn HH\tCL\n"
            "Drum82 G#3 07 ... ..\tCL\n"
            "...... ... .. ... ..\tCL\n"
            "Drum81 C-4 07 Opn HH\tCL\n"
            "...... E-6 07 Opn HH\tCR\n");
}

}  // namespace
}  // namespace notefall::testing
