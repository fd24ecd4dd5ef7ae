#pragma once
// The lucky house's draw screen: the wheel of the house's 20 gifts with the
// jackpot box in its middle, the three top prizes, and the buttons of the
// house shown. The primary house (0) gives the day's free draws and, once
// they are used, counts down to the next one and offers the advanced house
// (1), where one, ten or fifty draws are bought for credits at the server's
// price and a free one is drawn when the server offers it.
//
// The server decides every win. A draw's reply runs the light trail to the
// first won gift (the primary house, a single draw and the free draw), then
// announces every won gift by a toast a second apart, and the house's
// state is asked again once the last announcement has closed; input is
// locked meanwhile. The reply's own balances and goods stand in my record
// (the request puts them there); the screen changes my record only for a
// reply without balances. A free draw is one draw that costs nothing. A
// refused or failed draw gives the buttons back after its box. Main thread.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/rewards/lucky/CLuckyHouseWheel.h"
#include "screens/rewards/lucky/SLuckyHouseGift.h"
#include "screens/rewards/lucky/SLuckyHouseWonGift.h"

namespace cocos2d {
class CCAction;
class CCLabelTTF;
class CCNode;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_imgBtn;

class CGameUI_Scene_Lottery_Luck_Play : public GameUI_normalScene {
 public:
  static constexpr int kNodeTag = 403;
  static constexpr int kPrimaryHouse = 0;
  static constexpr int kAdvanceHouse = 1;
  // Toast id of an announcement; box tags: no price known (OK leaves), a
  // refused or failed draw (closing gives the buttons back).
  static constexpr int kAnnounceToastId = 5;
  static constexpr int kRequestErrorBoxTag = 2;
  static constexpr int kDrawErrorBoxTag = 3;
  static constexpr int kPrizeSlots = 3;
  // The draws a paid button buys.
  static constexpr int kDrawCounts[3] = {1, 10, 50};
  static constexpr const char* kInfoEvent = "GAME_EVENT_RESPONSE_EVENT_LUCKYHOUSEINFO";
  static constexpr const char* kDrawEvent = "GAME_EVENT_RESPONSE_EVENT_LUCKYHOUSEDRAW";
  static constexpr const char* kDrawFailedEvent = "GAME_EVENT_RESPONSE_EVENT_LUCKYHOUSEDRAW_TIMEOUT";
  // Controller keys.
  static constexpr int kKeyA = 9010;
  static constexpr int kKeyB = 9011;
  static constexpr int kKeyX = 9020;
  static constexpr int kKeyY = 9021;
  static constexpr int kKeyRightTrigger = 9060;

  // House 0 or 1; any other value opens house 0.
  static cocos2d::CCScene* scene(int house);
  static CGameUI_Scene_Lottery_Luck_Play* create();

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  bool OnKeyUp(CUIKeyEvent* event) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnPopMsgBoxFinished(CGameUI_popMessage* toast, int tag) override;
  virtual void OnPopMessageClosed(int id);

  void OnBtnFreeStart(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnChangeAdvance(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnFreeOnce(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnDrawOnce(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnDrawTen(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnDrawFifty(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnPrimaryDetails(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnAdvanceDetails(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnPrimaryPassGift(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnAdvancePassGift(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBtnGiftCell(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

  void RequestHouseInfo(int house);
  // Checks the credits and sends an advanced draw: the last paid count at
  // its cost, or, free, one draw at no cost.
  void Draw(bool free = false);
  void LucHouInfoCallBack(cocos2d::CCObject* request);
  void GetHouseDrawCallback(cocos2d::CCObject* request);
  void GetHouseDrawTimeout(cocos2d::CCObject* request);
  void ShowPrimaryPeriod(int period, int endTime);
  void ShowAdvancePeriod(int period, int endTime);
  void UpdateFreeTime(float dt);
  void SetDrawButtonsShown(bool shown);
  void SetDrawButtonsEnabled(bool enabled);
  void SetInputEnabled(bool enabled);
  void ShowRequestError();

  // The wheel.
  void BuildGiftRing();
  cocos2d::CCSprite* CreateGoldFrameAnimation();
  // Mode 0 the ring, 1 the prize list.
  void FillGifts(const std::vector<SLuckyHouseGift>& gifts, int mode);
  std::string DescribeGift(int32_t type, int32_t resId, int32_t cnt) const;
  // False, and no spin, when the target is not a cell of the pool.
  bool StartSpin(int target, int count);
  cocos2d::CCAction* CreateSpinAction(int kind, int steps, int tag);
  void OnSpinDone();
  void ShowNextWonGift(float dt);

  // State for tests.
  int GetHouse() const { return m_nHouse; }
  int GetPrice() const { return m_nPrice; }
  int GetDrawCount() const { return m_nDrawCount; }
  int GetPoolPoints() const { return m_nPoolPoints; }
  bool IsSpinning() const { return m_bSpinning; }
  const std::vector<SLuckyHouseGift>& GetPoolList() const { return m_vecPool; }
  const std::vector<SLuckyHouseGift>& GetTopList() const { return m_vecTop; }
  const std::vector<SLuckyHouseGift>& GetPassList(int house) const {
    return house == kAdvanceHouse ? m_vecAdvancePass : m_vecPrimaryPass;
  }
  const std::vector<SLuckyHouseWonGift>& GetWonGifts() const { return m_vecWon; }
  const std::array<cocos2d::CCPoint, CLuckyHouseWheel::kRingCells>& GetRingPositions() const { return m_aRing; }
  cocos2d::CCSize GetCellSize() const { return m_CellSize; }
  GameUI_customBtn* GetCellButton(int i) const { return Cell(m_apCells, i); }
  cocos2d::CCSprite* GetCellIcon(int i) const { return Cell(m_apCellIcons, i); }
  cocos2d::CCLabelTTF* GetCellLabel(int i) const { return Cell(m_apCellLabels, i); }
  cocos2d::CCSprite* GetPrizeIcon(int i) const { return i >= 0 && i < kPrizeSlots ? m_apPrizeIcons[i] : nullptr; }
  cocos2d::CCLabelTTF* GetPrizeLabel(int i) const { return i >= 0 && i < kPrizeSlots ? m_apPrizeLabels[i] : nullptr; }
  // 0 head, 1 middle, 2 tail.
  cocos2d::CCSprite* GetHighlightFrame(int i) const { return i >= 0 && i < 3 ? m_apFrames[i] : nullptr; }
  cocos2d::CCLabelTTF* GetPoolLabel() const { return m_pPoolLabel; }
  cocos2d::CCLabelTTF* GetHintLabel() const { return m_pHintLabel; }
  cocos2d::CCLabelTTF* GetPeriodLabel() const { return m_pPeriodLabel; }
  cocos2d::CCLabelTTF* GetDeadlineLabel() const { return m_pDeadlineLabel; }
  cocos2d::CCLabelTTF* GetPriceLabel(int i) const { return i >= 0 && i < 3 ? m_apPriceLabels[i] : nullptr; }
  GameUI_customBtn* GetFreeStartButton() const { return m_pFreeStart; }
  GameUI_customBtn* GetChangeAdvanceButton() const { return m_pChangeAdvance; }
  GameUI_customBtn* GetFreeOnceButton() const { return m_pFreeOnce; }
  GameUI_customBtn* GetDrawButton(int i) const { return i >= 0 && i < 3 ? m_apDrawButtons[i] : nullptr; }
  GameUI_imgBtn* GetDetailsButton(int house) const { return m_apDetails[house == kAdvanceHouse ? 1 : 0]; }
  GameUI_imgBtn* GetPassGiftButton(int house) const { return m_apPassGift[house == kAdvanceHouse ? 1 : 0]; }

 private:
  CGameUI_Scene_Lottery_Luck_Play();

  template <class T>
  static T* Cell(const std::array<T*, CLuckyHouseWheel::kRingCells>& cells, int i) {
    return i >= 0 && i < CLuckyHouseWheel::kRingCells ? cells[static_cast<size_t>(i)] : nullptr;
  }
  void BuildWheelDecoration();
  void BuildPrizeList();
  void BuildSideButtons();
  void BuildStripButtons();
  void ShowHouseButtons(int house);
  void ShowDeadline(int endTime);
  void ChooseDraw(int index);
  // Sends the draw request as set; false when it could not be sent.
  bool SendDraw(int32_t house, int32_t count, int32_t free);
  void ShowDrawError(int32_t code);
  // A reply without balances: my record changed as the won gifts give.
  void ApplyWithoutBalances(int32_t poolPoints);
  void PushPassGift(int house);
  void HideHighlightFrames();
  void UpdateKeyIcons();
  bool PressIfUsable(cocos2d::extension::CCControl* button, void (CGameUI_Scene_Lottery_Luck_Play::*handler)(
                                                                cocos2d::CCObject*, cocos2d::extension::CCControlEvent));

  int m_nHouse = -1;
  int m_nDrawCount = 1;
  int m_nCost = 0;
  int m_nPrice = 0;
  int m_nOfferedFreeDraw = -1;
  int m_nFreeDraw = -1;
  int m_nPoolPoints = -1;
  int m_nPeriod = -1;
  int m_nEndTime = -1;
  std::vector<SLuckyHouseGift> m_vecPool;
  std::vector<SLuckyHouseGift> m_vecTop;
  std::vector<SLuckyHouseGift> m_vecPrimaryPass;
  std::vector<SLuckyHouseGift> m_vecAdvancePass;
  int m_nAnnounced = 0;
  // Won gifts of the draw being announced, and whether it was free.
  int m_nWonTotal = 0;
  bool m_bLastDrawFree = false;
  bool m_bDrawing = false;
  bool m_bSpinning = false;
  bool m_bTriggerHeld = false;
  double m_fCountdown = 0;
  std::string m_strCountdownFormat;

  cocos2d::CCSize m_CellSize;
  std::array<cocos2d::CCPoint, CLuckyHouseWheel::kRingCells> m_aRing;
  std::array<GameUI_customBtn*, CLuckyHouseWheel::kRingCells> m_apCells = {};
  std::array<cocos2d::CCSprite*, CLuckyHouseWheel::kRingCells> m_apCellIcons = {};
  std::array<cocos2d::CCLabelTTF*, CLuckyHouseWheel::kRingCells> m_apCellLabels = {};
  cocos2d::CCSprite* m_apPrizeIcons[kPrizeSlots] = {};
  cocos2d::CCLabelTTF* m_apPrizeLabels[kPrizeSlots] = {};
  cocos2d::CCSize m_aPrizeSizes[kPrizeSlots];
  cocos2d::CCSprite* m_apFrames[3] = {};
  cocos2d::CCLabelTTF* m_pPoolLabel = nullptr;
  std::vector<SLuckyHouseWonGift> m_vecWon;

  cocos2d::CCLabelTTF* m_pHintLabel = nullptr;
  cocos2d::CCLabelTTF* m_pPeriodLabel = nullptr;
  cocos2d::CCLabelTTF* m_pDeadlineLabel = nullptr;
  GameUI_customBtn* m_pFreeStart = nullptr;
  GameUI_customBtn* m_pChangeAdvance = nullptr;
  GameUI_customBtn* m_pFreeOnce = nullptr;
  GameUI_customBtn* m_apDrawButtons[3] = {};
  cocos2d::CCLabelTTF* m_apPriceLabels[3] = {};
  GameUI_imgBtn* m_apDetails[2] = {};
  GameUI_imgBtn* m_apPassGift[2] = {};
  std::vector<cocos2d::CCNode*> m_vecTriggerIcons;
  std::vector<cocos2d::CCNode*> m_vecPlainIcons;
};
