#pragma once
// The open rooms of real-time play: one page of the game server's room list
// (24 rooms, the filter's battle mode, any map) shown as room cells on three
// swipeable pages of eight. A tap selects a cell; Next enters the selected
// room through the room flow, by the list's own copy of the room (through
// the password dialog when the room has a password, the replenish box when
// the energy is short); Refresh asks for the next page, going round to the
// first; Filter opens the battle-mode filter. The list is asked for again
// whenever the screen comes back on top. Main thread only.
#include <cstdint>
#include <vector>

#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/rooms/SRoomListEntry.h"

namespace cocos2d {
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class CRoomIcon;
class GameUI_customBtn;
class GameUI_picker;

class CGameUI_Scene_Room_List : public GameUI_normalScene {
 public:
  static constexpr int kNodeTag = 524;
  static constexpr int kPageSize = 24;
  static constexpr int kCellsPerPage = 8;
  static constexpr int kPageCount = 3;
  static constexpr float kDialogFade = 0.5f;

  static cocos2d::CCScene* scene();
  static CGameUI_Scene_Room_List* create();

  CGameUI_Scene_Room_List();
  ~CGameUI_Scene_Room_List() override;
  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void RequestRoomList();
  void OnRoomListReply();
  void OnRoomListFailed();
  void SelectRoom(CRoomIcon* cell);
  void JoinSelectedRoom();
  void OpenRoomFilter();
  void BuildRoomPage(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* page, int pageIndex);
  void OnPageSelected(int) {}

  // Control actions.
  void OnCellTapped(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnNext(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnRefresh(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnFilter(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

  int GetPageCounter() const { return m_nPageCounter; }
  int GetSelectedIndex() const { return m_nSelectedIndex; }
  const std::vector<SRoomListEntry>& GetEntries() const { return m_vecEntries; }
  const std::vector<CRoomIcon*>& GetCells() const { return m_vecCells; }
  CRoomIcon* GetSelectedCell() { return m_pSelectedCell; }
  GameUI_picker* GetPicker() { return m_pPicker; }
  GameUI_customBtn* GetNextButton() { return m_pNextButton; }
  GameUI_customBtn* GetRefreshButton() { return m_pRefreshButton; }
  GameUI_customBtn* GetFilterButton() { return m_pFilterButton; }

 private:
  GameUI_customBtn* AddButton(const char* caption, bool primary, cocos2d::extension::SEL_CCControlHandler action,
                              int key, const cocos2d::CCPoint& at);
  // Empties the entries and the cells and shows three empty pages.
  void ResetPages();
  void DropCell(CRoomIcon* cell);
  // The nearest cell in the key's direction from the selected one, or null.
  CRoomIcon* NeighbourCell(int key);
  static bool IsModifierHeld();

  int32_t m_nPageCounter = 1;
  int32_t m_nSelectedIndex = 0;
  std::vector<SRoomListEntry> m_vecEntries;
  // Retained while listed: a recycled page may let a cell go first.
  std::vector<CRoomIcon*> m_vecCells;
  CRoomIcon* m_pSelectedCell = nullptr;
  GameUI_picker* m_pPicker = nullptr;
  GameUI_customBtn* m_pNextButton = nullptr;
  GameUI_customBtn* m_pRefreshButton = nullptr;
  GameUI_customBtn* m_pFilterButton = nullptr;
  std::vector<cocos2d::CCNode*> m_vecKeyHints;
};
