// MainWindow: loading the song into the window, and the handlers that run it.
#include "ui/main_window.h"

#include <QCloseEvent>

#include "song/messages.h"
#include "ui/command_line.h"

// Resources live in a static library, so they must be registered by hand.
static void InitNotefallResources() { Q_INIT_RESOURCE(notefall); }

namespace notefall::ui {

namespace {

QString Latin1(const std::string& text) { return QString::fromLatin1(text); }

}  // namespace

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
    connect(ui_.columns[c].caption, &Label::Clicked, this, [this, c] { OnCaptionClicked(c); });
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

void MainWindow::LoadSong() {
  const std::optional<std::string> path = SongPathFromCommandLine();
  if (!path) return;
  SongLoader loader(*path, {.drums = [] { return ReadDrumNames("drums.txt"); }});
  LoadStatus status = loader.Run();
  LoadedSong& song = loader.Song();
  // Each step shows what it read as it goes, even when a later one ends the program.
  // A name that is not UTF-8 still opens; only what is shown of it may lose characters.
  if (loader.Opened()) setWindowTitle(windowTitle() + QStringLiteral(" - ") + QString::fromStdString(*path));
  if (loader.HeaderRead()) ui_.grid->SetHeaderText(Latin1(song.columnHeader));
  if (status == LoadStatus::DrumsMissing) {
    if (!AskToGoOnWithoutDrums()) return;
    status = loader.ContinueWithoutDrums();
  }
  if (status == LoadStatus::Failed) {
    FatalError(QString::fromStdString(loader.Message()));
    return;
  }
  song_ = std::move(song);
  ShowGridRows(false);
  ui_.titleLabel->SetCaption(QString::fromStdString(song_.title));
  SetUpColumns(song_.state, ui_.columns);
  UpdatePanImages(song_.state, song_.grid.Current(), ui_.columns);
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
  UpdateMeters(song_.state, song_.grid.Current(), ui_.columns);
  UpdateChannelCaptions(song_.state, song_.grid.Current(), ui_.columns, *ui_.grid);
  UpdatePanImages(song_.state, song_.grid.Current(), ui_.columns);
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
  if (song_.state.firstShownChannel == 1) {  // the DAC column is shown
    ColumnWidgets& dac = ui_.columns[1];
    dac.caption->SetTag(QStringLiteral("Drums"));
    if (song_.state.muted[1] != 255) dac.caption->SetCaption(QStringLiteral("Drums"));
  }
}

void MainWindow::OnClockEvent() {
  if (ended_) return;
  SongState& state = song_.state;
  state.rowAccumulator += state.rowsPerTick;
  while (state.rowAccumulator >= 1.0f) {
    state.rowAccumulator -= 1.0f;
    song_.grid.ScrollUp();
    try {
      BuildRow(state, song_.file, song_.grid, TrackerGrid::kRows - 1);
    } catch (const SongError& error) {
      FatalError(QString::fromUtf8(error.what()));
      return;
    }
    ShowGridRows(true);
    RefreshStatus();
    if (state.endedCount >= state.channelCount) {
      // The end stop waits until the row of the last stop has left the top of the grid.
      ++state.rowsAfterEnd;
      if (state.rowsAfterEnd == 16) EndStop();
    }
  }
}

void MainWindow::OnCaptionClicked(int column) {
  if (ended_ || column < 1 || column > std::min(song_.state.ShownColumns(), kColumns)) return;
  ToggleMute(song_.state, column, song_.grid.Current(), ui_.columns);
}

void MainWindow::EndStop() {
  clock_.SetEnabled(false);
  ui_.playButton->hide();
  ShowEnded(song_.state, ui_.columns);
}

void MainWindow::ShowGridRows(bool scrolled) {
  GridView::RowTexts rows;
  for (int r = 0; r < TrackerGrid::kRows; ++r) rows[r] = Latin1(song_.grid.rows[r].rowText);
  if (scrolled) {
    ui_.grid->ScrollUp(rows);
  } else {
    ui_.grid->SetRows(rows);
  }
}

}  // namespace notefall::ui
