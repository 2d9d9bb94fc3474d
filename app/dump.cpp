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
#include "song/song_header.h"
#include "song/text_file.h"
#include "track/song_length.h"
#include "track/song_player.h"

namespace notefall {

namespace {

constexpr const char* kCantWrite = "notefall-dump: can't write the rows: ";

// Writes a message as one or more lines.
void ReportError(std::FILE* err, std::string_view message) {
  std::string text(message);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), err);
}

void ReportError(std::FILE* err, const SongError& error) {
  ReportError(err, messages::MessageText(error, messages::LineBreak::Lf));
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
    for (int c = 1; c <= row.columns; ++c) {
      if (c > 1) buffer_ += ' ';
      AppendLatin1AsUtf8(buffer_, row.CellAt(c)->Text());
    }
    buffer_ += '\t';
    for (std::size_t c = 0; c < row.fmColumns; ++c) buffer_ += PanLetter(row.pans[c]);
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

int WriteFailed(std::FILE* err, int error) {
  ReportError(err, kCantWrite + std::string(std::strerror(error)));
  return 1;
}

// The rows written so far stay written; the message follows on standard error.
int Fail(Output& output, std::FILE* err, const SongError& error) {
  if (!output.Flush()) WriteFailed(err, output.Error());
  ReportError(err, error);
  return 1;
}

// --info: the answer, or only the message, with nothing on standard output.
int RunInfo(const std::string& path, std::FILE* out, std::FILE* err) {
  std::string text;
  try {
    const Song song{SongFile::Open(path), {}};
    text = SongLengthText(MeasureSong(song, ReadSongHeader(song.file)));
  } catch (const SongError& error) {
    ReportError(err, error);
    return 1;
  }
  if (std::fputs(text.c_str(), out) == EOF || std::fflush(out) != 0) return WriteFailed(err, errno);
  return 0;
}

// The rows: the column header once the header is read, then one line per row up to the one in
// which every channel has stopped, or `rows` of them.
int RunRows(const DumpOptions& options, std::FILE* out, std::FILE* err) {
  Output output(out);
  try {
    Song song{SongFile::Open(options.song), {}};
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
  if (options.info) return RunInfo(options.song, out, err);
  return RunRows(options, out, err);
}

}  // namespace notefall
