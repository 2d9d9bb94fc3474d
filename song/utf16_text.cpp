// UTF-16 to UTF-8 through iconv, with the errors of a damaged file turned into U+FFFD.
#include "song/utf16_text.h"

#include <cerrno>
#include <cstring>

namespace notefall {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// What iconv_open and iconv answer on failure.
const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
constexpr std::size_t kIconvError = static_cast<std::size_t>(-1);

}  // namespace

std::optional<ByteOrder> Utf16Mark(std::string_view start) {
  if (start.starts_with("\xFF\xFE")) return ByteOrder::LittleEndian;
  if (start.starts_with("\xFE\xFF")) return ByteOrder::BigEndian;
  return std::nullopt;
}

Utf16Decoder::Utf16Decoder(ByteOrder order)
    : iconv_(::iconv_open("UTF-8", order == ByteOrder::LittleEndian ? "UTF-16LE" : "UTF-16BE")) {}

Utf16Decoder::~Utf16Decoder() {
  if (Ready()) ::iconv_close(iconv_);
}

bool Utf16Decoder::Ready() const { return iconv_ != kNoIconv; }

void Utf16Decoder::Decode(std::string_view bytes, std::string& out) {
  if (!Ready()) return;
  std::string input = pending_;
  input.append(bytes);
  char* in = input.data();
  std::size_t inLeft = input.size();
  // Two bytes give at most three of UTF-8 (U+FFFD included), a surrogate pair's four give four.
  const std::size_t start = out.size();
  out.resize(start + inLeft / 2 * 3);
  char* to = out.data() + start;
  std::size_t toLeft = out.size() - start;
  while (::iconv(iconv_, &in, &inLeft, &to, &toLeft) == kIconvError && errno == EILSEQ) {
    // A surrogate without its partner: one replacement character for its code unit, and on.
    std::memcpy(to, kReplacement.data(), kReplacement.size());
    to += kReplacement.size();
    toLeft -= kReplacement.size();
    in += 2;
    inLeft -= 2;
  }
  // What is left (EINVAL) is a code unit or a pair cut at the end, finished by the next bytes.
  pending_.assign(in, inLeft);
  out.resize(static_cast<std::size_t>(to - out.data()));
}

std::int64_t Utf16Decoder::Zeros(std::int64_t count, std::string& out) {
  // Four zero bytes finish whatever is in hand and leave at most one zero byte pending.
  if (!pending_.empty()) {
    const std::int64_t head = std::min<std::int64_t>(count, 4);
    Decode(std::string_view("\0\0\0\0", static_cast<std::size_t>(head)), out);
    count -= head;
  }
  if (count == 0) return 0;
  const std::int64_t zeros = static_cast<std::int64_t>(pending_.size()) + count;
  pending_.assign(static_cast<std::size_t>(zeros % 2), '\0');
  return zeros / 2;
}

void Utf16Decoder::Finish(std::string& out) {
  // One replacement for a lone surrogate, one for an odd byte: one for each two bytes or part.
  for (std::size_t i = 0; i < pending_.size(); i += 2) out.append(kReplacement);
  pending_.clear();
}

}  // namespace notefall
