#pragma once
// The arena's five best heroes: each one's place, card, challenge wins and
// losses and whether the place rose, held or fell since the last ranking,
// and under the list my own hero rank with my arena wins and losses. A
// hero's card opens his player card, offering a challenge when my place
// allows it. The list survives a visit to a card: coming back with five
// heroes shown asks nothing. Main thread only.
#include <cstdint>
#include <vector>

#include "cocos2d/extensions/CCTableView.h"
#include "cocos2d/extensions/CCTableViewDataSource.h"
#include "cocos2d/extensions/CCTableViewDelegate.h"
#include "net/requests/arena/SArenaPlayerInfo.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
}  // namespace cocos2d

class CGameUI_Dialog_ArenaHeroRank : public CGameUI_Dialog_normalDialog,
                                     public cocos2d::extension::CCTableViewDataSource,
                                     public cocos2d::extension::CCTableViewDelegate {
 public:
  static constexpr int kNodeTag = 108;
  static constexpr int kHeroCount = 5;
  static constexpr const char* kTopEvent = "game_event_herorank_top5";
  // The card's modes as the player card takes them.
  static constexpr int32_t kCardPlain = 0;
  static constexpr int32_t kCardChallenge = 1;

  // A new scene with a new dialog; the scene empty when the dialog cannot
  // be built.
  static cocos2d::CCScene* scene();

  CGameUI_Dialog_ArenaHeroRank() { setTag(kNodeTag); }
  ~CGameUI_Dialog_ArenaHeroRank() override;
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
  cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                        unsigned int idx) override;
  unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
  void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;
  void scrollViewDidScroll(cocos2d::extension::CCScrollView*) override {}
  void scrollViewDidZoom(cocos2d::extension::CCScrollView*) override {}
  void scrollViewDidStopScrolling(cocos2d::extension::CCScrollView*) override {}
  void tableViewDidStopAtCellIndex(unsigned int) override {}

  const std::vector<SArenaPlayerInfo>& GetShownHeroes() const { return m_vecHeroes; }
  cocos2d::extension::CCTableView* GetTable() const { return m_pTable; }
  cocos2d::CCLabelTTF* GetOwnLine() const { return m_pOwnLine; }

 private:
  void BuildHeaders(float s, float headerY, float tableWidth);
  void BuildOwnLine(float s);
  void RequestTop();
  void OnTopReply(cocos2d::CCObject* request);
  // The shown list from the request's, under its lock.
  void Refresh();
  void FillCell(cocos2d::extension::CCTableViewCell* cell, const SArenaPlayerInfo& hero, unsigned int index);
  void OnCardButton(cocos2d::CCObject* sender, unsigned int event);
  static void PushCard(int64_t uid, int32_t mode, int32_t price);

  std::vector<SArenaPlayerInfo> m_vecHeroes;
  cocos2d::extension::CCTableView* m_pTable = nullptr;
  cocos2d::CCLabelTTF* m_pOwnLine = nullptr;
};
