// Joining the split arguments back into one text and taking the song path out of it.
#include "ui/command_line.h"

namespace notefall::ui {

QString ArgumentText(const QStringList& arguments) { return arguments.join(u' ').trimmed(); }

std::optional<QString> SongPathFromArgumentText(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  if (text.front() == u'"') return text.size() < 2 ? QString() : text.mid(1, text.size() - 2);
  return text;
}

}  // namespace notefall::ui
