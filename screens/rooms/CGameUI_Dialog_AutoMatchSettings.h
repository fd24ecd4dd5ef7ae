#pragma once
// The battle mode and map of automatic matching, chosen on two pickers:
// all modes, then the open co-operative and versus modes; any map, then the
// mode's real-time levels. The choice is kept in my record as the agent's
// mode and map (the settings request at the end of a battle carries them).
// In the agent-settings use OK confirms with a box whose OK closes the
// dialog; in the auto-match use Next checks the energy and opens the
// search. Every entering rebuilds both pickers from the record. Main thread.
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

class CGameUI_Dialog_AutoMatchSettings : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 513;
  static constexpr int kDoneBoxTag = 113;

  struct SModeOption {
    int32_t gameMode;
    int32_t competitionMode;
  };

  // Flag 1: the agent's settings; 0: an automatic match.
  static cocos2d::CCScene* scene(int agentSettings);
  static CGameUI_Dialog_AutoMatchSettings* create();

  CGameUI_Dialog_AutoMatchSettings();
  ~CGameUI_Dialog_AutoMatchSettings() override;

  bool init() override;
  void onEnter() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  void ApplyMode(int index);
  void ApplyMap(int index);
  void ReloadMaps();
  void OnConfirm(cocos2d::CCObject* sender, unsigned int event);
  void BuildModeCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void BuildMapCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnModePickerScroll(int index);
  void OnMapPickerScroll(int index);

  void SetAgentSettings(bool on) { m_bAgentSettings = on; }
  int32_t GetGameMode() const { return m_nGameMode; }
  int32_t GetCompetitionMode() const { return m_nCompetitionMode; }
  int32_t GetMapId() const { return m_nMapId; }
  const std::vector<SModeOption>& GetModeOptions() const { return m_vecModes; }
  const std::vector<int32_t>& GetMaps() const { return m_vecMaps; }
  GameUI_customBtn* GetConfirmButton() { return m_pConfirmButton; }
  GameUI_picker* GetModePicker() { return m_pModePicker; }
  GameUI_picker* GetMapPicker() { return m_pMapPicker; }
  cocos2d::CCLabelTTF* GetMapNameLabel() { return m_pMapName; }

 private:
  // The map's name as a map cell shows it.
  std::string MapCellName(int32_t mapId) const;

  bool m_bAgentSettings = false;
  int32_t m_nGameMode = -1;
  int32_t m_nCompetitionMode = -1;
  int32_t m_nMapId = -1;
  GameUI_customBtn* m_pConfirmButton = nullptr;
  std::vector<SModeOption> m_vecModes;
  GameUI_picker* m_pModePicker = nullptr;
  std::vector<int32_t> m_vecMaps;
  GameUI_picker* m_pMapPicker = nullptr;
  cocos2d::CCSprite* m_pPicture = nullptr;
  cocos2d::CCLabelTTF* m_pMapName = nullptr;
  cocos2d::CCLabelTTF* m_pModeName = nullptr;
  cocos2d::CCLabelTTF* m_pModeDesc = nullptr;
};
