// notefall-dump: loads a song as the window does and streams its rows as text.
#include "app/dump.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "app/dump_options.h"
#include "song/messages.h"
#include "song/name_files.h"
#include "song/song_error.h"
#include "song/text_file.h"
#include "track/song_length.h"
#include "track/song_loader.h"

namespace notefall {

namespace {

constexpr const char* kCantWrite = "notefall-dump: can't write the rows: ";

// Writes the message with its CR LF as one line break.
void ReportError(std::FILE* err, std::string_view message) {
  std::string text;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
    text += message[i];
  }
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), err);
}

// Output gathered in large blocks: a row is short and the dump may write millions of them.
// Every write is checked; after the first that fails nothing more is written.
class Output {
 public:
  explicit Output(std::FILE* file) : file_(file) { buffer_.reserve(kBlock + 256); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Line(std::string_view latin1) {
    AppendLatin1AsUtf8(buffer_, latin1);
    buffer_ += '\n';
  }
  // False once writing has failed.
  bool Row(const GridRow& row) {
    AppendLatin1AsUtf8(buffer_, row.rowText);
    buffer_ += '\t';
    buffer_ += row.panLetters;
    buffer_ += '\n';
    return buffer_.size() < kBlock || Flush();
  }
  // Writes what is gathered through to the file; false once writing has failed.
  bool Flush() {
    if (error_ != 0) return false;
    const bool written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size() &&
                         std::fflush(file_) == 0;
    if (!written) error_ = errno != 0 ? errno : EIO;
    buffer_.clear();
    return written;
  }
  int Error() const { return error_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  std::FILE* file_;
  std::string buffer_;
  int error_ = 0;
};

// A path the dump echoes has its control characters shown as "?": a file name holding CR or ESC
// must not rewrite the user's terminal line.
std::string CantOpen(const std::string& path) { return messages::CantOpen(ControlsAsQuestionMarks(path)); }

// The load's message, with the song's path shown as text when the message names it.
std::string LoadMessage(const SongLoader& loader, const std::string& song) {
  return loader.Message() == messages::CantOpen(song) ? CantOpen(song) : loader.Message();
}

int WriteFailed(std::FILE* err, int error) {
  ReportError(err, kCantWrite + std::string(std::strerror(error)));
  return 1;
}

// The rows written so far stay written; the message follows on standard error.
int Fail(Output& output, std::FILE* err, std::string_view message) {
  if (!output.Flush()) WriteFailed(err, output.Error());
  ReportError(err, message);
  return 1;
}

// --info: the answer, or only the message, with nothing on standard output.
int RunInfo(const std::string& path, std::FILE* out, std::FILE* err) {
  SongLoader loader(path, {.drums = {}, .buildFirstRows = false, .readSongText = false});
  if (loader.Run() != LoadStatus::Loaded) {
    ReportError(err, LoadMessage(loader, path));
    return 1;
  }
  std::string text;
  try {
    text = SongLengthText(MeasureSong(loader.Song()));
  } catch (const SongError& error) {
    ReportError(err, error.what());
    return 1;
  }
  if (std::fputs(text.c_str(), out) == EOF || std::fflush(out) != 0) return WriteFailed(err, errno);
  return 0;
}

}  // namespace

int RunDump(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  const ParsedDumpOptions parsed = ParseDumpOptions(argc, argv);
  if (!parsed.options) {
    ReportError(err, "notefall-dump: " + parsed.problem);
    std::fputs(kDumpUsage, err);
    return 2;
  }
  const DumpOptions& options = *parsed.options;
  if (options.help) {
    if (std::fputs(kDumpUsage, out) < 0 || std::fflush(out) != 0) return WriteFailed(err, errno);
    return 0;
  }
  if (options.info) return RunInfo(options.song, out, err);

  Output output(out);
  LoadSettings settings{.drums = {}, .buildFirstRows = false, .readSongText = false};
  if (options.drums) settings.drums = [&] { return ReadDrumNames(*options.drums); };
  SongLoader loader(options.song, std::move(settings));
  const LoadStatus status = loader.Run();
  LoadedSong& song = loader.Song();
  if (loader.HeaderRead()) output.Line(song.columnHeader);
  // The dump never asks: drum names it was told to use must be there.
  if (status == LoadStatus::DrumsMissing) return Fail(output, err, CantOpen(*options.drums));
  if (status == LoadStatus::Failed) return Fail(output, err, LoadMessage(loader, options.song));
  try {
    GridRow row;
    const long rows = options.rows.value_or(DumpOptions::kDefaultRows);
    for (long n = 0; n < rows; ++n) {
      BuildRow(song.state, song.file, row);
      if (!output.Row(row)) return WriteFailed(err, output.Error());
      if (song.state.endedCount >= song.state.channelCount) break;
    }
  } catch (const SongError& error) {
    return Fail(output, err, error.what());
  }
  if (!output.Flush()) return WriteFailed(err, output.Error());
  return 0;
}

}  // namespace notefall
