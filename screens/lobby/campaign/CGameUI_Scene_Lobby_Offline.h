#pragma once
// The offline lobby: the menu frame with the shared player bar and a side
// panel, no shop column and no tool bar; one page with an icon for each
// level group of chapter 0 that has an open level, standing for the group's
// first level not yet passed. The selected level's details and its Next
// button fill the side panel; a second tap, Next or the confirm key's
// release start it through the loading screen. The chosen group is
// remembered for the process, so a player back from a battle finds it
// again. Back leads to the cover. Main thread only.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/lobby/campaign/ICampaignPageHost.h"

namespace cocos2d {
class CCNode;
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class CCampaignPageBuilder;
class CLevelIcon;
class GameUI_customBtn;
class GameUI_picker;
class ILevelQueryHost;
struct SLevelGroupDesc;

class CGameUI_Scene_Lobby_Offline : public GameUI_normalScene {
 public:
  static constexpr int kNodeTag = 109;
  static constexpr int kGameMode = 0;
  static constexpr int kChapter = 0;
  static constexpr int kPageCount = 3;
  static constexpr int kConfirmKey = 9010;
  // Icon tags run from here, one per icon of the page.
  static constexpr int kFirstIconTag = 6000;

  // The remembered selection (page and group, -1 none), shared by all offline lobbies.
  static int s_nLastOfflinePage;
  static int s_nLastOfflineGroup;
  static CLevelIcon* s_pLastOfflineIcon;
  static bool s_bBuildingOfflinePicker;

  // A scene holding the lobby; without it when the lobby cannot be built.
  static cocos2d::CCScene* scene();
  static CGameUI_Scene_Lobby_Offline* create();
  // The process-wide state as a new process has it (tests).
  static void ResetProcessState();
  // Where lobbies built from now on read the client type (tests); null: the running game's.
  static void SetLevelQueries(const ILevelQueryHost* queries);

  CGameUI_Scene_Lobby_Offline();
  ~CGameUI_Scene_Lobby_Offline() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyUp(CUIKeyEvent* event) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  // The frame's back (the player bar's back button and keys).
  void OnBack() override;

  // The list's cell builder and rest callback.
  void BuildLevelPage(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int page);
  void OnLevelPageShown(int page);
  // The icons' action; also on entering and from the page build.
  void OnLevelIconSelected(CLevelIcon* icon);
  void OnLevelIconTouched(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  // Next, the second tap and the confirm key.
  void StartLevel();
  void OnNextButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBackButton();
  // Without my record nothing is passed or open.
  bool IsLevelPassed(int levelId) const;
  bool IsLevelOpen(int levelId) const;

  // State for tests.
  CLevelIcon* GetSelectedIcon() { return m_pSelectedIcon; }
  int GetSelectedLevelId() const { return m_nSelectedLevelId; }
  const std::vector<CLevelIcon*>& GetPageIcons(int page) const;
  GameUI_customBtn* GetNextButton() { return m_pNextButton; }
  GameUI_picker* GetLevelPicker() { return m_pLevelPicker; }

 private:
  // The group's icon added to the cell, or null when the group shows none.
  CLevelIcon* AddGroupIcon(cocos2d::CCNode* cell, const cocos2d::CCSize& cellSize, int page, int groupIndex);
  // Selection on build for one new icon; true when it went through OnLevelIconSelected.
  bool SelectOnBuild(CLevelIcon* icon);
  void SelectQuietly(CLevelIcon* icon);
  void ShowLevelDetails(CLevelIcon* icon);
  CLevelIcon* FindNeighbourIcon(int keyCode) const;
  void ReleasePageIcons(int page);
  static bool HasMyRecord();

  CLevelIcon* m_pSelectedIcon = nullptr;
  int m_nSelectedLevelId = 0;
  int m_nSelectedIconTag = 0;
  int m_nSelectedPage = 0;
  int m_nSelectedGroup = 0;
  int m_nSelectedWeaponLimit = 0;
  GameUI_picker* m_pLevelPicker = nullptr;
  std::map<int, cocos2d::CCNode*> m_mapPageCells;
  std::vector<SLevelGroupDesc> m_vecLevelGroups;
  // Retained until the page is built again, so a key never meets a freed icon.
  std::array<std::vector<CLevelIcon*>, kPageCount> m_vecPageIcons;
  GameUI_customBtn* m_pNextButton = nullptr;
  bool m_bStoreSelection = true;
  bool m_bIconSelectReady = true;
  // The passed and open rules the campaign's pages use.
  std::unique_ptr<CCampaignPageBuilder> m_pLevelRules;
};
