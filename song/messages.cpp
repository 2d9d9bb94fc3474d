// The words of every song error.
#include "song/messages.h"

#include <cstdio>
#include <string>

namespace notefall {

namespace messages {

namespace {

// First line of every message about a malformed header or track; the reason follows on line two.
constexpr const char* kErrorPrefix = "This doesn't look like valid SMPS:";

// The reasons, by problem.
constexpr const char* kTooLarge = "the file is too large to be a song.";
constexpr const char* kTooManyFm = "too many FM channels.";
constexpr const char* kTooManyPsg = "too many PSG channels.";
constexpr const char* kTempoOne = "the tempo can't be 1.";
constexpr const char* kNoFmChannels = "the song has no FM channels.";
constexpr const char* kSixFmPlusPcm = "you can't have 6 FM channels + PCM.";
constexpr const char* kOutsideFile = "the song data points outside the file.";
constexpr const char* kNestedLoops = "you can't nest $F7 commands more than 3 times.";
constexpr const char* kNestedCalls = "you can't nest $F8 commands more than 2 times.";
constexpr const char* kReturnWithoutCall = "a $E3 return has no $F8 call to return to.";
constexpr const char* kEndlessFlags = "the track loops without ever reaching a note.";
// Only the dump and --info bound the work; the window plays such a song slowly.
constexpr const char* kTooMuchWork = "the tracks read too many events for the ticks they play.";

// The messages without the prefix, in pieces around what they name.
constexpr const char* kCantOpenStart = "I can't open file ";
constexpr const char* kCantOpenEnd = " for some reason!";
constexpr const char* kFlagStart = "Flag $";
constexpr const char* kFlagEnd = " is not supported at this time.";
constexpr const char* kFlagQuestion = "Are you sure this is Sonic 1 SMPS?";
constexpr const char* kTooManyDrums = "There are too many drum names in your drums.txt file!";
// First line of the message about a source; "NAME:LINE: REASON" follows, as compilers write it.
constexpr const char* kSourcePrefix = "This song's source can't be assembled:";

// The reason of a problem that takes the prefix; null for the others.
const char* Reason(SongProblem problem) {
  switch (problem) {
    case SongProblem::TooLarge: return kTooLarge;
    case SongProblem::TooManyFm: return kTooManyFm;
    case SongProblem::TooManyPsg: return kTooManyPsg;
    case SongProblem::TempoOne: return kTempoOne;
    case SongProblem::NoFmChannels: return kNoFmChannels;
    case SongProblem::SixFmPlusPcm: return kSixFmPlusPcm;
    case SongProblem::OutsideFile: return kOutsideFile;
    case SongProblem::NestedLoops: return kNestedLoops;
    case SongProblem::NestedCalls: return kNestedCalls;
    case SongProblem::ReturnWithoutCall: return kReturnWithoutCall;
    case SongProblem::EndlessFlags: return kEndlessFlags;
    case SongProblem::TooMuchWork: return kTooMuchWork;
    case SongProblem::CantOpen:
    case SongProblem::UnsupportedFlag:
    case SongProblem::TooManyDrums:
    case SongProblem::SourceError:
      break;
  }
  return nullptr;
}

}  // namespace

std::string MessageText(const SongError& error, LineBreak lineBreak) {
  const char* const lineEnd = lineBreak == LineBreak::CrLf ? "\r\n" : "\n";
  if (const char* reason = Reason(error.Problem())) return std::string(kErrorPrefix) + lineEnd + reason;
  switch (error.Problem()) {
    case SongProblem::CantOpen:
      return kCantOpenStart + error.Path() + kCantOpenEnd;
    case SongProblem::UnsupportedFlag: {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(error.Flag()));
      return std::string(kFlagStart) + hex + kFlagEnd + lineEnd + kFlagQuestion;
    }
    case SongProblem::SourceError:
      return kSourcePrefix + std::string(lineEnd) + error.Path() + ":" + std::to_string(error.Line()) + ": " +
             error.Reason();
    default:
      return kTooManyDrums;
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

SongError SongError::Source(std::string path, std::size_t line, std::string reason) {
  SongError error(SongProblem::SourceError);
  error.path_ = std::move(path);
  error.line_ = line;
  error.reason_ = std::move(reason);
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
