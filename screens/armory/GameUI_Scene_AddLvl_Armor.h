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
#include <string>
#include <vector>

#include "screens/armory/CAddLvlDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class CGameUI_ArmorAddLvl_Resource;
struct SWebSaveArmorInfo;

class GameUI_Scene_AddLvl_Armor : public CAddLvlDialog {
 public:
  static constexpr int kNodeTag = 20300;
  static constexpr int kResultCount = CAddLvlResults::kCount;
  static constexpr int kErrorBoxTag = 20301;
  static constexpr const char* kReplyEvent = "game_event_armor_addlvl_ui_update";

  // The dialog on the armour (below 1: the default of my current bag);
  // fromStorage 1 when the armour storage opened it, which it goes back to.
  // The scene alone when the dialog cannot be made.
  static cocos2d::CCScene* scene(int32_t armorId, int fromStorage);
  static GameUI_Scene_AddLvl_Armor* create();

  ~GameUI_Scene_AddLvl_Armor() override = default;
  void onEnterTransitionDidFinish() override;

  void RefreshObject() override;
  void RefreshTarget() { RefreshObject(); }
  void UpdatePreview(const SWebSaveArmorInfo* target);

  int32_t GetTarget() const { return GetObjectId(); }
  bool IsFromStorage() const { return IsReturnToCaller(); }
  int32_t GetDefenceChance() const { return m_nDefenceChance; }
  int32_t GetSpeedChance() const { return m_nSpeedChance; }
  int32_t GetDefenceOutcome() const { return m_nDefenceOutcome; }
  int32_t GetSpeedOutcome() const { return m_nSpeedOutcome; }
  CGameUI_ArmorAddLvl_Resource* GetCell(int slot);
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

 protected:
  const char* TitleKey() const override { return "GAME_UI_GLOBAL_LAB_ARMOR_ADD_LVL"; }
  void BuildContent(cocos2d::CCNode* root, float s) override;
  const SWebSaveEquipBaseInfo* FindPiece(int32_t userPropId) const override;
  void FillOutcome(CGameHttp_prop_addlvl* request) override;
  std::vector<std::string> StepLines(const SWebSaveEquipBaseInfo& object) const override;

 private:
  GameUI_Scene_AddLvl_Armor();
  void BuildMaterials(cocos2d::CCNode* root, float s);
  void BuildPanel(cocos2d::CCNode* root, float s);

  int32_t m_nDefenceChance = 0;
  int32_t m_nDefenceOutcome = 0;
  int32_t m_nSpeedChance = 0;
  int32_t m_nSpeedOutcome = 0;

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
};
