; A small but complete song: a DAC, two FM and a PSG track, with calls, loops, jumps, two voices
; and a data fix that moves every pointer after it.
Test_Header:
	smpsHeaderStartSong 1
	smpsHeaderVoice     Test_Voices
	smpsHeaderChan      $03, $01
	smpsHeaderTempo     $02, $05

	smpsHeaderDAC       Test_DAC
	smpsHeaderFM        Test_FM1, $00, $0A
	smpsHeaderFM        Test_FM2, $F4, $10
	smpsHeaderPSG       Test_PSG1, $F4, $03, $00, fTone_04

; DAC: a beat four times, a timpani, and again
Test_DAC:
	dc.b	dKick, $0C, dSnare, dKick, $06, dKick, dSnare, $0C
	smpsLoop	$00, $04, Test_DAC
	dc.b	dHiTimpani, $18
	smpsJump	Test_DAC

; FM1: a verse twice with a shared phrase, a rest, and the verse again
Test_FM1:
	smpsFMvoice	$00
	smpsPan	panLeft, $00
.verse:
	dc.b	nC4, $0C, nE4, nG4, nC5, $18
	smpsCall	Test_Call1
	smpsLoop	$00, $02, .verse
	smpsAlterVol	$02
	dc.b	nRst, $30
	smpsJump	.verse

Test_FM2:
	smpsSetvoice	$01
	smpsModSet	$0D, $01, $02, $06
.riff:
	dc.b	nA3, $0C, smpsNoAttack, nA3, $06, nRst
	if FixMusicAndSFXDataBugs
	dc.b	nA3, $0C
	else
	dc.b	nA3, $0C, nRst, $0C	; one note too many
	endif
	smpsCall	Test_Call1
	smpsLoop	$01, $03, .riff
	smpsStop

Test_Call1:
	dc.b	nF4, $0C, nG4
	smpsReturn

Test_PSG1:
	smpsPSGvoice	fTone_02
	dc.b	nC3, $30, nRst, $18
	smpsAlterPitch	$0C
	smpsPSGAlterVol	$01
	smpsJump	Test_PSG1

Test_Voices:
;	Voice $00
;	$3A
;	$31, $02, $73, $04,	$5F, $1E, $9D, $DC,	$05, $06, $07, $28
;	$01, $02, $03, $04,	$1F, $2E, $3D, $4C,	$90, $20, $30, $40
	smpsVcAlgorithm     $02
	smpsVcFeedback      $07
	smpsVcUnusedBits    $00
	smpsVcDetune        $03, $00, $07, $00
	smpsVcCoarseFreq    $01, $02, $03, $04
	smpsVcRateScale     $01, $00, $02, $03
	smpsVcAttackRate    $1F, $1E, $1D, $1C
	smpsVcAmpMod        $00, $00, $00, $01
	smpsVcDecayRate1    $05, $06, $07, $08
	smpsVcDecayRate2    $01, $02, $03, $04
	smpsVcDecayLevel    $01, $02, $03, $04
	smpsVcReleaseRate   $0F, $0E, $0D, $0C
	smpsVcTotalLevel    $10, $20, $30, $40

;	Voice $01
	smpsVcAlgorithm     $07
	smpsVcFeedback      $00
	smpsVcUnusedBits    $00
	smpsVcDetune        $00, $00, $00, $00
	smpsVcCoarseFreq    $01, $01, $01, $01
	smpsVcRateScale     $00, $00, $00, $00
	smpsVcAttackRate    $1F, $1F, $1F, $1F
	smpsVcAmpMod        $00, $00, $00, $00
	smpsVcDecayRate1    $00, $00, $00, $00
	smpsVcDecayRate2    $00, $00, $00, $00
	smpsVcDecayLevel    $00, $00, $00, $00
	smpsVcReleaseRate   $0F, $0F, $0F, $0F
	smpsVcTotalLevel    $08, $08, $08, $08
