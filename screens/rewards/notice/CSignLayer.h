#pragma once
// The sign-in tab of the news dialog: the week as eight day cells (Sunday
// to Saturday, then the big gift), today's claimed free, a missed day made
// up for credits, the big gift once the week is signed. The days are taken
// by their "week_day", copied; today is the server's week day. The server
// takes the make-up credits and the reply's balances are the record's.
// The tool bar reads IsSignInDayClaimable(). Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"
#include "net/requests/player/CGameHttp_Player_GetSignList.h"
#include "net/requests/player/SSignDayInfo.h"
#include "screens/rewards/notice/CNoticBaseLayer.h"

class CDayGiftLayer;

// A day cell of the sign-in tab can be claimed now (the last built week).
bool IsSignInDayClaimable();

class CSignLayer : public CNoticBaseLayer {
 public:
  static constexpr int kCellCount = 8;
  static constexpr int kCellZOrder = 3;
  static constexpr const char* kSignListFailed = "GAME_EVENT_FAILED_PLAYER_GETSIGNLIST";
  static constexpr const char* kSignGiftFailed = "GAME_EVENT_FAILED_PLAYER_GETSIGNGIFT";
  // Face keys for the columns 1 to 4.
  static constexpr int kColumnKeys[4] = {9020, 9021, 9010, 9011};

  using SignWeek = std::array<std::optional<SSignDayInfo>, kCellCount>;
  // The list by "week_day": later duplicates and days outside 1 .. 8 are
  // dropped with a log line.
  static SignWeek WeekFromList(const CGameHttp_Player_GetSignList::DayList& list);
  // Every present weekday signed (true for an empty week).
  static bool IsWeekSigned(const SignWeek& week);
  // The cells' states on `today`, kStateUnset for absent days.
  static std::array<int32_t, kCellCount> WeekStates(const SignWeek& week, int32_t today);
  // The local week day (1 Sunday .. 7 Saturday) of server seconds.
  static int32_t WeekDayAt(int64_t serverSeconds);

  static CSignLayer* create(const cocos2d::CCSize& pageSize);

  void onEnter() override;
  void onExit() override;
  void Show() override;
  void Hide() override;
  void Refresh() override {}
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  void RequestSignList();
  void RequestSignGift(int32_t weekDay);

  // The cell of a week day (1 .. 8), or null.
  CDayGiftLayer* GetDayCell(int32_t weekDay) const;
  bool IsListBuilt() const { return m_bListBuilt; }
  bool HasClaimableDay() const { return m_bClaimableDay; }
  int32_t GetPayPoint() const { return m_nPayPoint; }
  const std::vector<cocos2d::CCNode*>& GetFirstRowHints() const { return m_vecFirstRowHints; }
  const std::vector<cocos2d::CCNode*>& GetSecondRowHints() const { return m_vecSecondRowHints; }

  void OnDayPressed(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

 private:
  CSignLayer() = default;
  void GetSignListCallback(cocos2d::CCObject* request);
  void GetSignGiftCallback(cocos2d::CCObject* request);
  void RequestFailedCallback(cocos2d::CCObject* request);
  void BuildDays();
  void RefreshDayCells();
  void PressDay(CDayGiftLayer* cell);
  void ShowTips(const char* textKey, int tag);
  void ShowCodeTips(int32_t code);
  cocos2d::CCNode* TipsParent();

  SignWeek m_Week;
  std::vector<CDayGiftLayer*> m_vecDayCells;
  int32_t m_nPayPoint = 0;
  bool m_bListBuilt = false;
  bool m_bKeepDisabled = true;
  bool m_bClaimableDay = false;
  bool m_bObserving = false;
  std::vector<cocos2d::CCNode*> m_vecSecondRowHints;
  std::vector<cocos2d::CCNode*> m_vecFirstRowHints;
};
