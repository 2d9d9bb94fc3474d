// Following the tracks through notes, durations and flags, and laying out the voice table.
#include "asm/song_map.h"

#include "song/smps_format.h"

namespace notefall::smps2asm {

namespace {

// Whether the `length` bytes from `at` are in the song and still plain data.
bool AllData(const std::vector<Cell>& cells, std::size_t at, std::size_t length) {
  if (at + length > cells.size()) return false;
  for (std::size_t i = at; i < at + length; ++i) {
    if (cells[i].part != Part::kData) return false;
  }
  return true;
}

void Take(std::vector<Cell>& cells, std::size_t at, std::size_t length, Part part, std::uint16_t owner) {
  cells[at] = {part, static_cast<std::uint8_t>(length), owner};
  for (std::size_t i = at + 1; i < at + length; ++i) cells[i].part = Part::kInside;
}

class TrackWalk {
 public:
  TrackWalk(std::span<const std::uint8_t> song, SongMap& map) : song_(song), map_(map) {}

  // Reads one track from `start` and everything it leads to.
  void Follow(std::size_t start, std::uint16_t owner) {
    pending_.push_back(static_cast<std::int64_t>(start));
    while (!pending_.empty()) {
      const std::int64_t from = pending_.back();
      pending_.pop_back();
      if (from >= 0 && static_cast<std::size_t>(from) < song_.size()) {
        FollowLine(static_cast<std::size_t>(from), owner);
      }
    }
  }

 private:
  // Events one after the other until the flow leaves the line, ends or meets taken bytes.
  void FollowLine(std::size_t at, std::uint16_t owner) {
    while (at < song_.size() && map_.cells[at].part == Part::kData) {
      const std::uint8_t b = song_[at];
      if (b < smps::kFirstFlag) {  // a note, a rest or a duration: one byte each
        Take(map_.cells, at, 1, Part::kEvent, owner);
        ++at;
        continue;
      }
      const smps::FlagInfo& info = smps::InfoOf(b);
      const std::size_t length = 1U + info.parameters;
      if (!AllData(map_.cells, at, length)) return;
      Take(map_.cells, at, length, Part::kEvent, owner);
      if (!info.supported) return;  // the driver's reading of what follows is unknown
      if (const std::size_t pointer = FlagPointerOffset(b); pointer != 0) {
        const std::int64_t target = PointerTarget(song_, at + pointer);
        map_.pointers.push_back({at, target});
        pending_.push_back(target);
      }
      if (b == smps::kJump || b == smps::kReturn || b == smps::kStop) return;
      at += length;
    }
  }

  std::span<const std::uint8_t> song_;
  SongMap& map_;
  std::vector<std::int64_t> pending_;
};

}  // namespace

std::size_t FlagPointerOffset(std::uint8_t flag) {
  switch (flag) {
    case smps::kJump:
    case smps::kCall:
      return 1;
    case smps::kLoop:  // slot and count come first
      return 3;
    default:
      return 0;
  }
}

std::int64_t PointerTarget(std::span<const std::uint8_t> song, std::size_t pointerAt) {
  const auto distance = static_cast<std::int16_t>(song[pointerAt] << 8 | song[pointerAt + 1]);
  return static_cast<std::int64_t>(pointerAt) + 1 + distance;
}

SongMap MapSong(std::span<const std::uint8_t> song, const HeaderLayout& header) {
  SongMap map;
  map.cells.resize(song.size());
  for (std::size_t i = 0; i < header.end; ++i) map.cells[i].part = Part::kInside;

  TrackWalk walk(song, map);
  for (std::size_t channel = 0; channel < header.channels.size(); ++channel) {
    walk.Follow(header.channels[channel].track, static_cast<std::uint16_t>(channel));
  }

  if (header.hasVoicePointer) {
    for (std::size_t at = header.voices; AllData(map.cells, at, kVoiceSize); at += kVoiceSize) {
      Take(map.cells, at, kVoiceSize, Part::kVoice, 0);
    }
  }
  return map;
}

}  // namespace notefall::smps2asm
