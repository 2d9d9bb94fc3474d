// Writing a song's bytes as SMPS2ASM source: the header's macros, then every later byte in order,
// each inside the statement that writes it back.
#include "asm/disassembler.h"

#include "asm/driver_names.h"
#include "asm/event_text.h"
#include "asm/header_layout.h"
#include "asm/label_names.h"
#include "asm/label_plan.h"
#include "asm/song_map.h"
#include "asm/source_text.h"
#include "asm/voice_macros.h"
#include "song/smps_format.h"

namespace notefall::smps2asm {

namespace {

// Values on one dc.b line, as the disassemblies' own songs keep them.
constexpr std::size_t kValuesPerLine = 12;

class SourceWriter {
 public:
  SourceWriter(std::span<const std::uint8_t> song, const HeaderLayout& header, const SongMap& map,
               const LabelPlan& labels)
      : song_(song), header_(header), map_(map), labels_(labels) {}

  std::string Write() {
    // About twelve characters of source per byte of a busy song.
    out_.reserve(256 + song_.size() * 12);
    WriteHeader();
    WriteBody();
    return std::move(out_);
  }

 private:
  // What the open dc.b line holds: events a track reaches, or bytes nothing reaches as code.
  enum class Line { kNone, kEvents, kData };

  void WriteHeader() {
    AppendLabelLine(out_, labels_.HeaderLabel());
    BeginStatement(out_, "smpsHeaderStartSong");
    out_ += "1\n";
    if (header_.hasVoicePointer) {
      if (header_.voices == 0) {
        AppendBareStatement(out_, "smpsHeaderVoiceNull");
      } else {
        BeginStatement(out_, "smpsHeaderVoice");
        out_ += labels_.HeaderPointer(SongLabel::Kind::kVoices, 0, header_.voices);
        out_ += '\n';
      }
    }
    if (header_.hasCounts) Bytes("smpsHeaderChan", 2, 2);
    if (header_.hasTempo) Bytes("smpsHeaderTempo", 4, 2);
    for (std::size_t channel = 0; channel < header_.channels.size(); ++channel) {
      const ChannelEntry& entry = header_.channels[channel];
      const std::size_t at = entry.at + 2;  // after the track pointer
      BeginStatement(out_, entry.psg ? "smpsHeaderPSG" : entry.dac ? "smpsHeaderDAC" : "smpsHeaderFM");
      out_ += labels_.HeaderPointer(SongLabel::Kind::kTrack, channel, entry.track);
      // smpsHeaderDAC writes $00 $00 for the pitch and volume it is not given.
      if (!entry.dac || song_[at] != 0 || song_[at + 1] != 0) {
        for (std::size_t i = at; i < at + 2; ++i) {
          out_ += ", ";
          AppendHex(out_, song_[i]);
        }
      }
      if (entry.psg) {
        out_ += ", ";
        AppendHex(out_, song_[at + 2]);
        out_ += ", ";
        AppendTone(song_[at + 3]);
      }
      out_ += '\n';
    }
  }

  // A statement whose operands are `count` bytes from `at`, as numbers.
  void Bytes(std::string_view macro, std::size_t at, std::size_t count) {
    BeginStatement(out_, macro);
    for (std::size_t i = at; i < at + count; ++i) {
      if (i > at) out_ += ", ";
      AppendHex(out_, song_[i]);
    }
    out_ += '\n';
  }

  void AppendTone(std::uint8_t envelope) {
    const std::string_view tone = PsgToneName(envelope);
    if (tone.empty()) {
      AppendHex(out_, envelope);
    } else {
      out_ += tone;
    }
  }

  void WriteBody() {
    const std::vector<SongLabel>& labels = labels_.Labels();
    std::size_t nextLabel = 1;  // the header's label is written already
    std::size_t voice = 0;
    for (std::size_t at = header_.end; at < song_.size();) {
      if (nextLabel < labels.size() && labels[nextLabel].at == at) {
        EndLine();
        WriteLabelGap(labels[nextLabel]);
        while (nextLabel < labels.size() && labels[nextLabel].at == at) WriteLabel(labels[nextLabel++]);
      }
      const Cell& cell = map_.cells[at];
      const std::uint8_t first = song_[at];
      if (cell.part == Part::kEvent && InDataLine(first)) {
        if (values_ + 1 == kValuesPerLine && DurationFollows(at)) EndLine();  // keep a note with it
        StartValue(Line::kEvents);
        AppendEventValue(out_, first, header_.channels[cell.owner].dac);
      } else if (cell.part == Part::kEvent) {
        EndLine();
        const std::size_t pointer = FlagPointerOffset(first);
        AppendFlagStatement(out_, song_.subspan(at, cell.length),
                            pointer == 0 ? std::string() : labels_.Target(PointerTarget(song_, at + pointer)));
      } else if (cell.part == Part::kVoice) {
        WriteVoice(at, voice++);
      } else {
        StartValue(Line::kData);
        AppendHex(out_, first);
      }
      at += cell.part == Part::kData ? 1 : cell.length;
    }
    EndLine();
  }

  // Whether the event at `at` is a note or rest whose duration comes next.
  bool DurationFollows(std::size_t at) const {
    return song_[at] > smps::kLastDuration && song_[at] < smps::kFirstFlag && at + 1 < song_.size() &&
           map_.cells[at + 1].part == Part::kEvent && song_[at + 1] <= smps::kLastDuration;
  }

  // A blank line before a track or the voice table sets it apart.
  void WriteLabelGap(const SongLabel& first) {
    if (first.kind == SongLabel::Kind::kTrack || first.kind == SongLabel::Kind::kVoices) out_ += '\n';
  }

  void WriteLabel(const SongLabel& label) {
    if (label.kind == SongLabel::Kind::kTrack) {
      std::string comment = header_.channels[label.channel].name;
      comment += " Data";
      AppendCommentLine(out_, comment);
    }
    AppendLabelLine(out_, label.name);
  }

  void WriteVoice(std::size_t at, std::size_t number) {
    EndLine();
    std::string comment = "Voice ";
    AppendHex(comment, number);
    AppendCommentLine(out_, comment);
    const auto voice = song_.subspan(at).first<kVoiceSize>();
    if (AppendVoiceMacros(out_, voice)) return;
    AppendCommentLine(out_, "as bytes: smpsVcTotalLevel would set the top bit of a carrier's total level");
    for (const std::uint8_t b : voice) {
      StartValue(Line::kData);
      AppendHex(out_, b);
    }
    EndLine();
  }

  // Opens a dc.b line for a value of this kind, or goes on with the open one.
  void StartValue(Line kind) {
    if (line_ != kind || values_ == kValuesPerLine) {
      EndLine();
      out_ += "\tdc.b\t";
      line_ = kind;
    } else {
      out_ += ", ";
    }
    ++values_;
  }

  void EndLine() {
    if (line_ == Line::kNone) return;
    out_ += '\n';
    line_ = Line::kNone;
    values_ = 0;
  }

  std::span<const std::uint8_t> song_;
  const HeaderLayout& header_;
  const SongMap& map_;
  const LabelPlan& labels_;
  std::string out_;
  Line line_ = Line::kNone;
  std::size_t values_ = 0;
};

}  // namespace

std::string LabelPrefix(std::string_view fileName) { return SafeLabelPrefix(FileStem(fileName)); }

std::string DisassembleSong(std::span<const std::uint8_t> song, std::string_view labelPrefix) {
  const HeaderLayout header = ReadHeaderLayout(song);
  const SongMap map = MapSong(song, header);
  const LabelPlan labels(SafeLabelPrefix(labelPrefix), song, header, map);
  return SourceWriter(song, header, map, labels).Write();
}

}  // namespace notefall::smps2asm
