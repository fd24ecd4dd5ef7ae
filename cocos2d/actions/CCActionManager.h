#pragma once
// Owns the running actions of every node and steps them once per frame.
// Actions may add, remove or stop actions (their own, their node's, other
// nodes') from inside their steps: what is being stepped stays alive until
// its step returns, and a node's entry until the frame has finished with it.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCAction;
class CCNode;
struct tHashElement;

class CCActionManager : public CCObject {
 public:
  CCActionManager() = default;
  // Releases every action and target it holds, without stopping the actions.
  ~CCActionManager() override;

  // Retains the action and, on its first action, the target. `paused` only
  // applies to a target that has no entry yet. The action is started at once.
  void addAction(CCAction* action, CCNode* target, bool paused);
  // Removed actions are not stopped: they just stop being stepped.
  void removeAllActionsFromTarget(CCObject* target);
  // Looked up under the action's original target.
  void removeAction(CCAction* action);
  // Only the first action with the tag that was started on this target.
  void removeActionByTag(unsigned int tag, CCObject* target);
  // The first action with the tag; null when there is none.
  CCAction* getActionByTag(unsigned int tag, CCObject* target);
  // Paused actions count too.
  unsigned int numberOfRunningActionsInTarget(CCObject* target);
  void pauseTarget(CCObject* target);
  void resumeTarget(CCObject* target);

  // One frame: steps every action of every target that is not paused, and
  // drops the actions that are done.
  void update(float dt) override;

 protected:
  void removeActionAtIndex(unsigned int index, tHashElement* element);
  void deleteHashElement(tHashElement* element);
  void actionAllocWithHashElement(tHashElement* element);

 private:
  tHashElement* findElement(CCObject* target);

  tHashElement* m_pTargets = nullptr;
  tHashElement* m_pCurrentTarget = nullptr;
  bool m_bCurrentTargetSalvaged = false;
};

}  // namespace cocos2d
