// The program's only ways to ask the user something and to end itself, replaceable by tests.
#pragma once

#include <QString>

namespace notefall::ui {

enum class MessageIcon { Critical, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// Every message box and the end of the process pass through here, so a test can see a box's
// text, icon, buttons and default button, answer it, and watch the program end, with no real
// dialog and no real exit.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal box titled `title`; returns the button the user chose.
  virtual MessageAnswer ShowMessage(const QString& title, const QString& text, MessageIcon icon,
                                    MessageButtons buttons, MessageAnswer defaultButton) = 0;
  // Ends the program with this status. Returns to the caller, which must do nothing more.
  virtual void Exit(int status) = 0;
};

// QMessageBox and the application's event loop.
class QtDialogs : public Dialogs {
 public:
  MessageAnswer ShowMessage(const QString& title, const QString& text, MessageIcon icon,
                            MessageButtons buttons, MessageAnswer defaultButton) override;
  // Leaves the event loop with the status; before the loop runs, main reads ExitRequested().
  void Exit(int status) override;

  bool ExitRequested() const { return exitRequested_; }
  int ExitStatus() const { return exitStatus_; }

 private:
  bool exitRequested_ = false;
  int exitStatus_ = 0;
};

}  // namespace notefall::ui
