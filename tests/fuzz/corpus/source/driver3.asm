; A song declared for a later driver: its tempo, PSG pitch and modulation are converted.
S3_Header:
	smpsHeaderStartSong 3, 1
	smpsHeaderVoiceNull
	smpsHeaderChan      $02, $01
	smpsHeaderTempo     $01, $4A
	smpsHeaderDAC       S3_DAC, $00, $00
	smpsHeaderFM        S3_FM1, $00, $0A
	smpsHeaderPSG       S3_PSG1, $0C, $02, $00, $00
S3_DAC:
	smpsStop
S3_FM1:
	smpsModSet	$01, $02, $03, $04
	smpsSetTempoMod	$10
	dc.b	nA4, $0C
	smpsFade	$FF
	smpsStop
S3_PSG1:
	smpsPSGvoice	fTone_01
	smpsPSGAlterVolS2	$01
	dc.b	nMaxPSG1, $0C
	smpsStop
