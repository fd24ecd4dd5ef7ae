#pragma once
// The local player's reload count-down in the centre of the battle screen:
// the remaining time with two decimals over a frame whose fill grows from
// left to right until the reload ends; hidden while no reload runs. The
// battle scene hides the gun sight while it shows. Main thread only.
#include "UI/src/scene/FightWidgetSlots.h"
#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d
class CActorPlayer;

class GameUI_ReloadInfo : public CBattleInfoWidget, public IFightReloadProgress {
 public:
  static GameUI_ReloadInfo* create() { return Create<GameUI_ReloadInfo>(); }
  // The battle scene's factory of the reload slot.
  static cocos2d::CCNode* CreateForFightScene();

  // 0 while idle, else the share of the reload done.
  float GetReloadProgress() const override;

  // Shows the remaining time and a new, empty fill.
  void StartReload();
  // Follows the player's weapon; hides once its reload ended.
  void UpdateReload();
  void HideReload();

  float GetRemaining() const { return m_fRemaining; }
  float GetTotal() const { return m_fTotal; }
  cocos2d::CCLabelTTF* GetTimeLabel() const { return m_pTimeLabel; }
  cocos2d::CCSprite* GetFramePicture() const { return m_pFramePicture; }
  // Null until the first reload.
  cocos2d::CCSprite* GetFillPicture() const { return m_pFillPicture; }
  const cocos2d::CCSize& GetPictureSize() const { return m_PictureSize; }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  // The local player's weapon's remaining reload time; false without a
  // player or weapon.
  static bool ReadReloadLeft(float* seconds);
  void ShowTime(float seconds);

  cocos2d::CCSprite* m_pFramePicture = nullptr;
  cocos2d::CCSprite* m_pFillPicture = nullptr;
  cocos2d::CCLabelTTF* m_pTimeLabel = nullptr;
  float m_fRemaining = -1.0f;
  float m_fTotal = -1.0f;
  cocos2d::CCSize m_PictureSize;
};
