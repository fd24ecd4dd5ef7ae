#pragma once
// One day of the sign-in week: its title, its reward and its state (missed,
// signed, claimable now, not yet). A push control: the sign-in layer's
// action runs on touch-up-inside. The state is evaluated when the cell is
// built; the layer rebuilds the cells to move it on. Main thread only.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "net/requests/player/SSignDayInfo.h"
#include "screens/framework/widgets/CPushControl.h"

namespace cocos2d {
class CCLabelTTF;
}

class CDayGiftLayer : public CPushControl {
 public:
  static constexpr int32_t kStateUnset = -1;
  static constexpr int32_t kStateMissed = 0;
  static constexpr int32_t kStateSigned = 1;
  static constexpr int32_t kStateClaimable = 2;
  static constexpr int32_t kStateNotYet = 3;
  static constexpr int32_t kBigGiftDay = 8;

  // The state of a day (week day 1 Sunday .. 7 Saturday, 8 the big gift)
  // on `today` (1 .. 7); kStateUnset for a status other than 0 and 1.
  static int32_t EvaluateState(int32_t weekDay, int32_t status, bool allSigned, int32_t today);
  // The state's text key for the day; null for an unset state.
  static const char* StateTextKey(int32_t state, int32_t weekDay);
  // The title key of a week day; null outside 1 .. 8.
  static const char* DayTitleKey(int32_t weekDay);

  static CDayGiftLayer* create();
  // A built cell; null when it cannot be made.
  static CDayGiftLayer* CreateWithDay(const cocos2d::CCSize& size, int32_t cell, const SSignDayInfo& entry,
                                      bool allSigned, int32_t today, cocos2d::CCObject* target,
                                      cocos2d::extension::SEL_CCControlHandler action);

  int32_t GetCell() const { return m_nCell; }
  int32_t GetState() const { return m_nState; }
  bool IsClaimable() const { return m_bClaimable; }
  cocos2d::CCLabelTTF* GetStateLabel() const { return m_pStateLabel; }
  cocos2d::CCLabelTTF* GetRewardLabel() const { return m_pRewardLabel; }

 private:
  void Build(const cocos2d::CCSize& size, const SSignDayInfo& entry);
  void AddReward(const SSignDayInfo& entry, float f);

  int32_t m_nCell = 0;
  bool m_bClaimable = false;
  int32_t m_nState = kStateUnset;
  cocos2d::CCLabelTTF* m_pStateLabel = nullptr;
  cocos2d::CCLabelTTF* m_pRewardLabel = nullptr;
};
