// Playback: the clock's schedule, Play/Pause, tempo changes, the end stop and a fatal error mid-song.
#include <gtest/gtest.h>

#include <chrono>

#include "song/messages.h"
#include "tests/ui/harness.h"
#include "ui/playback_clock.h"

namespace notefall::ui::testing {
namespace {

using namespace std::chrono_literals;

TEST(ClockSchedule, DueTimesCountFromTheStartAndMissedOnesAreDropped) {
  ClockSchedule s;
  const auto t0 = ClockSchedule::Clock::time_point{} + 1s;
  s.Start(t0);
  EXPECT_EQ(s.NextDue(), t0 + 15625us);
  EXPECT_EQ(s.Advance(t0 + 15625us + 900us), 0);  // a little late: the next is still ahead
  EXPECT_EQ(s.NextDue(), t0 + 31250us);
  // Event 2 fires 40 ms late, after events 3 and 4 fell due: both are dropped, 5 comes next.
  EXPECT_EQ(s.Advance(t0 + 31250us + 40ms), 2);
  EXPECT_EQ(s.NextDue(), t0 + 5 * 15625us);
  // A fire exactly on a later due time drops that one too.
  EXPECT_EQ(s.Advance(t0 + 6 * 15625us), 1);
  EXPECT_EQ(s.NextDue(), t0 + 7 * 15625us);
}

struct TempoCase {
  int tempo;
  int events;
  std::vector<int> scrolls;
};

TEST(Playback, ScrollsFollowTheTempoCountedFromTheFirstPlay) {
  const std::vector<TempoCase> cases = {
      {5, 10, {2, 3, 4, 6, 7, 8, 10}},
      {2, 7, {3, 5, 7}},
  };
  for (const TempoCase& c : cases) {
    Harness h;
    MainWindow& form = h.Load(SongOfTracks(c.tempo, {DistinctNotes(60)}));
    form.OnPlayPauseClicked();
    EXPECT_EQ(RunClock(form, c.events), c.scrolls) << "tempo " << c.tempo;
  }
}

TEST(Playback, ThirtyTwoEventsAtTempoTwoScrollFifteenRows) {
  Harness h;
  MainWindow& form = h.Load(SongOfTracks(2, {DistinctNotes(60)}));
  const WindowControls& ui = form.Controls();
  const QString first = ui.grid->RowText(7);
  form.OnPlayPauseClicked();
  EXPECT_EQ(RunClock(form, 32).size(), 15u);
  EXPECT_EQ(form.Playback().rowAccumulator, 0.0f);
  // The row that was current at the start has travelled up fifteen rows and left the grid.
  for (int r = 0; r < 15; ++r) EXPECT_NE(ui.grid->RowText(r), first);
}

TEST(Playback, PauseKeepsTheFractionAndPlayRefreshesBeforeTheClockResumes) {
  Harness h;
  MainWindow& form = h.Load(SongOfTracks(5, {DistinctNotes(60)}));
  const WindowControls& ui = form.Controls();
  form.OnPlayPauseClicked();
  EXPECT_TRUE(form.Clock().Enabled());
  EXPECT_EQ(ui.playButton->text(), "&Pause");
  EXPECT_EQ(RunClock(form, 1), std::vector<int>{});  // 0.75 owed
  form.OnPlayPauseClicked();
  EXPECT_FALSE(form.Clock().Enabled());
  EXPECT_EQ(ui.playButton->text(), "&Play");
  EXPECT_EQ(form.Playback().rowAccumulator, 0.75f);
  // While paused, the DAC column mutes; Play refreshes the widgets on the unchanged row and
  // writes "Drums" to the tag only.
  form.OnCaptionClicked(1);
  form.OnPlayPauseClicked();
  EXPECT_EQ(ui.columns[1].caption->Caption(), "Muted");
  EXPECT_EQ(ui.columns[1].caption->Tag(), "Drums");
  EXPECT_EQ(RunClock(form, 3), (std::vector<int>{1, 2, 3}));  // 1.5, 1.25, 1.0 after each add
}

TEST(Playback, TempoChangeTakesEffectWhenItsRowIsBuilt) {
  // Tempo 2 from the header; tempo 5 read with tick 12, which the fourth scroll builds at the
  // bottom of the grid (the load built ticks 1 to 8).
  TrackBytes track = DistinctNotes(40);
  track.bytes.insert(track.bytes.begin() + 2 * 11, {0xEA, 5});
  Harness h;
  MainWindow& form = h.Load(SongOfTracks(2, {track}));
  form.OnPlayPauseClicked();
  EXPECT_EQ(RunClock(form, 8), (std::vector<int>{3, 5, 7}));
  EXPECT_EQ(form.State().rowsPerTick, 0.46875f);
  EXPECT_EQ(RunClock(form, 1), std::vector<int>{1});  // event 9: the fourth scroll
  EXPECT_EQ(form.State().rowsPerTick, 0.75f);
  EXPECT_EQ(RunClock(form, 3), (std::vector<int>{2, 3}));  // 0.97, 1.72, 1.47 owed

  // A tempo flag within the first eight ticks is in force before Play.
  Harness early;
  TrackBytes quick = DistinctNotes(40);
  quick.bytes.insert(quick.bytes.begin() + 2 * 3, {0xEA, 2});
  MainWindow& earlyForm = early.Load(SongOfTracks(5, {quick}));
  EXPECT_EQ(earlyForm.State().rowsPerTick, 0.46875f);
  earlyForm.OnPlayPauseClicked();
  EXPECT_EQ(RunClock(earlyForm, 3), std::vector<int>{3});
}

// DAC: one tick then stop; FM: three ticks then stop; PSG: two ticks then stop. The last stop is
// read for the FM channel in the fourth tick, which load builds into row 10.
SongBuilder EndingSong() {
  return SongOfTracks(0, {{{0x81, 1, 0xF2}}, {{0x8D, 3, 0xF2}}}, {{{0x99, 2, 0xF2}}});
}

TEST(Playback, TheSixteenthCountedScrollCarriesOutTheEndStop) {
  Harness h;
  MainWindow& form = h.Load(EndingSong());
  const WindowControls& ui = form.Controls();
  ASSERT_EQ(form.State().endedCount, form.State().channelCount);
  form.OnCaptionClicked(2);  // a muted column ends like the others
  form.OnPlayPauseClicked();
  int scrolls = 0;
  while (form.Clock().Enabled() && scrolls < 40) {
    const std::uint8_t before = form.Playback().rowsAfterEnd;
    form.OnClockEvent();
    if (form.Playback().rowsAfterEnd != before) ++scrolls;
  }
  EXPECT_EQ(scrolls, 16);  // all channels had stopped before Play: every scroll counts
  EXPECT_FALSE(form.Clock().Enabled());
  EXPECT_TRUE(ui.playButton->isHidden());
  for (int r = 0; r < 15; ++r) EXPECT_EQ(ui.grid->RowText(r), "...... ... .. ... ..") << r;
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(ui.columns[c].caption->Caption(), "Ended") << c;
    EXPECT_EQ(ui.columns[c].caption->BackColor(), QColor(Qt::white));
    EXPECT_EQ(ui.columns[c].caption->ForeColor(), QColor(Qt::black));
    EXPECT_FALSE(ui.columns[c].rightSpeaker->Shown() || ui.columns[c].leftSpeaker->Shown()) << c;
  }
  EXPECT_TRUE(form.Columns()[2].muted);
  // Nothing moves any more: clicks on captions and Play are ignored.
  form.OnCaptionClicked(1);
  form.OnPlayPauseClicked();
  EXPECT_EQ(ui.columns[1].caption->Caption(), "Ended");
  EXPECT_FALSE(form.Clock().Enabled());
  EXPECT_FALSE(form.Ended());
}

TEST(Playback, WithoutTheDacTrackTheEndStopWaitsForTheShownChannels) {
  // Channel 1 starts with its stop flag, so it counts as stopped from the load on.
  TrackBytes fm{{0x81, 20, 0xF2}};
  Harness h;
  MainWindow& form = h.Load(SongOfTracks(0, {{{0xF2}}, fm}));
  const WindowControls& ui = form.Controls();
  EXPECT_EQ(form.State().firstShownChannel, 2);
  EXPECT_EQ(form.State().endedCount, 1);
  form.OnPlayPauseClicked();
  int events = 0;
  while (form.Clock().Enabled() && events < 200) {
    form.OnClockEvent();
    ++events;
  }
  // The stop comes with tick 21, built by the 13th scroll, which is the first one counted.
  EXPECT_EQ(ui.columns[1].caption->Caption(), "Ended");
  EXPECT_EQ(form.Playback().rowsAfterEnd, 16);
  EXPECT_TRUE(ui.playButton->isHidden());
}

TEST(Playback, FatalErrorDuringPlaybackShowsOneBoxBuildsNoRowAndEnds) {
  // The FM channel plays ten ticks and then meets an unsupported flag.
  Harness h;
  MainWindow& form = h.Load(SongOfTracks(0, {{{0x81, 1}, true}, {{0x8D, 10, 0xED}}}));
  const WindowControls& ui = form.Controls();
  form.OnPlayPauseClicked();
  std::vector<QString> rowsWhenOpened;
  bool timerWhileOpen = true;
  h.dialogs.whileOpen = [&] {
    timerWhileOpen = form.Clock().Enabled();
    for (int r = 0; r < 15; ++r) rowsWhenOpened.push_back(ui.grid->RowText(r));
    const std::string bottomRow = RowText(form.Grid().rows[14]);
    const float accumulator = form.Playback().rowAccumulator;
    for (int i = 0; i < 5; ++i) form.OnClockEvent();  // clock events arriving meanwhile
    for (int r = 0; r < 15; ++r) EXPECT_EQ(ui.grid->RowText(r), rowsWhenOpened[r]) << r;
    EXPECT_EQ(RowText(form.Grid().rows[14]), bottomRow);
    EXPECT_EQ(form.Playback().rowAccumulator, accumulator);
  };
  for (int i = 0; i < 100 && !form.Ended(); ++i) form.OnClockEvent();
  ASSERT_EQ(h.dialogs.shown.size(), 1u);
  EXPECT_EQ(h.dialogs.shown[0].text, "Flag $ED is not supported at this time.\r\nAre you sure this is Sonic 1 SMPS?");
  EXPECT_FALSE(timerWhileOpen);
  EXPECT_EQ(h.dialogs.exits, std::vector<int>{1});
  EXPECT_TRUE(form.Ended());
  form.OnClockEvent();
  EXPECT_EQ(h.dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace notefall::ui::testing
