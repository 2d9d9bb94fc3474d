// The two optional name files: drum names (drums.txt) and the song text file (title, voice names).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "song/smps_format.h"

namespace notefall {

class TextSource;

// What reading a drum-name file gave. The window turns Missing into its question and TooMany
// into its message; the core never asks anything itself.
struct DrumNames {
  enum class Status { Loaded, Missing, TooMany };
  Status status = Status::Missing;
  std::vector<std::string> names;  // indexed by note byte, entries $81..maxNote; Latin-1
  std::uint8_t maxNote = 0;        // 0 when the file held no line
};

// At most 95 names, for the note bytes $81 to $DF.
inline constexpr int kMaxDrumNames = smps::kLastNote - smps::kRest;

// Names from the file's bytes: one per line, each padded with '.' or cut to six characters. A
// UTF-16 file (with its byte-order mark) or a UTF-8 file is decoded (a character beyond Latin-1
// becomes "?"); any other is read byte for byte. Reading stops at the first byte of a 96th line,
// or after the first TextSource::kMaxBytesRead bytes.
DrumNames ParseDrumNames(std::string_view fileBytes);
// The same from a source already open, whose BytesRead() then tells how much of the file was read.
DrumNames ParseDrumNames(TextSource& in);
// Reads the named file; Status::Missing when it cannot be opened, is not a regular file or
// cannot be read.
DrumNames ReadDrumNames(const std::string& path);

// The song text file: title, then a count, then that many voice names. Title and names are
// UTF-8 text of at most 255 characters, whatever script they are in.
struct SongText {
  std::string title;
  std::vector<std::string> voiceNames;  // indexes 0..voiceNameMax
  std::uint8_t voiceNameMax = 0;
};

// The song text file's name: the song path with its last three characters replaced by "txt";
// nothing for a path shorter than three characters.
std::optional<std::string> SongTextPath(const std::string& songPath);
// Fields from the file's bytes, decoded as for drum names; nothing when the file is invalid as a
// whole. Reading stops after the last name, or after the first TextSource::kMaxBytesRead bytes;
// a title or name longer than 255 characters keeps its first 255.
std::optional<SongText> ParseSongText(std::string_view fileBytes);
// The song text for a song, or the fallback (title "Unknown song title", no names).
SongText ReadSongText(const std::string& songPath);

}  // namespace notefall
