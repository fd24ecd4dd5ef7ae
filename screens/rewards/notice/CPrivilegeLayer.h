#pragma once
// The privilege tab of the news dialog: the discounted offers of the
// merchandise classes 4, 5, 1 and 3 my level allows, three rows in view,
// each bought through a confirmation box and the shared buyer. The prices
// come from the server's merchandise cache; missing classes are asked for
// with one shop-list request. Main thread only.
#include <cstdint>
#include <vector>

#include "GameSystem/src/records/SMSvrInfo.h"
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "screens/framework/bridge/CBuyerDelegate.h"
#include "screens/framework/util/items/CShopPriceListWait.h"
#include "screens/rewards/notice/CNoticBaseLayer.h"
#include "screens/rewards/notice/PrivilegeOffers.h"

namespace cocos2d {
class CCObject;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_picker;

class CPrivilegeLayer : public CNoticBaseLayer, public CBuyerDelegate {
 public:
  static constexpr int kBuyBoxTag = 3570;
  static constexpr int kRowsInView = 3;
  // Hidden, the list sits this far above its home, out of reach of touches.
  static constexpr float kHiddenLift = 10000.0f;
  // The shared shop-list reply event.
  static constexpr const char* kMerchandiseNotification = CShopPriceListWait::kReplyEvent;

  // Autoreleased (the dialog's content layer keeps it); null on failure.
  static CPrivilegeLayer* create(const cocos2d::CCSize& pageSize);
  ~CPrivilegeLayer() override;

  void onEnter() override;
  void onExit() override;
  void Show() override;
  void Hide() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  // The box's answer: Buy (button 1) starts the purchase of the pending row.
  virtual void OnBuyConfirm(int button);
  // The class lists refilled from the cache; the rows built when all four
  // are there, else the missing classes asked for.
  virtual void ReloadPrivileges();

  void OnBuyDone(int tag, const SMSvrInfo* merchandise, int count, int expiry, int userItemId) override;

  // The news dialog shows the tab only with offers, and builds its tabs
  // once the list is built.
  bool HasPrivileges() const { return !m_Privileges.empty(); }
  bool IsListBuilt() const { return m_bListBuilt; }
  const std::vector<SMSvrInfo>& GetPrivileges() const { return m_Privileges; }
  int32_t GetCurrentIndex() const { return m_nCurrentIndex; }
  GameUI_picker* GetListView() const { return m_pListView; }
  // The hints of keys 9021 (top row), 9020 (middle) and 9010 (bottom);
  // null without a controller.
  cocos2d::CCNode* GetKeyHint(int row) const { return row >= 0 && row < kRowsInView ? m_apHints[row] : nullptr; }
  // Opens the confirmation box of row i (nothing past the list).
  void AskBuy(int32_t index);

 private:
  CPrivilegeLayer() = default;
  bool Build(const cocos2d::CCSize& pageSize);
  bool RefillReadyClasses();
  void BuildPrivilegeList();
  void OnMerchandiseSvrInfo(cocos2d::CCObject* request);
  void BuildRow(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnRowButton(cocos2d::CCObject* sender, unsigned int event);
  void OnRowTouched(int index);
  void PressRow(cocos2d::CCNode* button);
  void ForgetBuyer();
  void Scroll(int32_t step);

  GameUI_picker* m_pListView = nullptr;
  cocos2d::CCPoint m_HomePosition;
  std::vector<SMSvrInfo> m_Privileges;
  std::vector<SMSvrInfo> m_ClassLists[kPrivilegeClassCount];
  bool m_bListBuilt = false;
  int32_t m_nCurrentIndex = 0;
  int32_t m_nItemCount = 0;
  cocos2d::CCNode* m_apHints[kRowsInView] = {nullptr, nullptr, nullptr};
  // The row the open box asks about: kept here, not in the box's tag.
  SMSvrInfo m_PendingEntry;
  bool m_bHasPending = false;
  bool m_bObserving = false;
};
