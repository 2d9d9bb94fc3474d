// Song bytes from entries, events and labels.
#include "song/song_builder.h"

#include <array>
#include <stdexcept>

#include "song/smps_format.h"

namespace notefall {

// The FM entry is its two pointer bytes plus the bytes nothing shows; the PSG entry has one more
// byte after those, its envelope, which FmEntry and PsgEntry below write last.
static_assert(smps::kFmEntrySize == 2 + smps::kFmEntryIgnored);
static_assert(smps::kPsgEntrySize == 2 + smps::kPsgEntryIgnored + 1);

SongBuilder& SongBuilder::Header(int fmCount, int psgCount, int dividingTiming, int tempo) {
  // Six zeroed slots, one per header byte before the channel table; Byte keeps only each value's
  // low eight bits.
  std::array<int, smps::kChannelTableOffset> header{};  // the voice table pointer stays 0
  header[smps::kFmCountOffset] = fmCount;
  header[smps::kPsgCountOffset] = psgCount;
  header[smps::kDividingTimingOffset] = dividingTiming;
  header[smps::kTempoOffset] = tempo;
  for (int b : header) Byte(b);
  return *this;
}

SongBuilder& SongBuilder::FmEntry(const std::string& track, int transpose, int volume) {
  return Absolute(track).Bytes({transpose, volume});
}

SongBuilder& SongBuilder::PsgEntry(const std::string& track, int envelope, int transpose, int volume,
                                   int extra) {
  return Absolute(track).Bytes({transpose, volume, extra, envelope});
}

SongBuilder& SongBuilder::Jump(const std::string& label) { return Byte(smps::kJump).Relative(label); }

SongBuilder& SongBuilder::Loop(int slot, int count, const std::string& label) {
  return Bytes({smps::kLoop, slot, count}).Relative(label);
}

SongBuilder& SongBuilder::Call(const std::string& label) { return Byte(smps::kCall).Relative(label); }

SongBuilder& SongBuilder::Pointer(const std::string& label, bool relative) {
  // Records where the pointer's first byte lands, then writes two zero placeholders that Build
  // overwrites once every label is known.
  fixups_.push_back({bytes_.size(), label, relative});
  return Bytes({0, 0});
}

std::vector<std::uint8_t> SongBuilder::Build() const {
  // Builds on a copy, so Build stays const and can be called again after more bytes are added.
  std::vector<std::uint8_t> out = bytes_;
  for (const Fixup& f : fixups_) {
    auto it = labels_.find(f.label);
    if (it == labels_.end()) throw std::logic_error("song builder: no label " + f.label);
    long value = static_cast<long>(it->second);
    // A relative pointer counts from its second byte: with the pointer at offset 10 and the label
    // at 4, the value is 4 - 11 = -7.
    if (f.relative) value -= static_cast<long>(f.at) + 1;
    // The 16-bit cast turns a negative value into its two's-complement word, so -7 is written as
    // FF F9.
    const auto word = static_cast<std::uint16_t>(value);
    out[f.at] = static_cast<std::uint8_t>(word >> 8);
    out[f.at + 1] = static_cast<std::uint8_t>(word & 0xFF);
  }
  return out;
}

int NoteByte(std::string_view name) {
  static constexpr std::string_view kNames[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                                  "F#", "G-", "G#", "A-", "A#", "B-"};
  if (name.size() == 3 && name[2] >= '1' && name[2] <= '8') {
    for (int semitone = 0; semitone < 12; ++semitone) {
      // For "A#8": $81 + 7 * 12 + 10 = $DF; "B-8" would give $E0, above the last note, so it falls
      // through to the throw.
      const int value = smps::kFirstNote + (name[2] - '1') * 12 + semitone;
      if (kNames[semitone] == name.substr(0, 2) && value <= smps::kLastNote) return value;
    }
  }
  throw std::invalid_argument("bad note name " + std::string(name));
}

SongBuilder SongOfTracks(int tempo, const std::vector<TrackBytes>& fm, const std::vector<TrackBytes>& psg,
                         int psgEnvelope, int dividingTiming) {
  SongBuilder b;
  b.Header(static_cast<int>(fm.size()), static_cast<int>(psg.size()), dividingTiming, tempo);
  auto label = [](std::size_t i) { return "track" + std::to_string(i + 1); };
  for (std::size_t i = 0; i < fm.size(); ++i) b.FmEntry(label(i));
  for (std::size_t i = 0; i < psg.size(); ++i) b.PsgEntry(label(fm.size() + i), psgEnvelope);
  // The tracks follow the entries in the same order, so the label each entry points to is placed
  // at its own track.
  std::vector<TrackBytes> all = fm;
  all.insert(all.end(), psg.begin(), psg.end());
  for (std::size_t i = 0; i < all.size(); ++i) {
    b.Label(label(i)).Bytes(all[i].bytes);
    if (all[i].loops) b.Jump(label(i));
  }
  return b;
}

}  // namespace notefall
