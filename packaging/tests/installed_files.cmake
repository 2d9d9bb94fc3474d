# The files an install must hold, relative to the prefix; shared by the install and package checks.
set(installed_files
  bin/notefall-dump
  share/doc/notefall/changelog.gz
  share/doc/notefall/copyright
  share/man/man1/notefall-dump.1.gz
  share/notefall/examples/drums.txt
  share/notefall/examples/jingle.asm
  share/notefall/examples/jingle.bin
  share/notefall/examples/jingle.txt
  share/notefall/examples/loop.asm
  share/notefall/examples/loop.bin
  share/notefall/examples/loop.txt)
set(icon_sizes 32 48 64 128 256)
if(WINDOW)
  list(APPEND installed_files
    bin/notefall
    share/applications/io.github.notefall.Notefall.desktop
    share/man/man1/notefall.1.gz
    share/metainfo/io.github.notefall.Notefall.metainfo.xml
    share/mime/packages/io.github.notefall.Notefall.xml)
  foreach(size ${icon_sizes})
    list(APPEND installed_files share/icons/hicolor/${size}x${size}/apps/notefall.png)
  endforeach()
endif()
list(SORT installed_files)
