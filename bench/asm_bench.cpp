// Speed of the assembler on a large song-like source: bytes of source per second.
#include <benchmark/benchmark.h>

#include <string>

#include "asm/assembler.h"

namespace notefall {
namespace {

// Note names that the phrase lines cycle through, twelve in all.
const char* const kNotes[] = {"nC4", "nD4", "nE4", "nF4", "nG4", "nA4", "nB4", "nC5", "nRst", "nEb4", "nAb3", "nBb3"};

// Always writes exactly two digits from the low byte: 12 gives "$0C" and 300 gives "$2C".
std::string Hex(int value) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string s = "$";
  s += kDigits[(value >> 4) & 0xF];
  s += kDigits[value & 0xF];
  return s;
}

// A song as the disassemblies write them, ten tracks long enough that the song nearly fills the
// 64 KiB its header pointers can reach: phrases of note lines with comments, flags, calls, loops,
// a data fix here and there, a jump back at each track's end, then twenty voices.
std::string LargeSongSource(int phrasesPerTrack) {
  // Six FM and three PSG tracks. Every track is declared in the header, and the DAC track comes
  // first.
  constexpr int kFm = 6;
  constexpr int kPsg = 3;
  std::string s;
  s += "; Benchmark song\nBench_Header:\n\tsmpsHeaderStartSong 1\n\tsmpsHeaderVoice     Bench_Voices\n";
  s += "\tsmpsHeaderChan      $07, $03\n\tsmpsHeaderTempo     $01, $05\n\n\tsmpsHeaderDAC       Bench_DAC\n";
  // Each FM track gets its own transpose field, t written with Hex, so the header lines differ.
  for (int t = 1; t <= kFm; ++t) s += "\tsmpsHeaderFM        Bench_FM" + std::to_string(t) + ", $00, " + Hex(t) + "\n";
  for (int t = 1; t <= kPsg; ++t) {
    s += "\tsmpsHeaderPSG       Bench_PSG" + std::to_string(t) + ", $F4, $02, $00, fTone_0" + std::to_string(t) + "\n";
  }
  auto track = [&](const std::string& name, bool fm, bool dac) {
    s += "\n; " + name + "\n" + name + ":\n";
    if (fm) s += "\tsmpsFMvoice         $00\n\tsmpsPan             panCenter, $00\n";
    if (!fm && !dac) s += "\tsmpsPSGvoice        fTone_02\n";
    for (int p = 0; p < phrasesPerTrack; ++p) {
      const std::string phrase = name + "_Loop" + std::to_string(p);
      s += phrase + ":\n";
      // Eight lines per phrase, each with three note/duration pairs. The duration is 6 << (n % 2),
      // so the pairs alternate $06, $0C, $06. DAC tracks use dKick, dSnare, dKick instead of
      // notes.
      for (int line = 0; line < 8; ++line) {
        s += "\tdc.b\t";
        for (int n = 0; n < 3; ++n) {
          if (n > 0) s += ", ";
          s += dac ? (n == 1 ? "dSnare" : "dKick") : kNotes[(p + line + n) % 12];
          s += ", " + Hex(6 << (n % 2));
        }
        if (line % 4 == 0) s += "\t; bar " + std::to_string(p * 2 + line / 4);
        s += "\n";
      }
      s += "\tsmpsCall            " + name + "_Call\n";
      s += "\tsmpsLoop            $00, $02, " + phrase + "\n";
      // These branches exclude one another: p % 8 == 3 adds a conditional block, p % 4 == 1 a
      // volume or note-fill flag, and p % 16 == 6 on FM tracks a modulation and voice change.
      if (p % 8 == 3) {
        s += "\tif FixMusicAndSFXDataBugs\n\tdc.b\tnRst, $0C\n\telse\n\tdc.b\tnRst, $0C, nRst, $0C\n\tendif\n";
      } else if (p % 4 == 1) {
        s += fm ? "\tsmpsAlterVol        $02\n" : "\tsmpsNoteFill        $05\n";
      } else if (p % 16 == 6 && fm) {
        s += "\tsmpsModSet          $0D, $01, $02, $06\n\tsmpsFMvoice         " + Hex(p % 20) + "\n";
      }
    }
    // Each track ends by jumping back to its own start, followed by the subroutine that every
    // phrase calls.
    s += "\tsmpsJump            " + name + "\n\n" + name + "_Call:\n\tdc.b\tnC4, $06, smpsNoAttack, nC4, $06\n";
    s += "\tsmpsReturn\n";
  };
  track("Bench_DAC", false, true);
  for (int t = 1; t <= kFm; ++t) track("Bench_FM" + std::to_string(t), true, false);
  for (int t = 1; t <= kPsg; ++t) track("Bench_PSG" + std::to_string(t), false, false);
  s += "\nBench_Voices:\n";
  for (int v = 0; v < 20; ++v) {
    s += ";\tVoice " + Hex(v) + "\n";
    // The algorithm cycles through 0 to 7 across the twenty voices; every other field is the same
    // in each.
    s += "\tsmpsVcAlgorithm     " + Hex(v % 8) + "\n\tsmpsVcFeedback      $06\n\tsmpsVcUnusedBits    $00\n";
    s += "\tsmpsVcDetune        $03, $07, $03, $07\n\tsmpsVcCoarseFreq    $01, $02, $04, $01\n";
    s += "\tsmpsVcRateScale     $00, $01, $00, $01\n\tsmpsVcAttackRate    $1F, $1F, $1A, $1C\n";
    s += "\tsmpsVcAmpMod        $00, $00, $00, $00\n\tsmpsVcDecayRate1    $0A, $06, $08, $04\n";
    s += "\tsmpsVcDecayRate2    $00, $00, $00, $00\n\tsmpsVcDecayLevel    $01, $02, $0F, $0F\n";
    s += "\tsmpsVcReleaseRate   $0F, $0F, $0F, $0F\n\tsmpsVcTotalLevel    $1C, $16, $20, $00\n";
  }
  return s;
}

// The argument is phrases per track. The song is assembled once before the timed loop, only to
// report its size. Throughput counts source bytes per iteration.
void BM_AssembleSong(benchmark::State& run) {
  const std::string source = LargeSongSource(static_cast<int>(run.range(0)));
  std::size_t songBytes = smps2asm::AssembleSong(source).size();
  for (auto _ : run) {
    const std::vector<std::uint8_t> song = smps2asm::AssembleSong(source);
    benchmark::DoNotOptimize(song.data());
  }
  run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * static_cast<std::int64_t>(source.size()));
  run.counters["source_KiB"] = static_cast<double>(source.size()) / 1024.0;
  run.counters["song_bytes"] = static_cast<double>(songBytes);
}
// Two sizes, 16 and 96 phrases per track, show how the time grows with the length of the source.
BENCHMARK(BM_AssembleSong)->Arg(16)->Arg(96)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace notefall

BENCHMARK_MAIN();
