#pragma once
// The consecutive-login tab of the news dialog: the server's ladder of
// daily rewards as a strip of day cells, the days reached marked, and,
// while today's reward is untaken, a box offering it whose button claims it
// ("player/get_login_gift"). The server judges everything; the tab shows
// and claims. Main thread only.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "net/requests/player/SLoginGiftList.h"
#include "screens/rewards/notice/CNoticBaseLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCObject;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_picker;

class CContinueLoginRewardLayer : public CNoticBaseLayer {
 public:
  static constexpr int kOfferBoxTag = 3681;
  static constexpr int kCellsShown = 3;

  // Autoreleased (the dialog's content layer keeps it); null on failure.
  static CContinueLoginRewardLayer* create(const cocos2d::CCSize& pageSize);

  void onEnter() override;
  void onExit() override;
  void Show() override;
  void Hide() override;
  void Refresh() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  const SLoginGiftList& GetLadder() const { return m_Ladder; }
  bool IsGiftTaken() const { return m_Ladder.is_get_gift; }
  int32_t GetShownCell() const { return m_nShownCell; }
  GameUI_picker* GetStrip() const { return m_pStrip; }
  cocos2d::CCLabelTTF* GetTitleLabel() const { return m_pTitleLabel; }
  // The box's parent; the running scene when none.
  void SetBoxParent(cocos2d::CCNode* parent) { m_pBoxParent = parent; }

 private:
  CContinueLoginRewardLayer() = default;
  bool Build(const cocos2d::CCSize& pageSize);
  void BuildDayCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void SetStripTouch(bool on);
  void OfferToday();
  void ShowCodeBox(int32_t code);
  void ListCallback(cocos2d::CCObject* request);
  void ClaimCallback(cocos2d::CCObject* request);

  SLoginGiftList m_Ladder;
  cocos2d::CCNode* m_pBoxParent = nullptr;
  cocos2d::CCLabelTTF* m_pTitleLabel = nullptr;
  GameUI_picker* m_pStrip = nullptr;
  int32_t m_nShownCell = 0;
  bool m_bObserving = false;
  // The tab is the dialog's selected one (between Show and Hide).
  bool m_bShown = false;
};
