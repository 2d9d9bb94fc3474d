// Writes the example songs, their song text files and the drum names into a directory.
//
// Usage: notefall-make-examples DIR
//
// The files in examples/ are this program's output; a test checks that they still match, so
// a change to a song is made here and the files are written again, never edited by hand.

#include <cstdint>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "song/song_builder.h"

namespace {

using notefall::SongBuilder;
using notefall::Track;

// Drum note bytes of the DAC track, in the order drums.txt names them from $81 on.
constexpr int kKick = 0x81;
constexpr int kSnare = 0x82;
constexpr int kCrash = 0x83;
constexpr int kTomHi = 0x84;
constexpr int kTomLo = 0x85;
constexpr std::string_view kDrumNames = "Kick\nSnare\nCrash\nTomHi\nTomLo\n";

// Pan bytes: which of the two speakers an FM channel sounds on.
constexpr int kCentre = 0xC0;
constexpr int kLeft = 0x80;
constexpr int kRight = 0x40;
constexpr int kNowhere = 0x00;

struct Song {
  std::string name;  // file name without extension
  std::vector<std::uint8_t> bytes;
  std::string text;  // the song text file: title, voice count, voice names
};

// A four-bar loop in A minor, Am | F | C | G, 64 rows a bar: dividing timing 2, so a
// sixteenth (2 units) lasts 4 rows. Every channel's pass lasts 128 units and ends with a jump
// to its first event, so all nine columns come round together every 256 rows.
Song MakeLoop() {
  // Voices of the FM channels, numbered as in the song text below.
  enum { kSlapBass, kPiano, kBrass, kStrings, kLead, kBell };
  // PSG volume envelopes.
  enum { kFlat, kSoft, kPluck, kShort = 4 };
  // Hi-hat voices of the noise channel: the grid shows 1 as open and 2 as closed.
  enum { kOpenHat = 1, kClosedHat = 2 };

  SongBuilder song;
  song.Header(6, 3, 2, 6)
      .FmEntry("dac")
      .FmEntry("bass", 0, 0x08)
      .FmEntry("lead", 0, 0x0A)
      .FmEntry("padLow", 0, 0x14)
      .FmEntry("keys", 0, 0x10)
      .FmEntry("padHigh", 0, 0x14)
      .PsgEntry("arp", kPluck, 0, 0x02)
      .PsgEntry("counter", kSoft, 0, 0x03)
      .PsgEntry("hats", kFlat, 0, 0x01);

  // Drums: a crash on the first beat, the groove looped over the middle bars, a tom fill.
  Track(song)
      .Label("dac")
      .Drum(kCrash, 8).Drum(kSnare, 8).Drum(kKick, 4).Drum(kKick, 4).Drum(kSnare, 8)
      .Label("dacGroove")
      .Drum(kKick, 8).Drum(kSnare, 8).Drum(kKick, 4).Again(4).Drum(kSnare, 8)
      .Loop(0, 2, "dacGroove")
      .Drum(kKick, 8).Drum(kSnare, 8)
      .Drum(kTomHi, 2).Again(2).Drum(kTomLo, 2).Again(2)
      .Drum(kSnare, 2).Again(2).Again(2).Again(2)
      .Jump("dac");

  // Bass: octave eighths on each chord's root, one loop a bar on the same slot, and a walk
  // up to A at the end.
  Track(song)
      .Label("bass").Voice(kSlapBass)
      .Label("bassAm").Note("A-2", 4).Note("A-3", 4).Loop(0, 4, "bassAm")
      .Label("bassF").Note("F-2", 4).Note("F-3", 4).Loop(0, 4, "bassF")
      .Label("bassC").Note("C-3", 4).Note("C-4", 4).Loop(0, 4, "bassC")
      .Label("bassG").Note("G-2", 4).Note("G-3", 4).Loop(0, 3, "bassG")
      .Note("G-2", 2).Note("A-2", 2).Note("B-2", 4)
      .Jump("bass");

  // Lead: one motif called over Am and over C, each answered by its own bar; the bell takes
  // the motif the second time, and the last bar pushes the tempo.
  Track(song)
      .Label("lead").Voice(kLead)
      .Call("motif")
      .Note("C-5", 4).Note("A-4", 4).Note("C-5", 2).Note("D-5", 2).Note("C-5", 4).Note("A-4", 16)
      .Voice(kBell)
      .Call("motif")
      .Voice(kLead).Tempo(8)
      .Note("D-5", 4).Note("B-4", 4).Note("D-5", 2).Note("E-5", 2)
      .Note("G-5", 4).Note("A-5", 4).Note("B-5", 4).Rest(8)
      .Tempo(6)
      .Jump("lead")
      .Label("motif")
      .Note("E-5", 4).Note("A-5", 4).Note("G-5", 2).Note("E-5", 2).Note("D-5", 4)
      .Note("E-5", 8).Tie().Note("E-5", 8)
      .Return();

  // Low strings, left; they cross to the right for the C bar and turn to brass stabs for G.
  Track(song)
      .Label("padLow").Pan(kLeft).Voice(kStrings)
      .Note("E-4", 32).Note("F-4", 32)
      .Pan(kRight)
      .Note("E-4", 32)
      .Voice(kBrass)
      .Note("D-4", 6).Again(6).Again(4).Rest(16)
      .Jump("padLow");

  // Electric piano on the off-beats; it is panned to no speaker while the brass stabs.
  Track(song)
      .Label("keys").Pan(kCentre).Voice(kPiano)
      .Label("keysA").Rest(4).Note("A-4", 4).Loop(0, 8, "keysA")
      .Label("keysC").Rest(4).Note("C-5", 4).Loop(0, 4, "keysC")
      .Pan(kNowhere)
      .Label("keysG").Rest(4).Note("B-4", 4).Loop(0, 4, "keysG")
      .Jump("keys");

  // High strings, right; C is held over the bar line, then they cross to the left.
  Track(song)
      .Label("padHigh").Pan(kRight).Voice(kStrings)
      .Note("C-5", 32).Tie().Note("C-5", 32)
      .Pan(kLeft)
      .Note("G-4", 32)
      .Voice(kBrass)
      .Note("B-4", 6).Again(6).Again(4).Rest(16)
      .Jump("padHigh");

  // PSG 1: arpeggios in eighths with a plucked envelope, shorter over C and G.
  Track(song)
      .Label("arp")
      .Label("arpAm").Note("A-3", 4).Note("C-4", 4).Note("E-4", 4).Note("C-4", 4)
      .Loop(1, 2, "arpAm")
      .Label("arpF").Note("F-3", 4).Note("A-3", 4).Note("C-4", 4).Note("A-3", 4)
      .Loop(1, 2, "arpF")
      .Envelope(kShort)
      .Label("arpC").Note("G-3", 4).Note("C-4", 4).Note("E-4", 4).Note("C-4", 4)
      .Loop(1, 2, "arpC")
      .Label("arpG").Note("G-3", 4).Note("B-3", 4).Note("D-4", 4).Note("B-3", 4)
      .Loop(1, 2, "arpG")
      .Envelope(kPluck)
      .Jump("arp");

  // PSG 2: a slow counter-line under the lead.
  Track(song)
      .Label("counter")
      .Note("E-4", 16).Note("D-4", 8).Note("C-4", 8)
      .Note("A-3", 24).Note("C-4", 8)
      .Note("E-4", 16).Note("G-4", 8).Note("E-4", 8)
      .Note("D-4", 16).Note("B-3", 16)
      .Jump("counter");

  // PSG 3 becomes the noise channel: closed hats with an open one on every second beat.
  Track(song)
      .Label("hats").Noise(0xE7)
      .Label("hatsBeat")
      .Envelope(kClosedHat).Note("A-7", 4).Again(2).Again(2).Again(4)
      .Envelope(kOpenHat).Note("A-7", 4)
      .Loop(0, 8, "hatsBeat")
      .Jump("hats");

  return {"loop", song.Build(),
          "\"Notefall Theme\",6\nSlap Bass\nE.Piano\nBrass\nStrings\nLead\nBell\n"};
}

// A short fanfare in C without drums: the DAC track stops at once, and the other channels
// stop one after another, the lead last, so the song's end shows in the grid. Dividing
// timing 1: a unit is a row.
Song MakeJingle() {
  enum { kBrass, kHorn, kBass, kBell };
  enum { kSoft = 1, kPluck = 2 };

  SongBuilder song;
  song.Header(5, 2, 1, 7)
      .FmEntry("dac")
      .FmEntry("lead", 0, 0x08)
      .FmEntry("harmony", 0, 0x0C)
      .FmEntry("bass", 0, 0x08)
      .FmEntry("bell", 0, 0x12)
      .PsgEntry("sparkle", kPluck, 0, 0x02)
      .PsgEntry("drone", kSoft, 0, 0x04);

  Track(song).Label("dac").Stop();

  // C arpeggio up, then C | Bb | F G | C, the last C held with a tie.
  Track(song)
      .Label("lead").Voice(kBrass)
      .Note("G-4", 4).Note("C-5", 4).Note("E-5", 4).Note("G-5", 4)
      .Note("C-6", 12).Note("G-5", 4)
      .Note("A#5", 8).Note("F-5", 8)
      .Note("A-5", 8).Note("B-5", 8)
      .Note("C-6", 16).Tie().Note("C-6", 24)
      .Stop();

  Track(song)
      .Label("harmony").Pan(kRight).Voice(kHorn)
      .Note("E-4", 4).Note("G-4", 4).Note("C-5", 4).Note("E-5", 4)
      .Note("G-5", 12).Note("E-5", 4)
      .Note("F-5", 8).Note("D-5", 8)
      .Note("F-5", 8).Note("G-5", 8)
      .Note("E-5", 24)
      .Stop();

  Track(song)
      .Label("bass").Voice(kBass)
      .Note("C-3", 16)
      .Note("C-3", 8).Again(8)
      .Note("A#2", 16)
      .Note("F-2", 8).Note("G-2", 8)
      .Note("C-3", 8)
      .Stop();

  Track(song)
      .Label("bell").Pan(kLeft).Voice(kBell)
      .Rest(16)
      .Note("G-4", 16)
      .Note("F-4", 16)
      .Note("A-4", 8).Note("B-4", 8)
      .Note("C-5", 16)
      .Stop();

  Track(song)
      .Label("sparkle")
      .Rest(16)
      .Note("E-4", 8).Note("G-4", 8)
      .Note("D-4", 8).Note("F-4", 8)
      .Note("C-4", 8).Note("D-4", 8)
      .Label("sparkleUp").Note("C-4", 4).Note("E-4", 4).Note("G-4", 4).Note("C-5", 4)
      .Loop(0, 2, "sparkleUp")
      .Stop();

  Track(song)
      .Label("drone")
      .Rest(16)
      .Note("C-4", 16).Note("A#3", 16)
      .Note("A-3", 8).Note("B-3", 8)
      .Note("C-4", 28)
      .Stop();

  return {"jingle", song.Build(), "\"Notefall Jingle\",4\nBrass\nHorn\nBass\nBell\n"};
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: notefall-make-examples DIR\n";
    return 2;
  }
  const std::string dir = argv[1];
  try {
    for (const Song& song : {MakeLoop(), MakeJingle()}) {
      const std::string base = dir + "/" + song.name;
      WriteFile(base + ".bin", std::string_view(reinterpret_cast<const char*>(song.bytes.data()),
                                                song.bytes.size()));
      WriteFile(base + ".txt", song.text);
    }
    WriteFile(dir + "/drums.txt", kDrumNames);
  } catch (const std::exception& e) {
    std::cerr << "notefall-make-examples: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
