#pragma once
// The battle's weapon panel over the "WeaponInfoUI" element (which owns the
// weapon, switch and reload keys): the bar, the marker of the active slot
// with the controller's change-weapon key, the weapon's picture and its name
// in its quality colour, clip and reserve counts, a 20-segment clip gauge,
// the reserved-bullets icon, a red blink of the clip count with a reload
// hint while the clip runs low, and the training bubble the level scripts
// raise. Refreshed once per drawn frame from the local player; the picture
// and name are loaded only when the weapon changes. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "UI/src/widgets/CTrainingBubble.h"
#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCLabelTTF;
class CCSequence;
class CCSprite;
}  // namespace cocos2d

class CActorPlayer;

class GameUI_WeaponInfo : public CBattleInfoWidget {
 public:
  static constexpr int kSegmentCount = 20;
  // The clip counts as low below this share of its capacity.
  static constexpr float kLowAmmoRatio = 0.33f;

  // What the panel shows of the local player's weapon.
  struct SWeaponValues {
    int32_t m_nWeaponId = -1;  // the gun and merchandise key; < 1 none
    int32_t m_nNameTextId = -1;
    int32_t m_nSlot = -1;  // 0 or 1, -1 none
    int32_t m_nClip = 0;
    int32_t m_nReserve = 0;
    int32_t m_nCapacity = 0;
    int32_t m_bReady = 1;
  };

  static GameUI_WeaponInfo* create() { return Create<GameUI_WeaponInfo>(); }
  // The battle scene's factory of the weapon slot.
  static cocos2d::CCNode* CreateForFightScene();

  GameUI_WeaponInfo();
  ~GameUI_WeaponInfo() override;

  // Steps of the frame's refresh.
  void SetWeaponPicture(int32_t weaponId);
  void SetWeaponName(int32_t nameTextId, int32_t weaponId);
  void SetAmmoTexts(int32_t clip, int32_t reserve, int32_t capacity);
  void SetSlotMarker(int32_t slot);
  void SetBulletGauge(int32_t clip, int32_t capacity);
  void UpdateLowAmmoWarning(int32_t clip, int32_t reserve, int32_t capacity, float ratio);
  // The full segments shown; segment i stands for i + 1 twentieths.
  static int CountGaugeSegments(int32_t clip, int32_t capacity);
  // The values of the player's held weapon; the name only when asked.
  static SWeaponValues ReadWeaponValues(CActorPlayer* player, bool withName);

  int32_t GetCurrentWeaponId() const { return m_nCurrentWeaponId; }
  cocos2d::CCSprite* GetSlotMarker(int slot) const { return slot == 0 ? m_pSlotMarker[0] : m_pSlotMarker[1]; }
  const std::vector<cocos2d::CCSprite*>& GetFullGauge() const { return m_FullGauge; }
  const std::vector<cocos2d::CCSprite*>& GetEmptyGauge() const { return m_EmptyGauge; }
  cocos2d::CCLayer* GetInfoLayer() const { return m_pInfoLayer; }
  cocos2d::CCSprite* GetWeaponPicture() const { return m_pWeaponPicture; }
  cocos2d::CCSprite* GetInvalidIcon() const { return m_pInvalidIcon; }
  cocos2d::CCLabelTTF* GetNameLabel() const { return m_pNameLabel; }
  cocos2d::CCLabelTTF* GetClipLabel() const { return m_pClipLabel; }
  cocos2d::CCLabelTTF* GetReserveLabel() const { return m_pReserveLabel; }
  cocos2d::CCSprite* GetReservedIcon() const { return m_pReservedIcon; }
  cocos2d::CCLabelTTF* GetReloadHint() const { return m_pReloadHint; }
  cocos2d::CCLabelTTF* GetReloadHintShadow() const { return m_pReloadHintShadow; }
  cocos2d::CCSprite* GetReloadFrame() const { return m_pReloadFrame; }
  cocos2d::CCSprite* GetTrainingBackground() const { return m_Training.GetBackground(); }
  cocos2d::CCLabelTTF* GetTrainingLabel() const { return m_Training.GetLabel(); }
  cocos2d::CCLabelTTF* GetPadTrainingLabel() const { return m_Training.GetPadLabel(); }
  cocos2d::CCLabelTTF* GetPadTrainingShadow() const { return m_Training.GetPadShadow(); }

 protected:
  bool BuildNodes() override;
  void Refresh() override;

 private:
  void BuildInfoNodes();
  void UpdateTraining();
  // The key label of battle action 22 (reload) for the input mode, with
  // one blank after it; empty when the mode has no key.
  static std::string ReloadKeyLabel(int inputMode);

  int32_t m_nCurrentWeaponId = -1;
  cocos2d::CCSprite* m_pBarBackground = nullptr;
  cocos2d::CCSprite* m_pSlotMarker[2] = {};
  std::vector<cocos2d::CCSprite*> m_FullGauge;
  std::vector<cocos2d::CCSprite*> m_EmptyGauge;
  cocos2d::CCLayer* m_pInfoLayer = nullptr;
  cocos2d::CCSprite* m_pWeaponPicture = nullptr;
  cocos2d::CCSprite* m_pInvalidIcon = nullptr;
  cocos2d::CCLabelTTF* m_pNameLabel = nullptr;
  cocos2d::CCLabelTTF* m_pClipLabel = nullptr;
  cocos2d::CCLabelTTF* m_pReserveLabel = nullptr;
  cocos2d::CCSprite* m_pReservedIcon = nullptr;
  cocos2d::CCLabelTTF* m_pReloadHint = nullptr;
  cocos2d::CCLabelTTF* m_pReloadHintShadow = nullptr;
  cocos2d::CCSprite* m_pReloadFrame = nullptr;
  CTrainingBubble m_Training;
};

// Fade in 0.2 s, hold 0.5 s, fade out 0.3 s; autoreleased.
cocos2d::CCSequence* CreateHintBlinkAction();
