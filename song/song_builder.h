// Writes SMPS song bytes: raw events plus labels that pointers refer to. For tests, the example
// songs and the benchmarks; the programs themselves never write a song.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace notefall {

class SongBuilder {
 public:
  // Header: voice table pointer 0, the two counts, dividing timing and tempo.
  SongBuilder& Header(int fmCount, int psgCount, int dividingTiming, int tempo);
  // An FM channel entry: track pointer, transposition, volume.
  SongBuilder& FmEntry(const std::string& track, int transpose = 0, int volume = 0);
  // A PSG channel entry: track pointer, transposition, volume, one more byte, envelope.
  SongBuilder& PsgEntry(const std::string& track, int envelope = 0, int transpose = 0,
                        int volume = 0, int extra = 0);

  SongBuilder& Byte(int b) {
    bytes_.push_back(static_cast<std::uint8_t>(b));
    return *this;
  }
  SongBuilder& Bytes(std::initializer_list<int> list) {
    for (int b : list) Byte(b);
    return *this;
  }
  SongBuilder& Bytes(const std::vector<int>& list) {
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
  SongBuilder& Absolute(const std::string& label) { return Pointer(label, false); }
  // A 16-bit pointer of $F6, $F7 or $F8: the target counted from the pointer's second byte.
  SongBuilder& Relative(const std::string& label) { return Pointer(label, true); }

  // Flow-control flags with their pointers.
  SongBuilder& Jump(const std::string& label);
  SongBuilder& Loop(int slot, int count, const std::string& label);
  SongBuilder& Call(const std::string& label);

  std::size_t Offset() const { return bytes_.size(); }

  // The bytes with every pointer filled in; throws std::logic_error for a label never placed.
  std::vector<std::uint8_t> Build() const;

 private:
  SongBuilder& Pointer(const std::string& label, bool relative);

  struct Fixup {
    std::size_t at;
    std::string label;
    bool relative;
  };
  std::vector<std::uint8_t> bytes_;
  std::map<std::string, std::size_t> labels_;
  std::vector<Fixup> fixups_;
};

// The note byte of a name as the grid writes it, "C-1" ($81) to "A#8" ($DF); throws
// std::invalid_argument for any other text. Songs spelt in the grid's own words are easy to check
// against its rows.
int NoteByte(std::string_view name);

// One channel's events written into a builder, named after what they mean musically. Durations
// are in units of the dividing timing, as the song data holds them.
class Track {
 public:
  explicit Track(SongBuilder& song) : song_(song) {}

  Track& Label(const std::string& name) {
    song_.Label(name);
    return *this;
  }
  Track& Note(std::string_view name, int units) { return Bytes({NoteByte(name), units}); }
  // A note that keeps the last length: no duration byte follows it.
  Track& Note(std::string_view name) { return Bytes({NoteByte(name)}); }
  Track& Drum(int drum, int units) { return Bytes({drum, units}); }
  Track& Rest(int units) { return Bytes({0x80, units}); }
  // A bare duration: the last note again, for this long.
  Track& Again(int units) { return Bytes({units}); }
  // The next note, when it is the same as the last, carries it on instead of striking again.
  Track& Tie() { return Bytes({0xE7}); }
  Track& Pan(int pan) { return Bytes({0xE0, pan}); }
  Track& Voice(int voice) { return Bytes({0xEF, voice}); }
  Track& Envelope(int envelope) { return Bytes({0xF5, envelope}); }
  Track& Tempo(int tempo) { return Bytes({0xEA, tempo}); }
  // This channel's dividing timing, or every channel's.
  Track& ChannelDividing(int units) { return Bytes({0xE5, units}); }
  Track& SongDividing(int units) { return Bytes({0xEB, units}); }
  // Hands the third PSG channel's pitch to the noise generator (periodic/white by the byte).
  Track& Noise(int mode) { return Bytes({0xF3, mode}); }
  Track& Loop(int slot, int count, const std::string& label) {
    song_.Loop(slot, count, label);
    return *this;
  }
  Track& Call(const std::string& label) {
    song_.Call(label);
    return *this;
  }
  Track& Return() { return Bytes({0xE3}); }
  Track& Jump(const std::string& label) {
    song_.Jump(label);
    return *this;
  }
  Track& Stop() { return Bytes({0xF2}); }
  // Every channel stops.
  Track& EndOfSong() { return Bytes({0xE4}); }
  Track& Bytes(std::initializer_list<int> bytes) {
    song_.Bytes(bytes);
    return *this;
  }

 private:
  SongBuilder& song_;
};

// One channel's events: raw bytes, and whether a jump back to their start follows them.
struct TrackBytes {
  std::vector<int> bytes;
  bool loops = false;
};

// A song with one track per channel, laid out one after the other: the FM tracks (the first
// is the DAC track), then the PSG tracks, each PSG entry with the given envelope.
SongBuilder SongOfTracks(int tempo, const std::vector<TrackBytes>& fm,
                         const std::vector<TrackBytes>& psg = {}, int psgEnvelope = 0,
                         int dividingTiming = 1);

}  // namespace notefall
