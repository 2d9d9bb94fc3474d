// The names of the labels a disassembled song defines: a prefix made safe, and what follows it.
#pragma once

#include <string>
#include <string_view>

namespace notefall::smps2asm {

// The stem of a file name: no folders before it, no extension after it ("dir/Mus81 - GHZ.bin"
// gives "Mus81 - GHZ"). A name that is only an extension (".bin") keeps it.
std::string_view FileStem(std::string_view fileName);

// Any text made into a label prefix. Text that is already one (ASCII letters, digits and "_",
// not starting with a digit) stays as it is. In other text every run of characters other than
// ASCII letters and digits becomes one "_", none at either end, with "Song_" in front when it
// then starts with a digit, and "Song" when nothing is left. No label made from the result is
// local (".x") or a number, and the labels' own endings keep them apart from the macro set's
// names.
std::string SafeLabelPrefix(std::string_view text);

}  // namespace notefall::smps2asm
