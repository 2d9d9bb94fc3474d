// Writes the benchmark's nine-column looping song to a file, for timing notefall-dump end to end.
#include <fstream>
#include <iostream>

#include "bench/bench_song.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write-bench-song FILE\n";
    return 2;
  }
  const auto bytes = notefall::bench::NineColumnSong().Build();
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "write-bench-song: can't write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
