// Test helpers: a song from builder bytes played a row at a time, and the error a call throws.
#pragma once

#include <functional>
#include <string>

#include "song/song_builder.h"
#include "song/song_error.h"
#include "song/song_header.h"
#include "track/song_player.h"

namespace notefall::testing {

// A song opened the program's way, without name files, that hands out its rows one at a time.
// Throws SongError when the header is bad.
class TestSong {
 public:
  explicit TestSong(const SongBuilder& song) : TestSong(song.Build()) {}
  explicit TestSong(std::vector<std::uint8_t> bytes)
      : song_{SongFile(std::move(bytes)), {}}, start_(ReadSongHeader(song_.file)), player_(song_, start_) {}
  TestSong(const TestSong&) = delete;
  TestSong& operator=(const TestSong&) = delete;

  // Builds the next row and returns its text.
  std::string Row() {
    last_ = player_.NextRow();
    return RowText(last_);
  }
  // The last row built, and its pan letters.
  const GridRow& Last() const { return last_; }
  std::string Pans() const { return PanLetters(last_); }

  const SongState& State() const { return player_.State(); }
  // The state the header gave, before the first row.
  const SongState& Start() const { return start_; }
  Song& GetSong() { return song_; }
  const Song& GetSong() const { return song_; }

 private:
  Song song_;
  SongState start_;
  SongPlayer player_;
  GridRow last_;
};

// The error that call throws; fails the test when it throws none.
inline SongError ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const SongError& e) {
    return e;
  }
  ADD_FAILURE() << "no SongError thrown";
  return SongError(SongProblem::CantOpen);
}

// The message of the SongError that call throws, as a message box shows it, or "(no error)".
inline std::string MessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const SongError& e) {
    return e.what();
  }
  return "(no error)";
}

inline std::string Prefixed(const std::string& reason) { return "This doesn't look like valid SMPS:\r\n" + reason; }

}  // namespace notefall::testing
