#pragma once
// The lobby of a controller player: a list of five pages on the left
// (assistant, shop and storage, campaign, arena, multiplayer) and the page of
// the chosen entry beside it. Up and down walk the list and show each page at
// once, the face keys work the shown page, the back keys lead to the main
// menu. Only the dialog listens for keys; it hands them to the shown page,
// so a key acts and sounds once. Entered and left by replacing the running
// scene. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_picker;
class CLobbyMenuBaseLayer;
class CLobbyShopLayer;
class CLobbyCampaignLayer;
class CLobbyAreanChallengeLayer;
class CLobbyRtMultiPlayerLayer;

enum ELobbyMenuType : int32_t {
  ENUM_LOBBY_MENU_ASSISTANT = 0,
  ENUM_LOBBY_MENU_SHOP = 1,
  ENUM_LOBBY_MENU_CAMPAIGN = 2,
  ENUM_LOBBY_MENU_ARENA = 3,
  ENUM_LOBBY_MENU_MULTIPLAYER = 4,
  ENUM_LOBBY_MENU_COUNT = 5
};

class CGameUI_Dialog_Gamepad_Lobby : public CGameUI_Dialog_normalDialog {
 public:
  // A scene holding a new dialog; without the dialog when it cannot be made.
  static cocos2d::CCScene* scene();
  static CGameUI_Dialog_Gamepad_Lobby* create();
  // Its builder under kScreenGamepadLobby.
  static void Register();

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void OnBack() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void ShowPage(int type);
  void SelectPageType(int type);
  void FocusPageIndex(int index);
  void OnPageCellSelected(int index);
  void BuildPageCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void FillPageList();
  void UpdateShoulderKeyHints(int type);

  int GetCurPageType() const { return m_nCurPageType; }
  // The page of a type, or null.
  CLobbyMenuBaseLayer* GetPage(int type) const;
  GameUI_picker* GetPicker() const { return m_pPicker; }
  cocos2d::CCNode* GetUpButtonHint() const { return m_pUpButtonHint; }
  cocos2d::CCNode* GetDownButtonHint() const { return m_pDownButtonHint; }

 private:
  void BuildKeyHints();
  void BuildPages(const cocos2d::CCSize& pageSize, float listWidth);
  int PageTypeAt(int index) const;
  // The shown page's answer to the key, or the dialog base's.
  bool PassToPage(CUIKeyEvent* event);

  GameUI_picker* m_pPicker = nullptr;
  std::map<int, std::string> m_mapPageTitle;
  std::vector<int> m_vecPageType;
  CLobbyMenuBaseLayer* m_pAssistantLayer = nullptr;
  CLobbyShopLayer* m_pShopLayer = nullptr;
  CLobbyCampaignLayer* m_pCampaignLayer = nullptr;
  CLobbyAreanChallengeLayer* m_pArenaChallengeLayer = nullptr;
  CLobbyRtMultiPlayerLayer* m_pRtMultiPlayerLayer = nullptr;
  int32_t m_nCurPageType = ENUM_LOBBY_MENU_CAMPAIGN;
  cocos2d::CCNode* m_pUpButtonHint = nullptr;
  cocos2d::CCNode* m_pDownButtonHint = nullptr;
};
