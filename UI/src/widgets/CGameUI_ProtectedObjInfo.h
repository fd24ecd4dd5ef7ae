#pragma once
// The tag the battle scene hangs over a task object the player must
// protect: a blue marker, a red alarm marker that blinks while the
// object's health is low, the health in percent and a health bar. The
// scene calls UpdateTag every frame; the tag shows only on frames where its
// object exists, lives, wants its marker and lies in front of the player.
// Main thread only.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class GameUI_progress;

class CGameUI_ProtectedObjInfo : public cocos2d::CCLayer {
 public:
  // Autoreleased; never null.
  static CGameUI_ProtectedObjInfo* create(const cocos2d::CCSize& size, int32_t objectId);

  void UpdateTag();

  int32_t GetObjectId() const { return m_nObjectId; }
  cocos2d::CCSprite* GetMarker() const { return m_pMarker; }
  cocos2d::CCSprite* GetAlarmMarker() const { return m_pAlarm; }
  cocos2d::CCLabelTTF* GetPercentLabel() const { return m_pPercent; }
  GameUI_progress* GetHealthBar() const { return m_pHealthBar; }

 private:
  CGameUI_ProtectedObjInfo() = default;
  void Init(const cocos2d::CCSize& size, int32_t objectId);

  int32_t m_nObjectId = -1;
  cocos2d::CCSprite* m_pMarker = nullptr;
  cocos2d::CCSprite* m_pAlarm = nullptr;
  cocos2d::CCLabelTTF* m_pPercent = nullptr;
  GameUI_progress* m_pHealthBar = nullptr;
  // An id naming an object of the wrong kind is logged once, not per frame.
  bool m_bKindErrorLogged = false;
};
