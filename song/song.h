// A song as opened: its bytes and the names given to it, nothing that changes as it plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "song/song_file.h"

namespace notefall {

struct DrumNames;
struct SongText;

// The names the two name files give a song; empty until they are read.
struct SongNames {
  std::vector<std::string> drumNames;  // Latin-1, by note byte; entries $81..drumNameMax are used
  std::uint8_t drumNameMax = 0;        // 0 = no drum names
  std::vector<std::string> voiceNames; // UTF-8, indexes 0..voiceNameMax
  std::uint8_t voiceNameMax = 0;       // 0 = no voice names in use
  std::string title;                   // UTF-8, or "Unknown song title"

  // Takes what a drum-name file gave (its names, or none).
  void TakeDrums(DrumNames&& drums);
  // Takes what the song text file gave (title and voice names, or the fallback).
  void TakeSongText(SongText&& text);
};

struct Song {
  SongFile file;
  SongNames names;
};

}  // namespace notefall
