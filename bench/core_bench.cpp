// Speed of the row builder on a busy nine-column song that never ends.
#include <benchmark/benchmark.h>

#include "bench/bench_song.h"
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

}  // namespace
}  // namespace notefall

BENCHMARK_MAIN();
