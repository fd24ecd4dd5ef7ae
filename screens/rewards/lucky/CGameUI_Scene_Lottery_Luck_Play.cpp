/*
 * Runs the draw screen for one of two houses, kept in m_nHouse, and can switch from the primary to
 * the advanced one without leaving. An info reply fills the gift ring, the period, the deadline
 * and the buttons. A press sends a draw; its good reply locks input, may spin the ring to the
 * gift, and then announces what was won. When the announcements have closed, the house info is
 * asked again, and a good reply lifts that lock. Both requests are shared instances that answer
 * through notifications, so the observers have to be in place before an answer arrives.
 */
#include "screens/rewards/lucky/CGameUI_Scene_Lottery_Luck_Play.h"

#include <ctime>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/event/CGameHttp_Event_LuckyHouseDraw.h"
#include "net/requests/event/CGameHttp_Event_LuckyHouseInfo.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rewards/lucky/CLuckyHouseGiftList.h"
#include "screens/rewards/lucky/LuckyHouseScreens.h"

using namespace cocos2d;
namespace Event = ApiNames::Event;

namespace {

constexpr float kLuckPlayFade = 0.5f;
// Serves both as the interval of the countdown timer and as the value below which UpdateFreeTime
// stops rewriting the label.
constexpr float kLuckPlayTick = 0.1f;
constexpr double kLuckPlayDaySeconds = 86400;
constexpr int kLuckPlayLabelZ = 6;
constexpr int kLuckPlayButtonZ = 6;
const char* const kLuckPlayPrimaryPair[2] = {"GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png"};
constexpr ccColor3B kLuckPlayPriceColour = {255, 255, 100};

// Gives null while there is no save system, so callers test the result before they touch the
// role's balances.
SWebSavePlayerData* LuckPlayRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

void LogLuckPlayEvent(const char* name, const std::string& label) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(name, label.c_str());
}

// The buffer starts zeroed, so a lookup that writes nothing yields an empty string rather than
// stray bytes.
std::string LuckPlayCodeText(int32_t code) {
  char text[CUITexts::kBufferSize] = {};
  GetUITextById(text, sizeof text, code);
  return text;
}

// Button members stay null when their creation failed. Going through this helper and
// SetLuckPlayEnabled lets the state changes below run without a test at each call.
void SetLuckPlayShown(CPictureButton* button, bool shown) {
  if (button != nullptr) button->SetActive(shown);
}

void SetLuckPlayEnabled(CPictureButton* button, bool enabled) {
  if (button != nullptr) button->SetEnabled(enabled);
}

void RefreshLuckPlayBar() {
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
}

// Both codes drive the single m_bTriggerHeld flag, which OnKeyDown sets and OnKeyUp clears.
bool IsLuckPlayTrigger(int code) { return code == 9052 || code == 9042; }

}  // namespace

// Before C++17 a static constexpr array that is indexed at run time needs this definition outside
// the class, or the link fails.
constexpr int CGameUI_Scene_Lottery_Luck_Play::kDrawCounts[3];

// The house is stored before the layer joins the scene, because onEnter already reads m_nHouse to
// choose the buttons and the request. If the layer cannot be created, the caller still gets a
// scene, but an empty one.
CCScene* CGameUI_Scene_Lottery_Luck_Play::scene(int house) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Scene_Lottery_Luck_Play* layer = create()) {
    // The cast folds two range checks into one: a negative house becomes a huge unsigned number.
    // For example -1 turns into 4294967295, fails the comparison and falls back to kPrimaryHouse,
    // as does a house above kAdvanceHouse.
    const unsigned int asked = static_cast<unsigned int>(house);
    layer->m_nHouse = asked <= static_cast<unsigned int>(kAdvanceHouse) ? house : kPrimaryHouse;
    scene->addChild(layer);
  }
  return scene;
}

// A layer whose init fails was never autoreleased, so it is deleted here directly. A good one is
// autoreleased and then kept alive by the scene that adds it.
CGameUI_Scene_Lottery_Luck_Play* CGameUI_Scene_Lottery_Luck_Play::create() {
  auto* layer = new CGameUI_Scene_Lottery_Luck_Play();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CGameUI_Scene_Lottery_Luck_Play::CGameUI_Scene_Lottery_Luck_Play() { setTag(kNodeTag); }

// BuildScene has to succeed first, since the layers tested next come from the base screen. The
// build methods rely on these tests and use the content layer and the right panel without checking
// them again.
bool CGameUI_Scene_Lottery_Luck_Play::init() {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  if (GetContentLayer() == nullptr || GetRightPanel() == nullptr) return false;
  const float s = GetUIScale();
  m_CellSize = CCSize(80 * s, 60 * s);
  BuildGiftRing();
  BuildWheelDecoration();
  BuildPrizeList();
  CCLayer* content = GetContentLayer();
  const CCSize area = content->getContentSize();
  m_pPeriodLabel = AddUILabel(content, "", CCPoint(area.width / 2, area.height - 4 * s), CCPoint(0.5f, 1), kLuckPlayLabelZ);
  m_pDeadlineLabel = AddUILabel(content, "", CCPoint(area.width / 2, area.height - 26 * s), CCPoint(0.5f, 1),
                                kLuckPlayLabelZ);
  if (m_pDeadlineLabel != nullptr) m_pDeadlineLabel->setVisible(false);
  BuildSideButtons();
  BuildStripButtons();
  return true;
}

// Stacks the draw controls in the right panel. Free start, change to advanced and free once share
// one spot, so all three start hidden and the info reply decides which to show. The three paid
// draws sit below that spot.
void CGameUI_Scene_Lottery_Luck_Play::BuildSideButtons() {
  CCLayer* panel = GetRightPanel();
  const float s = GetUIScale();
  const CCSize area = panel->getContentSize();
  const CCSize size(150 * s, 44 * s);
  const float x = area.width / 2;
  IUIKit* kit = GetUIKit();
  m_pHintLabel = AddUILabel(panel, "", CCPoint(x, area.height * 0.42f + 28 * s), CCPoint(0.5f, 0), kLuckPlayLabelZ);
  // Creates one button, centred on the panel's width, with its gamepad icon on the left edge. A
  // null icons argument means the icon is not collected, so UpdateKeyIcons leaves it alone; that
  // is the case for the two buttons of the primary house.
  auto make = [&](const char* key, const char* const* pictures, extension::SEL_CCControlHandler action, float y, int keyCode,
                  std::vector<CCNode*>* icons) {
    GameUI_customBtn* button =
        GameUI_customBtn::create(GetUITextByKey(key).c_str(), pictures[0], pictures[1], this, action, size);
    if (button == nullptr) return button;
    button->setAnchorPoint(CCPoint(0.5f, 0.5f));
    button->setPosition(CCPoint(x, y));
    panel->addChild(button, kLuckPlayButtonZ);
    if (kit != nullptr) {
      CCNode* icon = kit->CreateGamepadKeyIcon(keyCode, button, CCPoint(0, size.height / 2), CCPoint(0.5f, 0.5f),
                                               CCSize(28 * s, 28 * s), 0, nullptr);
      if (icon != nullptr && icons != nullptr) icons->push_back(icon);
    }
    return button;
  };
  const char* const normalPair[2] = {"GameUI_components_normalBtn_0.png", "GameUI_components_normalBtn_1.png"};
  const float hintY = area.height * 0.42f;
  m_pFreeStart = make("GAME_UI_LUCK_PLAY_FREE_START", kLuckPlayPrimaryPair,
                      cccontrol_selector(CGameUI_Scene_Lottery_Luck_Play::OnBtnFreeStart), hintY, kKeyA, nullptr);
  m_pChangeAdvance = make("GAME_UI_LUCK_PLAY_CHANGE_ADVANCE", kLuckPlayPrimaryPair,
                          cccontrol_selector(CGameUI_Scene_Lottery_Luck_Play::OnBtnChangeAdvance), hintY, kKeyY,
                          nullptr);
  m_pFreeOnce = make("GAME_UI_GASHAPON_FREE_ONCE", normalPair,
                     cccontrol_selector(CGameUI_Scene_Lottery_Luck_Play::OnBtnFreeOnce), hintY, kKeyY,
                     &m_vecPlainIcons);
  const struct {
    const char* key;
    extension::SEL_CCControlHandler action;
    int keyCode;
  } draws[3] = {{"GAME_UI_GASHAPON_ONE_TIME", cccontrol_selector(CGameUI_Scene_Lottery_Luck_Play::OnBtnDrawOnce), kKeyB},
                {"GAME_UI_GASHAPON_TEN_TIMES", cccontrol_selector(CGameUI_Scene_Lottery_Luck_Play::OnBtnDrawTen), kKeyA},
                {"GAME_UI_GASHAPON_FIFTY_TIMES", cccontrol_selector(CGameUI_Scene_Lottery_Luck_Play::OnBtnDrawFifty),
                 kKeyX}};
  for (int i = 0; i < 3; ++i) {
    // Rows step down by the button height plus a gap, 50 units at scale 1. In a panel 400 high the
    // shared spot is at 168, and the three draws are centred at 118, 68 and 18.
    m_apDrawButtons[i] = make(draws[i].key, kLuckPlayPrimaryPair, draws[i].action,
                              area.height * 0.42f - (i + 1) * (size.height + 6 * s), draws[i].keyCode, &m_vecPlainIcons);
    if (m_apDrawButtons[i] == nullptr) continue;
    PlaceUIPicture(m_apDrawButtons[i], "icon", "GameUI_icon_credit.png", CCSize(20 * s, 20 * s), CCPoint(1, 0),
                   CCPoint(size.width - 40 * s, 3 * s), kLuckPlayLabelZ);
    // These are starting figures at 20 credits a draw. A reply for the advanced house without a
    // free draw on offer replaces them with its own price times the same counts.
    m_apPriceLabels[i] = AddUILabel(m_apDrawButtons[i], std::to_string(20 * kDrawCounts[i]),
                                    CCPoint(size.width - 6 * s, 3 * s), CCPoint(1, 0), kLuckPlayLabelZ);
    if (m_apPriceLabels[i] != nullptr) m_apPriceLabels[i]->setColor(kLuckPlayPriceColour);
  }
  SetLuckPlayShown(m_pFreeStart, false);
  SetLuckPlayShown(m_pChangeAdvance, false);
  SetLuckPlayShown(m_pFreeOnce, false);
}

// Fills the strip with two overlapping pairs, one per house, at the same two positions.
// ShowHouseButtons then shows one pair and hides the other. Without a bottom layer the pairs go on
// the content layer.
void CGameUI_Scene_Lottery_Luck_Play::BuildStripButtons() {
  CCLayer* strip = GetBottomLayer() != nullptr ? GetBottomLayer() : GetContentLayer();
  const float s = GetUIScale();
  const CCSize size(130 * s, 40 * s);
  const CCSize area = strip->getContentSize();
  IUIKit* kit = GetUIKit();
  const struct {
    // Points at the member to fill, so the loop can store each button, including a null one when
    // creation fails.
    GameUI_imgBtn** slot;
    const char* normal;
    const char* pressed;
    extension::SEL_CCControlHandler action;
    int keyCode;
    bool advance;
  } buttons[4] = {
      {&m_apDetails[0], "GameUI_components_luck_Details_0.png", "GameUI_components_luck_Details_1.png",
       cccontrol_selector(CGameUI_Scene_Lottery_Luck_Play::OnBtnPrimaryDetails), kKeyB, false},
      {&m_apDetails[1], "GameUI_components_luck_Details_0.png", "GameUI_components_luck_Details_1.png",
       cccontrol_selector(CGameUI_Scene_Lottery_Luck_Play::OnBtnAdvanceDetails), kKeyB, true},
      {&m_apPassGift[0], "GameUI_components_luck_PassGift_0.png", "GameUI_components_luck_PassGift_1.png",
       cccontrol_selector(CGameUI_Scene_Lottery_Luck_Play::OnBtnPrimaryPassGift), kKeyX, false},
      {&m_apPassGift[1], "GameUI_components_luck_PassGift_0.png", "GameUI_components_luck_PassGift_1.png",
       cccontrol_selector(CGameUI_Scene_Lottery_Luck_Play::OnBtnAdvancePassGift), kKeyX, true}};
  for (int i = 0; i < 4; ++i) {
    GameUI_imgBtn* button = GameUI_imgBtn::create(buttons[i].normal, buttons[i].pressed, this, buttons[i].action, size);
    *buttons[i].slot = button;
    if (button == nullptr) continue;
    // Depends on the table's order: the first two rows are the details buttons on the left, the
    // last two the pass gift buttons on the right. At scale 1 they sit 75 units either side of the
    // middle, half of 130 plus 10.
    const bool details = i < 2;
    button->setAnchorPoint(CCPoint(0.5f, 0.5f));
    button->setPosition(CCPoint(area.width / 2 + (details ? -1 : 1) * (size.width / 2 + 10 * s), area.height / 2));
    strip->addChild(button, kLuckPlayButtonZ);
    AddUILabel(button, GetUITextByKey(details ? "GAME_UI_LUCK_PLAY_ACTIVE_DETAILS" : "GAME_UI_LUCK_PLAY_PASSGIFT"),
               CCPoint(size.width / 2, size.height / 2), CCPoint(0.5f, 0.5f), kLuckPlayLabelZ);
    // Just the advanced pair gets icons here. In that house B and X already belong to paid draws,
    // so these buttons answer to them while a trigger is held, and their icons stay hidden until
    // then.
    if (kit == nullptr || !buttons[i].advance) continue;
    if (CCNode* icon = kit->CreateGamepadKeyIcon(buttons[i].keyCode, button, CCPoint(0, size.height / 2),
                                                 CCPoint(0.5f, 0.5f), CCSize(28 * s, 28 * s), 0, nullptr)) {
      icon->setVisible(false);
      m_vecTriggerIcons.push_back(icon);
    }
  }
}

// Registers for the info reply before asking, so that even a quick answer finds its observer. This
// runs again on coming back from a pushed screen, pairing with the removal in onExit and
// refreshing the house's state.
void CGameUI_Scene_Lottery_Luck_Play::onEnter() {
  GameUI_normalScene::onEnter();
  extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(CGameUI_Scene_Lottery_Luck_Play::LucHouInfoCallBack), kInfoEvent, nullptr);
  ShowHouseButtons(m_nHouse);
  if (m_nHouse == kPrimaryHouse) SetDrawButtonsShown(false);
  RequestHouseInfo(m_nHouse);
}

// The draw observers wait until the transition is over, unlike the info observer, which onEnter
// needs at once for its own request.
void CGameUI_Scene_Lottery_Luck_Play::onEnterTransitionDidFinish() {
  auto* center = extension::CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Lottery_Luck_Play::GetHouseDrawCallback), kDrawEvent,
                      nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Lottery_Luck_Play::GetHouseDrawTimeout), kDrawFailedEvent,
                      nullptr);
  GameUI_normalScene::onEnterTransitionDidFinish();
  LogLuckPlayEvent("ui_luck", "play");
}

void CGameUI_Scene_Lottery_Luck_Play::onExit() {
  auto* center = extension::CCNotificationCenter::sharedNotificationCenter();
  center->removeObserver(this, kInfoEvent);
  center->removeObserver(this, kDrawEvent);
  center->removeObserver(this, kDrawFailedEvent);
  // A spin cut short by leaving keeps no sound running.
  if (m_bSpinning) HideHighlightFrames();
  GameUI_normalScene::onExit();
}

void CGameUI_Scene_Lottery_Luck_Play::ShowHouseButtons(int house) {
  const bool advance = house == kAdvanceHouse;
  SetLuckPlayShown(m_apDetails[0], !advance);
  SetLuckPlayShown(m_apPassGift[0], !advance);
  SetLuckPlayShown(m_apDetails[1], advance);
  SetLuckPlayShown(m_apPassGift[1], advance);
}

// The house is set on the shared request, and LucHouInfoCallBack reads it back through
// GetGiftLevel to decide which house to show. A refused send is just logged, as an earlier request
// is then still running.
void CGameUI_Scene_Lottery_Luck_Play::RequestHouseInfo(int house) {
  CGameHttp_Event_LuckyHouseInfo* info = CGameHttp_Event_LuckyHouseInfo::GetSharedInstance();
  info->SetGiftLevel(house);
  info->SetSuccessNotification(kInfoEvent);
  if (!info->Send()) GameLog("Warning: CGameUI_Scene_Lottery_Luck_Play: the house %d info is still asked", house);
}

// Copies the reply under its lock, then updates the screen from the copies. A refused code shows a
// box and leaves the labels, the lists and the lock as they were.
void CGameUI_Scene_Lottery_Luck_Play::LucHouInfoCallBack(CCObject*) {
  CGameHttp_Event_LuckyHouseInfo* info = CGameHttp_Event_LuckyHouseInfo::GetSharedInstance();
  const int32_t code = info->GetCode();
  if (code != ApiNames::kCodeOk) {
    CGameUI_messagebox::MessageBox(nullptr, 0, this, GetUITextByKey("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE").c_str(),
                                   LuckPlayCodeText(code).c_str(), 0);
    GameLog("Warning: CGameUI_Scene_Lottery_Luck_Play::LucHouInfoCallBack() code=%d, msg='%s'", code,
            info->GetMsg().c_str());
    return;
  }
  SetInputEnabled(true);
  // The gift lists and both info blocks belong to the shared reply, so they are parsed into
  // members and locals before Unlock. Label and button work is kept out of the locked stretch.
  info->Lock();
  const CLuckyHouseReply& kept = info->Kept();
  m_nPeriod = kept.m_nPeriodNum;
  m_nEndTime = kept.m_nEndTime;
  m_nPoolPoints = kept.m_nPoolPoint;
  m_vecPool = CLuckyHouseGiftList::ReadPool(kept.m_pAllGiftList);
  m_vecTop = CLuckyHouseGiftList::ReadTop(kept.m_pTopGiftList);
  int32_t freeCount = 0;
  int32_t usedCount = 0;
  int32_t lastTime = 0;
  const CReplyFieldReader junior(kept.m_pJuniorInfo, Event::kJuniorInfo);
  junior.Int32(Event::kTodayFreeCnt, &freeCount);
  junior.Int32(Event::kTodayUseCnt, &usedCount);
  junior.Int32(Event::kLastTime, &lastTime);
  const bool hasSenior = kept.m_pSeniorInfo != nullptr;
  // Seeded from the members, so a field that the reader does not fill keeps the value of the last
  // reply instead of dropping to zero.
  int32_t offered = m_nOfferedFreeDraw;
  int32_t price = m_nPrice;
  if (hasSenior) {
    const CReplyFieldReader senior(kept.m_pSeniorInfo, Event::kSeniorInfo);
    senior.Int32(Event::kFreeDraw, &offered);
    senior.Int32(Event::kPayPoint, &price);
  }
  info->Unlock();

  if (m_pPoolLabel != nullptr) m_pPoolLabel->setString(std::to_string(m_nPoolPoints).c_str());
  FillGifts(m_vecPool, 0);
  FillGifts(m_vecTop, 1);
  // Chosen by the house the request was made for, not by m_nHouse.
  if (info->GetGiftLevel() == kPrimaryHouse) {
    // Kept per house for the pass gift screen, because m_vecTop is overwritten by the next good
    // reply whichever house it is for.
    m_vecPrimaryPass = m_vecTop;
    // With one free draw a day, 1 used of 1 leads to the countdown and 0 of 1 to the start button.
    // If neither count could be read, 0 of 0 also counts as used up.
    if (usedCount >= freeCount) {
      m_strCountdownFormat = GetUITextByKey("GAME_UI_GASHAPON_FREE_NEXT_TIME");
      // Seconds left until a day after the last draw, by the server's clock. A draw made 1000
      // seconds ago leaves 85400.
      m_fCountdown = static_cast<double>(lastTime) + kLuckPlayDaySeconds - static_cast<double>(GetServerTime());
      // Until the first tick the hint shows the text set by ShowPrimaryPeriod. With the wait
      // already over, the ticks write nothing and that text stays.
      schedule(schedule_selector(CGameUI_Scene_Lottery_Luck_Play::UpdateFreeTime), kLuckPlayTick);
      ShowPrimaryPeriod(m_nPeriod, m_nEndTime);
      SetLuckPlayShown(m_pFreeStart, false);
      SetLuckPlayShown(m_pChangeAdvance, true);
    } else {
      ShowPrimaryPeriod(m_nPeriod, m_nEndTime);
      SetLuckPlayShown(m_pFreeStart, true);
      SetLuckPlayShown(m_pChangeAdvance, false);
    }
    return;
  }
  m_vecAdvancePass = m_vecTop;
  if (hasSenior) {
    m_nOfferedFreeDraw = offered;
    m_nPrice = price;
    if (offered == 1) {
      SetDrawButtonsShown(false);
      SetLuckPlayShown(m_pFreeOnce, true);
      m_nFreeDraw = 1;
    } else {
      SetDrawButtonsShown(true);
      SetLuckPlayShown(m_pFreeOnce, false);
      m_nFreeDraw = 0;
      for (int i = 0; i < 3; ++i) {
        if (m_apPriceLabels[i] != nullptr) {
          // Widened to 64 bits before multiplying, so a large price does not overflow the product
          // shown on the label.
          m_apPriceLabels[i]->setString(std::to_string(static_cast<int64_t>(m_nPrice) * kDrawCounts[i]).c_str());
        }
      }
    }
  }
  ShowAdvancePeriod(m_nPeriod, m_nEndTime);
}

void CGameUI_Scene_Lottery_Luck_Play::ShowPrimaryPeriod(int period, int endTime) {
  if (m_pPeriodLabel != nullptr) m_pPeriodLabel->setString(FormatUIText("GAME_UI_LUCK_PLAY_PRIMARY", period).c_str());
  ShowDeadline(endTime);
  if (m_pHintLabel != nullptr) m_pHintLabel->setString(GetUITextByKey("GAME_UI_LUCK_PLAY_TRY_HAND").c_str());
  if (m_pFreeStart != nullptr) {
    m_pFreeStart->setTitleForState(CCString::create(GetUITextByKey("GAME_UI_LUCK_PLAY_FREE_START")),
                                   extension::CCControlStateNormal);
  }
  SetDrawButtonsShown(false);
  ShowHouseButtons(kPrimaryHouse);
}

void CGameUI_Scene_Lottery_Luck_Play::ShowAdvancePeriod(int period, int endTime) {
  if (m_pPeriodLabel != nullptr) m_pPeriodLabel->setString(FormatUIText("GAME_UI_LUCK_PLAY_ADVANCE", period).c_str());
  ShowDeadline(endTime);
  SetLuckPlayEnabled(m_pChangeAdvance, false);
  SetLuckPlayEnabled(m_pFreeStart, false);
  SetDrawButtonsShown(true);
  ShowHouseButtons(kAdvanceHouse);
}

// Hides the label once the server's time has passed the end; at exactly the end second it still
// shows. The comparison uses the server's clock, while the date is written in the device's own
// time zone.
void CGameUI_Scene_Lottery_Luck_Play::ShowDeadline(int endTime) {
  if (m_pDeadlineLabel == nullptr) return;
  if (static_cast<int64_t>(endTime) < GetServerTime()) {
    m_pDeadlineLabel->setVisible(false);
    return;
  }
  const time_t end = static_cast<time_t>(endTime);
  struct tm local = {};
  localtime_r(&end, &local);
  m_pDeadlineLabel->setString(
      FormatUIText("GAME_UI_LUCK_PLAY_DEADLINE", {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}).c_str());
  m_pDeadlineLabel->setVisible(true);
}

// Splits the remaining seconds into hours, minutes and seconds, each cut down to a whole number.
// For 85400 left, 23 hours take 82800, 43 minutes take 2580 and 20 seconds remain. Below one tick
// the label keeps its last text.
void CGameUI_Scene_Lottery_Luck_Play::UpdateFreeTime(float dt) {
  m_fCountdown -= dt;
  if (m_fCountdown < kLuckPlayTick) return;
  const int h = static_cast<int>(m_fCountdown / 3600);
  const int m = static_cast<int>((m_fCountdown - h * 3600) / 60);
  const int sec = static_cast<int>(m_fCountdown - h * 3600 - m * 60);
  std::string text;
  CheckedFormat(&text, m_strCountdownFormat.c_str(), {h, m, sec});
  if (m_pHintLabel != nullptr) m_pHintLabel->setString(text.c_str());
}

void CGameUI_Scene_Lottery_Luck_Play::SetDrawButtonsShown(bool shown) {
  for (GameUI_customBtn* button : m_apDrawButtons) SetLuckPlayShown(button, shown);
}

// Also covers the free once button, which SetDrawButtonsShown leaves out because it is shown and
// hidden on its own.
void CGameUI_Scene_Lottery_Luck_Play::SetDrawButtonsEnabled(bool enabled) {
  for (GameUI_customBtn* button : m_apDrawButtons) SetLuckPlayEnabled(button, enabled);
  SetLuckPlayEnabled(m_pFreeOnce, enabled);
}

// Locks everything around the draw: details, pass gifts, chat and the player bar. The draw buttons
// are not part of it and have their own switch.
void CGameUI_Scene_Lottery_Luck_Play::SetInputEnabled(bool enabled) {
  for (GameUI_imgBtn* button : m_apDetails) SetLuckPlayEnabled(button, enabled);
  for (GameUI_imgBtn* button : m_apPassGift) SetLuckPlayEnabled(button, enabled);
  SetChatButtonEnabled(enabled);
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->SetEnabled(enabled);
}

// Disabled before sending, so a second press cannot start another draw. If the request refuses, no
// reply will come to restore the button, so it is enabled again here.
void CGameUI_Scene_Lottery_Luck_Play::OnBtnFreeStart(CCObject*, extension::CCControlEvent) {
  SetLuckPlayEnabled(m_pFreeStart, false);
  if (!SendDraw(m_nHouse, 0, 0)) SetLuckPlayEnabled(m_pFreeStart, true);
}

// The timer stops before the hint is hidden, as it writes into that label. m_nHouse changes before
// the request, so that key presses, draws and later refreshes already go to the advanced house.
void CGameUI_Scene_Lottery_Luck_Play::OnBtnChangeAdvance(CCObject*, extension::CCControlEvent) {
  unschedule(schedule_selector(CGameUI_Scene_Lottery_Luck_Play::UpdateFreeTime));
  if (m_pHintLabel != nullptr) m_pHintLabel->setVisible(false);
  SetLuckPlayShown(m_pChangeAdvance, false);
  ShowHouseButtons(kAdvanceHouse);
  m_nHouse = kAdvanceHouse;
  RequestHouseInfo(kAdvanceHouse);
}

void CGameUI_Scene_Lottery_Luck_Play::OnBtnFreeOnce(CCObject*, extension::CCControlEvent) { Draw(true); }

void CGameUI_Scene_Lottery_Luck_Play::OnBtnDrawOnce(CCObject*, extension::CCControlEvent) { ChooseDraw(0); }

void CGameUI_Scene_Lottery_Luck_Play::OnBtnDrawTen(CCObject*, extension::CCControlEvent) { ChooseDraw(1); }

void CGameUI_Scene_Lottery_Luck_Play::OnBtnDrawFifty(CCObject*, extension::CCControlEvent) { ChooseDraw(2); }

// A paid draw needs a price above zero. Otherwise nothing is sent and the request error box
// appears, whose button 1 leaves the screen.
void CGameUI_Scene_Lottery_Luck_Play::ChooseDraw(int index) {
  m_nDrawCount = kDrawCounts[index];
  m_nCost = m_nPrice * m_nDrawCount;
  if (m_nPrice > 0) {
    Draw(false);
  } else {
    ShowRequestError();
  }
}

void CGameUI_Scene_Lottery_Luck_Play::Draw(bool free) {
  m_nAnnounced = 0;
  SWebSavePlayerData* mine = LuckPlayRecord();
  if (mine == nullptr) return;
  // The free draw is one draw at no cost, whatever the last paid one was.
  const int cost = free ? 0 : m_nCost;
  // Having exactly the cost is enough: 200 credits pay for a draw of 200, while 199 end here
  // before a button is locked or a request sent.
  if (mine->m_Role.GetCredits() < cost) return;
  SetDrawButtonsEnabled(false);
  if (!free) LogLuckPlayEvent("action_expend_credits", "Lucky=" + std::to_string(cost));
  // A free draw is sent as count 1 with the free flag set. When the send is refused, the buttons
  // locked just above are released.
  if (!SendDraw(m_nHouse, free ? 1 : m_nDrawCount, free ? 1 : 0)) SetDrawButtonsEnabled(true);
}

// Shared by both houses; the primary one sends count 0 and free 0. The return value tells the
// caller whether a reply is to be expected, and UpdateFrame watches m_bDrawing for a draw that
// ends without one.
bool CGameUI_Scene_Lottery_Luck_Play::SendDraw(int32_t house, int32_t count, int32_t free) {
  CGameHttp_Event_LuckyHouseDraw* draw = CGameHttp_Event_LuckyHouseDraw::GetSharedInstance();
  draw->SetGiftLevel(house);
  draw->SetDrawCount(count);
  draw->SetFreeDraw(free);
  draw->SetSuccessNotification(kDrawEvent);
  draw->SetFailNotification(kDrawFailedEvent);
  // Stays false for the primary house. The reply handler uses it to choose a spin and to skip the
  // charge for a free draw.
  m_bLastDrawFree = house == kAdvanceHouse && free != 0;
  m_bDrawing = draw->Send();
  return m_bDrawing;
}

void CGameUI_Scene_Lottery_Luck_Play::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  // Codes 1 to 999 end at the request layer's own box without telling the
  // screen: once the draw is no longer pending, its buttons come back.
  if (m_bDrawing && !CGameHttp_Event_LuckyHouseDraw::GetSharedInstance()->IsPending()) {
    GameLog("Warning: CGameUI_Scene_Lottery_Luck_Play: the draw ended without a reply for the screen, code=%d",
            CGameHttp_Event_LuckyHouseDraw::GetSharedInstance()->GetCode());
    // Cleared before the house is asked again, so this branch runs once per lost draw and not on
    // every frame.
    m_bDrawing = false;
    SetDrawButtonsEnabled(true);
    RequestHouseInfo(m_nHouse);
  }
  UpdateKeyIcons();
}

// Clears m_bDrawing first, so UpdateFrame does not take this answer for a lost one. Then it finds
// the gift on the ring, settles the balances and plans the announcements, whose end leads to the
// next info request.
void CGameUI_Scene_Lottery_Luck_Play::GetHouseDrawCallback(CCObject*) {
  m_bDrawing = false;
  CGameHttp_Event_LuckyHouseDraw* draw = CGameHttp_Event_LuckyHouseDraw::GetSharedInstance();
  const int32_t code = draw->GetCode();
  if (code != ApiNames::kCodeOk) {
    GameLog("Warning: CGameUI_Scene_Lottery_Luck_Play::GetHouseDrawCallback() code=%d, msg='%s'", code,
            draw->GetMsg().c_str());
    ShowDrawError(code);
    return;
  }
  draw->Lock();
  m_vecWon = CLuckyHouseGiftList::ReadWon(draw->GetUserGiftList());
  const int32_t poolPoints = draw->Kept().m_nPoolPoint;
  const bool balances = draw->CarriesBalances();
  draw->Unlock();
  SetInputEnabled(false);
  const int n = static_cast<int>(m_vecPool.size());
  // Ring positions count from 1, and one past the pool means not found. In a pool of 12, a match
  // at index 3 gives 4, and a gift that is not in the pool gives 13.
  int target = n + 1;
  if (!m_vecWon.empty()) {
    for (int i = 0; i < n; ++i) {
      if (m_vecPool[static_cast<size_t>(i)].m_nGiftId == m_vecWon.front().m_nGiftId) {
        target = i + 1;
        break;
      }
    }
  }
  // The ring can stop at one gift, so paid draws of several in the advanced house go straight to
  // the announcements.
  const bool spinKind = m_nHouse == kPrimaryHouse || m_bLastDrawFree || m_nDrawCount == 1;
  bool spin = false;
  if (m_nHouse == kAdvanceHouse) {
    SetDrawButtonsEnabled(false);
  } else {
    SetLuckPlayEnabled(m_pFreeStart, false);
  }
  if (spinKind && !m_vecWon.empty()) spin = StartSpin(target, n);
  // When the reply brings no balances, the record is adjusted here. This comes before the bar is
  // refreshed, so the bar is refreshed after the change.
  if (!balances) ApplyWithoutBalances(poolPoints);
  RefreshLuckPlayBar();
  // What a jackpot pays from now on.
  m_nPoolPoints = poolPoints;
  if (m_pPoolLabel != nullptr) m_pPoolLabel->setString(std::to_string(m_nPoolPoints).c_str());
  // Taken before the announcements begin and kept apart from the list, so OnPopMessageClosed has a
  // fixed total to count towards.
  m_nWonTotal = static_cast<int>(m_vecWon.size());
  m_nAnnounced = 0;
  if (m_vecWon.empty()) {
    // Nothing to announce: the house is asked again at once, which unlocks.
    RequestHouseInfo(m_nHouse);
    return;
  }
  const SEL_SCHEDULE announce = schedule_selector(CGameUI_Scene_Lottery_Luck_Play::ShowNextWonGift);
  if (spin) {
    // The cocos2d scheduler runs a callback once more than its repeat count. Three gifts give a
    // repeat of 2 and announcements at about 5, 6 and 7 seconds, which leaves the first five
    // seconds to the spin.
    schedule(announce, 1.0f, static_cast<unsigned int>(m_vecWon.size() - 1), 5.0f);
    return;
  }
  // Without a spin the first comes at once, the others a second apart.
  ShowNextWonGift(0);
  // The size is unsigned, so without this test an empty list would make size minus one wrap to a
  // huge repeat count.
  if (!m_vecWon.empty()) schedule(announce, 1.0f, static_cast<unsigned int>(m_vecWon.size() - 1), 1.0f);
}

// Takes the cost of a paid draw in the advanced house from the credits, then adds each gift by its
// type. For coins, credits and pops m_nResId is the amount; a jackpot pays the given pool points
// instead. Other types change no balance here.
void CGameUI_Scene_Lottery_Luck_Play::ApplyWithoutBalances(int32_t poolPoints) {
  SWebSavePlayerData* mine = LuckPlayRecord();
  if (mine == nullptr) return;
  SWebSaveRoleInfo& role = mine->m_Role;
  if (m_nHouse == kAdvanceHouse && !m_bLastDrawFree) role.SetCredits(role.GetCredits() - m_nPrice * m_nDrawCount);
  for (const SLuckyHouseWonGift& gift : m_vecWon) {
    switch (gift.m_nGiftType) {
      case SLuckyHouseGift::kCoins: role.SetCoins(role.GetCoins() + gift.m_nResId); break;
      case SLuckyHouseGift::kCredits: role.SetCredits(role.GetCredits() + gift.m_nResId); break;
      case SLuckyHouseGift::kPops: role.SetPop(role.GetPop() + gift.m_nResId); break;
      case SLuckyHouseGift::kJackpot: role.SetCredits(role.GetCredits() + poolPoints); break;
      default: break;
    }
  }
  for (const SLuckyHouseWonGift& gift : m_vecWon) {
    if (gift.m_nGiftType == SLuckyHouseGift::kJackpot) {
      LogLuckPlayEvent("action_luck_king", std::to_string(g_AccountInfo.m_nUid));
    }
  }
}

void CGameUI_Scene_Lottery_Luck_Play::GetHouseDrawTimeout(CCObject*) {
  m_bDrawing = false;
  ShowDrawError(CGameHttp_Event_LuckyHouseDraw::GetSharedInstance()->GetCode());
}

// The tag is what lets OnMsgBoxResult recognise this box. The buttons locked for the draw come
// back when the box is answered, not when it opens.
void CGameUI_Scene_Lottery_Luck_Play::ShowDrawError(int32_t code) {
  CGameUI_messagebox::MessageBox(nullptr, kDrawErrorBoxTag, this, GetUITextByKey("GAMEHTTP_COMMON_ERR_TITLE").c_str(),
                                 LuckPlayCodeText(code).c_str(), 0);
}

void CGameUI_Scene_Lottery_Luck_Play::OnPopMsgBoxFinished(CGameUI_popMessage*, int tag) { OnPopMessageClosed(tag); }

// Other toasts are ignored. The primary house is asked again after an announcement closes, while
// the advanced house waits for the last one. With ten gifts, nine closings just raise the count,
// and the tenth resets it and sends the request.
void CGameUI_Scene_Lottery_Luck_Play::OnPopMessageClosed(int id) {
  if (id != kAnnounceToastId) return;
  HideHighlightFrames();
  RefreshLuckPlayBar();
  if (m_nHouse == kPrimaryHouse) {
    RequestHouseInfo(kPrimaryHouse);
    return;
  }
  // Counted against the gifts this draw won, so that the house is always
  // asked again (and input unlocked) whatever count the draw was sent with.
  m_nAnnounced += 1;
  if (m_nAnnounced >= m_nWonTotal) {
    m_nAnnounced = 0;
    RequestHouseInfo(kAdvanceHouse);
  }
}

void CGameUI_Scene_Lottery_Luck_Play::ShowRequestError() {
  CGameUI_messagebox::MessageBox(nullptr, kRequestErrorBoxTag, this,
                                 GetUITextByKey("GAME_UI_RECHARGE_LAB_MSG_TIPS").c_str(),
                                 GetUITextByKey("GAME_UI_LUCK_PLAY_REQUEST_ERR").c_str(), 0);
}

// Handles the two boxes that have tags of their own. The details and info error boxes use tag 0
// and go on to the base screen.
void CGameUI_Scene_Lottery_Luck_Play::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  if (tag == kRequestErrorBoxTag) {
    if (button == 1) CCDirector::sharedDirector()->popScene();
    return;
  }
  if (tag == kDrawErrorBoxTag) {
    // The buttons come back, and the house's state with them.
    SetDrawButtonsEnabled(true);
    if (m_nHouse == kPrimaryHouse) SetLuckPlayEnabled(m_pFreeStart, true);
    RequestHouseInfo(m_nHouse);
    return;
  }
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
}

void CGameUI_Scene_Lottery_Luck_Play::OnBtnPrimaryDetails(CCObject*, extension::CCControlEvent) {
  CGameUI_messagebox::MessageBox(nullptr, 0, this, GetUITextByKey("GAME_UI_LUCK_MAIN_PRIMARYACTIVE_DETAILS").c_str(),
                                 GetUITextByKey("GAME_UI_LUCK_MAIN_PRIMARY_DESC").c_str(), 0);
}

void CGameUI_Scene_Lottery_Luck_Play::OnBtnAdvanceDetails(CCObject*, extension::CCControlEvent) {
  CGameUI_messagebox::MessageBox(nullptr, 0, this, GetUITextByKey("GAME_UI_LUCK_MAIN_ADVANCEACTIVE_DETAILS").c_str(),
                                 GetUITextByKey("GAME_UI_LUCK_MAIN_ADVANCE_DESC").c_str(), 0);
}

void CGameUI_Scene_Lottery_Luck_Play::OnBtnPrimaryPassGift(CCObject*, extension::CCControlEvent) {
  PushPassGift(kPrimaryHouse);
}

void CGameUI_Scene_Lottery_Luck_Play::OnBtnAdvancePassGift(CCObject*, extension::CCControlEvent) {
  PushPassGift(kAdvanceHouse);
}

// Hands over the list kept for that house from its info reply, so no request is made here.
void CGameUI_Scene_Lottery_Luck_Play::PushPassGift(int house) {
  PushScreen(kScreenLuckyHousePassGift, PassGiftScreenArgs(house, GetPassList(house)), kLuckPlayFade);
}

// Gives a key the same effect as a touch, with the click sound, and obeys the button's own state.
// A hidden, disabled or missing button returns false, and OnKeyDown then offers the key to the
// base screen.
bool CGameUI_Scene_Lottery_Luck_Play::PressIfUsable(
    extension::CCControl* button, void (CGameUI_Scene_Lottery_Luck_Play::*handler)(CCObject*, extension::CCControlEvent)) {
  if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
  PlayUISound("ui_click.ogg");
  (this->*handler)(button, extension::CCControlEventTouchUpInside);
  return true;
}

bool CGameUI_Scene_Lottery_Luck_Play::OnKeyDown(CUIKeyEvent* event) {
  const int code = event != nullptr ? event->GetKeyCode() : 0;
  // Set before the branches below, so the press of the trigger itself already counts as held.
  if (IsLuckPlayTrigger(code)) m_bTriggerHeld = true;
  using Self = CGameUI_Scene_Lottery_Luck_Play;
  bool pressed = false;
  // One key means different things by house and trigger. In the advanced house B draws once, or
  // opens the details while a trigger is held. The branch is picked before a handler runs, so a Y
  // that switches houses cannot also fire the free draw.
  if (m_nHouse == kAdvanceHouse && m_bTriggerHeld) {
    if (code == kKeyB) pressed = PressIfUsable(m_apDetails[1], &Self::OnBtnAdvanceDetails);
    if (code == kKeyX) pressed = PressIfUsable(m_apPassGift[1], &Self::OnBtnAdvancePassGift);
  } else if (m_nHouse == kAdvanceHouse) {
    if (code == kKeyB) pressed = PressIfUsable(m_apDrawButtons[0], &Self::OnBtnDrawOnce);
    if (code == kKeyA) pressed = PressIfUsable(m_apDrawButtons[1], &Self::OnBtnDrawTen);
    if (code == kKeyX) pressed = PressIfUsable(m_apDrawButtons[2], &Self::OnBtnDrawFifty);
    if (code == kKeyY) pressed = PressIfUsable(m_pFreeOnce, &Self::OnBtnFreeOnce);
  } else {
    if (code == kKeyA || code == kKeyRightTrigger) pressed = PressIfUsable(m_pFreeStart, &Self::OnBtnFreeStart);
    if (code == kKeyB) pressed = PressIfUsable(m_apDetails[0], &Self::OnBtnPrimaryDetails);
    if (code == kKeyX) pressed = PressIfUsable(m_apPassGift[0], &Self::OnBtnPrimaryPassGift);
    if (code == kKeyY) pressed = PressIfUsable(m_pChangeAdvance, &Self::OnBtnChangeAdvance);
  }
  return pressed || GameUI_normalScene::OnKeyDown(event);
}

bool CGameUI_Scene_Lottery_Luck_Play::OnKeyUp(CUIKeyEvent* event) {
  if (event != nullptr && IsLuckPlayTrigger(event->GetKeyCode())) m_bTriggerHeld = false;
  return GameUI_normalScene::OnKeyUp(event);
}

// Runs from UpdateFrame and swaps the two icon sets of the advanced house, so the icons shown
// match what OnKeyDown would do. It does nothing unless a gamepad is connected.
void CGameUI_Scene_Lottery_Luck_Play::UpdateKeyIcons() {
  if (IsGamepadConnected() != 1 || m_nHouse != kAdvanceHouse) return;
  for (CCNode* icon : m_vecTriggerIcons) {
    // Visibility doubles as the memory of the last state. The pulse starts once when the trigger
    // goes down and is stopped once on release, instead of being added again on every frame.
    if (m_bTriggerHeld && !icon->isVisible()) {
      icon->setVisible(true);
      icon->runAction(PulseActionLarge());
    } else if (!m_bTriggerHeld && icon->isVisible()) {
      icon->stopAllActions();
      icon->setVisible(false);
    }
  }
  for (CCNode* icon : m_vecPlainIcons) icon->setVisible(!m_bTriggerHeld);
}
