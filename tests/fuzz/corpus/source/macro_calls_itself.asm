x	macro
	x
	endm
S_Header:
	smpsHeaderStartSong 1
	x
