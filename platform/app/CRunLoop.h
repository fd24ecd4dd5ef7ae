#pragma once
// The main run loop: pumps the application's events, fires the display links
// whose time has come and sleeps until the next one is due.
//
// Time comes from platform::GetClock(). Tests install a CManualClock and
// either call RunOnce() between clock steps or install a wait function that
// advances the clock instead of sleeping.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/CDisplayLink.h"

namespace platform {

class CRunLoop {
 public:
  using WaitFunction = std::function<void(int64_t microseconds)>;

  CRunLoop();
  // The application's one loop.
  static CRunLoop& Main();

  // Keeps the link and fires it while it is valid; its first call comes one
  // frame interval from now. Adding it twice or adding an invalid link does
  // nothing. An invalidated link is dropped at the end of an iteration.
  void Add(const std::shared_ptr<CDisplayLink>& link);
  size_t GetLinkCount() const { return m_links.size(); }

  // Called at the start of every iteration (SDL event pumping, for one).
  void SetEventSource(std::function<void()> source) { m_eventSource = std::move(source); }
  // Replaces the real sleep between iterations; null restores it.
  void SetWaitFunction(WaitFunction wait);

  // One iteration without waiting: events, then every due link in the order
  // added. Links added during the iteration wait for a later one. Returns the
  // number of links fired.
  int RunOnce();

  // Iterates until Stop() or until `shouldStop` (checked after every
  // iteration) returns true, waiting between iterations for the next due
  // link but never longer than one refresh, so events keep flowing.
  void Run(const std::function<bool()>& shouldStop = nullptr);
  void Stop() { m_stopRequested = true; }

  // Microseconds from now until the next valid link is due (0 when one is
  // already due), capped at one refresh.
  int64_t GetWaitMicros() const;

 private:
  static bool NowMicros(int64_t* out);
  void Prune();

  std::vector<std::shared_ptr<CDisplayLink>> m_links;
  std::function<void()> m_eventSource;
  WaitFunction m_wait;
  std::atomic<bool> m_stopRequested{false};
};

}  // namespace platform
