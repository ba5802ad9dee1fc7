/*
 * Joins a fault's parts into one line of text, with the path left out when it is empty.
 */
#include "platform/fault.h"

namespace platform {

std::string Fault::line() const {
  std::string out = file;
  if (!path.empty()) out += ": " + path;
  out += ": " + reason;
  return out;
}

}  // namespace platform
