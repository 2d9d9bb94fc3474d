// Messages that need formatting.
#include "song/messages.h"

#include <cstdio>

namespace notefall::messages {

std::string UnsupportedFlag(std::uint8_t flag) {
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(flag));
  return std::string("Flag $") + hex + " is not supported at this time.\r\nAre you sure this is Sonic 1 SMPS?";
}

}  // namespace notefall::messages
