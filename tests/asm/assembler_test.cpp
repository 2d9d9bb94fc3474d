// Tests of the assembler.
#include <gtest/gtest.h>

#include "asm/assembler.h"
