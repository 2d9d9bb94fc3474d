// Nine-column songs for the benchmarks: one busy enough to exercise every path of the row builder,
// and ones whose state first repeats only after a long, chosen number of rows.
#pragma once

#include <string>

#include "song/song_builder.h"

namespace notefall::bench {

inline std::string Track(int channel, const char* part = "") {
  std::string name = "t";
  name += std::to_string(channel);
  name += part;
  return name;
}

inline SongBuilder NineColumnSong() {
  SongBuilder b;
  b.Header(6, 3, 1, 5);
  for (int ch = 1; ch <= 6; ++ch) b.FmEntry(Track(ch));
  for (int ch = 7; ch <= 9; ++ch) b.PsgEntry(Track(ch), ch - 6);
  for (int ch = 1; ch <= 9; ++ch) {
    const std::string top = Track(ch);
    const std::string loop = Track(ch, "loop");
    const std::string sub = Track(ch, "sub");
    b.Label(top).Bytes({0xEF, ch, 0xE0, 0x80}).Label(loop);
    // Short and long notes, a rest, a tie and a call, repeated by a loop, then a jump back.
    b.Bytes({0x81 + ch, 1 + ch % 3, 0x8D + ch, 2, 0x80, 1, 0xE7, 0x8D + ch, 3}).Call(sub);
    b.Loop(0, 4, loop).Bytes({0xE0, 0x40}).Jump(top);
    b.Label(sub).Bytes({0xE0, 0xC0, 0x99, 1, 0x9A, 2, 0xE3});
  }
  return b;
}

// Nine columns that each play two one-row notes inner x middle x outer times in three nested
// loops, calling a passage that changes the pan, then jump back: a pass lasts 2 x inner x middle
// x outer rows, and the state after row 1 first comes back one pass later.
inline SongBuilder NestedLoopSong(int inner, int middle, int outer) {
  SongBuilder b;
  b.Header(6, 3, 1, 5);
  for (int ch = 1; ch <= 6; ++ch) b.FmEntry(Track(ch));
  for (int ch = 7; ch <= 9; ++ch) b.PsgEntry(Track(ch), ch - 6);
  for (int ch = 1; ch <= 9; ++ch) {
    const std::string loop = Track(ch, "loop");
    const std::string sub = Track(ch, "sub");
    b.Label(Track(ch)).Bytes({0xEF, ch, 0xE0, 0x80}).Label(loop).Call(sub);
    b.Loop(0, inner, loop).Loop(1, middle, loop).Loop(2, outer, loop).Bytes({0xE0, 0x40}).Jump(Track(ch));
    b.Label(sub).Bytes({0xE0, 0xC0, 0x81 + ch, 1, 0x8D + ch, 1, 0xE3});
  }
  return b;
}

// The state after row 1 comes back after 100,000 rows.
inline SongBuilder RepeatsAfter100000Rows() { return NestedLoopSong(250, 200, 1); }
// A pass of 2,500,000 rows: no repeat within the 1,000,000 rows that are looked at.
inline SongBuilder NoRepeatWithin1000000Rows() { return NestedLoopSong(250, 200, 25); }

// Songs built to make the most work a song can: on `flagChannels` channels, three loops nested in
// each other and jumping back to the first read 255 x 255 x 15 flags before each one-row note; the
// other channels play a tune that comes round only after 255 x 255 rows, so --info finds no
// early repeat. Nine channels in all when `nine`, else a silent DAC track and two.
inline SongBuilder FlagLoopSong(bool nine) {
  const int fm = nine ? 6 : 3;
  const int psg = nine ? 3 : 0;
  SongBuilder b;
  b.Header(fm, psg, 1, 5);
  for (int ch = 1; ch <= fm; ++ch) b.FmEntry(Track(ch));
  for (int ch = fm + 1; ch <= fm + psg; ++ch) b.PsgEntry(Track(ch));
  for (int ch = 1; ch <= fm + psg; ++ch) {
    const std::string top = Track(ch);
    if (!nine && ch == 1) {
      notefall::Track(b).Label(top).Stop();
    } else if (ch == fm + psg) {
      notefall::Track(b).Label(top).Note("C-2", 1).Loop(0, 255, top).Loop(1, 255, top).Jump(top);
    } else {
      notefall::Track(b).Label(top).Loop(0, 255, top).Loop(1, 255, top).Loop(2, 15, top).Note("C-1", 1).Jump(top);
    }
  }
  return b;
}

// Nine channels that each read a flag, a note and a loop flag a row, just under the work a row
// may take, in loops that come round only after 250 x 250 x 250 rows: the longest --info can
// take on a song it does not refuse.
inline SongBuilder AtTheWorkLimit() {
  SongBuilder b;
  b.Header(6, 3, 1, 5);
  for (int ch = 1; ch <= 6; ++ch) b.FmEntry(Track(ch));
  for (int ch = 7; ch <= 9; ++ch) b.PsgEntry(Track(ch));
  for (int ch = 1; ch <= 9; ++ch) {
    const std::string top = Track(ch);
    notefall::Track(b).Label(top).Bytes({0xE1, 0}).Bytes({0x80 + ch, 1})
        .Loop(0, 250, top).Loop(1, 250, top).Loop(2, 250, top).Jump(top);
  }
  return b;
}

}  // namespace notefall::bench
