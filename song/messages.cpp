// The words of every song error.
#include "song/messages.h"

#include <cstdio>

namespace notefall {

namespace messages {

namespace {

// First line of every message about a malformed header or track; the reason follows on line two.
constexpr const char* kErrorPrefix = "This doesn't look like valid SMPS:";

// The reason of a problem that takes the prefix; null for the others.
const char* Reason(SongProblem problem) {
  switch (problem) {
    case SongProblem::TooLarge: return "the file is too large to be a song.";
    case SongProblem::TooManyFm: return "too many FM channels.";
    case SongProblem::TooManyPsg: return "too many PSG channels.";
    case SongProblem::TempoOne: return "the tempo can't be 1.";
    case SongProblem::NoFmChannels: return "the song has no FM channels.";
    case SongProblem::SixFmPlusPcm: return "you can't have 6 FM channels + PCM.";
    case SongProblem::OutsideFile: return "the song data points outside the file.";
    case SongProblem::NestedLoops: return "you can't nest $F7 commands more than 3 times.";
    case SongProblem::NestedCalls: return "you can't nest $F8 commands more than 2 times.";
    case SongProblem::ReturnWithoutCall: return "a $E3 return has no $F8 call to return to.";
    case SongProblem::EndlessFlags: return "the track loops without ever reaching a note.";
    case SongProblem::TooMuchWork: return "the tracks read too many events for the ticks they play.";
    case SongProblem::CantOpen:
    case SongProblem::UnsupportedFlag:
    case SongProblem::TooManyDrums:
      break;
  }
  return nullptr;
}

}  // namespace

std::string MessageText(const SongError& error, LineBreak lineBreak) {
  const char* const lineEnd = lineBreak == LineBreak::CrLf ? "\r\n" : "\n";
  switch (error.Problem()) {
    case SongProblem::CantOpen:
      return "I can't open file " + error.Path() + " for some reason!";
    case SongProblem::UnsupportedFlag: {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(error.Flag()));
      return std::string("Flag $") + hex + " is not supported at this time." + lineEnd +
             "Are you sure this is Sonic 1 SMPS?";
    }
    case SongProblem::TooManyDrums:
      return "There are too many drum names in your drums.txt file!";
    default:
      return std::string(kErrorPrefix) + lineEnd + Reason(error.Problem());
  }
}

}  // namespace messages

SongError::SongError(SongProblem problem, FilePosition position) : problem_(problem), position_(position) {
  text_ = messages::MessageText(*this, messages::LineBreak::CrLf);
}

SongError SongError::Unsupported(std::uint8_t flag, FilePosition position) {
  SongError error(SongProblem::UnsupportedFlag, position);
  error.flag_ = flag;
  error.text_ = messages::MessageText(error, messages::LineBreak::CrLf);
  return error;
}

SongError SongError::CantOpen(std::string path) {
  SongError error(SongProblem::CantOpen);
  error.path_ = std::move(path);
  error.text_ = messages::MessageText(error, messages::LineBreak::CrLf);
  return error;
}

}  // namespace notefall
