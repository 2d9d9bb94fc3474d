// Tests of the disassembler.
#include <gtest/gtest.h>

#include "asm/disassembler.h"
