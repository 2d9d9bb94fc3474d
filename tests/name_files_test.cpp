// drums.txt and the song text file: line ends, padding, fields, counts and text decoding.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "song/name_files.h"
#include "song/text_file.h"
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
  Write("bad.txt", "Green Hill,3,Bass,Lead");
  for (const char* song : {"bad.bin", "none.bin"}) {
    const SongText fallback = ReadSongText(Path(song));
    EXPECT_EQ(fallback.title, "Unknown song title");
    EXPECT_EQ(fallback.voiceNameMax, 0);
    EXPECT_TRUE(fallback.voiceNames.empty());
  }
}

}  // namespace
}  // namespace notefall
