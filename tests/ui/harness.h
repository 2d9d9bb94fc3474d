// Test harness for Form1: a scratch folder as current directory, fake dialogs, fixture songs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "support/song_builder.h"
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

// One track per channel: raw event bytes, optionally followed by a jump back to their start.
struct Track {
  std::vector<int> bytes;
  bool loops = false;
};

// A song of `fm` FM tracks (the first is the DAC track) and `psg` PSG tracks.
inline std::vector<std::uint8_t> MakeSong(int tempo, const std::vector<Track>& fm,
                                          const std::vector<Track>& psg = {},
                                          int psgEnvelope = 0) {
  notefall::testing::SongBuilder b;
  b.Header(static_cast<int>(fm.size()), static_cast<int>(psg.size()), 1, tempo);
  for (std::size_t i = 0; i < fm.size(); ++i) b.FmEntry("t" + std::to_string(i));
  for (std::size_t i = 0; i < psg.size(); ++i) b.PsgEntry("t" + std::to_string(fm.size() + i), psgEnvelope);
  std::vector<Track> all = fm;
  all.insert(all.end(), psg.begin(), psg.end());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string label = "t" + std::to_string(i);
    b.Label(label);
    for (int byte : all[i].bytes) b.Byte(byte);
    if (all[i].loops) b.Jump(label);
  }
  return b.Build();
}

// A track that plays `count` different notes of one tick each, then loops.
inline Track DistinctNotes(int count) {
  Track t{{}, true};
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

  // Builds the window on these arguments and runs its load.
  Form1& Load(const QStringList& arguments) {
    form = std::make_unique<Form1>(dialogs, arguments);
    form->Form_Load();
    return *form;
  }
  Form1& Load(const std::vector<std::uint8_t>& song) {
    WriteSong(song);
    return Load(QStringList{Path("song.bin")});
  }

  FakeDialogs dialogs;
  std::unique_ptr<Form1> form;

 private:
  QString previous_;
  QTemporaryDir dir_;
};

// Calls Timer1_Timer `events` times; returns the 1-based events after which the grid scrolled.
inline std::vector<int> RunClock(Form1& form, int events) {
  std::vector<int> scrolls;
  for (int e = 1; e <= events; ++e) {
    const QString bottom = form.Label1[14]->Caption();
    const QString top = form.Label1[0]->Caption();
    form.Timer1_Timer();
    if (form.Label1[14]->Caption() != bottom || form.Label1[0]->Caption() != top) scrolls.push_back(e);
  }
  return scrolls;
}

}  // namespace notefall::ui::testing

namespace notefall::ui::testing {

// Runs clock events until the grid has scrolled once (the owed fraction drops only then).
inline void ScrollOnce(Form1& form) {
  for (int i = 0; i < 4; ++i) {
    const float before = form.State().rowAccumulator;
    form.Timer1_Timer();
    if (form.State().rowAccumulator < before) return;
  }
}

}  // namespace notefall::ui::testing
