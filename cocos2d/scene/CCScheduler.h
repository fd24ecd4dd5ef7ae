#pragma once
// Calls objects back as time passes: per-frame updates in priority order and
// selector timers. Registrations may change from inside the callbacks being
// run; what cannot be done at once is deferred to a safe point of the frame.
#include <climits>

#include "cocos2d/core/CCObject.h"
#include "cocos2d/scene/CCTimer.h"

namespace cocos2d {

// The action manager updates at this priority, before everything else.
constexpr int kCCPrioritySystem = INT_MIN;
constexpr int kCCPriorityNonSystemMin = kCCPrioritySystem + 1;

struct tListEntry;
struct tHashUpdateEntry;
struct tHashSelectorEntry;

class CCScheduler : public CCObject {
 public:
  CCScheduler();
  ~CCScheduler() override;

  float getTimeScale() const { return m_fTimeScale; }
  // Scales every frame time given to update: below 1 slows, above 1 hastens.
  void setTimeScale(float timeScale) { m_fTimeScale = timeScale; }

  // One frame: per-frame updates (negative, zero, positive priorities), then
  // the timers, then the deferred removals.
  void update(float dt) override;

  // A second call for the same selector and target only replaces the interval.
  void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused,
                        unsigned int repeat = kCCRepeatForever, float delay = 0.0f);
  void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
  // All timers of the target, then its per-frame update.
  void unscheduleAllSelectorsForTarget(CCObject* target);

  // A target already registered keeps its priority and paused flag; the call
  // only cancels a pending removal.
  void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);
  void unscheduleUpdateForTarget(CCObject* target);

  // Every timer, and the per-frame updates whose priority is at least the minimum.
  void unscheduleAllSelectorsWithMinPriority(int minPriority);
  void unscheduleAll();

  void pauseTarget(CCObject* target);
  void resumeTarget(CCObject* target);

 private:
  void setTargetPaused(CCObject* target, bool paused);
  void priorityIn(tListEntry** list, CCObject* target, int priority, bool paused);
  void appendIn(tListEntry** list, CCObject* target, bool paused);
  void removeUpdateFromHash(tListEntry* entry);
  void removeHashElement(tHashSelectorEntry* element);
  void removeTimerAtIndex(tHashSelectorEntry* element, unsigned int index);
  void removeAllTimers(tHashSelectorEntry* element);

  float m_fTimeScale = 1.0f;
  tListEntry* m_pUpdatesNegList = nullptr;
  tListEntry* m_pUpdates0List = nullptr;
  tListEntry* m_pUpdatesPosList = nullptr;
  tHashUpdateEntry* m_pHashForUpdates = nullptr;
  tHashSelectorEntry* m_pHashForSelectors = nullptr;
  tHashSelectorEntry* m_pCurrentTarget = nullptr;
  bool m_bCurrentTargetSalvaged = false;
  bool m_bUpdateHashLocked = false;
};

}  // namespace cocos2d
