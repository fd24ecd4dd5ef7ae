#pragma once
// Drives the director's main loop from a display link on the main run loop.
#include <memory>

namespace platform {
class CDisplayLink;
class CRunLoop;
}  // namespace platform

namespace cocos2d {

class CCDirectorCaller {
 public:
  static CCDirectorCaller* sharedDirectorCaller();
  static void destroy();

  // Starts the link at the current frame interval.
  void startMainLoop();
  // Rebuilds the link: interval = seconds x 60, truncated (1/60 s gives 1).
  void setAnimationInterval(double seconds);
  // The display link's target: one director main loop.
  void doCaller();

  int getInterval() const { return m_interval; }
  void setInterval(int interval) { m_interval = interval; }
  // The loop the link is added to; the main run loop unless a test sets one.
  void setRunLoop(platform::CRunLoop* loop) { m_runLoop = loop; }

 private:
  CCDirectorCaller() = default;
  ~CCDirectorCaller();
  void rebuildLink();

  std::shared_ptr<platform::CDisplayLink> m_displayLink;
  int m_interval = 1;
  platform::CRunLoop* m_runLoop = nullptr;
};

}  // namespace cocos2d
