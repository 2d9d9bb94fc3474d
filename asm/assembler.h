// Assembling SMPS2ASM song source into the bytes of the song, as a disassembly's build would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace notefall::smps2asm {

// The first problem met in a source: the line it is on (from 1) and the reason in the user's
// terms ("symbol `Mus_Loop` is not defined").
class AssemblyError : public std::runtime_error {
 public:
  AssemblyError(std::size_t line, std::string reason)
      : std::runtime_error(reason), line_(line), reason_(std::move(reason)) {}
  std::size_t Line() const { return line_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::size_t line_;
  std::string reason_;
};

// A setting given before the source is read, as the build's own settings are (FixBugs=1).
struct Define {
  std::string name;
  std::int64_t value = 0;
};

struct AssemblyOptions {
  std::vector<Define> defines;
  // Lines that macros may expand to over all passes, each of 16 characters on average at most: a
  // real song's voices and flags stay far below the default, and a macro that multiplies itself
  // reaches it within about a second. A caller that must answer faster gives less.
  std::size_t maxExpandedLines = std::size_t{8} << 20;
};

// The song's bytes: from smpsHeaderStartSong's place on, without the pad byte that `even` adds
// after a song in a build. Throws AssemblyError with the first problem.
std::vector<std::uint8_t> AssembleSong(std::string_view source, const AssemblyOptions& options = {});

// The same for a source that may also be a sound effect (smpsHeaderTempoSFX, smpsHeaderChanSFX,
// smpsHeaderSFXChannel), which AssembleSong refuses at the line of the first such macro.
std::vector<std::uint8_t> AssembleBytes(std::string_view source, const AssemblyOptions& options = {});

// A number as the dialect writes it ($1F, %1010, @17, 31, with an optional leading -); nothing
// for anything else.
std::optional<std::int64_t> ParseNumber(std::string_view text);

}  // namespace notefall::smps2asm
