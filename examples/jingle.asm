jingle_Header:
	smpsHeaderStartSong 1
	smpsHeaderVoiceNull
	smpsHeaderChan      $05, $02
	smpsHeaderTempo     $01, $07
	smpsHeaderDAC       jingle_DAC
	smpsHeaderFM        jingle_FM1, $00, $08
	smpsHeaderFM        jingle_FM2, $00, $0C
	smpsHeaderFM        jingle_FM3, $00, $08
	smpsHeaderFM        jingle_FM4, $00, $12
	smpsHeaderPSG       jingle_PSG1, $00, $02, $00, fTone_02
	smpsHeaderPSG       jingle_PSG2, $00, $04, $00, fTone_01

; DAC Data
jingle_DAC:
	smpsStop

; FM1 Data
jingle_FM1:
	smpsFMvoice         $00
	dc.b	nG3, $04, nC4, $04, nE4, $04, nG4, $04, nC5, $0C, nG4, $04
	dc.b	nBb4, $08, nF4, $08, nA4, $08, nB4, $08, nC5, $10, smpsNoAttack
	dc.b	nC5, $18
	smpsStop

; FM2 Data
jingle_FM2:
	smpsPan             panRight, $00
	smpsFMvoice         $01
	dc.b	nE3, $04, nG3, $04, nC4, $04, nE4, $04, nG4, $0C, nE4, $04
	dc.b	nF4, $08, nD4, $08, nF4, $08, nG4, $08, nE4, $18
	smpsStop

; FM3 Data
jingle_FM3:
	smpsFMvoice         $02
	dc.b	nC2, $10, nC2, $08, $08, nBb1, $10, nF1, $08, nG1, $08
	dc.b	nC2, $08
	smpsStop

; FM4 Data
jingle_FM4:
	smpsPan             panLeft, $00
	smpsFMvoice         $03
	dc.b	nRst, $10, nG3, $10, nF3, $10, nA3, $08, nB3, $08, nC4, $10
	smpsStop

; PSG1 Data
jingle_PSG1:
	dc.b	nRst, $10, nE3, $08, nG3, $08, nD3, $08, nF3, $08, nC3, $08
	dc.b	nD3, $08
jingle_Loop01:
	dc.b	nC3, $04, nE3, $04, nG3, $04, nC4, $04
	smpsLoop            $00, $02, jingle_Loop01
	smpsStop

; PSG2 Data
jingle_PSG2:
	dc.b	nRst, $10, nC3, $10, nBb2, $10, nA2, $08, nB2, $08, nC3, $1C
	smpsStop
