// Speed of the row builder on a busy nine-column song that never ends, and of finding a loop.
#include <benchmark/benchmark.h>

#include "bench/bench_song.h"
#include "song/song_header.h"
#include "track/song_length.h"
#include "track/song_player.h"
#include "ui/tracker_grid.h"

namespace notefall {
namespace {

Song BenchSong(const SongBuilder& built) { return Song{SongFile(built.Build()), {}}; }

void BM_BuildRow(benchmark::State& run) {
  const Song song = BenchSong(bench::NineColumnSong());
  SongPlayer player(song, ReadSongHeader(song.file));
  GridRow row;
  for (auto _ : run) {
    player.NextRow(row);
    benchmark::DoNotOptimize(row.cells.data());
  }
  run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_BuildRow);

// A scroll and a new bottom row, as one clock event that moves the grid does.
void BM_ScrollAndBuildRow(benchmark::State& run) {
  const Song song = BenchSong(bench::NineColumnSong());
  SongPlayer player(song, ReadSongHeader(song.file));
  ui::TrackerGrid grid;
  for (int r = ui::TrackerGrid::kCurrentRow; r < ui::TrackerGrid::kRows; ++r) player.NextRow(grid.rows[r]);
  for (auto _ : run) {
    grid.ScrollUp();
    player.NextRow(grid.rows[ui::TrackerGrid::kRows - 1]);
    benchmark::DoNotOptimize(grid.rows[ui::TrackerGrid::kCurrentRow].cells.data());
  }
  run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_ScrollAndBuildRow);

// The whole search of notefall-dump --info on a song loaded once: the state after row 1 comes back
// after 100,000 rows, or no state comes back within the 1,000,000 rows looked at.
void BM_MeasureSong(benchmark::State& run, const SongBuilder& built) {
  const Song song = BenchSong(built);
  const SongState start = ReadSongHeader(song.file);
  for (auto _ : run) {
    const SongLength length = MeasureSong(song, start);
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
