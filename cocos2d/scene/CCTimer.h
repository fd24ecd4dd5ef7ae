#pragma once
// One selector timer: calls a member function of its target after an
// interval, a number of times, optionally after a first delay.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCScheduler;

// Repeat count meaning "until unscheduled".
constexpr unsigned int kCCRepeatForever = 0xFFFFFFFEu;

class CCTimer : public CCObject {
 public:
  CCTimer() = default;

  static CCTimer* timerWithTarget(CCObject* target, SEL_SCHEDULE selector, float seconds = 0.0f);

  // `scheduler` is the owner told when the repeats are used up; null for a
  // free-standing timer, which then just stops firing on its own schedule.
  bool initWithTarget(CCObject* target, SEL_SCHEDULE selector, float seconds = 0.0f,
                      unsigned int repeat = kCCRepeatForever, float delay = 0.0f,
                      CCScheduler* scheduler = nullptr);

  float getInterval() const { return m_fInterval; }
  void setInterval(float interval) { m_fInterval = interval; }
  SEL_SCHEDULE getSelector() const { return m_pfnSelector; }
  CCObject* getTarget() const { return m_pTarget; }
  unsigned int getTimesExecuted() const { return m_uTimesExecuted; }

  // The scheduler detaches a timer when it drops it, so a timer finishing its
  // last call after being unscheduled does not touch a registration that is
  // no longer its own.
  CCScheduler* getScheduler() const { return m_pScheduler; }
  void setScheduler(CCScheduler* scheduler) { m_pScheduler = scheduler; }

  void update(float dt) override;

 private:
  SEL_SCHEDULE m_pfnSelector = nullptr;
  float m_fInterval = 0.0f;
  CCObject* m_pTarget = nullptr;
  float m_fElapsed = -1.0f;
  bool m_bRunForever = false;
  bool m_bUseDelay = false;
  unsigned int m_uTimesExecuted = 0;
  unsigned int m_uRepeat = 0;
  float m_fDelay = 0.0f;
  CCScheduler* m_pScheduler = nullptr;
};

}  // namespace cocos2d
