// Turns single-shot Qt timers into a drift-free 64 Hz event stream.
#include "ui/playback_clock.h"

#include <algorithm>

namespace notefall::ui {

PlaybackClock::PlaybackClock(std::function<void()> onEvent, QObject* parent)
    : QObject(parent), onEvent_(std::move(onEvent)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { OnTimeout(); });
}

void PlaybackClock::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) {
    schedule_.Start(ClockSchedule::Clock::now());
    ArmForNextDue();
  } else {
    timer_.stop();
  }
}

void PlaybackClock::ArmForNextDue() {
  using namespace std::chrono;
  const auto wait = schedule_.NextDue() - ClockSchedule::Clock::now();
  // Qt timers count whole milliseconds; rounding up never fires early, and since every due time
  // is counted from the start the part of a millisecond lost here never adds up.
  const auto ms = std::max<milliseconds::rep>(0, ceil<milliseconds>(wait).count());
  timer_.start(milliseconds(ms));
}

void PlaybackClock::OnTimeout() {
  if (!enabled_) return;
  const auto now = ClockSchedule::Clock::now();
  if (now < schedule_.NextDue()) {  // woken a little early: wait out the rest
    ArmForNextDue();
    return;
  }
  ++fired_;
  onEvent_();
  // The handler may have paused the clock, or ended the program.
  if (!enabled_) return;
  dropped_ += schedule_.Advance(ClockSchedule::Clock::now());
  ArmForNextDue();
}

}  // namespace notefall::ui
