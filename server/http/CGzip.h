#pragma once
// gzip for replies the client accepts compressed.
#include <string>

class CGzip {
 public:
  // False only when zlib fails.
  static bool Compress(const std::string& data, std::string& out);
};
