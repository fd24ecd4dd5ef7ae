#pragma once
// The online-time report's switch: server entry starts it at the server's
// time, the cover and the logins stop it. While stopped the heart request
// reports nothing. Main thread only.
#include <cstdint>

class COnlineClock {
 public:
  static void Start(int64_t serverSeconds);
  static void Stop();
  static bool IsRunning();
  // The server time the clock was last started at; 0 before.
  static int64_t StartedAt();
};
