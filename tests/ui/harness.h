// Test harness for MainWindow: a scratch folder as current directory, fake dialogs, fixture songs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include "song/song_builder.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"

namespace notefall::ui::testing {

struct ShownMessage {
  QString title;
  QString text;
  MessageIcon icon;
  MessageButtons buttons;
  MessageAnswer defaultButton;
};

// Records every box and every exit; answers boxes from a queue (OK, or No for a question).
class FakeDialogs : public Dialogs {
 public:
  MessageAnswer ShowMessage(const QString& title, const QString& text, MessageIcon icon,
                            MessageButtons buttons, MessageAnswer defaultButton) override {
    shown.push_back({title, text, icon, buttons, defaultButton});
    if (whileOpen) whileOpen();
    if (answers.empty()) return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Exit(int status) override { exits.push_back(status); }

  std::vector<ShownMessage> shown;
  std::deque<MessageAnswer> answers;
  std::vector<int> exits;
  std::function<void()> whileOpen;  // runs while a box is "open"
};

// A track that plays `count` different notes of one tick each, then loops.
inline TrackBytes DistinctNotes(int count) {
  TrackBytes t{{}, true};
  for (int i = 0; i < count; ++i) {
    t.bytes.push_back(0x81 + i);
    t.bytes.push_back(1);
  }
  return t;
}

class Harness {
 public:
  Harness() : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
    WriteFile("drums.txt", "Kick\r\nSnare\r\n");
  }
  ~Harness() {
    form.reset();
    QDir::setCurrent(previous_);
  }
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  QString Path(const QString& name) const { return dir_.filePath(name); }
  void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(Path(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
  }
  void WriteSong(const std::vector<std::uint8_t>& bytes, const QString& name = "song.bin") {
    WriteFile(name, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<qsizetype>(bytes.size())));
  }
  void RemoveFile(const QString& name) { QFile::remove(Path(name)); }

  // Builds the window on these arguments and runs its load; text arguments are passed as UTF-8.
  MainWindow& Load(const QStringList& arguments) {
    std::vector<std::string> bytes;
    for (const QString& a : arguments) bytes.push_back(a.toStdString());
    return Load(bytes);
  }
  MainWindow& Load(const std::vector<std::string>& arguments) {
    form = std::make_unique<MainWindow>(dialogs, arguments);
    form->OnLoad();
    return *form;
  }
  MainWindow& Load(const std::vector<std::uint8_t>& song) {
    WriteSong(song);
    return Load(QStringList{Path("song.bin")});
  }
  MainWindow& Load(const SongBuilder& song) { return Load(song.Build()); }

  FakeDialogs dialogs;
  std::unique_ptr<MainWindow> form;

 private:
  QString previous_;
  QTemporaryDir dir_;
};

// What the offscreen screen shows of a shown window: its backing store, in screen pixels. The
// offscreen screen's grabWindow() cuts its picture to the window's size in logical pixels, which
// is a quarter of the window at a scale factor of 2.
inline QImage OnScreen(QWidget& window) {
  QPaintDevice* device = window.backingStore()->paintDevice();
  if (device->devType() != QInternal::Image) return {};
  return static_cast<const QImage*>(device)->convertToFormat(QImage::Format_RGB32);
}

// Paints what the window has marked for painting, and does nothing else. The event loop
// (processEvents) would also run the timers, and once Play is pressed the playback clock's own
// timer fires: a clock event of its own after the paint scrolls the grid and leaves the newest
// row unpainted when the test looks. The tests give the clock events themselves.
inline void PaintPending() { QCoreApplication::sendPostedEvents(); }

// Calls OnClockEvent `events` times; returns the 1-based events after which the grid scrolled.
inline std::vector<int> RunClock(MainWindow& form, int events) {
  std::vector<int> scrolls;
  for (int e = 1; e <= events; ++e) {
    const QString bottom = form.Controls().grid->RowText(14);
    const QString top = form.Controls().grid->RowText(0);
    form.OnClockEvent();
    if (form.Controls().grid->RowText(14) != bottom || form.Controls().grid->RowText(0) != top) scrolls.push_back(e);
  }
  return scrolls;
}

}  // namespace notefall::ui::testing

namespace notefall::ui::testing {

// Runs clock events until the grid has scrolled once (the owed fraction drops only then).
inline void ScrollOnce(MainWindow& form) {
  for (int i = 0; i < 4; ++i) {
    const float before = form.Playback().rowAccumulator;
    form.OnClockEvent();
    if (form.Playback().rowAccumulator < before) return;
  }
}

}  // namespace notefall::ui::testing
