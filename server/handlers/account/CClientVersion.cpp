/*
 * Splits dotted versions into numbers and compares them from left to right, so that "1.9" is below
 * "1.10" although it sorts after it as text.
 */
#include "server/handlers/account/CClientVersion.h"

#include <vector>

namespace {

// Nine digits stay within a 32-bit long, so the sum in Parts cannot overflow.
constexpr size_t kMaxPartDigits = 9;

// The numbers of a dotted version; false for anything else.
bool Parts(const std::string& text, std::vector<long>& parts) {
  parts.clear();
  size_t start = 0;
  // The bound includes the end of the text, so "1.2." runs once more, finds an empty part and is
  // refused. An empty text fails the same way.
  while (start <= text.size()) {
    size_t end = text.find('.', start);
    if (end == std::string::npos) end = text.size();
    if (end == start || end - start > kMaxPartDigits) return false;
    long value = 0;
    for (size_t i = start; i < end; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      value = value * 10 + (text[i] - '0');
    }
    parts.push_back(value);
    start = end + 1;
  }
  return !parts.empty();
}

}  // namespace

bool CClientVersion::IsBelow(const std::string& version, const std::string& minimum) {
  std::vector<long> wanted;
  // A minimum that cannot be read sets no limit, just like an empty one.
  if (minimum.empty() || !Parts(minimum, wanted)) return false;
  std::vector<long> have;
  if (!Parts(version, have)) return true;
  const size_t count = wanted.size() > have.size() ? wanted.size() : have.size();
  for (size_t i = 0; i < count; ++i) {
    // Parts past the end count as 0, so "1.25" equals "1.25.0" and is below "1.25.1".
    const long a = i < have.size() ? have[i] : 0;
    const long b = i < wanted.size() ? wanted[i] : 0;
    if (a != b) return a < b;
  }
  return false;
}
