// Form1, the tracker window: start-up, the fixed layout, playback, the status widgets and muting.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "song/song_file.h"
#include "song/song_state.h"
#include "track/grid.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/grid_view.h"
#include "ui/playback_clock.h"

namespace notefall::ui {

inline constexpr const char* kAppTitle = "Notefall";
inline constexpr int kVersionMajor = 0;
inline constexpr int kVersionMinor = 2;
inline constexpr int kVersionRevision = 0;

// The window caption before a song is named: title and version, the revision only when not 0.
QString TitleWithVersion(int major, int minor, int revision);

// The one window. All work happens in its handlers, one at a time, on the GUI thread. Control
// arrays keep the index the user sees: Label1[0..14] rows, Line1[0..7] separators, and per
// column c = 1..9 Label3[c], Image1[c], Image2[c] and Shape1[c]..Shape8[c] (index 0 unused).
class Form1 : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumns = 9;
  static constexpr int kClientWidth = 634;
  static constexpr int kClientHeight = 455;

  // `arguments` are the program's arguments after its own name.
  Form1(Dialogs& dialogs, QStringList arguments, QWidget* parent = nullptr);
  ~Form1() override;

  // Start-up, before the window is shown. When it ends the program (an empty command line, a
  // bad song, the drum question answered No), Ended() is true and the window must not be shown.
  void Form_Load();

  void Command3_Click();  // Play / Pause
  void Command2_Click();  // Exit
  void Label3_Click(int index);
  void Timer1_Timer();

  void UpdateMeters();
  void UpdateChannelCaptions();
  void UpdatePanImages();

  // True once the program has ended (Exit or a fatal message); nothing runs after that.
  bool Ended() const { return ended_; }
  int ExitStatus() const { return exitStatus_; }

  const SongState& State() const { return state_; }
  const TrackerGrid& Grid() const { return grid_; }

  // Controls.
  Shape* Shape9 = nullptr;
  Label* Label4 = nullptr;
  RowLabel* Label2 = nullptr;
  GridView* GridRows = nullptr;  // paints Label2, Label1 and Line1
  std::array<RowLabel*, TrackerGrid::kRows> Label1{};
  std::array<Separator*, 8> Line1{};
  std::array<Label*, kColumns + 1> Label3{};
  std::array<Picture*, kColumns + 1> Image1{};  // right speaker
  std::array<Picture*, kColumns + 1> Image2{};  // left speaker
  std::array<std::array<Shape*, kColumns + 1>, 9> meterBlocks{};  // [k][c], k = 1..8
  std::array<Shape*, kColumns + 1>& Shape1 = meterBlocks[1];
  std::array<Shape*, kColumns + 1>& Shape2 = meterBlocks[2];
  std::array<Shape*, kColumns + 1>& Shape3 = meterBlocks[3];
  std::array<Shape*, kColumns + 1>& Shape4 = meterBlocks[4];
  std::array<Shape*, kColumns + 1>& Shape5 = meterBlocks[5];
  std::array<Shape*, kColumns + 1>& Shape6 = meterBlocks[6];
  std::array<Shape*, kColumns + 1>& Shape7 = meterBlocks[7];
  std::array<Shape*, kColumns + 1>& Shape8 = meterBlocks[8];
  QPushButton* Command3 = nullptr;
  QPushButton* Command2 = nullptr;
  PlaybackClock Timer1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void LoadSong();
  std::optional<QString> SongPathFromCommandLine();
  // False when the program has ended.
  bool LoadDrumNames();
  // Shows the message as the program's last word and ends with status 1.
  void FatalError(const QString& message);
  void EndProgram(int status);
  // Shows the grid's rows; after a scroll, rows that only moved are moved on screen, not redrawn.
  void ShowGridRows(bool scrolled);
  void EndStop();
  // The caption label text of a column: its caption while audible, its tag while muted.
  void SetColumnText(int column, const QString& text);
  void PaintMeter(int column);

  Dialogs& dialogs_;
  QStringList arguments_;
  SongFile file_;
  bool fileOpen_ = false;
  SongState state_;
  TrackerGrid grid_;
  bool ended_ = false;
  int exitStatus_ = 0;
};

}  // namespace notefall::ui
