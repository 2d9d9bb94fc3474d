S_Header:
	smpsHeaderStartSong 1
	smpsHeaderVoiceNull
	smpsFoo
