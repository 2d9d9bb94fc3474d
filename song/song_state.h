// SongState: the playing state of a song, everything a tick changes that decides later rows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "song/smps_format.h"
#include "song/song_file.h"

namespace notefall {

// Call stack of one channel: $F8 pushes the offset after its pointer, $E3 pops it.
struct CallStack {
  static constexpr std::uint8_t kMaxDepth = 2;
  std::uint8_t depth = 0;
  // returns[0..depth - 1], the top at returns[depth - 1]; a popped slot is cleared, so two stacks
  // that will return to the same places compare equal.
  std::array<FilePosition, kMaxDepth> returns{};

  bool operator==(const CallStack&) const = default;
};

// The state of one channel. All 8-bit fields are unsigned and wrap modulo 256.
struct ChannelState {
  std::uint8_t remainingTicks = 0;  // rows left before the channel's next event is read
  std::uint8_t noteLength = 0;      // length of the last duration, reused by a note without one
  FilePosition trackPosition = 0;   // offset of the channel's next event byte
  std::uint8_t lastNote = 0;        // the last note byte ($80-$DF), 0 before the first
  std::uint8_t voice = 0;           // FM voice, or PSG volume envelope
  std::uint8_t fmPan = 0;           // FM channels only: $C0 centre, $80 left, $40 right, 0 none
  std::array<std::uint8_t, smps::kLoopSlots> loopCounters{};  // $F7's counters, 0 = idle
  CallStack callStack;
  std::uint8_t tieNext = 0;         // 1 after $E7, until a note or a duration ends the search
  std::uint8_t ended = 0;           // 1 once the channel has stopped ($F2, $E4)
  std::uint8_t dividingTiming = 0;  // multiplier from a duration byte to rows

  bool operator==(const ChannelState&) const = default;
};

// A value: copy it to look ahead, compare two with == to know whether a song has come back to
// where it was (two equal states make the same rows from then on).
struct SongState {
  // A state for fm FM and psg PSG channels, every channel zero.
  static SongState WithChannels(std::uint8_t fm, std::uint8_t psg);

  std::uint8_t channelCount = 0;
  std::uint8_t fmChannelCount = 0;    // the DAC track included
  std::uint8_t psgChannelCount = 0;
  std::uint8_t firstShownChannel = 0; // 1 when the DAC track has a column, 2 when not
  std::uint8_t noiseChannel = 0;      // channel that last issued $F3, 0 for none
  std::uint8_t tempo = 0;             // the tempo byte in force (0 counts as 256), never 1
  float rowsPerTick = 0.0f;           // grid rows per playback clock event, from the tempo
  std::uint8_t endedCount = 0;        // channel stops counted (a silent DAC track counts as one)
  std::vector<ChannelState> channels; // channel ch (from 1) at channels[ch - 1]

  bool operator==(const SongState&) const = default;

  ChannelState& Channel(int channel) { return channels[static_cast<std::size_t>(channel - 1)]; }
  const ChannelState& Channel(int channel) const { return channels[static_cast<std::size_t>(channel - 1)]; }

  // Sets the tempo byte and the rows per clock event that follow from it, always together.
  void SetTempo(std::uint8_t byte);

  // Number of shown columns and of FM columns among them (may be 0).
  int ShownColumns() const { return channelCount - firstShownChannel + 1; }
  int FmColumns() const { return fmChannelCount - firstShownChannel + 1; }
  // The shown column of a channel (from 1).
  int ColumnOf(int channel) const { return channel - firstShownChannel + 1; }
  // Channel 1 has a column of its own, the DAC column, only while the DAC track is in use.
  bool IsDacColumn(int channel) const { return channel == 1 && firstShownChannel == 1; }
  // Every channel has stopped: the song is over.
  bool AllChannelsEnded() const { return endedCount >= channelCount; }
};

// The tempo rule: grid rows per 15.625 ms clock event for a tempo byte (never 1).
float RowsPerTick(std::uint8_t tempo);

}  // namespace notefall
