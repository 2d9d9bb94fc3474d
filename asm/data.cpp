// dc.b, dc.w and dc.l: values big-endian, `[n]` repeats, strings in dc.b, range checks.
#include "asm/engine.h"

#include "asm/limits.h"

namespace notefall::smps2asm {

namespace {

struct Range {
  std::int64_t low;
  std::int64_t high;
  const char* unit;
};

Range RangeOf(int size) {
  switch (size) {
    case 1: return {-128, 255, "a byte"};
    case 2: return {-32768, 65535, "a word"};
    default: return {-(std::int64_t{1} << 31), (std::int64_t{1} << 32) - 1, "a long word"};
  }
}

}  // namespace

void Engine::RequireSongStart() {
  if (songStarted_) return;
  const Symbol* start = symbols_.Find("songStart");
  if (start == nullptr || !start->DefinedIn(pass_)) throw SourceError("bytes before `smpsHeaderStartSong`");
  songStarted_ = true;
}

void Engine::Reserve(std::size_t bytes) {
  if (bytes > kMaxOutputBytes - out_.size()) throw SourceError("the song is over 16 MiB", true);
}

void Engine::Data(std::string_view operands, int size, std::string_view op) {
  RequireSongStart();
  const std::string_view s = operands;
  if (s.empty()) throw SourceError("`" + std::string(op) + "` without an operand");
  const Range range = RangeOf(size);
  const auto width = static_cast<std::size_t>(size);
  std::size_t p = 0;
  for (;;) {
    p = SkipBlanks(s, p);
    if (p >= s.size() || s[p] == ',') throw SourceError("empty operand");
    std::int64_t count = 1;
    if (s[p] == '[') {
      ++p;
      count = EvaluateAt(s, p, *this).number;
      p = SkipBlanks(s, p);
      if (p >= s.size() || s[p] != ']') throw SourceError("`]` is missing");
      p = SkipBlanks(s, p + 1);
      if (count < 0) throw SourceError("negative repeat count `" + std::to_string(count) + "`");
    }
    const auto times = static_cast<std::uint64_t>(count);
    bool done = false;
    if (size == 1 && p < s.size() && (s[p] == '"' || s[p] == '\'')) {
      // A string on its own gives its characters; inside an expression it is a number.
      const std::size_t close = s.find(s[p], p + 1);
      const std::size_t after = close == std::string_view::npos ? s.size() : SkipBlanks(s, close + 1);
      if (close != std::string_view::npos && (after >= s.size() || s[after] == ',')) {
        const std::string_view chars = s.substr(p + 1, close - p - 1);
        if (!chars.empty()) {
          if (times > kMaxOutputBytes / chars.size()) throw SourceError("the song is over 16 MiB", true);
          Reserve(static_cast<std::size_t>(times) * chars.size());
          for (std::uint64_t k = 0; k < times; ++k) out_.insert(out_.end(), chars.begin(), chars.end());
        }
        p = after;
        done = true;
      }
    }
    if (!done) {
      unknownRead_ = false;
      const std::int64_t v = EvaluateAt(s, p, *this).number;
      // A value made of names the first pass has not met is not checked: it is only a
      // placeholder. Any other value out of range is an error, which keeps the statement's size
      // while later passes may still correct the value.
      if ((v < range.low || v > range.high) && !unknownRead_) {
        std::string reason = HexText(v);
        reason.insert(0, 1, '`');
        reason += "` does not fit in ";
        reason += range.unit;
        Defer(SourceError(reason));
      }
      if (times > kMaxOutputBytes / width) throw SourceError("the song is over 16 MiB", true);
      Reserve(static_cast<std::size_t>(times) * width);
      const auto bits = static_cast<std::uint64_t>(v);
      for (std::uint64_t k = 0; k < times; ++k) {
        for (std::size_t b = width; b-- > 0;) out_.push_back(static_cast<std::uint8_t>(bits >> (8 * b)));
      }
    }
    p = SkipBlanks(s, p);
    if (p >= s.size()) return;
    if (s[p] != ',') throw SourceError("unexpected `" + std::string(1, s[p]) + "`");
    ++p;
  }
}

}  // namespace notefall::smps2asm
