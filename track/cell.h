// A cell: what one channel shows in one row, and the six-character text it is drawn with.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace notefall {

enum class CellKind : std::uint8_t {
  Note,     // a note's name, octave and voice: "C#3 05"
  Drum,     // a note on the DAC column: its drum name, or "Drum" and the byte in hexadecimal
  Rest,     // "=== ..", or "......" on the DAC column
  Noise,    // a note on the noise channel: "Opn HH", "Cls HH" or "??? ??" by its voice
  Tied,     // the same note again after a tie: "... .."
  Held,     // the channel's last event still lasts: "... ..", "......" on the DAC column
  Stopped,  // the channel stops in this row: the same dots
  Ended,    // the channel stopped in an earlier row: the same dots
};

struct Cell {
  CellKind kind = CellKind::Held;
  std::uint8_t note = 0;   // the note byte of a Note, Drum, Rest, Noise or Tied cell
  std::uint8_t voice = 0;  // the channel's voice (FM) or envelope (PSG) in a Note or Noise cell

  // The text as the grid draws it: six characters, but "Drum0" for the DAC column's note byte 0,
  // and seven or eight for the note byte 0's octave 11 or a voice of 100 and more.
  std::string_view Text() const { return {chars_.data(), size_}; }
  void SetText(std::string_view text);
  // Writes the text in place: up to eight characters at Buffer(), then their count.
  char* Buffer() { return chars_.data(); }
  void SetSize(std::size_t size) { size_ = static_cast<std::uint8_t>(size); }

  bool operator==(const Cell& other) const {
    return kind == other.kind && note == other.note && voice == other.voice && Text() == other.Text();
  }

 private:
  std::array<char, 8> chars_{};
  std::uint8_t size_ = 0;
};

inline void Cell::SetText(std::string_view text) {
  size_ = static_cast<std::uint8_t>(text.copy(chars_.data(), chars_.size()));
}

}  // namespace notefall
