// Speed of writing a song as SMPS2ASM source, in bytes of source per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "asm/disassembler.h"
#include "bench/bench_song.h"

namespace notefall {
namespace {

// Ten tracks of a few hundred bars each, with every kind of event and flow the disassembler
// follows, calls and loops in every track, and a table of 64 voices: about 22 KB of song.
std::vector<std::uint8_t> BusySong() {
  constexpr int kFm = 7;
  constexpr int kPsg = 3;
  SongBuilder b;
  b.Absolute("voices").Bytes({kFm, kPsg, 1, 5});
  for (int ch = 0; ch < kFm; ++ch) b.FmEntry(bench::Track(ch), 0, 8);
  for (int ch = kFm; ch < kFm + kPsg; ++ch) b.PsgEntry(bench::Track(ch), 1 + ch % 9);
  for (int ch = 0; ch < kFm + kPsg; ++ch) {
    b.Label(bench::Track(ch)).Bytes({0xEF, ch, 0xE0, 0x80 | ch});
    for (int bar = 0; bar < 80; ++bar) {
      std::string loop = bench::Track(ch, "bar");
      loop += std::to_string(bar);
      b.Label(loop).Bytes({0x81 + (bar + ch) % 90, 0x0C, 0x80, 0x06, 0x90 + bar % 40, 0xE7, 0x90 + bar % 40, 0x18});
      b.Bytes({0xE6, 0x02, 0x06, 0xA1 + bar % 30, 0x0C, 0xF0, 0x0D, 0x01, 0x02, 0x06});
      b.Loop(bar % 3, 2, loop).Call(bench::Track(ch, "sub"));
    }
    b.Jump(bench::Track(ch));
    b.Label(bench::Track(ch, "sub")).Bytes({0xE9, 0xF4, 0xB1, 0x18, 0xE9, 0x0C, 0xE3});
  }
  b.Label("voices");
  for (int voice = 0; voice < 64; ++voice) {
    b.Byte(voice % 8 | 0x38);
    for (int i = 1; i < 21; ++i) b.Byte((voice * 7 + i * 13) & 0x7F);
    b.Bytes({0x1F, 0x8F, 0x8F, 0x80});
  }
  return b.Build();
}

void BM_DisassembleSong(benchmark::State& run) {
  const std::vector<std::uint8_t> song = BusySong();
  std::size_t written = 0;
  for (auto _ : run) {
    const std::string source = smps2asm::DisassembleSong(song, "Mus81_GHZ");
    written += source.size();
    benchmark::DoNotOptimize(source.data());
  }
  run.SetBytesProcessed(static_cast<std::int64_t>(written));
  run.counters["song_bytes"] = static_cast<double>(song.size());
}
BENCHMARK(BM_DisassembleSong)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace notefall

BENCHMARK_MAIN();
