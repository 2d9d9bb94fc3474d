// The checks behind the fuzz targets: only allowed errors, cells that match their text, name tables.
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

#include "asm/assembler.h"
#include "asm/disassembler.h"
#include "song/messages.h"
#include "song/name_files.h"
#include "song/smps_format.h"
#include "song/song_error.h"
#include "song/song_header.h"
#include "song/text_file.h"
#include "song/utf16_text.h"
#include "track/cell_text.h"
#include "track/song_length.h"
#include "track/song_player.h"

namespace notefall::fuzz {

namespace {

constexpr std::size_t kCellWidth = 6;
// The program's own bound, scaled down: a song that reads a million flags before each note costs
// under a millisecond here, so any work the bound does not count shows as a fuzzer timeout.
constexpr WorkLimit kFuzzWork{2'000, kWorkLimit.perRow};
constexpr std::size_t kHeaderWidth = 62;

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Whether a song may end with this error: the header's and the tracks' problems, and a flag
// byte only when the flag table says the program does not handle it.
std::string CheckError(const SongError& error, const std::string& where) {
  switch (error.Problem()) {
    case SongProblem::TooManyFm:
    case SongProblem::TooManyPsg:
    case SongProblem::TempoOne:
    case SongProblem::NoFmChannels:
    case SongProblem::SixFmPlusPcm:
    case SongProblem::OutsideFile:
    case SongProblem::NestedLoops:
    case SongProblem::NestedCalls:
    case SongProblem::ReturnWithoutCall:
    case SongProblem::EndlessFlags:
    case SongProblem::TooMuchWork:
      return "";
    case SongProblem::UnsupportedFlag:
      if (error.Flag() >= smps::kFirstFlag && !smps::InfoOf(error.Flag()).supported) return "";
      break;
    case SongProblem::CantOpen:
    case SongProblem::TooLarge:
    case SongProblem::TooManyDrums:
    case SongProblem::SourceError:
      break;
  }
  return where + ": an error a song cannot raise: \"" + error.what() + "\"";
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

// Names are shown or written as text: no C0 control character and no DEL.
bool IsText(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x20 || c == 0x7F; });
}

// Characters of UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t Utf8Characters(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<std::uint8_t>(c) & 0xC0) != 0x80; }));
}

// The text a note cell must have, worked out apart from the cell builder: name and octave of
// n = note + $7F (mod 256), a space, the voice with two digits at least.
std::string NoteText(std::uint8_t note, std::uint8_t voice) {
  static constexpr std::array<std::string_view, 12> kNames = {"C-", "C#", "D-", "D#", "E-", "F-",
                                                              "F#", "G-", "G#", "A-", "A#", "B-"};
  const unsigned n = (note + 0x7Fu) % 256u;
  std::string text(kNames[n % 12]);
  text += std::to_string(n / 12 + 1);
  text += voice < 10 ? " 0" : " ";
  text += std::to_string(voice);
  return text;
}

// A drum's text: its name when it has one, else "Drum" and the byte in upper-case hexadecimal.
std::string DrumText(const SongNames& names, std::uint8_t note) {
  if (note >= 0x81 && note <= names.drumNameMax) return names.drumNames[note];
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "Drum";
  if (note >= 0x10) text += kHex[note >> 4];
  text += kHex[note & 0xF];
  return text;
}

// Each cell's text must be what its kind, note and voice say, in the column it stands in.
std::string CheckCell(const SongState& s, const SongNames& names, int channel, const Cell& cell) {
  const bool dac = s.IsDacColumn(channel);
  const std::string_view dots = dac ? "......" : "... ..";
  std::string built;  // the texts made from a note byte
  std::string_view expected;
  switch (cell.kind) {
    case CellKind::Note:
      if (!dac) expected = built = NoteText(cell.note, cell.voice);
      break;
    case CellKind::Drum:
      if (dac) expected = built = DrumText(names, cell.note);
      break;
    case CellKind::Rest:
      expected = dac ? "......" : "=== ..";
      break;
    case CellKind::Noise:
      if (!dac) expected = cell.voice == 1 ? "Opn HH" : cell.voice == 2 ? "Cls HH" : "??? ??";
      break;
    case CellKind::Tied:
      if (!dac) expected = dots;
      break;
    case CellKind::Held:
    case CellKind::Stopped:
    case CellKind::Ended:
      expected = dots;
      break;
  }
  if (expected.empty()) return "channel " + std::to_string(channel) + " has a cell of a kind its column never shows";
  if (cell.Text() != expected) {
    return "channel " + std::to_string(channel) + " shows \"" + std::string(cell.Text()) + "\" for \"" +
           std::string(expected) + "\"";
  }
  return "";
}

// A cell for every shown column, each true to its text; a pan byte for every FM column.
std::string CheckRow(const SongState& s, const SongNames& names, const GridRow& row) {
  if (row.columns != s.ShownColumns()) return "a row of " + std::to_string(row.columns) + " cells";
  for (int c = 1; c <= row.columns; ++c) {
    if (std::string problem = CheckCell(s, names, s.firstShownChannel + c - 1, *row.CellAt(c)); !problem.empty()) {
      return problem;
    }
  }
  if (row.fmColumns != std::max(0, s.FmColumns())) return "pan bytes for " + std::to_string(row.fmColumns) + " FM columns";
  return "";
}

// What must hold of the state after the header and after every row.
std::string CheckState(const SongState& s) {
  if (s.fmChannelCount < 1 || s.fmChannelCount > 7 || s.psgChannelCount > 3) return "channel counts out of range";
  if (s.channelCount != s.fmChannelCount + s.psgChannelCount) return "channel count is not FM + PSG";
  if (s.firstShownChannel != 1 && s.firstShownChannel != 2) return "first shown channel is not 1 or 2";
  if (s.ShownColumns() > 9) return "more than nine shown columns";
  if (s.rowsPerTick <= 0.0f || s.rowsPerTick >= 1.0f) return "rows per tick outside (0, 1)";
  if (s.channels.size() != s.channelCount) return "a state for another number of channels";
  for (const ChannelState& c : s.channels) {
    if (c.callStack.depth > CallStack::kMaxDepth) return "call stack deeper than its limit";
  }
  return "";
}

// --info's answer over the first kMeasuredRows rows, checked against a replay of those rows: an end
// in the row it names, or a repeat that is the first of any state, or neither.
std::string CheckLength(const Song& song, const SongState& start) {
  SongLength length;
  try {
    length = MeasureSong(song, start, kMeasuredRows, kFuzzWork);
  } catch (const SongError& error) {
    return CheckError(error, "--info");
  }
  std::vector<SongState> states{start};  // states[r]: after row r
  SongPlayer player(song, start, kFuzzWork);
  GridRow row;
  bool failed = false;
  try {
    // As the dump does: the row in which the song ends is the last, even the first row.
    while (static_cast<long>(states.size()) <= kMeasuredRows) {
      player.NextRow(row);
      states.push_back(player.State());
      if (player.Ended()) break;
    }
  } catch (const SongError&) {
    failed = true;
  }
  const long built = static_cast<long>(states.size()) - 1;
  // The first row whose state came before, and the earlier row it matches.
  long repeatAt = -1;
  long repeatOf = -1;
  for (long b = 1; b <= built && repeatAt < 0; ++b) {
    for (long a = 0; a < b; ++a) {
      if (states[static_cast<std::size_t>(a)] == states[static_cast<std::size_t>(b)]) {
        repeatAt = b;
        repeatOf = a;
        break;
      }
    }
  }
  const bool ended = player.Ended();
  switch (length.kind) {
    case SongLength::Kind::Ends:
      if (!ended || failed || length.length.ticks != built) return "--info: an end where the rows do not end";
      // The row that ends the song may also repeat a state: the end is what counts in it.
      if (repeatAt >= 0 && repeatAt < built) return "--info: an end after a repeat";
      break;
    case SongLength::Kind::Loops:
      if (repeatAt < 0 || length.length.ticks != repeatOf || length.loop.ticks != repeatAt - repeatOf) {
        return "--info: intro " + std::to_string(length.length.ticks) + ", loop " + std::to_string(length.loop.ticks) +
               " where the rows repeat from " + std::to_string(repeatOf) + " at " + std::to_string(repeatAt);
      }
      break;
    case SongLength::Kind::NoLoop:
      if (ended || failed || repeatAt >= 0) return "--info: no loop where the rows end, fail or repeat";
      break;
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
  Song song{SongFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), {}};
  // The first two bytes (the voice table pointer) are never read by the program, so they are free
  // to pick the drum names: $81 and up names the notes $81 to that byte.
  if (!bytes.empty() && bytes[0] > 0x80) {
    DrumNames names = FuzzDrumNames();
    names.maxNote = std::min(bytes[0], names.maxNote);
    song.names.TakeDrums(std::move(names));
  }
  std::optional<SongPlayer> player;
  try {
    player.emplace(song, ReadSongHeader(song.file), kFuzzWork);
  } catch (const SongError& error) {
    return CheckError(error, "header");
  }
  const SongState& state = player->State();
  if (std::string problem = CheckState(state); !problem.empty()) return "after the header: " + problem;
  if (ColumnHeaderText(state).size() != kHeaderWidth) return "column header is not 62 characters";

  if (std::string problem = CheckLength(song, state); !problem.empty()) return problem;

  constexpr int kSteadyRow = 50;
  constexpr std::size_t kHeapSlack = 256;
  std::optional<std::size_t> heapAtSteadyRow;
  GridRow row;
  for (int n = 0; n < kSongRows; ++n) {
    const GridRow before = row;
    try {
      player->NextRow(row);
    } catch (const SongError& error) {
      if (!(row == before)) return "row " + std::to_string(n) + ": a failed row was stored";
      return CheckError(error, "row " + std::to_string(n));
    }
    if (std::string problem = CheckRow(state, song.names, row); !problem.empty()) return "row " + std::to_string(n) + ": " + problem;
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
  // A UTF-16 file (FF FE or FE FF first) is counted in the text it decodes to.
  std::string decoded;
  if (const std::optional<ByteOrder> order = Utf16Mark(text)) {
    Utf16Decoder decoder(*order);
    decoder.Decode(text, decoded);
    decoder.Finish(decoded);
    text = decoded;
  }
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
  SongNames names;
  names.drumNames = drums.names;
  names.drumNameMax = drums.maxNote;
  for (unsigned note = 0x81; note <= drums.maxNote; ++note) {
    if (drums.names[note].size() != kCellWidth) return "name of note " + std::to_string(note) + " is not six characters";
    if (!IsText(drums.names[note])) return "name of note " + std::to_string(note) + " holds a control character";
    if (NoteCellText(state, names, static_cast<std::uint8_t>(note), 1).Text() != drums.names[note]) {
      return "DAC cell differs from its name";
    }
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

namespace {

// The source's lines as the assembler counts them: each line feed ends one, and the text after the
// last is one more.
std::size_t SourceLines(std::string_view source) {
  return static_cast<std::size_t>(std::count(source.begin(), source.end(), '\n')) + 1;
}

// The source --asm writes of a song that loads must assemble back to its very bytes.
std::string CheckWrittenBack(std::span<const std::uint8_t> song) {
  const std::string source = smps2asm::DisassembleSong(song, "Song");
  try {
    const std::vector<std::uint8_t> back = smps2asm::AssembleSong(source);
    if (!std::equal(back.begin(), back.end(), song.begin(), song.end())) {
      return "--asm's source assembles to " + std::to_string(back.size()) + " other bytes";
    }
  } catch (const smps2asm::AssemblyError& error) {
    return "--asm's source does not assemble: line " + std::to_string(error.Line()) + ": " + error.Reason();
  }
  return "";
}

bool Loads(std::span<const std::uint8_t> song) {
  try {
    ReadSongHeader(SongFile(std::vector<std::uint8_t>(song.begin(), song.end())));
    return true;
  } catch (const SongError&) {
    return false;
  }
}

}  // namespace

std::string CheckSource(std::span<const std::uint8_t> bytes) {
  const std::string_view source = AsText(bytes);
  smps2asm::AssemblyOptions options;
  // Macros that multiply themselves meet their bound within milliseconds here.
  options.maxExpandedLines = 20'000;
  std::vector<std::uint8_t> song;
  try {
    song = smps2asm::AssembleSong(source, options);
  } catch (const smps2asm::AssemblyError& error) {
    if (error.Line() < 1 || error.Line() > SourceLines(source)) {
      return "an error on line " + std::to_string(error.Line()) + " of a source of " +
             std::to_string(SourceLines(source)) + " lines: " + error.Reason();
    }
    if (error.Reason().empty()) return "an error without a reason";
    return "";
  }
  if (song.size() > static_cast<std::size_t>(SongFile::kMaxSize)) return "a song over 16 MiB";
  // What a source makes, if it loads, is written back as source exactly too.
  return Loads(song) ? CheckWrittenBack(song) : "";
}

std::string CheckRoundTrip(std::span<const std::uint8_t> bytes) { return Loads(bytes) ? CheckWrittenBack(bytes) : ""; }

}  // namespace notefall::fuzz
