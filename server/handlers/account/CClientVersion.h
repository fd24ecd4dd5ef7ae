#pragma once
// Client versions as the cover sends them ("game_version", dotted numbers
// like "1.25.3"), compared part by part; a missing part counts as 0.
#include <string>

class CClientVersion {
 public:
  // True when `version` is below `minimum`. An empty minimum serves every
  // client; a version that is not dotted numbers counts as the oldest.
  static bool IsBelow(const std::string& version, const std::string& minimum);
};
