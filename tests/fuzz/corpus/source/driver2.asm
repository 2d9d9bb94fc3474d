; A song declared for the Sonic 2 driver: only its main tempo changes.
S2_Header:
	smpsHeaderStartSong 2
	smpsHeaderVoiceNull
	smpsHeaderChan      $01, $00
	smpsHeaderTempo     $01, $C8
	smpsHeaderDAC       S2_DAC
S2_DAC:
	dc.b	dKick, $0C
	smpsSetTempoMod	$F0
	smpsStop
