// SongState: every song-wide, per-channel and per-column value the interpreter and the window share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "song/smps_format.h"
#include "song/song_reader.h"

namespace notefall {

// Call stack of one channel: $F8 pushes the offset after its pointer, $E3 pops it.
struct CallStack {
  static constexpr std::uint8_t kMaxDepth = 2;
  std::uint8_t depth = 0;
  std::array<FilePosition, kMaxDepth + 1> returns{};  // returns[1..depth], top at returns[depth]
};

struct SongState {
  // A state for fm FM and psg PSG channels, every table sized and every entry zero.
  static SongState WithChannels(std::uint8_t fm, std::uint8_t psg);

  // Song-wide.
  std::uint8_t channelCount = 0;
  std::uint8_t fmChannelCount = 0;    // the DAC track included
  std::uint8_t psgChannelCount = 0;
  std::uint8_t firstShownChannel = 0; // 1 when the DAC track has a column, 2 when not
  std::uint8_t noiseChannel = 0;      // channel that last issued $F3, 0 for none
  std::uint8_t tempo = 0;             // the tempo byte in force (0 counts as 256), never 1
  float rowsPerTick = 0.0f;           // grid rows per playback clock event, from the tempo
  float rowAccumulator = 0.0f;        // fraction of a row carried between clock events
  std::uint8_t endedCount = 0;        // channel stops counted (a silent DAC track counts as one)
  std::uint8_t rowsAfterEnd = 0;      // rows scrolled once every channel has stopped

  // Name files.
  std::vector<std::string> drumNames;  // Latin-1, by note byte; entries $81..drumNameMax are used
  std::uint8_t drumNameMax = 0;        // 0 = no drum names
  std::vector<std::string> voiceNames; // UTF-8, indexes 0..voiceNameMax
  std::uint8_t voiceNameMax = 0;       // 0 = no voice names in use

  // Per channel, indexes 1..channelCount (entry 0 unused).
  std::vector<std::uint8_t> remainingTicks;
  std::vector<std::uint8_t> noteLength;
  std::vector<FilePosition> trackPosition;
  std::vector<std::uint8_t> lastNote;
  std::vector<std::uint8_t> voice;
  std::vector<std::uint8_t> fmPan;  // indexes 1..fmChannelCount
  std::vector<std::array<std::uint8_t, smps::kLoopSlots>> loopCounters;
  std::vector<CallStack> callStack;
  std::vector<std::uint8_t> tieNext;
  std::vector<std::uint8_t> ended;
  std::vector<std::uint8_t> dividingTiming;

  // Per shown column, sized like the channel tables.
  std::vector<std::uint8_t> meterLevel;
  std::vector<std::uint8_t> muted;  // 0 audible, 255 muted

  // Sets the tempo byte and the rows per clock event that follow from it, always together.
  void SetTempo(std::uint8_t byte);

  // Number of shown columns and of FM columns among them (may be 0).
  int ShownColumns() const { return channelCount - firstShownChannel + 1; }
  int FmColumns() const { return fmChannelCount - firstShownChannel + 1; }
  // The shown column of a channel (from 1).
  int ColumnOf(int channel) const { return channel - firstShownChannel + 1; }
  // Channel 1 has a column of its own, the DAC column, only while the DAC track is in use.
  bool IsDacColumn(int channel) const { return channel == 1 && firstShownChannel == 1; }
};

// The tempo rule: grid rows per 15.625 ms clock event for a tempo byte (never 1).
float RowsPerTick(std::uint8_t tempo);

}  // namespace notefall
