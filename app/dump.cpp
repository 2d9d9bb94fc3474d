// notefall-dump: loads a song as the window does and streams its rows as text.
#include "app/dump.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "song/messages.h"
#include "song/name_files.h"
#include "song/song_error.h"
#include "song/text_file.h"
#include "track/song_length.h"
#include "track/song_loader.h"

namespace notefall {

namespace {

constexpr const char* kUsage =
    "usage: notefall-dump [--rows N] [--drums FILE] SONG\n"
    "       notefall-dump --info SONG\n";
constexpr long kDefaultRows = 10000;

struct Options {
  std::optional<long> rows;  // kDefaultRows when not given
  std::optional<std::string> drums;
  std::string song;
  bool info = false;  // the song's length or loop instead of its rows
};

std::optional<long> ParseRows(std::string_view text) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

std::optional<Options> ParseArguments(int argc, const char* const* argv) {
  Options options;
  bool haveSong = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--rows" && i + 1 < argc) {
      const std::optional<long> rows = ParseRows(argv[++i]);
      if (!rows) return std::nullopt;
      options.rows = *rows;
    } else if (arg == "--drums" && i + 1 < argc) {
      options.drums = argv[++i];
    } else if (arg == "--info") {
      options.info = true;
    } else if (arg.starts_with("-") && arg != "-") {
      return std::nullopt;
    } else if (!haveSong) {
      options.song = arg;
      haveSong = true;
    } else {
      return std::nullopt;
    }
  }
  if (!haveSong) return std::nullopt;
  // --info writes no rows and names no drums, so a row count or drum names would do nothing.
  if (options.info && (options.rows || options.drums)) return std::nullopt;
  return options;
}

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
class Output {
 public:
  explicit Output(std::FILE* file) : file_(file) { buffer_.reserve(kBlock + 256); }
  ~Output() { Flush(); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Line(std::string_view latin1) {
    AppendLatin1AsUtf8(buffer_, latin1);
    buffer_ += '\n';
  }
  void Row(const GridRow& row) {
    AppendLatin1AsUtf8(buffer_, row.rowText);
    buffer_ += '\t';
    buffer_ += row.panLetters;
    buffer_ += '\n';
    if (buffer_.size() >= kBlock) Flush();
  }
  void Flush() {
    if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    buffer_.clear();
    std::fflush(file_);
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  std::FILE* file_;
  std::string buffer_;
};

// The rows written so far stay written; the message follows on standard error.
int Fail(Output& output, std::FILE* err, std::string_view message) {
  output.Flush();
  ReportError(err, message);
  return 1;
}

// --info: the answer, or only the message, with nothing on standard output.
int RunInfo(const std::string& path, std::FILE* out, std::FILE* err) {
  SongLoader loader(path, {.drums = {}, .buildFirstRows = false, .readSongText = false});
  if (loader.Run() != LoadStatus::Loaded) {
    ReportError(err, loader.Message());
    return 1;
  }
  std::string text;
  try {
    text = SongLengthText(MeasureSong(loader.Song()));
  } catch (const SongError& error) {
    ReportError(err, error.what());
    return 1;
  }
  if (std::fputs(text.c_str(), out) == EOF || std::fflush(out) != 0) {
    ReportError(err, messages::kCantWriteOutput);
    return 1;
  }
  return 0;
}

}  // namespace

int RunDump(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  if (argc >= 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, out);
    return 0;
  }
  const std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) {
    std::fputs(kUsage, err);
    return 2;
  }
  if (options->info) return RunInfo(options->song, out, err);

  Output output(out);
  LoadSettings settings{.drums = {}, .buildFirstRows = false, .readSongText = false};
  if (options->drums) settings.drums = [&] { return ReadDrumNames(*options->drums); };
  SongLoader loader(options->song, std::move(settings));
  const LoadStatus status = loader.Run();
  LoadedSong& song = loader.Song();
  if (loader.HeaderRead()) output.Line(song.columnHeader);
  // The dump never asks: drum names it was told to use must be there.
  if (status == LoadStatus::DrumsMissing) return Fail(output, err, messages::CantOpen(*options->drums));
  if (status == LoadStatus::Failed) return Fail(output, err, loader.Message());
  try {
    GridRow row;
    for (long n = 0; n < options->rows.value_or(kDefaultRows); ++n) {
      BuildRow(song.state, song.file, row);
      output.Row(row);
      if (song.state.endedCount >= song.state.channelCount) break;
    }
  } catch (const SongError& error) {
    return Fail(output, err, error.what());
  }
  return 0;
}

}  // namespace notefall
