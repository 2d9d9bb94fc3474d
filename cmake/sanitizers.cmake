# Instrumented builds: NOTEFALL_SANITIZE for the test suite under ASan and UBSan, NOTEFALL_FUZZ
# for the libFuzzer targets. Included before any target, so every library is instrumented alike.
option(NOTEFALL_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(NOTEFALL_FUZZ "Build the libFuzzer targets in tests/fuzz (clang only)" OFF)

# A UBSan finding must fail the run, not scroll past in the log.
set(notefall_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

if(NOTEFALL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "NOTEFALL_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Coverage feedback for the fuzzer in every library; only the fuzz programs link its main.
  add_compile_options(${notefall_sanitize_flags} -fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=address,undefined)
elseif(NOTEFALL_SANITIZE)
  add_compile_options(${notefall_sanitize_flags})
  add_link_options(-fsanitize=address,undefined)
endif()
