// Which offsets of a song get a label, the labels' names, and the text that writes any target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "asm/header_layout.h"
#include "asm/song_map.h"

namespace notefall::smps2asm {

struct SongLabel {
  enum class Kind : std::uint8_t { kHeader, kTrack, kVoices, kFlagTarget };
  std::size_t at = 0;
  Kind kind = Kind::kHeader;
  std::size_t channel = 0;  // kTrack: index of the channel entry
  std::string name;
};

// A label goes only where a statement starts after the header, so that a line can hold it: the
// header label at 0, a track's at its first event, the voice table's, and one at every other
// target of a reached jump, loop or call (named _LoopNN, _CallNN or _JumpNN after the first
// flag in the song that leads there, numbered in the song's order). Every other target is
// written from the nearest label before it (Label+$n), or from the header's label when it lies
// outside the song (Header-$n, Header+$n).
class LabelPlan {
 public:
  LabelPlan(std::string_view prefix, std::span<const std::uint8_t> song, const HeaderLayout& header,
            const SongMap& map);

  // All labels in the order they are written: by offset, then header, tracks in header order,
  // voice table, flag target.
  const std::vector<SongLabel>& Labels() const { return labels_; }

  const std::string& HeaderLabel() const { return labels_.front().name; }
  // Any target, from the first label at it or the nearest before it.
  std::string Target(std::int64_t target) const;
  // A header pointer: the track's (kTrack, its channel) or voice table's (kVoices) own label
  // where it has one, else as any target.
  std::string HeaderPointer(SongLabel::Kind kind, std::size_t channel, std::size_t target) const;

 private:
  std::size_t songSize_;
  std::vector<SongLabel> labels_;
};

}  // namespace notefall::smps2asm
