#pragma once
// The battle's crosshair: four arms whose inner ends stand the held gun's
// spread away from the centre, red while an enemy is under the crosshair,
// a ring instead of arms for shotguns, an optional centre dot and a hit
// mark for a moment after each hit of the local player. The layer's origin
// is the crosshair's centre: the battle scene puts it at the screen centre
// and it follows the aim point the aim system publishes. It updates itself
// while it is drawn, stepping by the game clock. Main thread only.
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCSprite;
}

class CGameUI_GunSight : public cocos2d::CCLayer {
 public:
  // Autoreleased after a successful init; null otherwise.
  static CGameUI_GunSight* create();

  bool init() override;
  void draw() override;

  // One update by the seconds since the last (draw takes them from the
  // game clock).
  void UpdateSight(float dt);

  // What the update decided: the arm of direction k (0..3), normal or red,
  // the rings, the hit mark and its time left.
  cocos2d::CCSprite* GetArm(int direction, bool red) const;
  cocos2d::CCSprite* GetRing(bool red) const { return red ? m_pRedRing : m_pRing; }
  cocos2d::CCSprite* GetHitMark() const { return m_pHitMark; }
  cocos2d::CCSprite* GetCentreDot() const { return m_pCentreDot; }
  float GetHitMarkTimeLeft() const { return m_fHitMarkTimeLeft; }
  // W x "f_CrosshairLengthCoefficient".
  float GetArmLength() const { return m_fArmLength; }

  // The arms and rings for one frame: a ring for a shotgun, else the
  // four arms with their inner ends `spread` points from the centre; red
  // or not; nothing unless shown.
  void ShowState(bool shotgun, bool shown, bool red, float spread);

  // The slot's factory (FightWidgetSlots.h): a new sight, or null.
  static cocos2d::CCNode* MakeForBattle();
  // Fills the battle scene's gun-sight slot.
  static void InstallInBattleScene();

 private:
  cocos2d::CCSprite* AddPicture(const char* name, float width, float height, int zOrder);

  cocos2d::CCSprite* m_pArms[4] = {};
  cocos2d::CCSprite* m_pRedArms[4] = {};
  cocos2d::CCSprite* m_pRing = nullptr;
  cocos2d::CCSprite* m_pRedRing = nullptr;
  cocos2d::CCSprite* m_pHitMark = nullptr;
  cocos2d::CCSprite* m_pCentreDot = nullptr;
  float m_fArmLength = 1.0f;
  float m_fHitMarkTimeLeft = -1.0f;
  float m_fLastGameTime = 0.0f;
};
