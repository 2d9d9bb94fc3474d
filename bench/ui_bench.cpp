// notefall-ui-bench: start-up, CPU and clock figures of the window against a bare Qt window.
// Usage:
//   notefall-ui-bench startup bare|notefall [SONG]   exits right after the window first paints
//   notefall-ui-bench cpu bare|notefall SECONDS [SONG]   CPU seconds used while running
//   notefall-ui-bench clock SECONDS SONG                  clock events per second while playing
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/playback_clock.h"

namespace {

using notefall::ui::MainWindow;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return secs(usage.ru_utime) + secs(usage.ru_stime);
}

// Leaves the event loop (quit() would ask the window to close, which it refuses) once any widget has painted for the first time: the window is on screen.
class QuitOnFirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool done_ = false;
};

// The comparison window: same size, fifteen row labels whose text changes on every clock event.
class BareWindow : public QWidget {
 public:
  explicit BareWindow(bool withRows) : clock_([this] { Tick(); }) {
    setFixedSize(notefall::ui::kClientWidth, notefall::ui::kClientHeight);
    if (!withRows) return;
    for (int r = 0; r < 15; ++r) {
      auto* label = new QLabel(this);
      label->setGeometry(4, 152 + 20 * r, 627, 20);
      labels_.push_back(label);
    }
  }
  void Start() { clock_.SetEnabled(true); }

 private:
  void Tick() {
    ++count_;
    for (std::size_t r = 0; r < labels_.size(); ++r)
      labels_[r]->setText(QStringLiteral("C-%1 %2 ... .. === ..").arg(r).arg(count_ % 100, 2, 10, QChar('0')));
  }
  notefall::ui::PlaybackClock clock_;
  std::vector<QLabel*> labels_;
  long count_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "see the usage at the top of ui_bench.cpp\n");
    return 2;
  }
  const QString mode = args[1];
  notefall::ui::QtDialogs dialogs;

  if (mode == "startup") {
    QuitOnFirstPaint quit;
    app.installEventFilter(&quit);
    std::unique_ptr<QWidget> window;
    if (args[2] == "bare") {
      window = std::make_unique<BareWindow>(false);
      window->show();
    } else {
      window = notefall::ui::OpenWindow(dialogs, {args.value(3).toStdString()});
      if (!window) return 1;
    }
    return QApplication::exec();
  }

  if (mode == "cpu") {
    const int seconds = args.value(3).toInt();
    std::unique_ptr<QWidget> window;
    if (args[2] == "bare") {
      auto bare = std::make_unique<BareWindow>(true);
      bare->show();
      bare->Start();
      window = std::move(bare);
    } else {
      auto form = notefall::ui::OpenWindow(dialogs, {args.value(4).toStdString()});
      if (!form) return 1;
      form->OnPlayPauseClicked();
      window = std::move(form);
    }
    const double before = CpuSeconds();
    QTimer::singleShot(seconds * 1000, qApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    std::printf("cpu %s: %.3f s of CPU in %d s (%.2f %%)\n", qPrintable(args[2]),
                CpuSeconds() - before, seconds, 100.0 * (CpuSeconds() - before) / seconds);
    return 0;
  }

  if (mode == "clock") {
    const int seconds = args[2].toInt();
    auto form = notefall::ui::OpenWindow(dialogs, {args.value(3).toStdString()});
    if (!form) return 1;
    const auto start = std::chrono::steady_clock::now();
    form->OnPlayPauseClicked();
    QTimer::singleShot(seconds * 1000, qApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = static_cast<double>(form->Clock().EventsFired()) / elapsed;
    std::printf("clock: %lld events in %.3f s = %.3f per second (%+.3f %% from 64), %lld dropped\n",
                static_cast<long long>(form->Clock().EventsFired()), elapsed, rate,
                100.0 * (rate - 64.0) / 64.0, static_cast<long long>(form->Clock().EventsDropped()));
    return 0;
  }
  return 2;
}
