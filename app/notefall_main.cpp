// notefall: shows the SMPS song named on the command line as a scrolling tracker grid.
#include <QApplication>

#include "ui/dialogs.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  notefall::ui::QtDialogs dialogs;
  notefall::ui::MainWindow window(dialogs, QApplication::arguments().mid(1));
  window.OnLoad();
  // A message during the load may already have ended the program; the window then never shows.
  if (window.Ended()) return window.ExitStatus();
  window.show();
  const int status = QApplication::exec();
  return dialogs.ExitRequested() ? dialogs.ExitStatus() : status;
}
