// Speed of the row builder on a busy nine-column song that never ends, and of finding a loop.
#include <benchmark/benchmark.h>

#include "bench/bench_song.h"
#include "track/song_length.h"
#include "track/song_loader.h"

namespace notefall {
namespace {

LoadedSong BenchSong() { return LoadSongBytes(SongFile(bench::NineColumnSong().Build())); }

void BM_BuildRow(benchmark::State& run) {
  LoadedSong song = BenchSong();
  for (auto _ : run) {
    BuildRow(song.state, song.file, song.grid, 14);
    benchmark::DoNotOptimize(song.grid.rows[14].rowText.data());
  }
  run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_BuildRow);

// A scroll and a new bottom row, as one clock event that moves the grid does.
void BM_ScrollAndBuildRow(benchmark::State& run) {
  LoadedSong song = BenchSong();
  for (int r = 7; r < TrackerGrid::kRows; ++r) BuildRow(song.state, song.file, song.grid, static_cast<std::uint8_t>(r));
  for (auto _ : run) {
    song.grid.ScrollUp();
    BuildRow(song.state, song.file, song.grid, 14);
    benchmark::DoNotOptimize(song.grid.rows[7].rowText.data());
  }
  run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_ScrollAndBuildRow);

// The whole search of notefall-dump --info on a song loaded once: the state after row 1 comes back
// after 100,000 rows, or no state comes back within the 1,000,000 rows looked at.
void BM_MeasureSong(benchmark::State& run, const SongBuilder& built) {
  const LoadedSong song = LoadSongBytes(SongFile(built.Build()));
  for (auto _ : run) {
    const SongLength length = MeasureSong(song);
    benchmark::DoNotOptimize(length.loop.ticks);
  }
}
BENCHMARK_CAPTURE(BM_MeasureSong, repeat_after_100000_rows, bench::RepeatsAfter100000Rows())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MeasureSong, no_repeat_within_1000000_rows, bench::NoRepeatWithin1000000Rows())
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace notefall

BENCHMARK_MAIN();
