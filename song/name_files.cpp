// Reading drums.txt and the song text file.
#include "song/name_files.h"

#include <charconv>

#include "song/messages.h"
#include "song/text_file.h"

namespace notefall {

namespace {

constexpr std::size_t kNameWidth = 6;

std::string Decode(std::string_view bytes) {
  return DecodeToLatin1({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Steps past one line break at i: CR LF, CR alone or LF alone.
std::size_t SkipLineEnd(std::string_view text, std::size_t i) {
  if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return i + 2;
  return i + 1;
}

// Fields separated by commas or line ends, optionally in double quotes.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  // The next field, or nothing when the text has run out.
  std::optional<std::string> Next() {
    if (pos_ >= text_.size() && !afterComma_) return std::nullopt;
    afterComma_ = false;
    std::size_t i = pos_;
    while (i < text_.size() && IsBlank(text_[i])) ++i;
    std::string value;
    if (i < text_.size() && text_[i] == '"') {
      const std::size_t close = text_.find('"', i + 1);
      if (close == std::string_view::npos) {
        value = text_.substr(i + 1);
        i = text_.size();
      } else {
        value = text_.substr(i + 1, close - i - 1);
        i = close + 1;
      }
      // Whatever stands between the closing quote and the separator is not part of the field.
      while (i < text_.size() && text_[i] != ',' && !IsLineEnd(text_[i])) ++i;
    } else {
      const std::size_t start = i;
      while (i < text_.size() && text_[i] != ',' && !IsLineEnd(text_[i])) ++i;
      std::size_t end = i;
      while (end > start && IsBlank(text_[end - 1])) --end;
      value = text_.substr(start, end - start);
    }
    if (i < text_.size()) {
      afterComma_ = text_[i] == ',';
      i = afterComma_ ? i + 1 : SkipLineEnd(text_, i);
    }
    pos_ = i;
    return value;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  bool afterComma_ = false;  // a comma promises one more field, even an empty one at the end
};

// A whole decimal number from 1 to 255, blanks around it allowed.
std::optional<int> ParseCount(std::string_view field) {
  while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
  if (field.empty()) return std::nullopt;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (ec != std::errc() || end != field.data() + field.size() || value < 1 || value > 255) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

DrumNames ParseDrumNames(std::string_view fileBytes) {
  const std::string text = Decode(fileBytes);
  DrumNames result;
  result.status = DrumNames::Status::Loaded;
  std::size_t i = 0;
  int lines = 0;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && !IsLineEnd(text[end])) ++end;
    if (++lines > kMaxDrumNames) return DrumNames{DrumNames::Status::TooMany, {}, 0};
    std::string name = text.substr(i, std::min(end - i, kNameWidth));
    name.resize(kNameWidth, '.');
    const auto note = static_cast<std::uint8_t>(0x80 + lines);
    result.names.resize(note + 1u);
    result.names[note] = std::move(name);
    result.maxNote = note;
    i = end < text.size() ? SkipLineEnd(text, end) : end;
  }
  return result;
}

DrumNames ReadDrumNames(const std::string& path) {
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return DrumNames{DrumNames::Status::Missing, {}, 0};
  return ParseDrumNames(*bytes);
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
  const std::string text = Decode(fileBytes);
  FieldReader fields(text);
  SongText song;
  std::optional<std::string> title = fields.Next();
  if (!title) return std::nullopt;
  song.title = std::move(*title);
  std::optional<std::string> countField = fields.Next();
  if (!countField) return std::nullopt;
  const std::optional<int> count = ParseCount(*countField);
  if (!count) return std::nullopt;
  for (int j = 0; j < *count; ++j) {
    std::optional<std::string> name = fields.Next();
    if (!name) return std::nullopt;
    song.voiceNames.push_back(std::move(*name));
  }
  song.voiceNameMax = static_cast<std::uint8_t>(*count - 1);
  return song;
}

SongText ReadSongText(const std::string& songPath) {
  SongText fallback{messages::kUnknownTitle, {}, 0};
  const std::optional<std::string> path = SongTextPath(songPath);
  if (!path) return fallback;
  const std::optional<std::string> bytes = ReadWholeFile(*path);
  if (!bytes) return fallback;
  return ParseSongText(*bytes).value_or(fallback);
}

}  // namespace notefall
