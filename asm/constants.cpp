// The values of the constants, as the Sonic 1 driver reads them.
#include "asm/constants.h"

#include <string_view>

#include "asm/driver_names.h"
#include "song/smps_format.h"

namespace notefall::smps2asm {

namespace {

struct Constant {
  std::string_view name;
  std::int64_t value;
};

constexpr Constant kConstants[] = {
    {"nRst", smps::kRest},         // a rest
    {"nMaxPSG", 0xC6},             // nA5: the highest note the PSG plays
    {"nMaxPSG1", 0xC6 + 12},       // nMaxPSG for songs from driver 3 on, whose PSG transposition is an octave lower
    {"nMaxPSG2", 0xC6 + 12},       // the same, under its other name
    {"smpsNoAttack", smps::kTie},  // the next note continues the current one
    {"cPSG1", 0x80},               // sound effect channel: PSG 1
    {"cPSG2", 0xA0},               // sound effect channel: PSG 2
    {"cPSG3", 0xC0},               // sound effect channel: PSG 3
    {"cNoise", 0xE0},              // sound effect channel: PSG noise
    {"cFM3", 0x02},                // sound effect channel: FM 3
    {"cFM4", 0x04},                // sound effect channel: FM 4
    {"cFM5", 0x05},                // sound effect channel: FM 5
    {"cFM6", 0x06},                // sound effect channel: FM 6 (refused: the DAC has it)
    {"psgdelta", 12},              // the octave between drivers' PSG transpositions
    {"SMPS2ASMVer", 1},            // the macro set's version
    {"smpsPitch00", 0},            // no transposition; smpsPitchNNhi/lo move NN octaves
};

constexpr int kOctaveSteps = 10;  // smpsPitch01hi..10hi and smpsPitch01lo..10lo

// The build's settings, at the values it assembles songs with.
constexpr Constant kSettings[] = {
    {"FixBugs", 0},                 // the original game's bugs are kept
    {"SonicDriverVer", 1},          // the driver songs are assembled for
    {"Revision", 1},                // the game's revision
    {"EnableSRAM", 0},              // no save memory
    {"BackupSRAM", 1},              // save memory kept by a battery, were it there
    {"AddressSRAM", 3},             // save memory at odd addresses
    {"ZoneCount", 6},               // zones in the game
    {"zeroOffsetOptimization", 0},  // addressing with a zero offset written out
};

// smpsPitch01hi, smpsPitch10lo: the number written with two digits.
std::string TwoDigitName(std::string_view prefix, int number, std::string_view suffix) {
  std::string name(prefix);
  if (number < 10) name += '0';
  name += std::to_string(number);
  name += suffix;
  return name;
}

}  // namespace

std::vector<NamedValue> MacroSetConstants() {
  std::vector<NamedValue> out;
  for (const Constant& c : kConstants) out.push_back({std::string(c.name), c.value});
  // The names a song's source writes for notes, DAC samples and PSG tones are the ones --asm writes.
  for (int note = smps::kFirstNote; note <= smps::kLastNote; ++note) {
    const auto byte = static_cast<std::uint8_t>(note);
    out.push_back({std::string(NoteName(byte)), note});
    if (!DacSampleName(byte).empty()) out.push_back({std::string(DacSampleName(byte)), note});
  }
  for (int tone = 1; !PsgToneName(static_cast<std::uint8_t>(tone)).empty(); ++tone) {
    out.push_back({std::string(PsgToneName(static_cast<std::uint8_t>(tone))), tone});
  }
  for (int step = 1; step <= kOctaveSteps; ++step) {
    out.push_back({TwoDigitName("smpsPitch", step, "hi"), std::int64_t{12} * step});
    out.push_back({TwoDigitName("smpsPitch", step, "lo"), 0x100 - std::int64_t{12} * step});
  }
  return out;
}

std::vector<NamedValue> BuildSettings(const std::vector<Define>& defines) {
  std::vector<NamedValue> out;
  for (const Constant& c : kSettings) out.push_back({std::string(c.name), c.value});
  out.push_back({"FixMusicAndSFXDataBugs", 0});
  auto find = [&out](std::string_view name) -> NamedValue* {
    for (NamedValue& v : out) {
      if (v.name == name) return &v;
    }
    return nullptr;
  };
  bool ownFixData = false;
  for (const Define& d : defines) {
    if (d.name == "FixMusicAndSFXDataBugs") ownFixData = true;
    if (NamedValue* v = find(d.name); v != nullptr) {
      v->value = d.value;
    } else {
      out.push_back({d.name, d.value});
    }
  }
  if (!ownFixData) find("FixMusicAndSFXDataBugs")->value = find("FixBugs")->value;
  return out;
}

}  // namespace notefall::smps2asm
