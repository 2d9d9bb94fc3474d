// Placing and naming the labels of a disassembled song, and writing targets from them.
#include "asm/label_plan.h"

#include <algorithm>
#include <array>

#include "asm/source_text.h"
#include "song/smps_format.h"

namespace notefall::smps2asm {

namespace {

// The word of a flag target's label, by the flag that leads there.
std::string_view TargetWord(std::uint8_t flag) {
  switch (flag) {
    case smps::kLoop:
      return "Loop";
    case smps::kCall:
      return "Call";
    default:
      return "Jump";
  }
}

// Two hexadecimal digits at least: Loop01 ... LoopFF, Loop100.
void AppendNumber(std::string& out, std::size_t number) {
  std::string hex;
  AppendHex(hex, number);
  out.append(hex, 1);
}

bool AtBefore(const SongLabel& label, std::size_t at) { return label.at < at; }

}  // namespace

LabelPlan::LabelPlan(std::string_view prefix, std::span<const std::uint8_t> song, const HeaderLayout& header,
                     const SongMap& map)
    : songSize_(song.size()) {
  const auto name = [&](std::string_view ending) {
    std::string text(prefix);
    text += '_';
    text += ending;
    return text;
  };
  // Where a line may start: a statement after the header (any byte of plain data is one).
  const auto fits = [&](std::int64_t at) {
    return at >= static_cast<std::int64_t>(header.end) && at < static_cast<std::int64_t>(song.size()) &&
           map.cells[static_cast<std::size_t>(at)].part != Part::kInside;
  };

  labels_.push_back({0, SongLabel::Kind::kHeader, 0, name("Header")});
  for (std::size_t channel = 0; channel < header.channels.size(); ++channel) {
    const ChannelEntry& entry = header.channels[channel];
    if (fits(static_cast<std::int64_t>(entry.track))) {
      labels_.push_back({entry.track, SongLabel::Kind::kTrack, channel, name(entry.name)});
    }
  }
  // Offset 0 is the header itself, written as smpsHeaderVoiceNull.
  if (header.hasVoicePointer && header.voices != 0 && fits(static_cast<std::int64_t>(header.voices))) {
    labels_.push_back({header.voices, SongLabel::Kind::kVoices, 0, name("Voices")});
  }

  std::vector<std::size_t> labelled;
  labelled.reserve(labels_.size());
  for (const SongLabel& label : labels_) labelled.push_back(label.at);
  std::sort(labelled.begin(), labelled.end());

  std::vector<FlagPointer> targets;
  for (const FlagPointer& pointer : map.pointers) {
    if (fits(pointer.target) &&
        !std::binary_search(labelled.begin(), labelled.end(), static_cast<std::size_t>(pointer.target))) {
      targets.push_back(pointer);
    }
  }
  std::sort(targets.begin(), targets.end(), [](const FlagPointer& a, const FlagPointer& b) {
    return a.target != b.target ? a.target < b.target : a.flagAt < b.flagAt;
  });
  std::array<std::size_t, 3> counts{};  // loops, calls, jumps
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (i > 0 && targets[i].target == targets[i - 1].target) continue;
    const std::uint8_t flag = song[targets[i].flagAt];
    const std::size_t kind = flag == smps::kLoop ? 0 : flag == smps::kCall ? 1 : 2;
    std::string label = name(TargetWord(flag));
    AppendNumber(label, ++counts[kind]);
    labels_.push_back({static_cast<std::size_t>(targets[i].target), SongLabel::Kind::kFlagTarget, 0,
                       std::move(label)});
  }

  std::stable_sort(labels_.begin(), labels_.end(),
                   [](const SongLabel& a, const SongLabel& b) { return a.at < b.at; });
}

std::string LabelPlan::Target(std::int64_t target) const {
  // Outside the song, the offset from its start says the most.
  if (target < 0 || static_cast<std::uint64_t>(target) >= songSize_) {
    std::string text = HeaderLabel();
    if (target != 0) {  // only an empty song has 0 outside it
      text += target < 0 ? '-' : '+';
      AppendHex(text, static_cast<std::uint64_t>(target < 0 ? -target : target));
    }
    return text;
  }
  const auto at = static_cast<std::size_t>(target);
  // The last offset with a label at or before the target (the header's 0 at least), then the
  // first label there.
  const auto after = std::partition_point(labels_.begin(), labels_.end(),
                                          [&](const SongLabel& label) { return label.at <= at; });
  const std::size_t base = std::prev(after)->at;
  std::string text = std::lower_bound(labels_.begin(), after, base, AtBefore)->name;
  if (base != at) {
    text += '+';
    AppendHex(text, at - base);
  }
  return text;
}

std::string LabelPlan::HeaderPointer(SongLabel::Kind kind, std::size_t channel, std::size_t target) const {
  for (auto it = std::lower_bound(labels_.begin(), labels_.end(), target, AtBefore);
       it != labels_.end() && it->at == target; ++it) {
    if (it->kind == kind && it->channel == channel) return it->name;
  }
  return Target(static_cast<std::int64_t>(target));
}

}  // namespace notefall::smps2asm
