// The macro set's entries. Bodies use only what the assembler offers a song; the values they test
// (SourceDriver, SourceSMPS2ASM, songStart) are set by smpsHeaderStartSong.
#include "asm/macro_table.h"

#include <array>

namespace notefall::smps2asm {

namespace {

constexpr BuiltinMacro kMacros[] = {
    // `even`: the build's padding macro, lower case only; relative to the song's start, which a
    // build places at an even address.
    {.name = "even", .body = R"(
  if (*)&1
  dc.b 0
  endif)"},

    // ---- Header ----
    // Where header pointers count from; the song's bytes start here too. A second one in a source
    // is a second definition of songStart.
    {.name = "smpsHeaderStartSong", .parameters = "ver,smps2asmver", .body = R"(
  songStart = *
  SourceDriver = ver
  if "smps2asmver"=""
  SourceSMPS2ASM = 0
  else
  SourceSMPS2ASM = smps2asmver
  endif)"},
    // The voice bank pointer: the first two bytes of the song, nowhere else.
    {.name = "smpsHeaderVoice", .parameters = "loc", .body = R"(
  ifdef songStart
  if songStart<>*
  fatal "`smpsHeaderVoice` must directly follow `smpsHeaderStartSong`"
  endif
  endif
  dc.w loc-songStart)"},
    // A song without voices of its own: the same place as smpsHeaderVoice.
    {.name = "smpsHeaderVoiceNull", .body = R"(
  ifdef songStart
  if songStart<>*
  fatal "`smpsHeaderVoiceNull` must directly follow `smpsHeaderStartSong`"
  endif
  endif
  dc.w 0)"},
    // The universal voice bank belongs to later drivers.
    {.name = "smpsHeaderVoiceUVB", .forDriver1 = false},
    // FM channels (the DAC track counts as one), then PSG channels.
    {.name = "smpsHeaderChan", .parameters = "fm,psg", .body = R"(
  dc.b fm,psg)"},
    // Dividing timing, then the main tempo converted from the song's driver.
    {.name = "smpsHeaderTempo", .parameters = "div,mod", .body = R"(
  dc.b div
  convertMainTempoMod mod)"},
    // The DAC track: pitch and volume are optional (0 when absent).
    {.name = "smpsHeaderDAC", .parameters = "loc,pitch,vol", .body = R"(
  CheckedChannelPointer loc
  if "pitch"<>""
  if "vol"<>""
  dc.b pitch,vol
  else
  dc.b pitch,0
  endif
  else
  dc.b $00,$00
  endif)"},
    // An FM track: pointer, transposition, volume.
    {.name = "smpsHeaderFM", .parameters = "loc,pitch,vol", .body = R"(
  CheckedChannelPointer loc
  dc.b pitch,vol)"},
    // A PSG track: pointer, transposition (converted), volume, a byte the driver skips, envelope.
    {.name = "smpsHeaderPSG", .parameters = "loc,pitch,vol,mod,voice", .body = R"(
  CheckedChannelPointer loc
  PSGPitchConvert pitch
  dc.b vol,mod,voice)"},
    // A sound effect's dividing timing.
    {.name = "smpsHeaderTempoSFX", .parameters = "div", .body = R"(
  dc.b div)", .soundEffect = true},
    // A sound effect's channel count.
    {.name = "smpsHeaderChanSFX", .parameters = "chan", .body = R"(
  dc.b chan)", .soundEffect = true},
    // A sound effect's channel: $80, channel, pointer, transposition (converted for PSG), volume.
    {.name = "smpsHeaderSFXChannel", .parameters = "chan,loc,pitch,vol", .body = R"(
  if (chan)=cFM6
  fatal "`smpsHeaderSFXChannel` can't use `cFM6`"
  endif
  dc.b $80,chan
  CheckedChannelPointer loc
  if (chan)&$80
  PSGPitchConvert pitch
  else
  dc.b pitch
  endif
  dc.b vol)", .soundEffect = true},

    // ---- The helpers the header macros use ----
    // One main tempo byte: driver 2's and later drivers' tempo counts the other way.
    {.name = "convertMainTempoMod", .parameters = "mod", .body = R"(
  if SourceDriver=1
  dc.b mod
  elseif SourceDriver=2
  if (mod)=0
  fatal "main tempo `0` can't be converted from driver 2"
  endif
  dc.b s2TempotoS1(mod)
  else
  dc.b s3TempotoS1(mod)
  endif)"},
    // One PSG transposition byte: drivers from 3 on count PSG notes an octave higher.
    {.name = "PSGPitchConvert", .parameters = "pitch", .body = R"(
  if (SourceDriver=1)||(SourceDriver=2)
  dc.b pitch
  else
  dc.b (pitch-12)&$FF
  endif)"},
    // One header pointer to a track; from the second pass on, a track before the song's start
    // is refused (the driver reads the offset as unsigned).
    {.name = "CheckedChannelPointer", .parameters = "loc", .body = R"(
  if MOMPASS>1
  ifdef songStart
  if loc<songStart
  fatal "track `loc` is before the song's start"
  endif
  endif
  endif
  dc.w loc-songStart)"},

    // ---- Coordination flags ----
    // Pan: the pan names come with the macro's first use.
    {.name = "smpsPan", .parameters = "direction,amsfms", .body = R"(
  ifndef panNone
  panNone = $00
  panRight = $40
  panLeft = $80
  panCentre = $C0
  panCenter = $C0
  endif
  dc.b $E0,direction+amsfms)", .flag = 0xE0},
    // Frequency displacement.
    {.name = "smpsDetune", .alias = "smpsAlterNote", .parameters = "val", .body = R"(
  dc.b $E1,val)", .flag = 0xE1},
    // The communication byte.
    {.name = "smpsNop", .parameters = "val", .body = R"(
  dc.b $E2,val)", .flag = 0xE2},
    // Return from smpsCall.
    {.name = "smpsReturn", .body = R"(
  dc.b $E3)", .flag = 0xE3},
    // Fade in; later drivers' forms with an argument other than $FF have no Sonic 1 equivalent
    // and write nothing. The argument is compared as text.
    {.name = "smpsFade", .parameters = "val", .body = R"(
  ifndef SourceDriver
  dc.b $E4
  elseif (SourceDriver=1)||(SourceDriver=2)||("val"="")||("val"="$FF")
  dc.b $E4
  endif)", .flag = 0xE4},
    // This channel's dividing timing.
    {.name = "smpsChanTempoDiv", .parameters = "val", .body = R"(
  dc.b $E5,val)", .flag = 0xE5},
    // Volume change.
    {.name = "smpsAlterVol", .parameters = "val", .body = R"(
  dc.b $E6,val)", .flag = 0xE6},
    // Later drivers' FM volume change with a PSG part that driver 1 has not: the first value only.
    {.name = "smpsFMAlterVol", .parameters = "val1,val2", .body = R"(
  dc.b $E6,val1)"},
    // Note fill (time-out).
    {.name = "smpsNoteFill", .parameters = "val", .body = R"(
  dc.b $E8,val)", .flag = 0xE8},
    // Transposition change.
    {.name = "smpsChangeTransposition", .alias = "smpsAlterPitch", .parameters = "val", .body = R"(
  dc.b $E9,val)", .flag = 0xE9},
    // Main tempo, converted like the header's.
    {.name = "smpsSetTempoMod", .parameters = "mod", .body = R"(
  dc.b $EA
  convertMainTempoMod mod)", .flag = 0xEA},
    // Dividing timing of every channel.
    {.name = "smpsSetTempoDiv", .parameters = "val", .body = R"(
  dc.b $EB,val)", .flag = 0xEB},
    // PSG volume change; smpsPSGAlterVolS2 is the same flag for driver 1.
    {.name = "smpsPSGAlterVol", .alias = "smpsPSGAlterVolS2", .parameters = "val", .body = R"(
  dc.b $EC,val)", .flag = 0xEC},
    // Clear the push flag.
    {.name = "smpsClearPush", .body = R"(
  dc.b $ED)", .flag = 0xED},
    // Stop a special sound.
    {.name = "smpsStopSpecial", .body = R"(
  dc.b $EE)", .flag = 0xEE},
    // FM voice; the second argument (another song's bank) means nothing to driver 1.
    {.name = "smpsFMvoice", .alias = "smpsSetvoice", .parameters = "voice,songID", .body = R"(
  dc.b $EF,voice)", .flag = 0xEF},
    // Modulation: from driver 3 on, wait counts one more and the step is a total change.
    {.name = "smpsModSet", .parameters = "wait,speed,change,step", .body = R"(
  dc.b $F0
  if (SourceDriver<>1)&&(SourceDriver<>2)
  dc.b wait-1,speed,change,conv0To256(step)/conv0To256(speed)-1
  else
  dc.b wait,speed,change,step
  endif)", .flag = 0xF0},
    // Modulation on; later drivers' type argument is ignored.
    {.name = "smpsModOn", .parameters = "type", .body = R"(
  dc.b $F1)", .flag = 0xF1},
    // Stop this channel.
    {.name = "smpsStop", .body = R"(
  dc.b $F2)", .flag = 0xF2},
    // PSG noise.
    {.name = "smpsPSGform", .parameters = "form", .body = R"(
  dc.b $F3,form)", .flag = 0xF3},
    // Modulation off.
    {.name = "smpsModOff", .body = R"(
  dc.b $F4)", .flag = 0xF4},
    // PSG volume envelope.
    {.name = "smpsPSGvoice", .parameters = "voice", .body = R"(
  dc.b $F5,voice)", .flag = 0xF5},
    // Jump: the offset counts from the pointer's first byte plus one.
    {.name = "smpsJump", .parameters = "loc", .body = R"(
  dc.b $F6
  dc.w loc-*-1)", .flag = 0xF6},
    // Loop: slot, count, then an offset like smpsJump's.
    {.name = "smpsLoop", .parameters = "index,loops,loc", .body = R"(
  dc.b $F7
  dc.b index,loops
  dc.w loc-*-1)", .flag = 0xF7},
    // Call: returned from with smpsReturn.
    {.name = "smpsCall", .parameters = "loc", .body = R"(
  dc.b $F8
  dc.w loc-*-1)", .flag = 0xF8},
    // Release rate set to the maximum.
    {.name = "smpsMaxRelRate", .alias = "smpsWeirdD1LRR", .body = R"(
  dc.b $F9)", .flag = 0xF9},
    // Later drivers' absolute volume.
    {.name = "smpsSetVol", .parameters = "val", .forDriver1 = false},

    // ---- FM voices: each macro stores its values, smpsVcTotalLevel writes the 25 bytes ----
    // Algorithm.
    {.name = "smpsVcAlgorithm", .parameters = "val", .body = R"(
  vcAlgorithm set val)"},
    // Feedback.
    {.name = "smpsVcFeedback", .parameters = "val", .body = R"(
  vcFeedback set val)"},
    // The two bits above feedback, and optionally a bit for each operator's decay rate.
    {.name = "smpsVcUnusedBits", .parameters = "val,d1r1,d1r2,d1r3,d1r4", .body = R"(
  vcUnusedBits set val
  if ("d1r1"<>"")&&("d1r2"<>"")&&("d1r3"<>"")&&("d1r4"<>"")
  vcD1R1Unk set d1r1<<5
  vcD1R2Unk set d1r2<<5
  vcD1R3Unk set d1r3<<5
  vcD1R4Unk set d1r4<<5
  else
  vcD1R1Unk set 0
  vcD1R2Unk set 0
  vcD1R3Unk set 0
  vcD1R4Unk set 0
  endif)"},
    // Detune of operators 1 to 4.
    {.name = "smpsVcDetune", .parameters = "op1,op2,op3,op4", .body = R"(
  vcDT1 set op1
  vcDT2 set op2
  vcDT3 set op3
  vcDT4 set op4)"},
    // Coarse frequency (multiple).
    {.name = "smpsVcCoarseFreq", .parameters = "op1,op2,op3,op4", .body = R"(
  vcCF1 set op1
  vcCF2 set op2
  vcCF3 set op3
  vcCF4 set op4)"},
    // Rate scaling.
    {.name = "smpsVcRateScale", .parameters = "op1,op2,op3,op4", .body = R"(
  vcRS1 set op1
  vcRS2 set op2
  vcRS3 set op3
  vcRS4 set op4)"},
    // Attack rate.
    {.name = "smpsVcAttackRate", .parameters = "op1,op2,op3,op4", .body = R"(
  vcAR1 set op1
  vcAR2 set op2
  vcAR3 set op3
  vcAR4 set op4)"},
    // Amplitude modulation: shifted into bit 5 by the first macro set, bit 7 by the second.
    {.name = "smpsVcAmpMod", .parameters = "op1,op2,op3,op4", .body = R"(
  if SourceSMPS2ASM=0
  vcAM1 set op1<<5
  vcAM2 set op2<<5
  vcAM3 set op3<<5
  vcAM4 set op4<<5
  else
  vcAM1 set op1<<7
  vcAM2 set op2<<7
  vcAM3 set op3<<7
  vcAM4 set op4<<7
  endif)"},
    // First decay rate.
    {.name = "smpsVcDecayRate1", .parameters = "op1,op2,op3,op4", .body = R"(
  vcD1R1 set op1
  vcD1R2 set op2
  vcD1R3 set op3
  vcD1R4 set op4)"},
    // Second decay rate.
    {.name = "smpsVcDecayRate2", .parameters = "op1,op2,op3,op4", .body = R"(
  vcD2R1 set op1
  vcD2R2 set op2
  vcD2R3 set op3
  vcD2R4 set op4)"},
    // Decay level.
    {.name = "smpsVcDecayLevel", .parameters = "op1,op2,op3,op4", .body = R"(
  vcDL1 set op1
  vcDL2 set op2
  vcDL3 set op3
  vcDL4 set op4)"},
    // Release rate.
    {.name = "smpsVcReleaseRate", .parameters = "op1,op2,op3,op4", .body = R"(
  vcRR1 set op1
  vcRR2 set op2
  vcRR3 set op3
  vcRR4 set op4)"},
    // Total levels, then the voice: rows for operators 4, 3, 2, 1. The first macro set forces
    // the high bit of the carriers' total levels, which the algorithm decides.
    {.name = "smpsVcTotalLevel", .parameters = "op1,op2,op3,op4", .body = R"(
  vcTL1 set op1
  vcTL2 set op2
  vcTL3 set op3
  vcTL4 set op4
  dc.b (vcUnusedBits<<6)+(vcFeedback<<3)+vcAlgorithm
  dc.b (vcDT4<<4)+vcCF4,(vcDT3<<4)+vcCF3,(vcDT2<<4)+vcCF2,(vcDT1<<4)+vcCF1
  dc.b (vcRS4<<6)+vcAR4,(vcRS3<<6)+vcAR3,(vcRS2<<6)+vcAR2,(vcRS1<<6)+vcAR1
  dc.b vcAM4|vcD1R4|vcD1R4Unk,vcAM3|vcD1R3|vcD1R3Unk,vcAM2|vcD1R2|vcD1R2Unk,vcAM1|vcD1R1|vcD1R1Unk
  dc.b vcD2R4,vcD2R3,vcD2R2,vcD2R1
  dc.b (vcDL4<<4)+vcRR4,(vcDL3<<4)+vcRR3,(vcDL2<<4)+vcRR2,(vcDL1<<4)+vcRR1
  if SourceSMPS2ASM=0
  dc.b vcTL4|((vcAlgorithm=7)<<7),vcTL3|((vcAlgorithm>=4)<<7),vcTL2|((vcAlgorithm>=5)<<7),vcTL1|$80
  else
  dc.b vcTL4,vcTL3,vcTL2,vcTL1
  endif)"},
};

constexpr BuiltinFunction kFunctions[] = {
    // 0 stands for 256 (a full period).
    {"conv0To256", "n", "n+((n=0)<<8)"},
    // Driver 2's main tempo adds n each frame; driver 1's delays every n-th frame.
    {"s2TempotoS1", "n", "(((768-n)>>1)/(256-n))&$FF"},
    // Driver 3 counts its tempo the opposite way round from driver 2; 0 and 1 alike.
    {"s2TempotoS3", "n", "($100-((n=0)|n))&$FF"},
    // The same turn the other way.
    {"s3TempotoS2", "n", "($100-((n=0)|n))&$FF"},
    // Through driver 2's tempo: $02 gives $80, $10 stays $10.
    {"s3TempotoS1", "n", "s2TempotoS1(($100-((n=0)|n))&$FF)"},
    // The smallest driver-2 tempo that s2TempotoS1 takes back to n (0 never delays: $FF).
    {"s1TempotoS2", "n", "((n=0)*$FF)|((n=1)*1)|((n>1)*((256-512/(2*n-1))&$FF))"},
    // Through driver 2's tempo.
    {"s1TempotoS3", "n", "s2TempotoS3(s1TempotoS2(n))"},
};

}  // namespace

std::span<const BuiltinMacro> BuiltinMacros() { return kMacros; }

std::span<const BuiltinFunction> BuiltinFunctions() { return kFunctions; }

std::string_view FlagMacroName(std::uint8_t flag) {
  if (flag == 0xE7) return "smpsNoAttack";  // a constant written in dc.b, not a macro
  for (const BuiltinMacro& m : kMacros) {
    if (m.flag == flag) return m.name;
  }
  return {};
}

}  // namespace notefall::smps2asm
