// Names of notes, DAC samples, PSG tones and pan directions, as the Sonic 1 macro set defines them.
#include "asm/driver_names.h"

#include <array>

namespace notefall::smps2asm {

namespace {

// nC0 is $81; each octave has twelve notes and the last, $DF, is nBb7.
constexpr std::uint8_t kFirstNote = 0x81;
constexpr std::uint8_t kLastNote = 0xDF;
constexpr std::uint8_t kRest = 0x80;

constexpr std::array<std::string_view, 12> kPitchNames = {
    "C", "Cs", "D", "Eb", "E", "F", "Fs", "G", "Ab", "A", "Bb", "B"};

// "n", a pitch of at most two letters and an octave digit.
using NoteText = std::array<char, 4>;

struct NoteTable {
  std::array<NoteText, kLastNote - kFirstNote + 1> text{};
  std::array<std::uint8_t, kLastNote - kFirstNote + 1> length{};
};

constexpr NoteTable MakeNoteTable() {
  NoteTable table;
  for (std::size_t i = 0; i < table.text.size(); ++i) {
    const std::string_view pitch = kPitchNames[i % 12];
    NoteText& text = table.text[i];
    std::size_t n = 0;
    text[n++] = 'n';
    for (const char c : pitch) text[n++] = c;
    text[n++] = static_cast<char>('0' + i / 12);
    table.length[i] = static_cast<std::uint8_t>(n);
  }
  return table;
}

constexpr NoteTable kNotes = MakeNoteTable();

// DAC samples with a name, from $81 on; the empty entries are notes with no sample name.
constexpr std::uint8_t kFirstSample = 0x81;
constexpr std::array<std::string_view, 11> kSampleNames = {
    "dKick",         // $81
    "dSnare",        // $82
    "dTimpani",      // $83
    "", "", "", "",  // $84-$87
    "dHiTimpani",    // $88
    "dMidTimpani",   // $89
    "dLowTimpani",   // $8A
    "dVLowTimpani",  // $8B
};

constexpr std::array<std::string_view, 9> kToneNames = {
    "fTone_01", "fTone_02", "fTone_03", "fTone_04", "fTone_05",
    "fTone_06", "fTone_07", "fTone_08", "fTone_09",
};

constexpr std::array<std::string_view, 4> kPanNames = {
    "panNone",    // $00: no speaker
    "panRight",   // $40
    "panLeft",    // $80
    "panCentre",  // $C0: both
};

}  // namespace

std::string_view NoteName(std::uint8_t note) {
  if (note == kRest) return "nRst";
  if (note < kFirstNote || note > kLastNote) return {};
  const std::size_t i = note - kFirstNote;
  return {kNotes.text[i].data(), kNotes.length[i]};
}

std::string_view DacSampleName(std::uint8_t note) {
  if (note < kFirstSample || note - kFirstSample >= static_cast<int>(kSampleNames.size())) return {};
  return kSampleNames[note - kFirstSample];
}

std::string_view PsgToneName(std::uint8_t envelope) {
  if (envelope < 1 || envelope > kToneNames.size()) return {};
  return kToneNames[envelope - 1U];
}

std::string_view PanName(std::uint8_t pan) { return kPanNames[pan >> 6]; }

}  // namespace notefall::smps2asm
