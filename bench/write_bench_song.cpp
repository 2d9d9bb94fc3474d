// Writes one of the benchmark songs to a file, for timing notefall-dump end to end.
#include <fstream>
#include <iostream>
#include <string_view>

#include "bench/bench_song.h"

// Builds the benchmark song named by the optional second argument, the busy one when it is absent,
// and writes its bytes to the file named first; a wrong argument count or unknown kind exits 2, a
// failed write 1.
int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: write-bench-song FILE [busy|repeat-100000|no-repeat-1000000|flag-loops|flag-loops-nine|"
      "at-work-limit]\n";
  if (argc != 2 && argc != 3) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string_view kind = argc == 3 ? argv[2] : "busy";
  notefall::SongBuilder song;
  if (kind == "busy") {
    song = notefall::bench::NineColumnSong();
  } else if (kind == "repeat-100000") {
    song = notefall::bench::RepeatsAfter100000Rows();
  } else if (kind == "no-repeat-1000000") {
    song = notefall::bench::NoRepeatWithin1000000Rows();
  } else if (kind == "flag-loops" || kind == "flag-loops-nine") {
    // Both flag-loop kinds share one builder: flag-loops-nine gives nine channels, flag-loops a
    // silent DAC track and two.
    song = notefall::bench::FlagLoopSong(kind == "flag-loops-nine");
  } else if (kind == "at-work-limit") {
    song = notefall::bench::AtTheWorkLimit();
  } else {
    std::cerr << kUsage;
    return 2;
  }
  const auto bytes = song.Build();
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes first, so a failed flush also shows in the stream state
  // checked next.
  out.close();
  if (!out) {
    std::cerr << "write-bench-song: can't write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
