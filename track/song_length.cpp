// Finding a song's end or its loop by Brent's cycle finding, and summing row lengths exactly.
#include "track/song_length.h"

#include <bit>
#include <cstdio>
#include <stdexcept>

#include <gmpxx.h>

#include "song/song_error.h"
#include "track/song_player.h"

namespace notefall {

namespace {

// One copy of the song advancing a row at a time, counting its rows by tempo.
class Player {
 public:
  Player(const Song& song, const SongState& start, WorkLimit work) : player_(song, start, work) {}

  // Builds the next row. The row is counted at the tempo in force when its building starts:
  // a tempo change met while building it applies from the next row on.
  void Step() {
    const std::uint8_t tempo = player_.State().tempo;
    player_.NextRow(row_);
    ++rows_;
    ++perTempo_[tempo];
  }
  // The dump's stop test: the last row is the one after which this holds.
  bool Ended() const { return player_.Ended(); }

  const SongState& State() const { return player_.State(); }
  long Rows() const { return rows_; }
  const RowsPerTempo& PerTempo() const { return perTempo_; }

 private:
  SongPlayer player_;
  GridRow row_;
  long rows_ = 0;
  RowsPerTempo perTempo_{};
};

RowSpan SpanOf(long ticks, const RowsPerTempo& rows) { return {ticks, Milliseconds(rows)}; }

SongLength NoLoop(long limit) { return {.kind = SongLength::Kind::NoLoop, .length = {}, .loop = {}, .limit = limit}; }

const char* Ticks(long count) { return count == 1 ? "tick" : "ticks"; }

// "N ticks, S.mmm s"
std::string SpanText(const RowSpan& span) {
  char text[96];
  const int length = std::snprintf(text, sizeof text, "%ld %s, %lld.%03lld s", span.ticks, Ticks(span.ticks),
                                   static_cast<long long>(span.milliseconds / 1000),
                                   static_cast<long long>(span.milliseconds % 1000));
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) throw std::logic_error("span text too long");
  return text;
}

}  // namespace

std::int64_t Milliseconds(const RowsPerTempo& rows) {
  // n rows at tempo t last 1000 · n · t / (60 · (t − 1)) = 50 · n · t / (3 · (t − 1)) ms. The
  // whole milliseconds of each tempo are added as integers; the remainders, each under 1 ms, are
  // added exactly as one fraction, whose denominator can grow far beyond 64 bits when a song uses
  // many tempos.
  std::int64_t whole = 0;
  mpq_class fraction(0);
  for (std::size_t byte = 0; byte < rows.size(); ++byte) {
    const std::uint64_t tempo = byte == 0 ? 256 : byte;
    if (rows[byte] == 0 || tempo == 1) continue;  // tempo 1 never plays: loading refuses it
    const std::uint64_t numerator = 50 * tempo * rows[byte];
    const auto denominator = static_cast<unsigned long>(3 * (tempo - 1));
    whole += static_cast<std::int64_t>(numerator / denominator);
    mpq_class remainder(static_cast<unsigned long>(numerator % denominator), denominator);
    remainder.canonicalize();
    fraction += remainder;
  }
  // Half up: floor(fraction + 1/2), less than one millisecond per tempo used.
  const mpq_class rounded = fraction + mpq_class(1, 2);
  const mpz_class extra = rounded.get_num() / rounded.get_den();  // both positive: the floor
  return whole + static_cast<std::int64_t>(extra.get_si());
}

SongLength MeasureSong(const Song& song, const SongState& start, long limit, WorkLimit work) {
  // Brent's cycle finding: one copy of the song runs ahead and is compared, row by row, with
  // the state saved after row 2^i − 1, which is saved again each time 2^i rows have passed it.
  // Besides two states it keeps nothing, however long the search. With the first repeat at
  // row k = j + λ, a match comes at row 2^i − 1 + λ for the smallest 2^i >= max(j + 1, λ); for
  // k <= limit that row is at most bit_ceil(limit) − 1 + limit, so a search that gets that far
  // has no repeat to find.
  const long lastRow = static_cast<long>(std::bit_ceil(static_cast<unsigned long>(limit))) - 1 + limit;
  Player ahead(song, start, work);
  SongState saved = start;
  long power = 1;
  long period = 0;
  for (;;) {
    try {
      ahead.Step();
    } catch (const SongError&) {
      // A row past the limit is beyond what is looked at; a song that repeats never fails.
      if (ahead.Rows() + 1 > limit) return NoLoop(limit);
      throw;
    }
    // A song ends no later than its first repeat: a state that came back after an end would
    // have ended earlier.
    if (ahead.Ended()) {
      if (ahead.Rows() > limit) return NoLoop(limit);
      return {.kind = SongLength::Kind::Ends, .length = SpanOf(ahead.Rows(), ahead.PerTempo()), .loop = {}, .limit = limit};
    }
    ++period;
    if (saved == ahead.State()) break;
    if (ahead.Rows() >= lastRow) return NoLoop(limit);
    if (period == power) {
      saved = ahead.State();
      power *= 2;
      period = 0;
    }
  }
  if (period > limit) return NoLoop(limit);

  // The period is known; the intro j is the first row whose state comes back `period` rows
  // later. Both copies replay rows the search above has already built, so neither can fail.
  Player intro(song, start, work);
  Player pass(song, start, work);
  for (long row = 0; row < period; ++row) pass.Step();
  while (intro.State() != pass.State()) {
    if (intro.Rows() + period >= limit) return NoLoop(limit);
    intro.Step();
    pass.Step();
  }
  RowsPerTempo loopRows = pass.PerTempo();
  for (std::size_t t = 0; t < loopRows.size(); ++t) loopRows[t] -= intro.PerTempo()[t];
  return {.kind = SongLength::Kind::Loops,
          .length = SpanOf(intro.Rows(), intro.PerTempo()),
          .loop = SpanOf(period, loopRows),
          .limit = limit};
}

std::string SongLengthText(const SongLength& length) {
  switch (length.kind) {
    case SongLength::Kind::Ends:
      return "length: " + SpanText(length.length) + "\n";
    case SongLength::Kind::Loops:
      return "intro: " + SpanText(length.length) + "\nloop: " + SpanText(length.loop) + "\n";
    case SongLength::Kind::NoLoop:
      break;
  }
  return "no loop within " + std::to_string(length.limit) + " ticks\n";
}

}  // namespace notefall
