// notefall: shows the SMPS song named on the command line as a scrolling tracker grid.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "ui/dialogs.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  // The command line is the song's alone: a song named "-reverse" or "-style x" must not be taken
  // by Qt as an option, so Qt sees only the program's name (its settings still come from the
  // environment, as QT_SCALE_FACTOR does). The bytes stay as given, UTF-8 or not.
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  int qtArgc = std::min(argc, 1);
  QApplication app(qtArgc, argv);
  notefall::ui::QtDialogs dialogs;
  const std::unique_ptr<notefall::ui::MainWindow> window = notefall::ui::OpenWindow(dialogs, arguments);
  if (!window) return dialogs.ExitStatus();
  const int status = QApplication::exec();
  return dialogs.ExitRequested() ? dialogs.ExitStatus() : status;
}
