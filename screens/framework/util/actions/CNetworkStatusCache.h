#pragma once
// Whether the network can be reached, as the menus read it every frame:
// the machine's interfaces are listed at most once a second of the
// platform clock, and the last answer is kept in between. Main thread only.

class CNetworkStatusCache {
 public:
  static constexpr double kRefreshSeconds = 1.0;
  // Where the status comes from (tests); null: the machine's status.
  using Source = int (*)();

  // Also forgets the kept answer.
  static void SetSource(Source source);
  // The platform's network status (0 not reachable, 1 local, 2 mobile).
  static int Get();
  static bool IsReachable();
  // The next Get asks the source again.
  static void Forget();
};
