// Builds SMPS song bytes for tests and example songs: raw bytes plus labels that pointers refer to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace notefall::testing {

class SongBuilder {
 public:
  // Header: voice table pointer 0, the two counts, dividing timing and tempo.
  SongBuilder& Header(int fmCount, int psgCount, int dividingTiming, int tempo) {
    return Bytes({0, 0, fmCount, psgCount, dividingTiming, tempo});
  }
  // An FM channel entry: track pointer, transposition, volume.
  SongBuilder& FmEntry(const std::string& track, int transpose = 0, int volume = 0) {
    return Absolute(track).Bytes({transpose, volume});
  }
  // A PSG channel entry: track pointer, transposition, volume, one more byte, envelope.
  SongBuilder& PsgEntry(const std::string& track, int envelope = 0, int transpose = 0,
                        int volume = 0, int extra = 0) {
    return Absolute(track).Bytes({transpose, volume, extra, envelope});
  }

  SongBuilder& Byte(int b) {
    bytes_.push_back(static_cast<std::uint8_t>(b));
    return *this;
  }
  SongBuilder& Bytes(std::initializer_list<int> list) {
    for (int b : list) Byte(b);
    return *this;
  }
  // Pads with a byte up to an absolute offset (for data placed far into the file).
  SongBuilder& PadTo(std::size_t offset, int fill = 0) {
    while (bytes_.size() < offset) Byte(fill);
    return *this;
  }
  // Marks the current offset with a name.
  SongBuilder& Label(const std::string& name) {
    labels_[name] = bytes_.size();
    return *this;
  }
  // A 16-bit big-endian absolute offset of a label (the header's track pointers).
  SongBuilder& Absolute(const std::string& label) {
    fixups_.push_back({bytes_.size(), label, false});
    return Bytes({0, 0});
  }
  // A 16-bit pointer of $F6, $F7 or $F8: the target counted from the pointer's second byte.
  SongBuilder& Relative(const std::string& label) {
    fixups_.push_back({bytes_.size(), label, true});
    return Bytes({0, 0});
  }

  // Flow-control flags with their pointers.
  SongBuilder& Jump(const std::string& label) { return Byte(0xF6).Relative(label); }
  SongBuilder& Loop(int slot, int count, const std::string& label) {
    return Bytes({0xF7, slot, count}).Relative(label);
  }
  SongBuilder& Call(const std::string& label) { return Byte(0xF8).Relative(label); }

  std::size_t Offset() const { return bytes_.size(); }

  std::vector<std::uint8_t> Build() const {
    std::vector<std::uint8_t> out = bytes_;
    for (const Fixup& f : fixups_) {
      auto it = labels_.find(f.label);
      if (it == labels_.end()) throw std::logic_error("song builder: no label " + f.label);
      long value = static_cast<long>(it->second);
      if (f.relative) value -= static_cast<long>(f.at) + 1;
      const auto word = static_cast<std::uint16_t>(value);
      out[f.at] = static_cast<std::uint8_t>(word >> 8);
      out[f.at + 1] = static_cast<std::uint8_t>(word & 0xFF);
    }
    return out;
  }

 private:
  struct Fixup {
    std::size_t at;
    std::string label;
    bool relative;
  };
  std::vector<std::uint8_t> bytes_;
  std::map<std::string, std::size_t> labels_;
  std::vector<Fixup> fixups_;
};

}  // namespace notefall::testing
