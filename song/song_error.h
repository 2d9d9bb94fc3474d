// The one error type that carries a song-data problem: what went wrong, not yet worded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "song/song_file.h"

namespace notefall {

// What went wrong with a song, a drum-name file or a song's source. MessageText (song/messages.h) words
// each for the user.
enum class SongProblem : std::uint8_t {
  CantOpen,           // a file that should be read is missing, not a regular file, or unreadable
  TooLarge,           // larger than any song
  TooManyFm,          // the header's FM channel count is above 7
  TooManyPsg,         // its PSG channel count is above 3
  TempoOne,           // a tempo byte of 1, in the header or in a tempo flag
  NoFmChannels,       // an FM channel count of 0 leaves no channel 1
  SixFmPlusPcm,       // seven FM channels and a DAC track in use
  OutsideFile,        // a read outside the file
  NestedLoops,        // a loop flag names a fourth counter
  NestedCalls,        // a third call before a return
  ReturnWithoutCall,  // a return with nothing to return to
  EndlessFlags,       // a track that passes flags for ever without a note
  TooMuchWork,        // tracks that read far more events than the rows they play need
  UnsupportedFlag,    // a flag byte the program does not handle
  TooManyDrums,       // more drum names than note bytes
  SourceError,        // a song's source can't be assembled: the file, the line and the reason
};

// Thrown by the core whenever a song (or a name file that must not fail softly) cannot be used.
// what() is the message as a message box shows it, CR LF included.
class SongError : public std::exception {
 public:
  explicit SongError(SongProblem problem, FilePosition position = -1);
  // A flag byte the program does not handle, met at `position`.
  static SongError Unsupported(std::uint8_t flag, FilePosition position);
  // A file that cannot be read, by the name the user gave it.
  static SongError CantOpen(std::string path);
  // A source that can't be assembled: its name as the user gave it, the line (from 1), the reason.
  static SongError Source(std::string path, std::size_t line, std::string reason);

  SongProblem Problem() const { return problem_; }
  std::uint8_t Flag() const { return flag_; }
  // Where in the song the problem lies; -1 where no place applies.
  FilePosition Position() const { return position_; }
  const std::string& Path() const { return path_; }
  // For a source: the line and the reason.
  std::size_t Line() const { return line_; }
  const std::string& Reason() const { return reason_; }

  const char* what() const noexcept override { return text_.c_str(); }

 private:
  SongProblem problem_;
  std::uint8_t flag_ = 0;
  FilePosition position_;
  std::string path_;
  std::size_t line_ = 0;
  std::string reason_;
  std::string text_;
};

}  // namespace notefall
