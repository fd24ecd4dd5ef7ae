#pragma once
// The armour level-up dialog: up to five of my armour pieces (the
// materials, any kind, worn ones too) are given up to raise another (the
// target) by one level. It previews the defence and move-speed change, the
// chance of an extra upgrade step, the experience, the skills passed on and
// the coin cost, then sends "prop/upgrade_ex". The server checks and
// recomputes everything and draws the extra step itself; my record follows
// its reply, and the dialog shows the outcome as toasts, one per second.
// The materials are chosen in the armour picker, pushed over the dialog by
// the screen registry; the target is fixed for the dialog's life. Main
// thread only.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "GameSystem/src/records/functions/SInheritableSkill.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
}  // namespace cocos2d
namespace Engine {
class IRandomSource;
}
class CGameUI_ArmorAddLvl_Resource;
class GameUI_customBtn;
class GameUI_imgBtn;
struct SWebSaveArmorInfo;

class GameUI_Scene_AddLvl_Armor : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 20300;
  static constexpr int kMaterialCount = 5;
  static constexpr int kResultCount = 7;
  static constexpr int kErrorBoxTag = 20301;
  static constexpr const char* kReplyEvent = "game_event_armor_addlvl_ui_update";

  // The dialog on the armour (below 1: the default of my current bag);
  // fromStorage 1 when the armour storage opened it, which it goes back to.
  // The scene alone when the dialog cannot be made.
  static cocos2d::CCScene* scene(int32_t armorId, int fromStorage);
  static GameUI_Scene_AddLvl_Armor* create();
  // Where the preview's rolls draw from (not owned); null: the engine's.
  static void SetRandomSource(Engine::IRandomSource* source);

  ~GameUI_Scene_AddLvl_Armor() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void OnLevelUp(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnChooseArmor(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void ChooseFocusedMaterial();
  void RefreshTarget();
  void UpdatePreview(const SWebSaveArmorInfo* target);
  void RefreshCellFocus();
  void OnAddLvlReply(cocos2d::CCObject* sender);

  int32_t GetTarget() const { return m_nTarget; }
  bool IsFromStorage() const { return m_bFromStorage; }
  int32_t GetMaterial(int slot) const { return InRange(slot) ? m_anSlots[slot] : 0; }
  // The slot the picker writes into; null out of range.
  int32_t* GetSlot(int slot) { return InRange(slot) ? &m_anSlots[slot] : nullptr; }
  int GetFocus() const { return m_nFocus; }
  int32_t GetDefenceChance() const { return m_nDefenceChance; }
  int32_t GetSpeedChance() const { return m_nSpeedChance; }
  int32_t GetDefenceOutcome() const { return m_nDefenceOutcome; }
  int32_t GetSpeedOutcome() const { return m_nSpeedOutcome; }
  int32_t GetExperience() const { return m_nExperience; }
  int32_t GetCost() const { return m_nCost; }
  int32_t GetLevelReached() const { return m_nLevelReached; }
  const std::map<int32_t, SInheritableSkill>& GetSkills() const { return m_Skills; }
  const std::string& GetResultText(int index) const;
  CGameUI_ArmorAddLvl_Resource* GetCell(int slot) { return InRange(slot) ? m_apCells[slot] : nullptr; }
  cocos2d::CCNode* GetRightPanel() { return m_pPanel; }
  cocos2d::CCLabelTTF* GetLevelLabel() { return m_pLevel; }
  cocos2d::CCSprite* GetArmorPicture() { return m_pPicture; }
  cocos2d::CCLabelTTF* GetNameLabel() { return m_pName; }
  cocos2d::CCLabelTTF* GetSkillsLabel() { return m_pSkills; }
  cocos2d::CCLabelTTF* GetDefenceLabel() { return m_pDefence; }
  cocos2d::CCLabelTTF* GetDefenceChangeLabel() { return m_pDefenceChange; }
  cocos2d::CCLabelTTF* GetSpeedLabel() { return m_pSpeed; }
  cocos2d::CCLabelTTF* GetSpeedChangeLabel() { return m_pSpeedChange; }
  cocos2d::CCLabelTTF* GetUpgradeLevelLabel() { return m_pUpgradeLevel; }
  cocos2d::CCLabelTTF* GetChanceLabel() { return m_pChance; }
  cocos2d::CCLabelTTF* GetExperienceLabel() { return m_pExperience; }
  cocos2d::CCLabelTTF* GetCostLabel() { return m_pCostLabel; }
  cocos2d::CCLabelTTF* GetChooseHintLabel() { return m_pChooseHint; }
  GameUI_imgBtn* GetChooseButton() { return m_pChooseButton; }
  GameUI_customBtn* GetLevelUpButton() { return m_pLevelUpButton; }

 private:
  GameUI_Scene_AddLvl_Armor() = default;
  static bool InRange(int slot) { return slot >= 0 && slot < kMaterialCount; }
  void BuildMaterials(cocos2d::CCNode* root, float s);
  void BuildPanel(cocos2d::CCNode* root, float s);
  void BuildButtons(cocos2d::CCNode* root, float s);
  void ClearPreview();
  void Toast(const char* key);
  bool HasMaterial() const;
  void ShowResults(const SWebSaveArmorInfo* target);
  void LogLevelUp(const SWebSaveArmorInfo* target);

  int32_t m_anSlots[kMaterialCount] = {0, 0, 0, 0, 0};
  int32_t m_nTarget = -1;
  bool m_bFromStorage = false;
  int m_nFocus = 0;
  int32_t m_nDefenceChance = 0;
  int32_t m_nDefenceOutcome = 0;
  int32_t m_nSpeedChance = 0;
  int32_t m_nSpeedOutcome = 0;
  int32_t m_nExperience = 0;
  std::map<int32_t, SInheritableSkill> m_Skills;
  int32_t m_nCost = 0;
  int32_t m_nLevelReached = 0;
  std::string m_aResults[kResultCount];
  float m_fToastTimer = -1.0f;
  bool m_bObserving = false;
  // A level-up of this dialog is on its way, with what was known before
  // sending: the target's skill types and the materials' merchandise ids.
  bool m_bAwaiting = false;
  std::set<int32_t> m_SentOwnSkills;
  int32_t m_anSentMerchandise[kMaterialCount] = {0, 0, 0, 0, 0};
  int32_t m_nSentTargetMerchandise = 0;
  int32_t m_nSentCost = 0;

  CGameUI_ArmorAddLvl_Resource* m_apCells[kMaterialCount] = {};
  cocos2d::CCNode* m_pPanel = nullptr;
  cocos2d::CCLabelTTF* m_pLevel = nullptr;
  cocos2d::CCSprite* m_pPicture = nullptr;
  cocos2d::CCLabelTTF* m_pName = nullptr;
  cocos2d::CCLabelTTF* m_pSkills = nullptr;
  cocos2d::CCLabelTTF* m_pDefence = nullptr;
  cocos2d::CCLabelTTF* m_pDefenceChange = nullptr;
  cocos2d::CCLabelTTF* m_pSpeed = nullptr;
  cocos2d::CCLabelTTF* m_pSpeedChange = nullptr;
  cocos2d::CCLabelTTF* m_pUpgradeLevel = nullptr;
  cocos2d::CCLabelTTF* m_pChance = nullptr;
  cocos2d::CCLabelTTF* m_pExperience = nullptr;
  cocos2d::CCLabelTTF* m_pCostLabel = nullptr;
  cocos2d::CCLabelTTF* m_pChooseHint = nullptr;
  GameUI_imgBtn* m_pChooseButton = nullptr;
  GameUI_customBtn* m_pLevelUpButton = nullptr;
};
