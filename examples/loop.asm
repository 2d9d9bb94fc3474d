loop_Header:
	smpsHeaderStartSong 1
	smpsHeaderVoiceNull
	smpsHeaderChan      $06, $03
	smpsHeaderTempo     $02, $06
	smpsHeaderDAC       loop_DAC
	smpsHeaderFM        loop_FM1, $00, $08
	smpsHeaderFM        loop_FM2, $00, $0A
	smpsHeaderFM        loop_FM3, $00, $14
	smpsHeaderFM        loop_FM4, $00, $10
	smpsHeaderFM        loop_FM5, $00, $14
	smpsHeaderPSG       loop_PSG1, $00, $02, $00, fTone_02
	smpsHeaderPSG       loop_PSG2, $00, $03, $00, fTone_01
	smpsHeaderPSG       loop_PSG3, $00, $01, $00, $00

; DAC Data
loop_DAC:
	dc.b	dTimpani, $08, dSnare, $08, dKick, $04, dKick, $04, dSnare, $08
loop_Loop01:
	dc.b	dKick, $08, dSnare, $08, dKick, $04, $04, dSnare, $08
	smpsLoop            $00, $02, loop_Loop01
	dc.b	dKick, $08, dSnare, $08, $84, $02, $02, $85, $02, $02, dSnare, $02
	dc.b	$02, $02, $02
	smpsJump            loop_DAC

; FM1 Data
loop_FM1:
	smpsFMvoice         $00
loop_Loop02:
	dc.b	nA1, $04, nA2, $04
	smpsLoop            $00, $04, loop_Loop02
loop_Loop03:
	dc.b	nF1, $04, nF2, $04
	smpsLoop            $00, $04, loop_Loop03
loop_Loop04:
	dc.b	nC2, $04, nC3, $04
	smpsLoop            $00, $04, loop_Loop04
loop_Loop05:
	dc.b	nG1, $04, nG2, $04
	smpsLoop            $00, $03, loop_Loop05
	dc.b	nG1, $02, nA1, $02, nB1, $04
	smpsJump            loop_FM1

; FM2 Data
loop_FM2:
	smpsFMvoice         $04
	smpsCall            loop_Call01
	dc.b	nC4, $04, nA3, $04, nC4, $02, nD4, $02, nC4, $04, nA3, $10
	smpsFMvoice         $05
	smpsCall            loop_Call01
	smpsFMvoice         $04
	smpsSetTempoMod     $08
	dc.b	nD4, $04, nB3, $04, nD4, $02, nE4, $02, nG4, $04, nA4, $04
	dc.b	nB4, $04, nRst, $08
	smpsSetTempoMod     $06
	smpsJump            loop_FM2
loop_Call01:
	dc.b	nE4, $04, nA4, $04, nG4, $02, nE4, $02, nD4, $04, nE4, $08
	dc.b	smpsNoAttack, nE4, $08
	smpsReturn

; FM3 Data
loop_FM3:
	smpsPan             panLeft, $00
	smpsFMvoice         $03
	dc.b	nE3, $20, nF3, $20
	smpsPan             panRight, $00
	dc.b	nE3, $20
	smpsFMvoice         $02
	dc.b	nD3, $06, $06, $04, nRst, $10
	smpsJump            loop_FM3

; FM4 Data
loop_FM4:
	smpsPan             panCentre, $00
	smpsFMvoice         $01
loop_Loop06:
	dc.b	nRst, $04, nA3, $04
	smpsLoop            $00, $08, loop_Loop06
loop_Loop07:
	dc.b	nRst, $04, nC4, $04
	smpsLoop            $00, $04, loop_Loop07
	smpsPan             panNone, $00
loop_Loop08:
	dc.b	nRst, $04, nB3, $04
	smpsLoop            $00, $04, loop_Loop08
	smpsJump            loop_FM4

; FM5 Data
loop_FM5:
	smpsPan             panRight, $00
	smpsFMvoice         $03
	dc.b	nC4, $20, smpsNoAttack, nC4, $20
	smpsPan             panLeft, $00
	dc.b	nG3, $20
	smpsFMvoice         $02
	dc.b	nB3, $06, $06, $04, nRst, $10
	smpsJump            loop_FM5

; PSG1 Data
loop_PSG1:
	dc.b	nA2, $04, nC3, $04, nE3, $04, nC3, $04
	smpsLoop            $01, $02, loop_PSG1
loop_Loop09:
	dc.b	nF2, $04, nA2, $04, nC3, $04, nA2, $04
	smpsLoop            $01, $02, loop_Loop09
	smpsPSGvoice        fTone_04
loop_Loop0A:
	dc.b	nG2, $04, nC3, $04, nE3, $04, nC3, $04
	smpsLoop            $01, $02, loop_Loop0A
loop_Loop0B:
	dc.b	nG2, $04, nB2, $04, nD3, $04, nB2, $04
	smpsLoop            $01, $02, loop_Loop0B
	smpsPSGvoice        fTone_02
	smpsJump            loop_PSG1

; PSG2 Data
loop_PSG2:
	dc.b	nE3, $10, nD3, $08, nC3, $08, nA2, $18, nC3, $08, nE3, $10
	dc.b	nG3, $08, nE3, $08, nD3, $10, nB2, $10
	smpsJump            loop_PSG2

; PSG3 Data
loop_PSG3:
	smpsPSGform         $E7
loop_Loop0C:
	smpsPSGvoice        fTone_02
	dc.b	nA6, $04, $02, $02, $04
	smpsPSGvoice        fTone_01
	dc.b	nA6, $04
	smpsLoop            $00, $08, loop_Loop0C
	smpsJump            loop_PSG3
