#pragma once
// The zone list panel: three lists side by side, the recommended ("top")
// zones and the zones played before on the left, all zones on the right. A
// touched row, or the row under the controller's cursor, becomes the chosen
// zone at once (at most one row of the three is selected); the confirm
// button goes back to the panel that opened the list. Opened by the zone
// selector and the login panel. Main thread only.
#include <cstdint>

#include "cocos2d/core/ccTypes.h"
#include "cocos2d/extensions/CCListViewDelegate.h"
#include "net/http/SAccountInfo.h"
#include "screens/shell/GameUI_Shell_normalUI.h"

namespace cocos2d {
class CCArray;
class CCDictionary;
class CCLabelTTF;
class CCLayer;
namespace extension {
class CCListView;
}
}  // namespace cocos2d

class CGameUI_Shell_ZoneList : public GameUI_Shell_normalUI, public cocos2d::extension::CCListViewDelegate {
 public:
  // The panel's mark in g_nCurShellPanel.
  static constexpr int32_t kPanelMark = 1;
  // The list ids, also the list views' tags.
  static constexpr int kTopList = SAccountInfo::kZoneListTop;
  static constexpr int kHistoryList = SAccountInfo::kZoneListHistory;
  static constexpr int kFullList = SAccountInfo::kZoneListAll;
  // The selection picture's tag in a row's cell.
  static constexpr int kPickerTag = 789;

  CGameUI_Shell_ZoneList() = default;
  ~CGameUI_Shell_ZoneList() override;

  // Autoreleased; null when the panel cannot be made.
  static CGameUI_Shell_ZoneList* create();

  void onEnter() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void BuildPanel() override;
  void ClearPanel() override;
  void OnConfirmButton() override;

  // Selects the row of the list (deselecting the other two) and makes its
  // zone the chosen zone; with `scroll` the list brings the row into view.
  // A row the list does not have selects nothing there and chooses nothing.
  void SelectZone(int listId, int row, bool scroll);

  void CCListView_numberOfCells(cocos2d::extension::CCListView* listView,
                                cocos2d::extension::CCListViewDelegateData* data) override;
  void CCListView_cellForRow(cocos2d::extension::CCListView* listView,
                             cocos2d::extension::CCListViewDelegateData* data) override;
  void CCListView_didClickCellAtRow(cocos2d::extension::CCListView* listView,
                                    cocos2d::extension::CCListViewDelegateData* data) override;
  void CCListView_didScrollToRow(cocos2d::extension::CCListView*,
                                 cocos2d::extension::CCListViewDelegateData*) override {}

  // The rows of a list: its zone entries, null for another id.
  cocos2d::CCArray* RowsOf(int listId) const;
  cocos2d::extension::CCListView* ListViewOf(int listId) const;
  // The selected row of a list, -1 none.
  int SelectedRowOf(int listId) const;
  int GetCursorList() const { return m_nCursorList; }
  int GetCursorRow() const { return m_nCursorRow; }

  // A zone's status text in its colour and its "new" mark (null when the
  // zone is not new), as the zone panels show them; anchor (0, 0.5).
  static cocos2d::CCLabelTTF* CreateStatusLabel(cocos2d::CCDictionary* zone);
  static cocos2d::CCLabelTTF* CreateNewMark(cocos2d::CCDictionary* zone);
  static cocos2d::CCLabelTTF* CreateZoneLabel(const char* text, const cocos2d::ccColor3B& colour);

 private:
  void RebuildRows();
  void BuildList(int listId, const char* titleKey, float x, float y, float width, float height);
  int* SelectionOf(int listId);
  // Moves the cursor to the list and its first row.
  void MoveCursorToList(int listId);

  cocos2d::CCArray* m_pTopZones = nullptr;
  cocos2d::CCArray* m_pHistoryZones = nullptr;
  cocos2d::CCLayer* m_pListArea = nullptr;
  cocos2d::extension::CCListView* m_pTopListView = nullptr;
  cocos2d::extension::CCListView* m_pHistoryListView = nullptr;
  cocos2d::extension::CCListView* m_pFullListView = nullptr;
  int m_nTopSel = -1;
  int m_nHistorySel = -1;
  int m_nFullSel = -1;
  int m_nCursorList = kFullList;
  int m_nCursorRow = 0;
};
