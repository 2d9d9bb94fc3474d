// notefall-dump: loads a song as the window does and streams its rows as text.
#include "app/dump.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "app/dump_options.h"
#include "asm/disassembler.h"
#include "asm/song_source.h"
#include "song/messages.h"
#include "song/name_files.h"
#include "song/song_error.h"
#include "song/song_header.h"
#include "song/text_file.h"
#include "track/song_length.h"
#include "track/song_player.h"

namespace notefall {

namespace {

constexpr const char* kCantWrite = "notefall-dump: can't write the rows: ";
// --bin and --asm write a song, not rows.
constexpr const char* kCantWriteSong = "notefall-dump: can't write the song: ";

// Writes a message as one or more lines.
void ReportError(std::FILE* err, std::string_view message) {
  std::string text(message);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), err);
}

// A song error on a terminal. What it echoes of the user's files (a path, a source's text) has its
// control characters shown as "?": a file name holding CR or ESC must not rewrite the terminal.
void ReportError(std::FILE* err, const SongError& error) {
  auto lines = [](const SongError& shown) { return messages::MessageText(shown, messages::LineBreak::Lf); };
  switch (error.Problem()) {
    case SongProblem::CantOpen:
      ReportError(err, lines(SongError::CantOpen(ControlsAsQuestionMarks(error.Path()))));
      break;
    case SongProblem::SourceError:
      ReportError(err, lines(SongError::Source(ControlsAsQuestionMarks(error.Path()), error.Line(),
                                               ControlsAsQuestionMarks(error.Reason()))));
      break;
    default:
      ReportError(err, lines(error));
      break;
  }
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
  // The row's cells, a TAB and its pan letters. False once writing has failed.
  bool Row(const GridRow& row) {
    // The row is laid out in place and converted once: nine cells of at most eight characters,
    // their spaces, the TAB and seven pan letters fit.
    char line[9 * 9 + 1 + 9];
    std::size_t length = 0;
    for (int c = 1; c <= row.columns; ++c) {
      if (c > 1) line[length++] = ' ';
      const std::string_view cell = row.CellAt(c)->Text();
      length += cell.copy(line + length, cell.size());
    }
    line[length++] = '\t';
    for (std::size_t c = 0; c < row.fmColumns; ++c) line[length++] = PanLetter(row.pans[c]);
    AppendLatin1AsUtf8(buffer_, std::string_view(line, length));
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

int WriteFailed(std::FILE* err, int error, const char* what = kCantWrite) {
  ReportError(err, what + std::string(std::strerror(error)));
  return 1;
}

// The rows written so far stay written; the message follows on standard error.
int Fail(Output& output, std::FILE* err, const SongError& error) {
  if (!output.Flush()) WriteFailed(err, output.Error());
  ReportError(err, error);
  return 1;
}

smps2asm::AssemblyOptions Assembly(const DumpOptions& options) { return {options.defines}; }

// Writes all of `bytes` and flushes; 0, or the failure's status.
int WriteAll(std::FILE* out, std::FILE* err, std::string_view bytes, const char* what) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fflush(out) != 0) {
    return WriteFailed(err, errno != 0 ? errno : EIO, what);
  }
  return 0;
}

// --info, --bin and --asm: one answer made whole before it is written, or only the message,
// with nothing on standard output.
int RunWhole(const DumpOptions& options, std::FILE* out, std::FILE* err) {
  std::string text;
  try {
    const Song song{smps2asm::OpenSongFile(options.song, Assembly(options)), {}};
    const auto bytes = song.file.Bytes();
    switch (options.mode) {
      case DumpMode::Info:
        text = SongLengthText(MeasureSong(song, ReadSongHeader(song.file)));
        break;
      case DumpMode::Bin:
        text.assign(bytes.begin(), bytes.end());
        break;
      case DumpMode::Asm:
        // Only a song the program loads is written as source.
        ReadSongHeader(song.file);
        text = smps2asm::DisassembleSong(bytes, options.label ? *options.label : smps2asm::LabelPrefix(options.song));
        break;
      case DumpMode::Rows:
        break;
    }
  } catch (const SongError& error) {
    ReportError(err, error);
    return 1;
  }
  return WriteAll(out, err, text, options.mode == DumpMode::Info ? kCantWrite : kCantWriteSong);
}

// The rows: the column header once the header is read, then one line per row up to the one in
// which every channel has stopped, or `rows` of them.
int RunRows(const DumpOptions& options, std::FILE* out, std::FILE* err) {
  Output output(out);
  try {
    Song song{smps2asm::OpenSongFile(options.song, Assembly(options)), {}};
    const SongState start = ReadSongHeader(song.file);
    output.Line(ColumnHeaderText(start));
    if (options.drums) {
      // The dump never asks: drum names it was told to use must be there.
      DrumNames drums = ReadDrumNames(*options.drums);
      if (drums.status == DrumNames::Status::Missing) throw SongError::CantOpen(*options.drums);
      if (drums.status == DrumNames::Status::TooMany) throw SongError(SongProblem::TooManyDrums);
      song.names.TakeDrums(std::move(drums));
    }
    SongPlayer player(song, start, kWorkLimit);
    GridRow row;
    const long rows = options.rows.value_or(DumpOptions::kDefaultRows);
    for (long n = 0; n < rows; ++n) {
      player.NextRow(row);
      if (!output.Row(row)) return WriteFailed(err, output.Error());
      if (player.Ended()) break;  // the row in which the last channel stopped is the last
    }
  } catch (const SongError& error) {
    return Fail(output, err, error);
  }
  if (!output.Flush()) return WriteFailed(err, output.Error());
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
  // A song's bytes would garble a terminal: they go to a file or a pipe.
  if (options.mode == DumpMode::Bin && ::isatty(::fileno(out)) == 1) {
    ReportError(err, "notefall-dump: --bin writes a song's bytes, not text; send them to a file or a pipe");
    std::fputs(kDumpUsage, err);
    return 2;
  }
  if (options.mode == DumpMode::Rows) return RunRows(options, out, err);
  return RunWhole(options, out, err);
}

}  // namespace notefall
