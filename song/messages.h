// Every message text the program can end with, kept in one place so tests can list them.
#pragma once

#include <string>

#include "song/song_error.h"

namespace notefall::messages {

// Start-up and the name files; these have no prefix.
inline constexpr const char* kDropFile = "Please drop an SMPS file over this program's icon!";
inline constexpr const char* kDrumsMissing =
    "I couldn't find the drums.txt file, do you want to proceed anyway?";
inline constexpr const char* kUnknownTitle = "Unknown song title";

// How a message's lines are parted: CR LF in a message box, LF on a terminal.
enum class LineBreak { CrLf, Lf };

// The text the user sees for a song error.
std::string MessageText(const SongError& error, LineBreak lineBreak);

}  // namespace notefall::messages
