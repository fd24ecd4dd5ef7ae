#pragma once
// The player's own real-time room: a picker of the kind's switched-on
// battle modes, a picker of the chosen mode's levels, the chosen level's
// picture and name and the mode's name and description. The advanced button
// opens the room settings; Next checks the energy and asks the room flow to
// create the room on a free room server (a mode without levels asks for a
// level drawn by the room flow). Making the dialog resets the pending room
// settings. Main thread only.
#include <cstdint>
#include <vector>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_picker;

class CGameUI_Dialog_roomCreate : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 518;

  // A scene holding a new dialog for rooms of the kind (301 versus, 302
  // co-operation).
  static cocos2d::CCScene* scene(int kind);
  static CGameUI_Dialog_roomCreate* create();

  CGameUI_Dialog_roomCreate();
  ~CGameUI_Dialog_roomCreate() override;

  bool init() override;
  void onEnter() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void SelectBattleMode(int index);
  void SelectLevel(int index);
  void BuildBattleModeCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void BuildLevelCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnBattleModeCellTouched(int index);
  void OnLevelCellTouched(int index);
  void OnAdvancedButton(cocos2d::CCObject* sender, unsigned int event);
  void OnNextButton(cocos2d::CCObject* sender, unsigned int event);

  void SetKind(int32_t kind) { m_nKind = kind; }
  int32_t GetKind() const { return m_nKind; }
  int32_t GetBattleMode() const { return m_nBattleMode; }
  int32_t GetLevelId() const { return m_nLevelId; }
  const std::vector<int32_t>& GetBattleModes() const { return m_vecBattleModes; }
  const std::vector<int32_t>& GetLevels() const { return m_vecLevels; }
  GameUI_picker* GetBattleModePicker() { return m_pBattleModePicker; }
  GameUI_picker* GetLevelPicker() { return m_pLevelPicker; }
  GameUI_customBtn* GetNextButton() { return m_pNextButton; }
  cocos2d::CCLabelTTF* GetLevelNameLabel() { return m_pLevelName; }
  cocos2d::CCLabelTTF* GetBattleModeNameLabel() { return m_pBattleModeName; }

 private:
  void BuildInfoPanel(float s);

  int32_t m_nKind = -1;
  int32_t m_nBattleMode = -1;
  int32_t m_nLevelId = -1;
  std::vector<int32_t> m_vecBattleModes;
  std::vector<int32_t> m_vecLevels;
  GameUI_picker* m_pBattleModePicker = nullptr;
  GameUI_picker* m_pLevelPicker = nullptr;
  cocos2d::CCSprite* m_pLevelPicture = nullptr;
  cocos2d::CCLabelTTF* m_pBattleModeName = nullptr;
  cocos2d::CCLabelTTF* m_pBattleModeDesc = nullptr;
  cocos2d::CCLabelTTF* m_pLevelName = nullptr;
  cocos2d::CCLayer* m_pInfoPanel = nullptr;
  GameUI_customBtn* m_pNextButton = nullptr;
};
