// drums.txt and the song text file: line ends, padding, fields, counts and text decoding.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "song/input_file.h"
#include "song/name_files.h"
#include "song/text_file.h"
#include "song/utf16_text.h"
#include "support/scratch_folder.h"

namespace notefall {
namespace {

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "d" + std::to_string(i) + "\r\n";
  return text;
}

TEST(DrumNames, PaddedOrCutToSixCharacters) {
  const DrumNames d = ParseDrumNames("Kick\r\nSnare01\r\n\r\nHat   \r\nTom");
  ASSERT_EQ(d.status, DrumNames::Status::Loaded);
  EXPECT_EQ(d.maxNote, 0x85);
  EXPECT_EQ(d.names[0x81], "Kick..");
  EXPECT_EQ(d.names[0x82], "Snare0");
  EXPECT_EQ(d.names[0x83], "......");
  EXPECT_EQ(d.names[0x84], "Hat   ");  // blanks are part of the name
  EXPECT_EQ(d.names[0x85], "Tom...");
}

TEST(DrumNames, LineEnds) {
  struct Case {
    const char* text;
    int count;
  };
  const Case cases[] = {{"", 0},          {"\r\n", 1},     {"a", 1},        {"a\r\n", 1},   {"a\n", 1},
                        {"a\r", 1},       {"a\r\nb", 2},   {"a\nb\rc", 3},  {"a\n\n", 2},   {"a\r\n\r\n", 2}};
  for (const Case& c : cases) {
    const DrumNames d = ParseDrumNames(c.text);
    EXPECT_EQ(d.status, DrumNames::Status::Loaded);
    EXPECT_EQ(d.maxNote, c.count == 0 ? 0 : 0x80 + c.count) << c.text;
  }
}

TEST(DrumNames, AtMost95) {
  const DrumNames full = ParseDrumNames(Lines(95));
  EXPECT_EQ(full.status, DrumNames::Status::Loaded);
  EXPECT_EQ(full.maxNote, 0xDF);
  EXPECT_EQ(full.names[0xDF], "d95...");
  EXPECT_EQ(ParseDrumNames(Lines(96)).status, DrumNames::Status::TooMany);
  EXPECT_EQ(ParseDrumNames(Lines(95) + "\r\n").status, DrumNames::Status::TooMany);  // an empty 96th line
}

TEST(DrumNames, MissingFile) {
  EXPECT_EQ(ReadDrumNames("/nonexistent/drums.txt").status, DrumNames::Status::Missing);
  EXPECT_EQ(ReadDrumNames(std::filesystem::temp_directory_path().string()).status, DrumNames::Status::Missing);
}

TEST(TextDecoding, Utf8OrBytes) {
  struct Case {
    std::string_view file;
    const char* drum;   // the first drum name, Latin-1
    const char* title;  // the title, UTF-8
  };
  const Case cases[] = {
      {"Caf\xC3\xA9", "Caf\xE9..", "Caf\xC3\xA9"},                                 // UTF-8
      {"Caf\xE9", "Caf\xE9..", "Caf\xC3\xA9"},                                     // not UTF-8: byte for byte
      {"\xE2\x99\xAA x", "? x...", "\xE2\x99\xAA x"},                           // beyond Latin-1
      {"\xE7\xB7\x91\xE3\x81\xAE\xE4\xB8\x98", "???...", "\xE7\xB7\x91\xE3\x81\xAE\xE4\xB8\x98"},  // Japanese
      {"\xEF\xBB\xBFKick", "Kick..", "Kick"},                                 // byte-order mark
      {"\xEF\xBB\xBFK\xE9", "\xEF\xBB\xBFK\xE9.", "\xC3\xAF\xC2\xBB\xC2\xBFK\xC3\xA9"},  // ... in a file that is not UTF-8
      {"\xC0\x80", "\xC0\x80....", "\xC3\x80\xC2\x80"},                       // overlong: not UTF-8
      // The smallest character of each length is UTF-8 still: U+0080, U+0800, U+10000.
      {"\xC2\x80|\xE0\xA0\x80|\xF0\x90\x80\x80", "\x80|?|?.", "\xC2\x80|\xE0\xA0\x80|\xF0\x90\x80\x80"},
      {"Tab\tEsc\x1B\x7F", "Tab?Es", "Tab?Esc??"},                          // control characters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDrumNames(c.file).names[0x81], c.drum) << c.file;
    const auto text = ParseSongText(std::string(c.file) + ",1,x");
    ASSERT_TRUE(text) << c.file;
    EXPECT_EQ(text->title, c.title) << c.file;
  }
  // Six characters, not six bytes.
  EXPECT_EQ(ParseDrumNames("\xC3\x89\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9").names[0x81],
            "\xC9\xE9\xE9\xE9\xE9\xE9");
  EXPECT_EQ(ParseDrumNames("\xEF\xBB\xBF").maxNote, 0);  // a mark alone holds no line
}

// Text as UTF-16 of the given byte order, opened by its byte-order mark.
std::string Utf16(std::u16string_view text, ByteOrder order) {
  std::string bytes;
  for (char16_t unit : u"\uFEFF" + std::u16string(text)) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes += order == ByteOrder::BigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

TEST(TextDecoding, Utf16WithItsMark) {
  struct Case {
    std::u16string_view file;
    std::string_view odd;  // a byte after the last code unit
    const char* drum;      // the first drum name, Latin-1
    const char* title;     // the title, UTF-8
  };
  const Case cases[] = {
      {u"Caf\u00E9", "", "Caf\xE9..", "Caf\xC3\xA9"},
      {u"\u266A x", "", "? x...", "\xE2\x99\xAA x"},                      // beyond Latin-1
      {u"\U0001F600!", "", "?!....", "\xF0\x9F\x98\x80!"},                // a surrogate pair
      {u"Tab\tEsc\x1B", "", "Tab?Es", "Tab?Esc?"},                       // control characters
      {u"a\xDC00" u"b", "", "a?b...", "a\xEF\xBF\xBD" "b"},                  // a low surrogate alone
      {u"a\xD800" u"b", "", "a?b...", "a\xEF\xBF\xBD" "b"},                  // a high one without its partner
      {u"a\xD800", "", "a?....", "a\xEF\xBF\xBD"},                        // ... at the end of the file
      {u"ab", "c", "ab?...", "ab\xEF\xBF\xBD"},                           // an odd last byte
      {u"", "", "......", ""},                                            // the mark alone
  };
  for (ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
    for (const Case& c : cases) {
      const std::string file = Utf16(c.file, order) + std::string(c.odd);
      SCOPED_TRACE(::testing::PrintToString(file));
      const DrumNames d = ParseDrumNames(file);
      if (c.file.empty()) {
        EXPECT_EQ(d.maxNote, 0);
      } else {
        ASSERT_EQ(d.maxNote, 0x81);
        EXPECT_EQ(d.names[0x81], c.drum);
      }
      // The title is the file's last field here, so that what ends the file ends the title.
      const auto text = ParseSongText(Utf16(u"x,1,", order) + file.substr(2));
      ASSERT_TRUE(text);
      EXPECT_EQ(text->voiceNames, std::vector<std::string>{c.title});
    }
    // Lines and fields as in any other file.
    const std::string lines = Lines(50);
    const DrumNames fifty = ParseDrumNames(Utf16(std::u16string(lines.begin(), lines.end()), order));
    ASSERT_EQ(fifty.status, DrumNames::Status::Loaded);
    EXPECT_EQ(fifty.maxNote, 0x80 + 50);
    EXPECT_EQ(fifty.names[0x81 + 49], "d50...");
    const std::string tooMany = Lines(96);
    EXPECT_EQ(ParseDrumNames(Utf16(std::u16string(tooMany.begin(), tooMany.end()), order)).status,
              DrumNames::Status::TooMany);
    const auto song = ParseSongText(Utf16(u"\"Green, Hill\"\r\n2\r\nBass\r\nLead\r\n", order));
    ASSERT_TRUE(song);
    EXPECT_EQ(song->title, "Green, Hill");
    EXPECT_EQ(song->voiceNames, (std::vector<std::string>{"Bass", "Lead"}));
  }
}

// A hole in a sparse file reads as zeros, and the decoder takes it by its length alone: what it
// gives must be what decoding the zeros one by one gives, whatever unit the hole cuts.
TEST(TextDecoding, Utf16ZerosOfAHoleAsIfDecoded) {
  const std::string_view before[] = {"",                    // nothing pending
                                     "A",                   // half a code unit
                                     "\x3D\xD8",            // a high surrogate
                                     "\x3D\xD8\x00",        // ... and half a unit
                                     std::string_view("\x00\xD8\x00", 3)};
  const std::string_view after[] = {std::string_view("B\0", 2), std::string_view("\x00\xDE", 2),
                                    std::string_view("\0", 1), ""};
  for (ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
    for (std::string_view head : before) {
      for (std::int64_t zeros : {1, 2, 3, 4, 5, 6, 9}) {
        for (std::string_view tail : after) {
          std::string whole;
          Utf16Decoder oneByOne(order);
          oneByOne.Decode(std::string(head) + std::string(static_cast<std::size_t>(zeros), '\0') + std::string(tail),
                          whole);
          oneByOne.Finish(whole);
          std::string pieces;
          Utf16Decoder byLength(order);
          byLength.Decode(head, pieces);
          const std::int64_t run = byLength.Zeros(zeros, pieces);
          pieces.append(static_cast<std::size_t>(run), '\0');
          byLength.Decode(tail, pieces);
          byLength.Finish(pieces);
          EXPECT_EQ(pieces, whole) << ::testing::PrintToString(std::string(head)) << " + " << zeros << " zeros + "
                                   << ::testing::PrintToString(std::string(tail));
        }
      }
    }
  }
}

TEST(SongText, Fields) {
  const auto text = ParseSongText("Green Hill\r\n2\r\nBass\r\nLead\r\n");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->title, "Green Hill");
  EXPECT_EQ(text->voiceNameMax, 1);
  EXPECT_EQ(text->voiceNames, (std::vector<std::string>{"Bass", "Lead"}));

  const auto quoted = ParseSongText("\"Title, with comma\" , 3 ,\"Multi\r\nline\",  Plain  \n\nextra,more");
  ASSERT_TRUE(quoted);
  EXPECT_EQ(quoted->title, "Title, with comma");
  EXPECT_EQ(quoted->voiceNames, (std::vector<std::string>{"Multi??line", "Plain", ""}));

  const auto one = ParseSongText("T,1,Solo,ignored");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->voiceNameMax, 0);
  EXPECT_EQ(one->voiceNames, std::vector<std::string>{"Solo"});
}

TEST(SongText, InvalidAsAWhole) {
  const char* bad[] = {"",
                       "Green Hill",
                       "Green Hill\r\n3\r\nBass\r\nLead\r\n",
                       "T,0,a",
                       "T,2.5,a,b,c",
                       "T,x,a",
                       "T,300,a",
                       "T,-1,a",
                       "T,,a"};
  for (const char* text : bad) EXPECT_FALSE(ParseSongText(text)) << text;
  EXPECT_TRUE(ParseSongText("T, 2 ,a,b"));
  EXPECT_TRUE(ParseSongText("T,255" + std::string(255, ',')));
  EXPECT_FALSE(ParseSongText("T,256" + std::string(256, ',')));  // one name too many, all there
}

TEST(SongText, PathReplacesTheLastThreeCharacters) {
  const std::pair<const char*, const char*> paths[] = {
      {"song.bin", "song.txt"}, {"song.smps", "song.stxt"}, {"abc", "txt"}, {"dir/m\xC3\xBAs", "dir/txt"}};
  for (auto [song, text] : paths) EXPECT_EQ(SongTextPath(song), text);
  EXPECT_FALSE(SongTextPath("ab"));
  EXPECT_FALSE(SongTextPath(""));
}

using SongTextFile = testing::ScratchFolder;

TEST_F(SongTextFile, BesideTheSongOrTheFallback) {
  Write("song.txt", "Green Hill,2,Bass,Lead");
  const SongText found = ReadSongText(Path("song.bin"));
  EXPECT_EQ(found.title, "Green Hill");
  EXPECT_EQ(found.voiceNameMax, 1);
  // A byte-order mark opens the file, and is text in a file that is not UTF-8.
  Write("marked.txt", "\xEF\xBB\xBFGreen Hill,1,Bass");
  EXPECT_EQ(ReadSongText(Path("marked.bin")).title, "Green Hill");
  Write("latin.txt", "\xEF\xBB\xBFK\xE9,1,Bass");
  EXPECT_EQ(ReadSongText(Path("latin.bin")).title, "\xC3\xAF\xC2\xBB\xC2\xBFK\xC3\xA9");
  Write("bad.txt", "Green Hill,3,Bass,Lead");
  for (const char* song : {"bad.bin", "none.bin"}) {
    const SongText fallback = ReadSongText(Path(song));
    EXPECT_EQ(fallback.title, "Unknown song title");
    EXPECT_EQ(fallback.voiceNameMax, 0);
    EXPECT_TRUE(fallback.voiceNames.empty());
  }
}

// Name files written to a scratch folder of the test's own.
class NameFileOnDisk : public testing::ScratchFolder {
 protected:
  // head at the start, tail at offset `tailAt`, and a hole between them that takes no disk space.
  std::string Write(const std::string& name, const std::string& head, std::uint64_t tailAt = 0,
                    const std::string& tail = "") const {
    std::ofstream out(Path(name), std::ios::binary);
    out << head;
    if (tailAt > 0) out.seekp(static_cast<std::streamoff>(tailAt));
    out << tail;
    return Path(name);
  }
};

TEST_F(NameFileOnDisk, WhatLiesPastTheReadLimitIsAbsent) {
  const auto limit = static_cast<std::size_t>(TextSource::kMaxBytesRead);
  // The second drum name ends at the limit; a third line after it is not there.
  const std::string drums = std::string(limit - 5, 'x') + "\nKick";
  for (const std::string& bytes : {drums, drums + "\nSnare"}) {
    for (const DrumNames& d : {ParseDrumNames(bytes), ReadDrumNames(Write("drums.txt", bytes))}) {
      ASSERT_EQ(d.status, DrumNames::Status::Loaded);
      EXPECT_EQ(d.maxNote, 0x82);
      EXPECT_EQ(d.names[0x82], "Kick..");
    }
  }
  // A title after a megabyte of blanks: its last voice name is there up to the limit, and not
  // one blank later.
  const std::string song = Path("song.bin");
  const std::string within = std::string(limit - 8, ' ') + "T,2,a\r\nb";
  ASSERT_EQ(within.size(), limit);
  Write("song.txt", within);
  EXPECT_TRUE(ParseSongText(within));
  const SongText read = ReadSongText(song);
  EXPECT_EQ(read.title, "T");
  EXPECT_EQ(read.voiceNames, (std::vector<std::string>{"a", "b"}));
  const std::string past = " " + within;
  Write("song.txt", past);
  EXPECT_FALSE(ParseSongText(past));
  EXPECT_EQ(ReadSongText(song).title, "Unknown song title");
}

TEST_F(NameFileOnDisk, AHoleIsTakenAsZerosWithoutReadingIt) {
  // A file that is one hole of 8 TiB: taken by its length it is passed at once and not a byte is
  // read; its zeros looked at one block after another would outlast the test's time limit.
  const std::string hole = Write("hole.txt", "");
  std::filesystem::resize_file(hole, 8ull << 40);
  std::optional<InputFile> file = InputFile::Open(hole);
  ASSERT_TRUE(file);
  TextSource in(*file);
  const DrumNames zeros = ParseDrumNames(in);
  EXPECT_EQ(zeros.maxNote, 0x81);
  EXPECT_EQ(zeros.names[0x81], "??????");
  EXPECT_EQ(in.BytesRead(), 0);

  // Lines before and after a hole of 1 GiB, in bytes and in UTF-16: the hole is one more line.
  const std::uint64_t gib = 1ull << 30;
  const std::pair<std::string, std::string> files[] = {
      {"Kick\n", "\nSnare\n"},
      {Utf16(u"Kick\n", ByteOrder::LittleEndian), Utf16(u"\nSnare\n", ByteOrder::LittleEndian).substr(2)},
      {Utf16(u"Kick\n", ByteOrder::BigEndian), Utf16(u"\nSnare\n", ByteOrder::BigEndian).substr(2)},
  };
  for (const auto& [head, tail] : files) {
    std::optional<InputFile> sparse = InputFile::Open(Write("sparse.txt", head, gib, tail));
    ASSERT_TRUE(sparse);
    TextSource source(*sparse);
    const DrumNames d = ParseDrumNames(source);
    ASSERT_EQ(d.maxNote, 0x83) << ::testing::PrintToString(head);
    EXPECT_EQ(d.names[0x81], "Kick..");
    EXPECT_EQ(d.names[0x82], "??????");
    EXPECT_EQ(d.names[0x83], "Snare.");
    EXPECT_LT(source.BytesRead(), 1 << 16);  // the blocks that hold the head and the tail
  }

  // A title that is a hole of 1 TiB keeps 255 of its zeros, shown as "?"; the fields after it count.
  Write("song.txt", "", 1ull << 40, ",1,Bass");
  const SongText text = ReadSongText(Path("song.bin"));
  EXPECT_EQ(text.title, std::string(255, '?'));
  EXPECT_EQ(text.voiceNames, std::vector<std::string>{"Bass"});
}

}  // namespace
}  // namespace notefall
