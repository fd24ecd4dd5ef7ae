/*
 * Rejects a name for its length, a forbidden byte or a double dot before it becomes part of a
 * path.
 */
#include "GameSystem/src/system/queries/ResourceNames.h"

#include <cstring>

bool IsSafeResourceName(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  // Counting stops at 128, enough to tell 127 from too long.
  const size_t length = strnlen(name, kMaxResourceNameLength + 1);
  if (length > kMaxResourceNameLength) return false;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  }
  return std::strstr(name, "..") == nullptr;
}
