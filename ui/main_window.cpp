// MainWindow: loading the song into the window, and the handlers that run it.
#include "ui/main_window.h"

#include <QCloseEvent>

#include "asm/song_source.h"
#include "song/messages.h"
#include "song/name_files.h"
#include "song/song_error.h"
#include "song/song_header.h"
#include "ui/command_line.h"

// Resources live in a static library, so they must be registered by hand.
static void InitNotefallResources() { Q_INIT_RESOURCE(notefall); }

namespace notefall::ui {

QString TitleWithVersion(int major, int minor, int revision) {
  QString title = QStringLiteral("%1 %2.%3").arg(QLatin1String(kAppTitle)).arg(major).arg(minor);
  if (revision != 0) title += QStringLiteral(".%1").arg(revision);
  return title;
}

MainWindow::MainWindow(Dialogs& dialogs, std::vector<std::string> arguments, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), arguments_(std::move(arguments)),
      clock_([this] { OnClockEvent(); }) {
  InitNotefallResources();
  setWindowTitle(QLatin1String(kAppTitle));
  ui_ = BuildWindowControls(*this);
  connect(ui_.playButton, &QPushButton::clicked, this, [this] { OnPlayPauseClicked(); });
  connect(ui_.exitButton, &QPushButton::clicked, this, [this] { OnExitClicked(); });
  for (int c = 1; c <= kColumns; ++c)
    connect(ui_.columns[c].caption, &CaptionLabel::Clicked, this, [this, c] { OnCaptionClicked(c); });
}

MainWindow::~MainWindow() = default;

void MainWindow::OnLoad() {
  // The frame offers a title and a close box, no minimise or maximise box; the close box's request
  // is refused in closeEvent.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(TitleWithVersion(kVersionMajor, kVersionMinor, kVersionRevision));
  LoadSong();
}

std::optional<std::string> MainWindow::SongPathFromCommandLine() {
  std::optional<std::string> path = SongPathFromArgumentText(ArgumentText(arguments_));
  if (!path) {
    dialogs_.ShowMessage(QLatin1String(kAppTitle), QLatin1String(messages::kDropFile),
                         MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok);
    EndProgram(1);
  }
  return path;
}

const SongState& MainWindow::State() const {
  static const SongState kNone;
  return player_ ? player_->State() : kNone;
}

void MainWindow::LoadSong() {
  const std::optional<std::string> path = SongPathFromCommandLine();
  if (!path) return;
  // Each step shows what it read as it goes, even when a later one ends the program.
  try {
    song_.file = SongFile::Open(*path);
    // A name that is not UTF-8 still opens; only what is shown of it may lose characters.
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + QString::fromStdString(*path));
    // A source song is assembled in memory; from here on it is a song like any other.
    song_.file = smps2asm::SongFromFile(*path, std::move(song_.file));
    SongState start = ReadSongHeader(song_.file);
    ui_.grid->SetHeaderText(Latin1(ColumnHeaderText(start)));
    DrumNames drums = ReadDrumNames("drums.txt");
    if (drums.status == DrumNames::Status::TooMany) throw SongError(SongProblem::TooManyDrums);
    if (drums.status == DrumNames::Status::Missing && !AskToGoOnWithoutDrums()) return;
    song_.names.TakeDrums(std::move(drums));
    // The song's first eight ticks, from the current row down.
    player_.emplace(song_, std::move(start));
    for (int r = TrackerGrid::kCurrentRow; r < TrackerGrid::kRows; ++r) player_->NextRow(grid_.rows[r]);
  } catch (const SongError& error) {
    FatalError(QString::fromStdString(error.what()));
    return;
  }
  song_.names.TakeSongText(ReadSongText(*path));
  ShowGridRows(false);
  ui_.titleLabel->SetCaption(QString::fromStdString(song_.names.title));
  SetUpColumns(State(), ui_.columns);
  UpdatePanImages(State(), grid_.Current(), columnStates_, ui_.columns);
}

bool MainWindow::AskToGoOnWithoutDrums() {
  const MessageAnswer answer =
      dialogs_.ShowMessage(QLatin1String(kAppTitle), QLatin1String(messages::kDrumsMissing),
                           MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No);
  if (answer == MessageAnswer::Yes) return true;
  EndProgram(1);
  return false;
}

void MainWindow::FatalError(const QString& message) {
  // Stop the clock and mark the end first: clock events that reach us while the box is open
  // must not build rows, and nothing may run after it closes.
  clock_.SetEnabled(false);
  ended_ = true;
  dialogs_.ShowMessage(QLatin1String(kAppTitle), message, MessageIcon::Critical,
                       MessageButtons::Ok, MessageAnswer::Ok);
  EndProgram(1);
}

void MainWindow::EndProgram(int status) {
  ended_ = true;
  exitStatus_ = status;
  clock_.SetEnabled(false);
  player_.reset();
  song_.file = SongFile();
  hide();
  dialogs_.Exit(status);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Only Exit (or a fatal message) closes the window; the frame's close request is refused.
  if (ended_) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainWindow::changeEvent(QEvent* event) {
  // The window has no minimised state, but a window manager may minimise it anyway (openbox offers
  // minimise to every window, whatever it asks for): it shows itself again at once.
  if (event->type() == QEvent::WindowStateChange && windowState().testFlag(Qt::WindowMinimized) && !ended_) {
    QMetaObject::invokeMethod(this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); },
                              Qt::QueuedConnection);
  }
  QWidget::changeEvent(event);
}

void MainWindow::OnExitClicked() {
  if (ended_) return;
  EndProgram(0);
}

void MainWindow::RefreshStatus() {
  UpdateMeters(State(), grid_.Current(), columnStates_, ui_.columns);
  UpdateChannelCaptions(State(), song_.names, grid_.Current(), columnStates_, ui_.columns, *ui_.grid);
  UpdatePanImages(State(), grid_.Current(), columnStates_, ui_.columns);
}

void MainWindow::OnPlayPauseClicked() {
  if (ended_ || ui_.playButton->isHidden()) return;
  if (clock_.Enabled()) {
    ui_.playButton->setText(QStringLiteral("&Play"));
    clock_.SetEnabled(false);
    return;
  }
  RefreshStatus();
  ui_.playButton->setText(QStringLiteral("&Pause"));
  clock_.SetEnabled(true);
  if (State().firstShownChannel == 1) {  // the DAC column is shown
    ColumnWidgets& dac = ui_.columns[1];
    dac.caption->SetTag(QStringLiteral("Drums"));
    if (!columnStates_[1].muted) dac.caption->SetCaption(QStringLiteral("Drums"));
  }
}

void MainWindow::OnClockEvent() {
  if (ended_ || !player_) return;
  playback_.rowAccumulator += State().rowsPerTick;
  while (playback_.rowAccumulator >= 1.0f) {
    playback_.rowAccumulator -= 1.0f;
    grid_.ScrollUp();
    try {
      player_->NextRow(grid_.rows[TrackerGrid::kRows - 1]);
    } catch (const SongError& error) {
      FatalError(QString::fromUtf8(error.what()));
      return;
    }
    ShowGridRows(true);
    RefreshStatus();
    if (player_->Ended()) {
      ++playback_.rowsAfterEnd;
      if (playback_.rowsAfterEnd == TrackerGrid::kScrollsAfterEnd) EndStop();
    }
  }
}

void MainWindow::OnCaptionClicked(int column) {
  if (ended_ || column < 1 || column > std::min(State().ShownColumns(), kColumns)) return;
  ToggleMute(State(), column, grid_.Current(), columnStates_, ui_.columns);
}

void MainWindow::EndStop() {
  clock_.SetEnabled(false);
  ui_.playButton->hide();
  ShowEnded(State(), ui_.columns);
}

void MainWindow::ShowGridRows(bool scrolled) {
  GridView::RowTexts rows;
  for (int r = 0; r < TrackerGrid::kRows; ++r) rows[r] = Latin1(RowText(grid_.rows[r]));
  if (scrolled) {
    ui_.grid->ScrollUp(rows);
  } else {
    ui_.grid->SetRows(rows);
  }
}

std::unique_ptr<MainWindow> OpenWindow(Dialogs& dialogs, std::vector<std::string> arguments) {
  auto window = std::make_unique<MainWindow>(dialogs, std::move(arguments));
  window->OnLoad();
  // A message during the load may already have ended the program; the window then never shows.
  if (window->Ended()) return nullptr;
  window->show();
  return window;
}

}  // namespace notefall::ui
