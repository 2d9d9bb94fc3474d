// Reading drums.txt and the song text file, each only as far as its names go.
#include "song/name_files.h"

#include <algorithm>

#include "song/input_file.h"
#include "song/messages.h"
#include "song/text_file.h"

namespace notefall {

namespace {

constexpr std::size_t kDrumNameWidth = 6;
constexpr std::size_t kMaxNameChars = 255;  // of a title or a voice name
// Raw bytes to keep for a name of so many characters: four at most each, in UTF-8.
constexpr std::size_t RawBytesFor(std::size_t chars) { return 4 * chars; }
// A value looks at one byte past what it keeps, and a hole is passed after a block of its zeros.
static_assert(RawBytesFor(kMaxNameChars) < TextSource::kBlockSize);

// Passes one line break: CR LF, CR alone or LF alone.
void SkipLineEnd(TextSource& in) {
  if (in.Next() == '\r' && in.Peek().starts_with('\n')) in.Advance(1);
}

// Passes the bytes up to the first of `stops` (or the end), handing them to sink.Put in blocks.
// No stop is a zero byte, so a hole is passed whole once a block of its zeros has gone to the
// sink, which keeps or looks at fewer bytes than that.
template <typename Sink>
void TakeUntil(TextSource& in, std::string_view stops, Sink& sink) {
  for (std::string_view block; !(block = in.Peek()).empty();) {
    const std::size_t stop = FindAny(block, stops);
    const std::size_t length = std::min(stop, block.size());
    sink.Put(block.substr(0, length));
    in.Advance(length);
    if (stop != std::string_view::npos) return;
    in.PassRestOfHole();
  }
}

// Passes blanks a block at a time: a field may stand after a gigabyte of them.
void SkipBlanks(TextSource& in) {
  for (std::string_view block; !(block = in.Peek()).empty();) {
    const auto text = static_cast<std::size_t>(std::find_if_not(block.begin(), block.end(), IsBlank) - block.begin());
    in.Advance(text);
    if (text < block.size()) return;
  }
}

// The first `keep` raw bytes of a value; the rest is passed over, only looked at to know whether
// blanks end the value.
struct KeptValue {
  explicit KeptValue(std::size_t keepBytes) : keep(keepBytes) {}
  void Put(std::string_view bytes) {
    const std::size_t room = keep - std::min(keep, raw.size());
    raw.append(bytes.substr(0, room));
    for (std::size_t i = room; i < bytes.size() && !moreAfterKept; ++i) moreAfterKept = !IsBlank(bytes[i]);
  }
  // Blanks that end the value are not part of it.
  void TrimTrailingBlanks() {
    if (moreAfterKept) return;  // the value's end lies beyond what is kept
    while (!raw.empty() && IsBlank(raw.back())) raw.pop_back();
  }
  std::size_t keep;
  std::string raw;
  bool moreAfterKept = false;
};

// The voice count, read as it streams past: blanks, a whole number, blanks, nothing else.
struct CountValue {
  void Put(std::string_view bytes) {
    for (char c : bytes) {
      if (bad) return;
      if (IsBlank(c)) {
        afterDigits = digits;
      } else if (c >= '0' && c <= '9' && !afterDigits) {
        digits = true;
        value = std::min(value * 10 + (c - '0'), 1000);  // anything past 255 is refused anyway
      } else {
        bad = true;
      }
    }
  }
  void TrimTrailingBlanks() {}
  std::optional<int> Count() const {
    if (bad || !digits || value < 1 || value > 255) return std::nullopt;
    return value;
  }
  int value = 0;
  bool digits = false;
  bool afterDigits = false;
  bool bad = false;
};

// Fields separated by commas or line ends, optionally in double quotes.
class FieldReader {
 public:
  explicit FieldReader(TextSource& in) : in_(in) {}

  // Hands the next field's value to sink; false when the text has run out.
  template <typename Sink>
  bool Next(Sink& sink) {
    if (in_.AtEnd() && !afterComma_) return false;
    afterComma_ = false;
    SkipBlanks(in_);
    if (in_.Peek().starts_with('"')) {
      in_.Advance(1);
      TakeUntil(in_, "\"", sink);  // an unclosed quote runs to the end of the file
      if (!in_.AtEnd()) in_.Advance(1);
      // Whatever stands between the closing quote and the separator is not part of the field.
      Ignored ignored;
      TakeUntil(in_, ",\r\n", ignored);
    } else {
      TakeUntil(in_, ",\r\n", sink);
      sink.TrimTrailingBlanks();
    }
    if (!in_.AtEnd()) {
      afterComma_ = in_.Peek().starts_with(',');  // a comma promises one more field, even empty
      if (afterComma_) {
        in_.Advance(1);
      } else {
        SkipLineEnd(in_);
      }
    }
    return true;
  }

 private:
  struct Ignored {
    void Put(std::string_view) {}
  };
  TextSource& in_;
  bool afterComma_ = false;
};

// The song text from a file's bytes: title, count, names; nothing when it is invalid as a whole.
// With skipByteOrderMark false a leading mark is read as text, as in a file that is not UTF-8.
// Sets `markSkipped` when a mark was passed over at the start.
std::optional<SongText> ParseSongText(TextSource& in, bool skipByteOrderMark, bool& markSkipped) {
  markSkipped = skipByteOrderMark && in.Peek().starts_with(kByteOrderMark);
  if (markSkipped) in.Advance(kByteOrderMark.size());
  FieldReader fields(in);
  KeptValue title(RawBytesFor(kMaxNameChars));
  CountValue count;
  if (!fields.Next(title) || !fields.Next(count) || !count.Count()) return std::nullopt;
  std::vector<KeptValue> names;
  for (int j = 0; j < *count.Count(); ++j) {
    names.emplace_back(RawBytesFor(kMaxNameChars));
    if (!fields.Next(names.back())) return std::nullopt;
  }
  if (in.ReadFailed()) return std::nullopt;
  const bool utf8 = in.Utf8();
  SongText song{Utf8Name(title.raw, utf8, kMaxNameChars), {}, static_cast<std::uint8_t>(*count.Count() - 1)};
  for (const KeptValue& name : names) song.voiceNames.push_back(Utf8Name(name.raw, utf8, kMaxNameChars));
  return song;
}

}  // namespace

DrumNames ParseDrumNames(TextSource& in) {
  // A UTF-8 file may open with a byte-order mark, which is no part of the first name; a UTF-16
  // file's mark reaches here as the same bytes.
  const bool byteOrderMark = in.Peek().starts_with(kByteOrderMark);
  if (byteOrderMark) in.Advance(kByteOrderMark.size());
  std::vector<KeptValue> lines;
  while (!in.AtEnd()) {
    // The 96th line's first byte is enough to refuse the file.
    if (lines.size() == static_cast<std::size_t>(kMaxDrumNames)) return {DrumNames::Status::TooMany, {}, 0};
    lines.emplace_back(RawBytesFor(kDrumNameWidth));
    TakeUntil(in, "\r\n", lines.back());
    if (!in.AtEnd()) SkipLineEnd(in);
  }
  if (in.ReadFailed()) return {DrumNames::Status::Missing, {}, 0};
  const bool utf8 = in.Utf8();
  // A file that is not UTF-8 is read byte for byte: the mark's bytes belong to the first name.
  if (byteOrderMark && !utf8) lines.front().raw.insert(0, kByteOrderMark);

  DrumNames result{DrumNames::Status::Loaded, {}, 0};
  if (lines.empty()) return result;
  result.maxNote = static_cast<std::uint8_t>(smps::kRest + lines.size());
  result.names.resize(result.maxNote + 1u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string name = Latin1Name(lines[i].raw, utf8, kDrumNameWidth);
    name.resize(kDrumNameWidth, '.');
    result.names[smps::kFirstNote + i] = std::move(name);
  }
  return result;
}

DrumNames ParseDrumNames(std::string_view fileBytes) {
  TextSource in(fileBytes);
  return ParseDrumNames(in);
}

DrumNames ReadDrumNames(const std::string& path) {
  std::optional<InputFile> file = InputFile::Open(path);
  if (!file) return {DrumNames::Status::Missing, {}, 0};
  TextSource in(*file);
  return ParseDrumNames(in);
}

std::optional<std::string> SongTextPath(const std::string& songPath) {
  // Counts characters of a UTF-8 path, so a name ending in a non-ASCII letter is not split.
  std::size_t cut = songPath.size();
  for (int chars = 0; chars < 3; ++chars) {
    if (cut == 0) return std::nullopt;
    --cut;
    while (cut > 0 && (static_cast<std::uint8_t>(songPath[cut]) & 0xC0) == 0x80) --cut;
  }
  return songPath.substr(0, cut) + "txt";
}

std::optional<SongText> ParseSongText(std::string_view fileBytes) {
  bool markSkipped = false;
  TextSource in(fileBytes);
  std::optional<SongText> song = ParseSongText(in, true, markSkipped);
  if (markSkipped && !in.Utf8()) {
    TextSource again(fileBytes);
    song = ParseSongText(again, false, markSkipped);
  }
  return song;
}

SongText ReadSongText(const std::string& songPath) {
  SongText fallback{messages::kUnknownTitle, {}, 0};
  const std::optional<std::string> path = SongTextPath(songPath);
  if (!path) return fallback;
  bool markSkipped = false;
  std::optional<SongText> song;
  for (bool skipMark : {true, false}) {
    std::optional<InputFile> file = InputFile::Open(*path);
    if (!file) return fallback;
    TextSource in(*file);
    song = ParseSongText(in, skipMark, markSkipped);
    // A mark at the start of a file that turns out not to be UTF-8 is read again as text.
    if (!markSkipped || in.Utf8()) break;
  }
  return song.value_or(fallback);
}

}  // namespace notefall
