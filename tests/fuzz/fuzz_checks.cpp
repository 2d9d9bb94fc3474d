// The checks behind the fuzz targets: only allowed messages, well-formed rows and name tables.
#include "fuzz/fuzz_checks.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define NOTEFALL_HEAP_PROBE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NOTEFALL_HEAP_PROBE 1
#endif
#endif
#ifdef NOTEFALL_HEAP_PROBE
// From the sanitizer runtime, which both gcc and clang link; gcc ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "song/messages.h"
#include "song/name_files.h"
#include "song/text_file.h"
#include "track/cell_text.h"
#include "track/song_loader.h"

namespace notefall::fuzz {

namespace {

constexpr std::size_t kCellWidth = 6;
constexpr std::size_t kHeaderWidth = 62;

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Every message a song can end with, built from the program's own constants.
const std::vector<std::string>& AllowedSongMessages() {
  static const std::vector<std::string> allowed = [] {
    std::vector<std::string> list;
    for (const char* reason : {messages::kTooManyFm, messages::kTooManyPsg, messages::kTempoOne,
                               messages::kNoFmChannels, messages::kSixFmPlusPcm, messages::kOutsideFile,
                               messages::kNestedLoops, messages::kNestedCalls,
                               messages::kReturnWithoutCall, messages::kEndlessFlags}) {
      list.push_back(messages::Prefixed(reason));
    }
    for (int flag : {0xED, 0xEE, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF}) {
      list.push_back(messages::UnsupportedFlag(static_cast<std::uint8_t>(flag)));
    }
    return list;
  }();
  return allowed;
}

std::string CheckMessage(const std::string& message, const std::string& where) {
  const std::vector<std::string>& allowed = AllowedSongMessages();
  if (std::find(allowed.begin(), allowed.end(), message) != allowed.end()) return "";
  return where + ": message not in the allowed list: \"" + message + "\"";
}

// Drum names as a real drums.txt gives them: short, long, blank, Latin-1 and UTF-8 lines, none
// that could pass for a numbered drum.
const DrumNames& FuzzDrumNames() {
  static const DrumNames names = [] {
    std::string file;
    const std::array<std::string_view, 7> samples = {"Kick", "Snare drum", "", "Tom  ", "Cr\xC3\xA4sh!",
                                                     "  hat", "x"};
    for (int i = 0; i < kMaxDrumNames; ++i) {
      file += samples[static_cast<std::size_t>(i) % samples.size()];
      file += i % 3 == 0 ? "\r\n" : "\n";
    }
    return ParseDrumNames(file);
  }();
  return names;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Names are shown or written as text: no C0 control character and no DEL.
bool IsText(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x20 || c == 0x7F; });
}

// Characters of UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t Utf8Characters(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<std::uint8_t>(c) & 0xC0) != 0x80; }));
}

// Whether text starts with prefix. Compared by hand: libFuzzer hooks every memcmp, and rows are
// checked by the million.
bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] != prefix[i]) return false;
  }
  return true;
}

// The value of an upper-case hexadecimal digit, or -1.
int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the DAC cell at the start of rest, or 0 when no valid DAC cell starts there.
std::size_t DacCellLength(const SongState& s, std::string_view rest) {
  // The note byte 0 (a duration before the first drum) is the one five-character DAC cell.
  if (StartsWith(rest, "Drum0") && (rest.size() == 5 || rest[5] == ' ')) return 5;
  if (rest.size() < kCellWidth) return 0;
  const std::string_view cell = rest.substr(0, kCellWidth);
  if (StartsWith(cell, kDacContinuation)) return kCellWidth;
  // A numbered drum: a note byte without a name, in upper-case hexadecimal.
  if (StartsWith(cell, "Drum")) {
    const int b = HexDigit(cell[4]) * 16 + HexDigit(cell[5]);
    if (HexDigit(cell[4]) >= 0 && HexDigit(cell[5]) >= 0 && b >= 0x81 && b <= 0xDF && b > s.drumNameMax) {
      return kCellWidth;
    }
  }
  for (unsigned b = 0x81; b <= s.drumNameMax; ++b) {
    if (StartsWith(cell, s.drumNames[b])) return kCellWidth;
  }
  return 0;
}

// Length of the cell of any other channel at the start of rest, or 0 when none starts there:
// six characters, seven or eight for the octave 11 of the note byte 0 and for voices of 100 up.
std::size_t CellLength(std::string_view rest) {
  for (std::string_view fixed : {"=== ..", "... ..", "Opn HH", "Cls HH", "??? ??"}) {
    if (StartsWith(rest, fixed)) return kCellWidth;
  }
  static constexpr std::array<std::string_view, 12> kNames = {"C-", "C#", "D-", "D#", "E-", "F-",
                                                              "F#", "G-", "G#", "A-", "A#", "B-"};
  const auto name = std::find_if(kNames.begin(), kNames.end(), [&](std::string_view n) { return StartsWith(rest, n); });
  if (name == kNames.end()) return 0;
  std::size_t at = 2;
  int octave = 0;
  if (StartsWith(rest.substr(at), "11")) {
    octave = 11;
    at += 2;
  } else if (at < rest.size() && IsDigit(rest[at])) {
    octave = rest[at] - '0';
    at += 1;
  }
  // Note bytes $81..$DF give n = 0..94; the byte 0 gives n = 127 (G- in octave 11).
  const int n = (octave - 1) * 12 + static_cast<int>(name - kNames.begin());
  if (octave < 1 || (n > 94 && n != 127)) return 0;
  if (at >= rest.size() || rest[at] != ' ') return 0;
  ++at;
  // Two digits for voices 0 to 99; three, without a leading zero, for 100 to 255.
  if (at + 2 > rest.size() || !IsDigit(rest[at]) || !IsDigit(rest[at + 1])) return 0;
  if (at + 2 < rest.size() && IsDigit(rest[at + 2])) {
    const int voice = (rest[at] - '0') * 100 + (rest[at + 1] - '0') * 10 + (rest[at + 2] - '0');
    if (rest[at] == '0' || voice > 255) return 0;
    return at + 3;
  }
  return at + 2;
}

// The row's text is the shown columns' cells joined by single spaces; the pan letters one per
// FM column.
std::string CheckRow(const SongState& s, const GridRow& row) {
  const std::string_view text = row.rowText;
  std::size_t at = 0;
  for (int ch = s.firstShownChannel; ch <= s.channelCount; ++ch) {
    const std::string_view rest = text.substr(at);
    const std::size_t length = ch == 1 ? DacCellLength(s, rest) : CellLength(rest);
    if (length == 0) return "channel " + std::to_string(ch) + " has no valid cell in \"" + row.rowText + "\"";
    at += length;
    if (ch == s.channelCount) break;
    if (at >= text.size() || text[at] != ' ') return "cells not parted by one space in \"" + row.rowText + "\"";
    ++at;
  }
  if (at != text.size()) return "text after the last cell in \"" + row.rowText + "\"";

  const std::size_t fmColumns = static_cast<std::size_t>(std::max(0, s.FmColumns()));
  if (row.panLetters.size() != fmColumns) return "pan letters \"" + row.panLetters + "\" for " + std::to_string(fmColumns) + " FM columns";
  if (row.panLetters.find_first_not_of("NRLC") != std::string::npos) return "pan letters \"" + row.panLetters + "\"";
  return "";
}

// What must hold of the state after the header and after every row.
std::string CheckState(const SongState& s) {
  if (s.fmChannelCount < 1 || s.fmChannelCount > 7 || s.psgChannelCount > 3) return "channel counts out of range";
  if (s.channelCount != s.fmChannelCount + s.psgChannelCount) return "channel count is not FM + PSG";
  if (s.firstShownChannel != 1 && s.firstShownChannel != 2) return "first shown channel is not 1 or 2";
  if (s.ShownColumns() > 9) return "more than nine shown columns";
  if (s.rowsPerTick <= 0.0f || s.rowsPerTick >= 1.0f) return "rows per tick outside (0, 1)";
  for (int ch = 1; ch <= s.channelCount; ++ch) {
    if (s.callStack[ch].depth > CallStack::kMaxDepth) return "call stack deeper than its limit";
  }
  return "";
}

// Bytes on the heap, where the sanitizer's allocator can tell; nothing elsewhere.
std::optional<std::size_t> HeapBytes() {
#ifdef NOTEFALL_HEAP_PROBE
  return __sanitizer_get_current_allocated_bytes();
#else
  return std::nullopt;
#endif
}

}  // namespace

std::string CheckSong(std::span<const std::uint8_t> bytes) {
  // The first two bytes (the voice table pointer) are never read by the program, so they are free
  // to pick the drum names: $81 and up names the notes $81 to that byte.
  LoadSettings settings{.drums = {}, .buildFirstRows = false, .readSongText = false};
  if (!bytes.empty() && bytes[0] > 0x80) {
    settings.drums = [first = bytes[0]] {
      DrumNames names = FuzzDrumNames();
      names.maxNote = std::min(first, names.maxNote);
      return names;
    };
  }
  SongLoader loader(SongFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), "", std::move(settings));
  if (loader.Run() != LoadStatus::Loaded) return CheckMessage(loader.Message(), "header");
  LoadedSong& song = loader.Song();
  SongState& state = song.state;
  const SongFile& file = song.file;
  if (std::string problem = CheckState(state); !problem.empty()) return "after the header: " + problem;
  if (song.columnHeader.size() != kHeaderWidth) return "column header is not 62 characters";

  constexpr int kSteadyRow = 100;
  constexpr std::size_t kHeapSlack = 256;
  std::optional<std::size_t> heapAtSteadyRow;
  GridRow row;
  GridRow before;
  for (int n = 0; n < kSongRows; ++n) {
    before.rowText.assign(row.rowText);  // reuses its buffer: no allocation per row
    before.panLetters.assign(row.panLetters);
    try {
      BuildRow(state, file, row);
    } catch (const SongError& error) {
      if (row.rowText != before.rowText || row.panLetters != before.panLetters) {
        return "row " + std::to_string(n) + ": a failed row was stored";
      }
      return CheckMessage(error.what(), "row " + std::to_string(n));
    }
    if (std::string problem = CheckRow(state, row); !problem.empty()) return "row " + std::to_string(n) + ": " + problem;
    if (std::string problem = CheckState(state); !problem.empty()) return "row " + std::to_string(n) + ": " + problem;
    if (n == kSteadyRow) heapAtSteadyRow = HeapBytes();
  }
  // Rows after the first few must not take memory: the state's tables are sized at load.
  const std::optional<std::size_t> heapAtEnd = HeapBytes();
  if (heapAtSteadyRow && heapAtEnd && *heapAtEnd > *heapAtSteadyRow + kHeapSlack) {
    return "the heap grew by " + std::to_string(*heapAtEnd - *heapAtSteadyRow) + " bytes over " +
           std::to_string(kSongRows - kSteadyRow) + " rows";
  }
  return "";
}

std::string CheckDrums(std::span<const std::uint8_t> bytes) {
  const DrumNames drums = ParseDrumNames(AsText(bytes));

  // Lines counted apart from the parser: CR LF, CR and LF each end one; a last line needs none.
  // A UTF-8 file's byte-order mark is no part of the first line.
  std::string_view text = AsText(bytes);
  Utf8Check utf8;
  utf8.Feed(text);
  if (utf8.Valid() && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\r' || text[i] == '\n') ++lines;
  }
  if (!text.empty() && text.back() != '\r' && text.back() != '\n') ++lines;

  if (lines > kMaxDrumNames) {
    if (drums.status != DrumNames::Status::TooMany) return std::to_string(lines) + " lines not refused";
    if (!drums.names.empty() || drums.maxNote != 0) return "names kept from a refused file";
    return "";
  }
  if (drums.status != DrumNames::Status::Loaded) return std::to_string(lines) + " lines not loaded";
  const unsigned expectedMax = lines == 0 ? 0u : 0x80u + static_cast<unsigned>(lines);
  if (drums.maxNote != expectedMax) return "last named note " + std::to_string(drums.maxNote) + " for " + std::to_string(lines) + " lines";
  if (lines > 0 && drums.names.size() != drums.maxNote + 1u) return "name table not sized to the last note";

  // Each name is one DAC cell: exactly six characters, shown as it was stored.
  SongState state = SongState::WithChannels(1, 0);
  state.firstShownChannel = 1;
  state.drumNames = drums.names;
  state.drumNameMax = drums.maxNote;
  for (unsigned note = 0x81; note <= drums.maxNote; ++note) {
    if (drums.names[note].size() != kCellWidth) return "name of note " + std::to_string(note) + " is not six characters";
    if (!IsText(drums.names[note])) return "name of note " + std::to_string(note) + " holds a control character";
    if (NoteCellText(state, static_cast<std::uint8_t>(note), 1) != drums.names[note]) return "DAC cell differs from its name";
  }
  return "";
}

std::string CheckSongText(std::span<const std::uint8_t> bytes) {
  const std::optional<SongText> song = ParseSongText(AsText(bytes));
  if (song) {
    if (song->voiceNames.empty() || song->voiceNames.size() > 255) return "voice name count out of 1..255";
    if (song->voiceNameMax != song->voiceNames.size() - 1) return "voiceNameMax is not the count less one";
    std::vector<std::string> names = song->voiceNames;
    names.push_back(song->title);
    for (const std::string& name : names) {
      if (!IsText(name)) return "a title or voice name holds a control character";
      if (Utf8Characters(name) > 255) return "a title or voice name longer than 255 characters";
    }
  }

  // The same bytes as a song path: the text file's name drops the path's last three characters,
  // a character starting at the first byte or at any byte that does not continue a UTF-8 one.
  const std::string path(AsText(bytes));
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i == 0 || (static_cast<std::uint8_t>(path[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  const std::optional<std::string> textPath = SongTextPath(path);
  if (starts.size() < 3) {
    if (textPath) return "a text file name for a path of fewer than three characters";
  } else if (!textPath || *textPath != path.substr(0, starts[starts.size() - 3]) + "txt") {
    return "the text file name does not follow the song path";
  }
  return "";
}

}  // namespace notefall::fuzz
