// The status widgets above each grid column (meter, speakers, caption), the window's own state of
// each column, and the procedures that refresh them from the current row and mute a column.
#pragma once

#include <array>
#include <cstdint>

#include <QString>

#include "song/song.h"
#include "song/song_state.h"
#include "track/grid.h"
#include "ui/controls.h"

namespace notefall::ui {

class GridView;

inline constexpr int kColumns = 9;
inline constexpr int kMeterBlocks = 8;

// The widgets of one column, and how they show what the procedures below decide.
struct ColumnWidgets {
  std::array<MeterBlock*, kMeterBlocks + 1> meterBlocks{};  // [1..8], block 1 at the bottom
  SpeakerPicture* leftSpeaker = nullptr;
  SpeakerPicture* rightSpeaker = nullptr;
  CaptionLabel* caption = nullptr;  // its tag keeps the text while the column is muted

  // Blocks 1 to level lit, the others dark.
  void PaintMeter(int level) const;
  void ShowSpeakers(bool left, bool right) const;
  // The speakers of a pan letter; any other character leaves them as they are.
  void ShowPanLetter(char letter) const;
  // The caption's text: shown while the column is audible, kept in the tag while it is muted.
  void SetText(const QString& text, bool muted) const;
};

// Columns 1 to 9; entry 0 is unused so that a column keeps the number the user sees.
using StatusColumns = std::array<ColumnWidgets, kColumns + 1>;

// What the window itself keeps of a column: nothing of it changes the song.
struct ColumnState {
  std::uint8_t meterLevel = 0;  // lit meter blocks, 0 to 8
  bool muted = false;
};
using ColumnStates = std::array<ColumnState, kColumns + 1>;  // [1..9]

// After the load: captions of the shown columns take clicks, PSG columns show both speakers.
void SetUpColumns(const SongState& state, const StatusColumns& columns);

// The refreshes that follow the current row, each reading a column's own cell.
void UpdateMeters(const SongState& state, const GridRow& current, ColumnStates& states,
                  const StatusColumns& columns);
// May mark a PSG column as the noise column in the grid's header, for good.
void UpdateChannelCaptions(const SongState& state, const SongNames& names, const GridRow& current,
                           const ColumnStates& states, const StatusColumns& columns, GridView& grid);
void UpdatePanImages(const SongState& state, const GridRow& current, const ColumnStates& states,
                     const StatusColumns& columns);

// A click on the caption of a column: muted columns go dark and silent, a second click restores.
void ToggleMute(const SongState& state, int column, const GridRow& current, ColumnStates& states,
                const StatusColumns& columns);

// The end of the song: every shown column reads "Ended" and shows no speakers.
void ShowEnded(const SongState& state, const StatusColumns& columns);

}  // namespace notefall::ui
