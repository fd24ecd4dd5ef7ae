#pragma once
// The display link: calls its target at the screen's refresh rate (60 Hz)
// divided by the frame interval, once it has been added to a run loop.
//
// Frame times sit on a 60 Hz grid anchored where the link was scheduled; a
// link fires at every `interval`-th grid line and skips the lines it missed
// (a late frame is not followed by a burst of catch-up frames).
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class CDisplayLink {
 public:
  static constexpr int kRefreshRate = 60;

  static std::shared_ptr<CDisplayLink> Create(std::function<void()> target);
  explicit CDisplayLink(std::function<void()> target);

  // Frames between two calls of the target; values below 1 count as 1.
  void SetFrameInterval(int interval);
  int GetFrameInterval() const { return m_interval; }

  // Stops the link for good; safe inside its own target. The target is let
  // go once it is not running any more.
  void Invalidate();
  bool IsValid() const { return m_valid; }

  // Used by the run loop. Times are microseconds of the platform clock.
  bool IsScheduled() const { return m_scheduled; }
  void Schedule(int64_t nowMicros);
  int64_t GetNextFireMicros() const;
  // Calls the target when its time has come; true when it did.
  bool FireIfDue(int64_t nowMicros);

 private:
  int64_t GridTime(int64_t tick) const;
  int64_t GridTick(int64_t micros) const;

  std::function<void()> m_target;
  int m_interval = 1;
  bool m_valid = true;
  bool m_firing = false;
  bool m_scheduled = false;
  int64_t m_anchorMicros = 0;  // grid line 0
  int64_t m_lastTick = 0;      // grid line of the last call (0 before any)
};

}  // namespace platform
