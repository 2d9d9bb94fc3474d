// Finding a song's end or its loop by Brent's cycle finding, and summing row lengths exactly.
#include "track/song_length.h"

#include <bit>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "song/song_error.h"
#include "track/grid.h"

namespace notefall {

namespace {

// An unsigned whole number of any size, with only what the exact duration needs. The fraction
// left over when whole milliseconds are taken out has a denominator up to the product of every
// tempo's, far beyond 64 bits when a song uses many tempos.
class Natural {
 public:
  explicit Natural(std::uint32_t value) {
    if (value != 0) limbs_.push_back(value);
  }

  Natural& operator*=(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
    return *this;
  }

  Natural& operator+=(const Natural& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t sum = std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    return *this;
  }

  // Only for other <= *this.
  Natural& operator-=(const Natural& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - (i < other.limbs_.size() ? other.limbs_[i] : 0) - borrow;
      borrow = difference < 0 ? 1 : 0;
      if (difference < 0) difference += std::int64_t{1} << 32;
      limbs_[i] = static_cast<std::uint32_t>(difference);
    }
    Trim();
    return *this;
  }

  friend bool operator<(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i];
    }
    return false;
  }

 private:
  // No leading zero limbs, so that sizes compare like magnitudes.
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;  // least significant first
};

// One copy of the song advancing a row at a time, counting its rows by tempo.
class Player {
 public:
  Player(const SongState& start, const SongFile& file) : state_(start), file_(file) {}

  // Builds the next row. The row is counted at the tempo in force when its building starts:
  // a tempo change met while building it applies from the next row on.
  void Step() {
    const std::uint8_t tempo = state_.tempo;
    BuildRow(state_, file_, row_);
    ++rows_;
    ++perTempo_[tempo];
  }
  // The dump's stop test: the last row is the one after which this holds.
  bool Ended() const { return state_.endedCount >= state_.channelCount; }

  const SongState& State() const { return state_; }
  long Rows() const { return rows_; }
  const RowsPerTempo& PerTempo() const { return perTempo_; }

 private:
  SongState state_;
  const SongFile& file_;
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
  // whole milliseconds of each tempo are added as integers; the remainders, each under 1 ms,
  // are added exactly as one fraction p / q.
  std::int64_t whole = 0;
  Natural p(0);
  Natural q(1);
  for (std::size_t byte = 0; byte < rows.size(); ++byte) {
    const std::uint64_t tempo = byte == 0 ? 256 : byte;
    if (rows[byte] == 0 || tempo == 1) continue;  // tempo 1 never plays: loading refuses it
    const std::uint64_t numerator = 50 * tempo * rows[byte];
    const auto denominator = static_cast<std::uint32_t>(3 * (tempo - 1));
    whole += static_cast<std::int64_t>(numerator / denominator);
    const auto remainder = static_cast<std::uint32_t>(numerator % denominator);
    if (remainder == 0) continue;
    // p / q + r / d = (p · d + r · q) / (q · d)
    Natural rq = q;
    rq *= remainder;
    p *= denominator;
    p += rq;
    q *= denominator;
  }
  // Half up: the fraction adds floor(p / q + 1/2) = floor((2p + q) / 2q) milliseconds, which is
  // less than one per tempo used, so counting the subtractions is quick.
  Natural rest = p;
  rest *= 2;
  rest += q;
  Natural twiceQ = q;
  twiceQ *= 2;
  while (!(rest < twiceQ)) {
    rest -= twiceQ;
    ++whole;
  }
  return whole;
}

bool SamePlayState(const SongState& a, const SongState& b) {
  // The tempo byte stands for rowsPerTick: each byte has a rate of its own and sets it.
  if (a.noiseChannel != b.noiseChannel || a.endedCount != b.endedCount || a.tempo != b.tempo) return false;
  if (a.remainingTicks != b.remainingTicks || a.noteLength != b.noteLength || a.trackPosition != b.trackPosition ||
      a.lastNote != b.lastNote || a.voice != b.voice || a.fmPan != b.fmPan || a.loopCounters != b.loopCounters ||
      a.tieNext != b.tieNext || a.ended != b.ended || a.dividingTiming != b.dividingTiming) {
    return false;
  }
  // A return position above the depth is left over from an earlier call and is never read again.
  if (a.callStack.size() != b.callStack.size()) return false;
  for (std::size_t ch = 0; ch < a.callStack.size(); ++ch) {
    const CallStack& x = a.callStack[ch];
    const CallStack& y = b.callStack[ch];
    if (x.depth != y.depth) return false;
    for (int level = 1; level <= x.depth; ++level) {
      if (x.returns[level] != y.returns[level]) return false;
    }
  }
  return true;
}

SongLength MeasureSong(const LoadedSong& song, long limit) {
  // Brent's cycle finding: one copy of the song runs ahead and is compared, row by row, with
  // the state saved after row 2^i − 1, which is saved again each time 2^i rows have passed it.
  // Besides two states it keeps nothing, however long the search. With the first repeat at
  // row k = j + λ, a match comes at row 2^i − 1 + λ for the smallest 2^i >= max(j + 1, λ); for
  // k <= limit that row is at most bit_ceil(limit) − 1 + limit, so a search that gets that far
  // has no repeat to find.
  const long lastRow = static_cast<long>(std::bit_ceil(static_cast<unsigned long>(limit))) - 1 + limit;
  Player ahead(song.state, song.file);
  SongState saved = song.state;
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
    if (SamePlayState(saved, ahead.State())) break;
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
  Player intro(song.state, song.file);
  Player pass(song.state, song.file);
  for (long row = 0; row < period; ++row) pass.Step();
  while (!SamePlayState(intro.State(), pass.State())) {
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
