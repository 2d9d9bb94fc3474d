// MainWindow, the tracker window: start-up, playback and the handlers of its controls.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "song/song.h"
#include "track/song_player.h"
#include "ui/column_status.h"
#include "ui/dialogs.h"
#include "ui/playback_clock.h"
#include "ui/tracker_grid.h"
#include "ui/window_layout.h"

namespace notefall::ui {

inline constexpr const char* kAppTitle = "Notefall";
// The build's version, from the project's version in CMake.
inline constexpr int kVersionMajor = NOTEFALL_VERSION_MAJOR;
inline constexpr int kVersionMinor = NOTEFALL_VERSION_MINOR;
inline constexpr int kVersionRevision = NOTEFALL_VERSION_PATCH;

// The window caption before a song is named: title and version, the revision only when not 0.
QString TitleWithVersion(int major, int minor, int revision);

// What the window keeps of playback besides the song: neither changes the song.
struct PlaybackState {
  float rowAccumulator = 0.0f;    // fraction of a row carried between clock events
  std::uint8_t rowsAfterEnd = 0;  // rows scrolled once every channel has stopped
};

// The one window. All work happens in its handlers, one at a time, on the GUI thread.
//
// Names in the original design, for readers who know it: this window is Form1 and OnLoad its
// Form_Load; playButton is Command3, exitButton Command2, clock Timer1, grid the header Label2
// with the rows Label1(0..14) and the separators Line1(0..7), titleLabel Label4, panel Shape9;
// per column c, columns[c].caption is Label3(c), leftSpeaker Image2(c), rightSpeaker Image1(c)
// and meterBlocks[k] Shape1(c)..Shape8(c). The handlers OnPlayPauseClicked, OnExitClicked,
// OnCaptionClicked and OnClockEvent are Command3_Click, Command2_Click, Label3_Click and
// Timer1_Timer.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // `arguments` are the program's arguments after its own name, as the system gave them.
  MainWindow(Dialogs& dialogs, std::vector<std::string> arguments, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Start-up, before the window is shown. When it ends the program (an empty command line, a
  // bad song, the drum question answered No), Ended() is true and the window must not be shown.
  void OnLoad();

  void OnPlayPauseClicked();
  void OnExitClicked();
  void OnCaptionClicked(int column);
  void OnClockEvent();

  // True once the program has ended (Exit or a fatal message); nothing runs after that.
  bool Ended() const { return ended_; }
  int ExitStatus() const { return exitStatus_; }

  // The song's playing state; an empty one until a song has loaded.
  const SongState& State() const;
  const SongNames& Names() const { return song_.names; }
  const TrackerGrid& Grid() const { return grid_; }
  const ColumnStates& Columns() const { return columnStates_; }
  const PlaybackState& Playback() const { return playback_; }
  const WindowControls& Controls() const { return ui_; }
  const PlaybackClock& Clock() const { return clock_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void LoadSong();
  std::optional<std::string> SongPathFromCommandLine();
  // The drum question; false when the answer ended the program.
  bool AskToGoOnWithoutDrums();
  // Shows the message as the program's last word and ends with status 1.
  void FatalError(const QString& message);
  void EndProgram(int status);
  // Shows the grid's rows; after a scroll, rows that only moved are moved on screen, not redrawn.
  void ShowGridRows(bool scrolled);
  // The status widgets follow the current row.
  void RefreshStatus();
  void EndStop();

  Dialogs& dialogs_;
  std::vector<std::string> arguments_;
  WindowControls ui_;
  PlaybackClock clock_;
  Song song_;
  std::optional<SongPlayer> player_;  // plays song_ once its header has been read
  TrackerGrid grid_;
  ColumnStates columnStates_{};
  PlaybackState playback_;
  bool ended_ = false;
  int exitStatus_ = 0;
};

// Opens the window as the program starts it: builds it on the program's arguments, loads the
// song and shows the window. Null when the load ended the program; its message has been shown.
std::unique_ptr<MainWindow> OpenWindow(Dialogs& dialogs, std::vector<std::string> arguments);

}  // namespace notefall::ui
