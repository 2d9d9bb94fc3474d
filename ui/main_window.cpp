// Form1: building the fixed layout, loading the song into it, and the handlers that run it.
#include "ui/main_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPalette>

#include "song/messages.h"
#include "song/name_files.h"
#include "song/song_error.h"
#include "song/song_header.h"
#include "ui/command_line.h"

// Resources live in a static library, so they must be registered by hand.
static void InitNotefallResources() { Q_INIT_RESOURCE(notefall); }

namespace notefall::ui {

namespace {

// The layout was designed in twips, 15 to the pixel at 96 dots per inch.
int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// Both edges are rounded on their own, so controls that touch in twips touch in pixels.
QRect TwipsRect(int left, int top, int width, int height) {
  const int x = Px(left);
  const int y = Px(top);
  return QRect(x, y, Px(left + width) - x, Px(top + height) - y);
}

const QColor kWindowText(0x00, 0x00, 0x00);
const QColor kWindowBack(0x40, 0x40, 0x40);
const QColor kPanel(0x00, 0xC0, 0xC0);
const QColor kCyan(0x00, 0xFF, 0xFF);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);

// Meter block k (1 bottom .. 8 top): dark and lit fills.
QColor MeterColor(int k, bool lit) {
  if (k <= 5) return lit ? QColor(0x00, 0xFF, 0x00) : QColor(0x00, 0x60, 0x00);
  if (k <= 7) return lit ? QColor(0xFF, 0xFF, 0x00) : QColor(0x60, 0x60, 0x00);
  return lit ? QColor(0xFF, 0x00, 0x00) : QColor(0x60, 0x00, 0x00);
}

// Which speakers a pan letter shows.
struct PanSpeakers {
  char letter;
  bool left;   // Image2
  bool right;  // Image1
};
constexpr PanSpeakers kPanSpeakers[] = {
    {'N', false, false},  // no output
    {'L', true, false},   // left only
    {'R', false, true},   // right only
    {'C', true, true},    // centre: both
};

// Left edges in twips of each column's pictures and meter; they step by 1035 and 1050 in turn.
constexpr std::array<int, 10> kLeftSpeakerLeft = {0, 120, 1155, 2205, 3240, 4290, 5325, 6375, 7410, 8460};
constexpr std::array<int, 10> kMeterLeft = {0, 353, 1388, 2438, 3473, 4523, 5558, 6608, 7643, 8693};
constexpr std::array<int, 10> kRightSpeakerLeft = {0, 780, 1815, 2865, 3900, 4950, 5985, 7035, 8070, 9120};

constexpr int kGridLeft = 53;
constexpr int kGridWidth = 9405;
constexpr int kRowHeight = 300;
constexpr int kHeaderTop = 1980;
constexpr int kFirstRowTop = 2280;
constexpr int kCharTwips = 150;  // one character of the row font: 10 pixels

// "Courier" 12 point bold at the designed 96 dots per inch is 16 pixels. Its metric twin comes
// first because fontconfig maps "Courier" to a thin face on most Linux systems; each character
// is drawn in its own 10-pixel cell anyway, so the face's own advance never moves a column.
QFont RowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"),
                    QStringLiteral("Courier")});
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(16);
  font.setBold(true);
  return font;
}

// The small sans-serif face the title, captions and buttons use.
QFont UiFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("MS Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

// VB-style Val of a two-character field: its leading decimal digits, 0 when there are none.
int LeadingNumber(const std::string& text) {
  int value = 0;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// Characters [start, start + count) of a 1-based position, cut at the end like Mid$.
std::string Mid(const std::string& text, int start, int count) {
  const auto from = static_cast<std::size_t>(start - 1);
  if (start < 1 || from >= text.size()) return {};
  return text.substr(from, static_cast<std::size_t>(count));
}

}  // namespace

QString TitleWithVersion(int major, int minor, int revision) {
  QString title = QStringLiteral("%1 %2.%3").arg(QLatin1String(kAppTitle)).arg(major).arg(minor);
  if (revision != 0) title += QStringLiteral(".%1").arg(revision);
  return title;
}

Form1::Form1(Dialogs& dialogs, QStringList arguments, QWidget* parent)
    : QWidget(parent), Timer1([this] { Timer1_Timer(); }), dialogs_(dialogs),
      arguments_(std::move(arguments)) {
  InitNotefallResources();
  BuildControls();
}

Form1::~Form1() = default;

void Form1::BuildControls() {
  setWindowTitle(QLatin1String(kAppTitle));
  setWindowIcon(QIcon(QStringLiteral(":/notefall/notefall.png")));
  setFixedSize(kClientWidth, kClientHeight);
  QPalette windowPalette = palette();
  windowPalette.setColor(QPalette::Window, kWindowBack);
  windowPalette.setColor(QPalette::WindowText, kWindowText);
  setPalette(windowPalette);
  setAutoFillBackground(true);

  // Qt stacks siblings in the order they are made, so everything is made from back to front:
  // panel, the grid (header, rows, separators), meters, captions, title, pictures, buttons.
  Shape9 = new Shape(this, kPanel, kWindowText);
  Shape9->setGeometry(TwipsRect(-15, 0, 9555, 1980));

  // The header, the rows and the separators are drawn by one widget: when the grid scrolls, its
  // rows are moved on screen as pixels, separators included, and only rows that change are drawn.
  GridRows = new GridView(this, RowFont(), Px(kRowHeight), Px(kCharTwips));
  GridRows->setGeometry(TwipsRect(kGridLeft, kHeaderTop, kGridWidth, kRowHeight * (TrackerGrid::kRows + 1)));
  Label2 = GridRows->Header();
  GridRows->SetColors(Label2, kPurple, kCyan);
  for (int r = 0; r < TrackerGrid::kRows; ++r) {
    const bool current = r == TrackerGrid::kCurrentRow;
    Label1[r] = GridRows->Row(r);
    GridRows->SetColors(Label1[r], current ? kYellow : kWindowBack, current ? kWindowBack : kYellow);
  }

  // Separator k stands on the space after the cell of column k + 1. A two-pixel line centred on
  // its x covers the pixel either side of the rounded position.
  for (int k = 0; k < 8; ++k) {
    const int x = Px(1043 + 1050 * k) - 1;
    const int top = Px(kHeaderTop);
    GridRows->PlaceSeparator(k, QRect(x, top, 2, Px(6765) - top + 1), kWindowText);
    Line1[k] = GridRows->Line(k);
  }

  for (int c = 1; c <= kColumns; ++c) {
    for (int k = 8; k >= 1; --k) {
      Shape* block = new Shape(this, MeterColor(k, false), kBlack);
      block->setGeometry(TwipsRect(kMeterLeft[c], 600 + 120 * (8 - k), 435, 135));
      meterBlocks[k][c] = block;
    }
  }

  const QFont uiFont = UiFont();
  for (int c = 1; c <= kColumns; ++c) {
    Label* caption = new Label(this);
    caption->setGeometry(TwipsRect(53 + 1050 * (c - 1), 1680, 975, 255));
    caption->SetColors(kWhite, kBlack);
    caption->SetAlign(Label::Align::Center);
    caption->setFont(uiFont);
    caption->setEnabled(false);
    connect(caption, &Label::Clicked, this, [this, c] { Label3_Click(c); });
    Label3[c] = caption;
  }

  Label4 = new Label(this);
  Label4->setGeometry(TwipsRect(60, 150, 7275, 255));
  Label4->SetColors(kCyan, kWindowText);
  Label4->SetAlign(Label::Align::Center);
  Label4->setFont(uiFont);

  for (int c = 1; c <= kColumns; ++c) {
    Image2[c] = new Picture(this);
    Image2[c]->setGeometry(Px(kLeftSpeakerLeft[c]), Px(1200), 17, 26);
    Image2[c]->hide();
    Image1[c] = new Picture(this);
    Image1[c]->setGeometry(Px(kRightSpeakerLeft[c]), Px(1200), 17, 26);
    Image1[c]->hide();
  }
  // The design holds the pictures in column 1 only; Form_Load hands them on.
  Image2[1]->SetImage(QImage(QStringLiteral(":/notefall/speaker_left.png")));
  Image1[1]->SetImage(QImage(QStringLiteral(":/notefall/speaker_right.png")));

  QPalette buttonPalette;
  buttonPalette.setColor(QPalette::Button, kCyan);
  buttonPalette.setColor(QPalette::ButtonText, kWindowText);
  Command3 = new Button(QStringLiteral("&Play"), this);
  Command3->setGeometry(TwipsRect(7433, 120, 975, 315));
  Command2 = new Button(QStringLiteral("&Exit"), this);
  Command2->setGeometry(TwipsRect(8453, 120, 975, 315));
  for (QPushButton* button : {Command3, Command2}) {
    button->setPalette(buttonPalette);
    button->setFont(uiFont);
  }
  setTabOrder(Command3, Command2);
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form1::Form_Load() {
  // The window cannot be closed from its frame: no close button, no minimize or maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint);
  for (int c = 2; c <= kColumns; ++c) {
    Image1[c]->SetImage(Image1[1]->Image());
    Image2[c]->SetImage(Image2[1]->Image());
  }
  setWindowTitle(TitleWithVersion(kVersionMajor, kVersionMinor, kVersionRevision));
  LoadSong();
}

std::optional<QString> Form1::SongPathFromCommandLine() {
  std::optional<QString> path = SongPathFromArgumentText(ArgumentText(arguments_));
  if (!path) {
    dialogs_.ShowMessage(QLatin1String(kAppTitle), QLatin1String(messages::kDropFile),
                         MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok);
    EndProgram(1);
  }
  return path;
}

void Form1::LoadSong() {
  const std::optional<QString> path = SongPathFromCommandLine();
  if (!path) return;
  const std::string pathBytes = QFile::encodeName(*path).toStdString();
  try {
    file_ = SongFile::Open(pathBytes);
    fileOpen_ = true;
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + *path);
    state_ = ReadSongHeader(file_);
    Label2->SetCaption(QString::fromLatin1(ColumnHeaderText(state_)));
    if (!LoadDrumNames()) return;
    for (int row = TrackerGrid::kCurrentRow; row < TrackerGrid::kRows; ++row)
      BuildRow(state_, file_, grid_, static_cast<std::uint8_t>(row));
    ShowGridRows(false);

    SongText text = ReadSongText(pathBytes);
    Label4->SetCaption(QString::fromLatin1(text.title));
    state_.voiceNames = std::move(text.voiceNames);
    state_.voiceNameMax = text.voiceNameMax;

    const int shown = std::min(state_.ShownColumns(), kColumns);
    for (int c = 1; c <= shown; ++c) Label3[c]->setEnabled(true);
    for (int ch = state_.fmChannelCount + 1; ch <= state_.channelCount; ++ch) {
      const int c = ch - state_.firstShownChannel + 1;
      if (c < 1 || c > kColumns) continue;
      Image1[c]->SetShown(true);
      Image2[c]->SetShown(true);
    }
    UpdatePanImages();
  } catch (const SongError& error) {
    FatalError(QString::fromLocal8Bit(error.what()));
  }
}

bool Form1::LoadDrumNames() {
  DrumNames drums = ReadDrumNames("drums.txt");
  switch (drums.status) {
    case DrumNames::Status::Loaded:
      state_.drumNames = std::move(drums.names);
      state_.drumNameMax = drums.maxNote;
      return true;
    case DrumNames::Status::TooMany:
      FatalError(QLatin1String(messages::kTooManyDrums));
      return false;
    case DrumNames::Status::Missing:
      break;
  }
  const MessageAnswer answer =
      dialogs_.ShowMessage(QLatin1String(kAppTitle), QLatin1String(messages::kDrumsMissing),
                           MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No);
  if (answer == MessageAnswer::Yes) return true;
  EndProgram(1);
  return false;
}

void Form1::FatalError(const QString& message) {
  // Stop the clock and mark the end first: clock events that reach us while the box is open
  // must not build rows, and nothing may run after it closes.
  Timer1.SetEnabled(false);
  ended_ = true;
  dialogs_.ShowMessage(QLatin1String(kAppTitle), message, MessageIcon::Critical,
                       MessageButtons::Ok, MessageAnswer::Ok);
  EndProgram(1);
}

void Form1::EndProgram(int status) {
  ended_ = true;
  exitStatus_ = status;
  Timer1.SetEnabled(false);
  file_ = SongFile();
  fileOpen_ = false;
  hide();
  dialogs_.Exit(status);
}

void Form1::closeEvent(QCloseEvent* event) {
  // Only Exit (or a fatal message) closes the window; the frame's close request is refused.
  if (ended_) {
    event->accept();
  } else {
    event->ignore();
  }
}

void Form1::Command2_Click() {
  if (ended_) return;
  EndProgram(0);
}

void Form1::Command3_Click() {
  if (ended_ || Command3->isHidden()) return;
  if (Timer1.Enabled()) {
    Command3->setText(QStringLiteral("&Play"));
    Timer1.SetEnabled(false);
    return;
  }
  UpdateMeters();
  UpdateChannelCaptions();
  UpdatePanImages();
  Command3->setText(QStringLiteral("&Pause"));
  Timer1.SetEnabled(true);
  if (state_.firstShownChannel == 1) {
    Label3[1]->SetTag(QStringLiteral("Drums"));
    if (state_.muted[1] != 255) Label3[1]->SetCaption(QStringLiteral("Drums"));
  }
}

void Form1::Timer1_Timer() {
  if (ended_) return;
  state_.rowAccumulator += state_.rowsPerTick;
  while (state_.rowAccumulator >= 1.0f) {
    state_.rowAccumulator -= 1.0f;
    grid_.ScrollUp();
    try {
      BuildRow(state_, file_, grid_, TrackerGrid::kRows - 1);
    } catch (const SongError& error) {
      FatalError(QString::fromLocal8Bit(error.what()));
      return;
    }
    ShowGridRows(true);
    UpdateMeters();
    UpdateChannelCaptions();
    UpdatePanImages();
    if (state_.endedCount >= state_.channelCount) {
      ++state_.rowsAfterEnd;
      if (state_.rowsAfterEnd == 16) EndStop();
    }
  }
}

void Form1::EndStop() {
  Timer1.SetEnabled(false);
  Command3->hide();
  const int shown = std::min(state_.ShownColumns(), kColumns);
  for (int c = 1; c <= shown; ++c) {
    Label3[c]->SetCaption(QStringLiteral("Ended"));
    Label3[c]->SetColors(kWhite, kBlack);
    Image1[c]->SetShown(false);
    Image2[c]->SetShown(false);
  }
}

void Form1::ShowGridRows(bool scrolled) {
  std::array<QString, TrackerGrid::kRows> captions;
  for (int r = 0; r < TrackerGrid::kRows; ++r) {
    captions[r] = QString::fromLatin1(grid_.rows[r].rowText);
    Label1[r]->SetTag(QString::fromLatin1(grid_.rows[r].panLetters));
  }
  if (scrolled) {
    GridRows->ScrollUp(captions);
  } else {
    for (int r = 0; r < TrackerGrid::kRows; ++r) Label1[r]->SetCaption(captions[r]);
  }
}

void Form1::PaintMeter(int column) {
  const int level = state_.meterLevel[column];
  for (int k = 8; k >= 1; --k) meterBlocks[k][column]->SetFillColor(MeterColor(k, level >= k));
}

void Form1::UpdateMeters() {
  const std::string& row = grid_.rows[TrackerGrid::kCurrentRow].rowText;
  for (int ch = state_.firstShownChannel; ch <= state_.channelCount; ++ch) {
    const int c = ch - state_.firstShownChannel + 1;
    if (c > kColumns || state_.muted[c] == 255) continue;
    const std::string first = Mid(row, 7 * c - 6, 1);
    std::uint8_t& level = state_.meterLevel[c];
    if (first == ".") {
      if (level > 0) --level;
    } else if (first == "=") {
      level = 0;
    } else {
      level = 8;
    }
    PaintMeter(c);
  }
}

void Form1::SetColumnText(int column, const QString& text) {
  if (state_.muted[column] != 0) {
    Label3[column]->SetTag(text);
  } else {
    Label3[column]->SetCaption(text);
  }
}

void Form1::UpdateChannelCaptions() {
  const std::string& row = grid_.rows[TrackerGrid::kCurrentRow].rowText;
  for (int ch = 2; ch <= state_.fmChannelCount; ++ch) {
    const int c = ch - state_.firstShownChannel + 1;
    if (c < 1 || c > kColumns) continue;
    const std::string digits = Mid(row, 7 * c - 2, 2);
    if (digits == "..") continue;
    const int voice = LeadingNumber(digits);
    if (state_.voiceNameMax != 0 && voice <= state_.voiceNameMax) {
      SetColumnText(c, QString::fromLatin1(state_.voiceNames[static_cast<std::size_t>(voice)]));
    } else {
      SetColumnText(c, QStringLiteral("Instr. ") + QString::fromLatin1(digits));
    }
  }
  for (int ch = state_.fmChannelCount + 1; ch <= state_.channelCount; ++ch) {
    const int c = ch - state_.firstShownChannel + 1;
    if (c < 1 || c > kColumns) continue;
    const std::string digits = Mid(row, 7 * c - 2, 2);
    if (digits == "..") continue;
    if (digits == "HH" || digits == "??") {
      // The header remembers for good which column has played the noise channel.
      QString header = Label2->Caption();
      const int at = 7 * c - 7;
      if (at < header.size()) {
        const qsizetype count = std::min<qsizetype>(6, header.size() - at);
        header.replace(at, count, QStringLiteral("Noise ").left(count));
      }
      Label2->SetCaption(header);
      SetColumnText(c, QStringLiteral("Hi-Hats"));
    } else {
      SetColumnText(c, QStringLiteral("Envelope ") + QString::fromLatin1(digits));
    }
  }
}

void Form1::UpdatePanImages() {
  const std::string& pan = grid_.rows[TrackerGrid::kCurrentRow].panLetters;
  const int fmColumns = std::min(state_.FmColumns(), kColumns);
  for (int c = 1; c <= fmColumns; ++c) {
    if (state_.muted[c] == 255) continue;
    const char letter = static_cast<std::size_t>(c) <= pan.size() ? pan[c - 1] : '\0';
    // An unknown letter, or none, leaves the speakers as they are.
    for (const PanSpeakers& entry : kPanSpeakers) {
      if (entry.letter != letter) continue;
      Image2[c]->SetShown(entry.left);
      Image1[c]->SetShown(entry.right);
    }
  }
}

void Form1::Label3_Click(int index) {
  if (ended_ || index < 1 || index > std::min(state_.ShownColumns(), kColumns)) return;
  Label* label = Label3[index];
  if (label->Caption() == QStringLiteral("Ended")) return;
  std::uint8_t& muted = state_.muted[index];
  muted = static_cast<std::uint8_t>(~muted);
  if (muted == 255) {
    label->SetColors(kBlack, kWhite);
    label->SetTag(label->Caption());
    label->SetCaption(QStringLiteral("Muted"));
    state_.meterLevel[index] = 0;
    PaintMeter(index);
    Image1[index]->SetShown(false);
    Image2[index]->SetShown(false);
    return;
  }
  label->SetColors(kWhite, kBlack);
  label->SetCaption(label->Tag());
  if (index > state_.FmColumns()) {
    Image1[index]->SetShown(true);
    Image2[index]->SetShown(true);
  } else {
    UpdatePanImages();
  }
}

}  // namespace notefall::ui
