// The song path from the program's arguments, as a dropped file delivers it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace notefall::ui {

// The argument text: the arguments after the program's name joined by single spaces, with the
// blanks around the whole text trimmed, so a path with spaces that the shell split comes back
// whole. Bytes, as the system gave them: a name need not be UTF-8.
std::string ArgumentText(const std::vector<std::string>& arguments);

// The path in an argument text: a text opening with a double quote loses its first and last
// characters, whatever the last one is (a lone quote gives an empty path, which fails to open);
// any other text is the path as it stands. Nothing for an empty text.
std::optional<std::string> SongPathFromArgumentText(const std::string& text);

}  // namespace notefall::ui
