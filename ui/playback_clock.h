// The playback clock: one event per 15.625 ms on average, measured against a steady clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <QObject>
#include <QTimer>

namespace notefall::ui {

// When the clock's events are due. Event k (from 1) is due k periods after the start; an event
// that comes late moves on to the first due time still ahead, so missed ones are dropped rather
// than fired in a burst, and a late event slows the song instead of making it jump.
class ClockSchedule {
 public:
  using Clock = std::chrono::steady_clock;
  // 1/64 s: the period the tempo rule assumes, 64 events a second.
  static constexpr std::chrono::nanoseconds kPeriod{15'625'000};

  void Start(Clock::time_point now) {
    start_ = now;
    index_ = 1;
  }
  Clock::time_point NextDue() const { return start_ + kPeriod * index_; }
  // Called after the due event has fired at `now`; returns how many due times were dropped.
  std::int64_t Advance(Clock::time_point now) {
    ++index_;
    const Clock::time_point next = NextDue();
    if (next > now) return 0;
    const std::int64_t passed = (now - start_) / kPeriod;  // whole periods behind us
    const std::int64_t dropped = passed + 1 - index_;
    index_ = passed + 1;
    return dropped;
  }

 private:
  Clock::time_point start_{};
  std::int64_t index_ = 1;
};

// The window's clock: a timer that can be enabled and disabled and calls its handler once per
// due time.
class PlaybackClock : public QObject {
 public:
  explicit PlaybackClock(std::function<void()> onEvent, QObject* parent = nullptr);

  bool Enabled() const { return enabled_; }
  // Enabling starts a new schedule from now; disabling drops any event not yet fired.
  void SetEnabled(bool enabled);

  // Counts for measuring the clock: events fired and due times dropped since construction.
  std::int64_t EventsFired() const { return fired_; }
  std::int64_t EventsDropped() const { return dropped_; }

 private:
  void ArmForNextDue();
  void OnTimeout();

  std::function<void()> onEvent_;
  QTimer timer_;
  ClockSchedule schedule_;
  bool enabled_ = false;
  std::int64_t fired_ = 0;
  std::int64_t dropped_ = 0;
};

}  // namespace notefall::ui
