#pragma once
// A lucky house's latest winners, asked of the server once per showing:
// one row per winner in the server's order, each with its prize's place
// and count taken from the house's top prizes handed over at opening. A
// refused or failed answer shows its box and leaves the rows as they were.
// Shown in a scene of its own; closing pops it. Main thread only.
#include <cstdint>
#include <vector>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/rewards/lucky/SLuckyHouseGift.h"
#include "screens/rewards/lucky/SLuckyHouseHistory.h"

namespace cocos2d {
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_picker;
struct SScreenArgs;

class CGameUI_Dialog_LuckyHousePassGift : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 410;
  static constexpr int kNextKey = 9006;
  static constexpr int kPreviousKey = 9002;

  static cocos2d::CCScene* scene(int house, const std::vector<SLuckyHouseGift>& passList);
  static CGameUI_Dialog_LuckyHousePassGift* create();
  // The screen registry's opening (arguments as PassGiftScreenArgs packs them).
  static cocos2d::CCScene* BuildFromScreenArgs(const SScreenArgs& args);

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void historyListCallBack(cocos2d::CCObject* request);
  void historyListTimeout(cocos2d::CCObject* request);
  void BuildHistoryCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int row);
  void ScrollToRow(int row);

  // State for tests.
  int GetHouse() const { return m_nHouse; }
  const std::vector<SLuckyHouseHistory>& GetWinners() const { return m_vecWinners; }
  const std::vector<SLuckyHouseGift>& GetPassList() const { return m_vecPassList; }
  GameUI_picker* GetList() const { return m_pList; }

 private:
  CGameUI_Dialog_LuckyHousePassGift();
  void ShowHistoryError(int32_t code);

  GameUI_picker* m_pList = nullptr;
  std::vector<SLuckyHouseHistory> m_vecWinners;
  int m_nHouse = 0;
  std::vector<SLuckyHouseGift> m_vecPassList;
  bool m_bObserving = false;
};
