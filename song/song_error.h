// The one error type that carries a song-data problem, with the exact text the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace notefall {

// First line of every message about a malformed header or track; the reason follows on line two.
inline constexpr const char* kErrorPrefix = "This doesn't look like valid SMPS:\r\n";

// Thrown by the core whenever the song (or a name file that must not fail softly) cannot be used.
// what() is the whole message, CR LF included, exactly as a message box should show it.
class SongError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace notefall
