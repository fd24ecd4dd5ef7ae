/*
 * Accepts a name only when its length, both ends and every character between them fit, so a
 * separator or a second dot in the middle fails.
 */
#include "server/http/NumberedFileName.h"

bool IsNumberedFileName(const std::string& name, const std::string& head, const std::string& tail) {
  // The strict comparison leaves room for at least one digit and keeps the subtractions below from
  // wrapping.
  if (name.size() <= head.size() + tail.size() || name.size() > 32) return false;
  if (name.compare(0, head.size(), head) != 0 || name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
    return false;
  }
  for (size_t i = head.size(); i < name.size() - tail.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return true;
}
