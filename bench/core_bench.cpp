// Speed of the row builder on a busy nine-column song that never ends.
#include <benchmark/benchmark.h>

#include "bench/bench_song.h"
#include "song/song_header.h"
#include "track/grid.h"

namespace notefall {
namespace {

void BM_BuildRow(benchmark::State& run) {
  SongFile file(bench::NineColumnSong().Build());
  SongState state = ReadSongHeader(file);
  TrackerGrid grid;
  for (auto _ : run) {
    BuildRow(state, file, grid, 14);
    benchmark::DoNotOptimize(grid.rows[14].rowText.data());
  }
  run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_BuildRow);

// A scroll and a new bottom row, as one clock event that moves the grid does.
void BM_ScrollAndBuildRow(benchmark::State& run) {
  SongFile file(bench::NineColumnSong().Build());
  SongState state = ReadSongHeader(file);
  TrackerGrid grid;
  for (int r = 7; r < TrackerGrid::kRows; ++r) BuildRow(state, file, grid, static_cast<std::uint8_t>(r));
  for (auto _ : run) {
    grid.ScrollUp();
    BuildRow(state, file, grid, 14);
    benchmark::DoNotOptimize(grid.rows[7].rowText.data());
  }
  run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_ScrollAndBuildRow);

}  // namespace
}  // namespace notefall

BENCHMARK_MAIN();
