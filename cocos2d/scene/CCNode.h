#pragma once
// Scene-graph node. For now only the life-cycle calls the director makes on
// scenes; transforms, children, scheduling and actions come with the full node.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCNode : public CCObject {
 public:
  CCNode() = default;
  ~CCNode() override = default;

  virtual bool init() { return true; }

  // Entering and leaving the running scene.
  virtual void onEnter() { m_bRunning = true; }
  virtual void onEnterTransitionDidFinish() {}
  virtual void onExit() { m_bRunning = false; }
  // Stops the node's actions and scheduled callbacks for good.
  virtual void cleanup() {}
  virtual void visit() {}

  bool isRunning() const { return m_bRunning; }

 protected:
  bool m_bRunning = false;
};

}  // namespace cocos2d
