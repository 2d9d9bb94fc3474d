// notefall-screenshot: renders the real window on a song after some clock events, as a PNG.
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QPixmap>

#include "ui/dialogs.h"
#include "ui/main_window.h"

namespace {

// Any message is reported on stderr and ends the shot: a picture of a failed load is no use.
class ReportingDialogs : public notefall::ui::Dialogs {
 public:
  notefall::ui::MessageAnswer ShowMessage(const QString&, const QString& text,
                                          notefall::ui::MessageIcon, notefall::ui::MessageButtons,
                                          notefall::ui::MessageAnswer) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return notefall::ui::MessageAnswer::No;
  }
  void Exit(int) override {}
};

}  // namespace

// Usage: notefall-screenshot OUTPUT.png SONG [CLOCK_EVENTS]
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: notefall-screenshot OUTPUT.png SONG [CLOCK_EVENTS]\n");
    return 2;
  }
  ReportingDialogs dialogs;
  const std::unique_ptr<notefall::ui::MainWindow> window = notefall::ui::OpenWindow(dialogs, {args[2].toStdString()});
  if (!window) return 1;
  window->OnPlayPauseClicked();
  const int events = args.size() > 3 ? args[3].toInt() : 40;
  for (int i = 0; i < events && !window->Ended(); ++i) window->OnClockEvent();
  QApplication::processEvents();
  return window->grab().save(args[1]) ? 0 : 1;
}
