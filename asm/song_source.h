// Opening a song's file of either form: a binary as it is, SMPS2ASM source assembled.
#pragma once

#include <string>
#include <string_view>

#include "asm/assembler.h"
#include "song/song_file.h"

namespace notefall::smps2asm {

// Whether a song's file is source: its name ends in ".asm", in any case.
bool IsSourcePath(std::string_view path);

// The song a file just read holds: a source's assembled bytes, a binary's own. Throws SongError
// (SourceError) with the file's name as given, the line and the reason when a source can't be
// assembled.
SongFile SongFromFile(const std::string& path, SongFile file, const AssemblyOptions& options = {});

// SongFile::Open, then SongFromFile: the song of the file at path, whichever its form.
SongFile OpenSongFile(const std::string& path, const AssemblyOptions& options = {});

}  // namespace notefall::smps2asm
