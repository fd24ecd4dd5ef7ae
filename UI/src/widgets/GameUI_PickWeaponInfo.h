#pragma once
// Beside the "PickWeaponUI" element: the dropped weapon the local player can
// pick up now, as a plate, the gun's silhouette, its name in its quality
// colour and, with a game controller, the pulsing key of the pick-up action.
// The element's pick key is switched on only while a weapon shows. In
// layout customisation it shows a fixed sample so that the player sees
// where it sits. The picture and name are loaded only when the gun changes.
// Refreshed once per drawn frame. Main thread only.
#include <cstdint>

#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class GameUI_PickWeaponInfo : public CBattleInfoWidget {
 public:
  // The customisation sample.
  static constexpr int32_t kSampleGun = 10001;
  // The battle action of the pick-up.
  static constexpr int kActionPickWeapon = 32;

  static GameUI_PickWeaponInfo* create() { return Create<GameUI_PickWeaponInfo>(); }
  // The battle scene's factory of the pick-weapon slot.
  static cocos2d::CCNode* CreateForFightScene();
  // The gun of the dropped weapon in the local player's reach that he may
  // pick up; -1 when none or outside a battle.
  static int32_t GetNearDropItemId();

  GameUI_PickWeaponInfo();

  // The plate, picture, name and key icon, and the element's pick key.
  void SetShown(bool on);

  int32_t GetShownId() const { return m_nShownId; }
  cocos2d::CCSprite* GetBackground() const { return m_pBackground; }
  cocos2d::CCSprite* GetPicture() const { return m_pPicture; }
  cocos2d::CCLabelTTF* GetNameLabel() const { return m_pNameLabel; }
  cocos2d::CCNode* GetKeyIcon() const { return m_pKeyIcon; }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  // The gun's silhouette; a gun without an icon file keeps the picture.
  void LoadPicture(int32_t gunId);
  void ShowGun(int32_t gunId);

  cocos2d::CCSprite* m_pBackground = nullptr;
  cocos2d::CCSprite* m_pPicture = nullptr;
  cocos2d::CCLabelTTF* m_pNameLabel = nullptr;
  int32_t m_nShownId = -1;
  cocos2d::CCNode* m_pKeyIcon = nullptr;
};
