#pragma once
// Base of every action: something done to a node over time. The action does
// not hold its node; the action manager retains the node while it runs.
#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/CCZone.h"

namespace cocos2d {

class CCNode;

// The tag of an action nobody tagged.
constexpr int kCCActionTagInvalid = -1;

class CCAction : public CCObject {
 public:
  CCAction() = default;
  ~CCAction() override = default;

  // Copies the tag only; the copy is stopped (no targets).
  CCObject* copyWithZone(CCZone* zone) override;
  // Applies the action at normalised time t, 0 at the start and 1 at the end.
  void update(float t) override { (void)t; }
  virtual bool isDone() { return true; }
  virtual void startWithTarget(CCNode* target);
  // The original target stays, so the manager can still find the action.
  virtual void stop() { m_pTarget = nullptr; }
  // dt: seconds since the previous frame.
  virtual void step(float dt) { (void)dt; }

  CCNode* getTarget() const { return m_pTarget; }
  void setTarget(CCNode* target) { m_pTarget = target; }
  CCNode* getOriginalTarget() const { return m_pOriginalTarget; }
  void setOriginalTarget(CCNode* target) { m_pOriginalTarget = target; }
  int getTag() const { return m_nTag; }
  void setTag(int tag) { m_nTag = tag; }

 protected:
  CCNode* m_pOriginalTarget = nullptr;
  CCNode* m_pTarget = nullptr;
  int m_nTag = kCCActionTagInvalid;
};

}  // namespace cocos2d
