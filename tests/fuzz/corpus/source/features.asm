; The dialect beyond what the disassemblies' songs use.
Tune_Header:
	smpsHeaderStartSong 1
	smpsHeaderVoice     Tune_Voices
	smpsHeaderChan      $02, $01
	smpsHeaderTempo     $01, (3+4)*2>>1
	smpsHeaderDAC       Tune_DAC
	smpsHeaderFM        Tune_FM1, smpsPitch01lo, $0A
	smpsHeaderPSG       Tune_PSG1, smpsPitch00, $02, $00, fTone_03
Speed = 2
Count equ %11
Step set @7
	set Step,Step+1
twice	macro note,len
	dc.b	note, len, note, len
	endm
Tune_DAC:
	switch Speed
	case 1,3
	dc.b	dKick, $0C
	elsecase
	dc.b	dSnare, Speed*6
	endcase
	smpsStop
Tune_FM1:
	smpsPan		panLeft, $01|$02
.loop:
	twice	nC4, Step
	if FixMusicAndSFXDataBugs
	smpsAlterVol	$02
	elseif ~~FixBugs
	smpsAlterNote	-1
	else
	smpsNop		1
	endif
	smpsLoop	$00, Count, .loop
	smpsCall	Tune_Call
	smpsJump	Tune_FM1
Tune_Call:
	dc.b	nE4, $06, smpsNoAttack, nE4, $06
	smpsReturn
Tune_PSG1:
	ifdef Tune_Call
	dc.b	nRst, $18
	endif
	ifndef Later
	dc.w	Tune_PSG1-*, *-Tune_PSG1
	endif
	smpsStop
Later:
	even
Tune_Voices:
	smpsVcAlgorithm     $04
	smpsVcFeedback      $06
	smpsVcUnusedBits    $00
	smpsVcDetune        $03, $07, $07, $03
	smpsVcCoarseFreq    $01, $02, $01, $04
	smpsVcRateScale     $00, $00, $00, $00
	smpsVcAttackRate    $1F, $1F, $1F, $1F
	smpsVcAmpMod        $00, $00, $00, $00
	smpsVcDecayRate1    $0D, $06, $04, $0B
	smpsVcDecayRate2    $00, $01, $04, $02
	smpsVcDecayLevel    $01, $01, $02, $0F
	smpsVcReleaseRate   $0F, $0F, $0F, $0F
	smpsVcTotalLevel    $1C, $28, $14, $00
