#pragma once
// The gun level-up dialog: up to five of my other guns (the materials) are
// given up to raise one gun (the object) by one level. It previews the six
// attributes and their gains, the chances of one more damage and rate-of-
// fire upgrade step, the experience, the refund of the materials' timed
// parts, the skills passed on and the coin cost, then sends
// "prop/upgrade_ex". The server checks and recomputes all of it and draws
// the extra steps itself; my record follows only a code-0 reply, and the
// dialog shows the outcome as toasts, one per second. The materials are
// chosen in the weapon picker, pushed over the dialog by the screen
// registry; the object is fixed for the dialog's life. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/armory/CAddLvlDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class CGameUI_WeaponAddLvl_Resource;
struct SWebSaveGunInfo;

class GameUI_Scene_AddLvl_Weapon : public CAddLvlDialog {
 public:
  static constexpr int kNodeTag = 20310;
  static constexpr int kErrorBoxTag = 0;
  // Damage PVE, damage PVP, rate of fire, accuracy, recoil, move speed.
  static constexpr int kAttributeCount = 6;
  static constexpr const char* kReplyEvent = "game_event_weapon_addlvl_ui_update";

  // The dialog on the gun (below 1: the usable gun of my current bag);
  // returnToCaller when the weapon store opened it, which it goes back to.
  // The scene alone when the dialog cannot be made.
  static cocos2d::CCScene* scene(int32_t userPropId, bool returnToCaller);
  static GameUI_Scene_AddLvl_Weapon* create();

  ~GameUI_Scene_AddLvl_Weapon() override = default;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void SetCloseEnabled(bool enabled) override;
  void OnFreshGuide(int step) override;

  void OnSelectEquipment(cocos2d::CCObject* sender = nullptr, unsigned int event = 0) { OnChooseObject(sender, event); }
  void RefreshObject() override;
  void RefreshPreview(const SWebSaveGunInfo* gun);

  int32_t GetDamageChance() const { return m_nDamageChance; }
  int32_t GetRateOfFireChance() const { return m_nROFChance; }
  int32_t GetNewDamagePVE() const { return m_nNewDamagePVE; }
  int32_t GetNewDamagePVP() const { return m_nNewDamagePVP; }
  int32_t GetNewRateOfFire() const { return m_nNewROF; }
  int32_t GetRefundCoins() const { return m_nRefundCoins; }
  int32_t GetRefundCredits() const { return m_nRefundCredits; }
  CGameUI_WeaponAddLvl_Resource* GetCell(int slot);
  cocos2d::CCNode* GetObjectLayer() { return m_pObjectLayer; }
  cocos2d::CCSprite* GetObjectPicture() { return m_pPicture; }
  cocos2d::CCLabelTTF* GetNameLabel() { return m_pName; }
  cocos2d::CCLabelTTF* GetLevelLabel() { return m_pLevel; }
  cocos2d::CCLabelTTF* GetEffectsLabel() { return m_pEffects; }
  cocos2d::CCLabelTTF* GetValueLabel(int row) { return row >= 0 && row < kAttributeCount ? m_apValues[row] : nullptr; }
  cocos2d::CCLabelTTF* GetGainLabel(int row) { return row >= 0 && row < kAttributeCount ? m_apGains[row] : nullptr; }
  cocos2d::CCLabelTTF* GetDamageLevelLabel() { return m_pDamageLevel; }
  cocos2d::CCLabelTTF* GetDamageChanceLabel() { return m_pDamageChance; }
  cocos2d::CCLabelTTF* GetROFLevelLabel() { return m_pROFLevel; }
  cocos2d::CCLabelTTF* GetROFChanceLabel() { return m_pROFChance; }
  cocos2d::CCLabelTTF* GetExperienceLabel() { return m_pExperience; }
  cocos2d::CCLabelTTF* GetRefundHeading() { return m_pRefundHeading; }
  cocos2d::CCLabelTTF* GetRefundCoinsLabel() { return m_pRefundCoins; }
  cocos2d::CCLabelTTF* GetRefundCreditsLabel() { return m_pRefundCredits; }
  cocos2d::CCSprite* GetCoinIcon() { return m_pCoinIcon; }
  cocos2d::CCSprite* GetCreditIcon() { return m_pCreditIcon; }

 protected:
  const char* TitleKey() const override { return "GAME_UI_GLOBAL_LAB_WEAPON_ADD_LVL"; }
  void BuildContent(cocos2d::CCNode* root, float s) override;
  const SWebSaveEquipBaseInfo* FindPiece(int32_t userPropId) const override;
  void FillOutcome(CGameHttp_prop_addlvl* request) override;
  std::vector<std::string> StepLines(const SWebSaveEquipBaseInfo& object) const override;
  void AddResults(CAddLvlResults* results) const override;

 private:
  GameUI_Scene_AddLvl_Weapon();
  void BuildMaterials(cocos2d::CCNode* root, float s);
  void BuildObject(cocos2d::CCNode* root, float s);
  void ShowRefund(bool shown);

  float m_fCoinIconScale = 1.0f;
  int32_t m_nDamageChance = 0;
  int32_t m_nNewDamagePVE = 0;
  int32_t m_nNewDamagePVP = 0;
  int32_t m_nROFChance = 0;
  int32_t m_nNewROF = 0;
  int32_t m_nRefundCoins = 0;
  int32_t m_nRefundCredits = 0;
  // The refund asked for by the level-up on its way.
  int32_t m_nSentRefundCoins = 0;
  int32_t m_nSentRefundCredits = 0;

  cocos2d::CCNode* m_pObjectLayer = nullptr;
  cocos2d::CCSprite* m_pPicture = nullptr;
  cocos2d::CCLabelTTF* m_pName = nullptr;
  cocos2d::CCLabelTTF* m_pLevel = nullptr;
  cocos2d::CCLabelTTF* m_pEffects = nullptr;
  cocos2d::CCLabelTTF* m_apValues[kAttributeCount] = {};
  cocos2d::CCLabelTTF* m_apGains[kAttributeCount] = {};
  cocos2d::CCLabelTTF* m_pDamageLevel = nullptr;
  cocos2d::CCLabelTTF* m_pDamageChance = nullptr;
  cocos2d::CCLabelTTF* m_pROFLevel = nullptr;
  cocos2d::CCLabelTTF* m_pROFChance = nullptr;
  cocos2d::CCLabelTTF* m_pExperience = nullptr;
  cocos2d::CCLabelTTF* m_pRefundHeading = nullptr;
  cocos2d::CCLabelTTF* m_pRefundCoins = nullptr;
  cocos2d::CCLabelTTF* m_pRefundCredits = nullptr;
  cocos2d::CCSprite* m_pCoinIcon = nullptr;
  cocos2d::CCSprite* m_pCreditIcon = nullptr;
};
