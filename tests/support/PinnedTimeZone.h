#pragma once
// Sets TZ for its life and puts the caller's back (or none), so that local
// days and clocks are the test's whatever zone the machine is in. A fixture
// holds one in a std::optional, pinned in SetUp and let go in TearDown.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class CPinnedTimeZone {
 public:
  explicit CPinnedTimeZone(const char* zone) {
    if (const char* kept = std::getenv("TZ")) m_Kept = kept;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~CPinnedTimeZone() {
    if (m_Kept) {
      setenv("TZ", m_Kept->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  CPinnedTimeZone(const CPinnedTimeZone&) = delete;
  CPinnedTimeZone& operator=(const CPinnedTimeZone&) = delete;

 private:
  std::optional<std::string> m_Kept;
};
