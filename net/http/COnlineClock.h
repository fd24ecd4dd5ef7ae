#pragma once
// The online-time report's switch: server entry starts it at the server's
// time, the cover and the logins stop it. While stopped the heart request
// reports nothing. It also keeps the stretch being counted: the count start
// (moved on by a claimed online gift and a new day) and a time within the
// day being counted (the day anchor). Main thread only.
#include <cstdint>

class COnlineClock {
 public:
  // Running from the server time; the count start and day anchor there.
  static void Start(int64_t serverSeconds);
  static void Stop();
  static bool IsRunning();
  // The server time the current stretch is counted from; 0 before.
  static int64_t StartedAt();
  // The stretch counted again from the time; running or not is kept.
  static void RestartCount(int64_t serverSeconds);
  // A server time within the day being counted; 0 before.
  static int64_t DayAnchor();
  static void SetDayAnchor(int64_t serverSeconds);
};
