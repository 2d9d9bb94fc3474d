// Message boxes through QMessageBox, and the end of the program through the event loop.
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace notefall::ui {

MessageAnswer QtDialogs::ShowMessage(const QString& title, const QString& text, MessageIcon icon,
                                     MessageButtons buttons, MessageAnswer defaultButton) {
  QMessageBox box;
  box.setWindowTitle(title);
  box.setTextFormat(Qt::PlainText);  // a path may hold '<' or '&'
  // The messages break lines with CR LF; a lone LF is what a Qt label breaks on.
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box.setText(shown);
  box.setIcon(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Question);
  if (buttons == MessageButtons::Ok) {
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
  } else {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(defaultButton == MessageAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
  }
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      // Escape or the title bar's close button on a Yes/No box counts as the safe answer.
      return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
  }
}

void QtDialogs::Exit(int status) {
  exitRequested_ = true;
  exitStatus_ = status;
  QCoreApplication::exit(status);
}

}  // namespace notefall::ui
