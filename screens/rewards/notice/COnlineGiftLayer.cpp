/*
 * Runs a repeating claim cycle driven by draw: once a second UpdateOnlineGift takes the server
 * time, makes sure the day's figures are loaded from the player's save and compares the time
 * online with the interval of the next gift. A press or the pad key sends the shared request,
 * whose result comes back through two notifications heard only between onEnter and onExit. A
 * granted gift resets the counted seconds, the clock and the confirmed beats together, and the
 * cycle starts over with the next interval.
 */
#include "screens/rewards/notice/COnlineGiftLayer.h"

#include <string>

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/actions/CCAction.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/COnlineClock.h"
#include "net/requests/player/CGameHttp_Player_GetOnlineGift.h"
#include "net/requests/prop/SSvrGiftInfo.h"
#include "net/requests/server/CGameHttp_Server_Heart.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rewards/notice/OnlineGiftClock.h"
#include "screens/rewards/notice/SOnlineGiftReward.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr int32_t kOnlineGiftKeyA = 9010;
constexpr int kOnlineGiftZ = 5;
constexpr int kOnlineGiftButtonZ = 3;
const cocos2d::ccColor3B kOnlineGiftYellow = {255, 255, 0};

cocos2d::CCLabelTTF* AddOnlineGiftLabel(cocos2d::CCNode* parent, const std::string& text, const CCPoint& at,
                                        int font) {
  cocos2d::CCLabelTTF* label = AddUILabel(parent, text, at, CCPoint(0.5f, 1), kOnlineGiftZ, font);
  if (label != nullptr) {
    label->setHorizontalAlignment(cocos2d::kCCTextAlignmentCenter);
    label->setColor(kOnlineGiftYellow);
  }
  return label;
}

void ShowOnlineGiftNode(cocos2d::CCNode* node, bool on) {
  if (node != nullptr) node->setVisible(on);
}

}  // namespace

// A layer that fails its set-up is deleted here and the caller gets null; a finished one is
// autoreleased, so it lives on only if a parent or the caller retains it.
COnlineGiftLayer* COnlineGiftLayer::create(const CCSize& size) {
  auto* layer = new COnlineGiftLayer();
  if (!layer->init() || !layer->Build(size)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// Succeeds even when a label, the picture or the button could not be made, so the other methods or
// their callers test those pointers before use.
bool COnlineGiftLayer::Build(const CCSize& size) {
  setContentSize(size);
  const float s = GetUIScale();
  const float w = size.width;
  const float h = size.height;
  m_pTitleLabel = AddOnlineGiftLabel(this, GetUITextByKey("GAME_UI_NOTICE_ONLINEGIFT"), CCPoint(w / 2, 0.85f * h), 5);
  // Placed two font sizes below the title's top: with a height of 400 and a font size of 20, the
  // title starts at 340 and this text at 300.
  m_pDescLabel = AddOnlineGiftLabel(this, GetUITextByKey("GAME_UI_NOTICE_ONLINEGIFT_DESC"),
                                    CCPoint(w / 2, 0.85f * h - 2 * GetUIFontSize(5)), 5);
  m_pGiftPicture = PlaceUIPicture(this, "components", "GameUI_components_1stRecharge_1.png", CCSize(180 * s, 140 * s),
                                  CCPoint(0.5f, 0.8f), CCPoint(w / 2, h / 2), kOnlineGiftZ);
  m_pTimeLabel = AddUILabel(this, "", CCPoint(w / 2, 20 * s), CCPoint(0.5f, 0), kOnlineGiftZ, 2);
  if (m_pTimeLabel != nullptr) {
    m_pTimeLabel->setHorizontalAlignment(cocos2d::kCCTextAlignmentCenter);
    m_pTimeLabel->setColor(kOnlineGiftYellow);
    m_pTimeLabel->setVisible(false);
  }
  m_pClaimButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_QUEST_BTN_RECEIVED_REWARDS").c_str(),
                                            "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png",
                                            this, cccontrol_selector(COnlineGiftLayer::OnClaimButton),
                                            CCSize(360 * s, 70 * s), GetUIFontName(5), GetUIFontSize(5));
  if (m_pClaimButton != nullptr) {
    m_pClaimButton->setTag(kClaimButtonTag);
    m_pClaimButton->setAnchorPoint(CCPoint(0.5f, 0));
    m_pClaimButton->setPosition(CCPoint(w / 2, 30 * s));
    addChild(m_pClaimButton, kOnlineGiftButtonZ);
    if (IUIKit* kit = GetUIKit()) {
      kit->CreateGamepadKeyIcon(kOnlineGiftKeyA, m_pClaimButton, CCPoint(4 * s, 35 * s), CCPoint(0, 0.5f),
                                CCSize(32 * s, 32 * s), 0, nullptr);
    }
    // The untagged pulse runs for the button's life; the ready state's own
    // is the one under kReadyPulseTag.
    m_pClaimButton->runAction(PulseActionLarge());
    m_pClaimButton->SetActive(false);
  }
  m_fLastUpdateTime = GetGameTime();
  return true;
}

// Leaves the time label and the button alone, because which of them belongs on the tab depends on
// the countdown; the next update decides.
void COnlineGiftLayer::Show() {
  m_bHidden = false;
  for (cocos2d::CCNode* node : {static_cast<cocos2d::CCNode*>(m_pTitleLabel), static_cast<cocos2d::CCNode*>(m_pDescLabel),
                                static_cast<cocos2d::CCNode*>(m_pGiftPicture)}) {
    ShowOnlineGiftNode(node, true);
  }
}

void COnlineGiftLayer::Hide() {
  m_bHidden = true;
  if (m_pClaimButton != nullptr) m_pClaimButton->SetActive(false);
  for (cocos2d::CCNode* node : {static_cast<cocos2d::CCNode*>(m_pTimeLabel), static_cast<cocos2d::CCNode*>(m_pTitleLabel),
                                static_cast<cocos2d::CCNode*>(m_pDescLabel), static_cast<cocos2d::CCNode*>(m_pGiftPicture)}) {
    ShowOnlineGiftNode(node, false);
  }
}

void COnlineGiftLayer::onEnter() {
  CNoticBaseLayer::onEnter();
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(this, callfuncO_selector(COnlineGiftLayer::GetOnlineGiftCallback), kDoneEvent, nullptr);
  center->addObserver(this, callfuncO_selector(COnlineGiftLayer::GetOnlineGiftFailed), kFailedEvent, nullptr);
}

void COnlineGiftLayer::onExit() {
  CNoticBaseLayer::onExit();
  auto* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  // The centre holds its observers without retaining them, so one left registered could be called
  // after the layer is gone.
  for (const char* name : {kDoneEvent, kFailedEvent}) center->removeObserver(this, name);
}

void COnlineGiftLayer::draw() {
  cocos2d::CCLayer::draw();
  const float now = GetGameTime();
  // After an update at 10.0, draws at 10.4 and 10.9 stop here and one at 11.0 goes on. A long
  // stall gives one update, not several, which loses nothing because the remaining time is worked
  // out from clocks.
  if (now - m_fLastUpdateTime < 1.0f) return;
  m_fLastUpdateTime = now;
  UpdateOnlineGift();
}

bool COnlineGiftLayer::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr || event->GetKeyCode() != kOnlineGiftKeyA) return false;
  if (m_pClaimButton == nullptr || !m_pClaimButton->isVisible() || !m_pClaimButton->isEnabled()) return false;
  PlayUISound("ui_click.ogg");
  RequestOnlineGift();
  return true;
}

void COnlineGiftLayer::OnClaimButton(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) { RequestOnlineGift(); }

void COnlineGiftLayer::RequestOnlineGift() {
  // Tests only that a gift is left today. Whether its time has come is governed by the button's
  // state, which OnKeyDown checks for itself.
  if (m_nNextGiftInterval < 1) return;
  CGameHttp_Player_GetOnlineGift* request = CGameHttp_Player_GetOnlineGift::GetSharedInstance();
  request->SetSuccessNotification(kDoneEvent);
  request->SetFailNotification(kFailedEvent);
  // Raised before sending, because the two reply handlers are what lower it again; when Send
  // refuses, this claim was not sent and it is lowered below.
  ShowHttpWaiting(1);
  if (request->Send()) return;
  GameLog("Warning: COnlineGiftLayer::RequestOnlineGift() a claim is in flight");
  ShowHttpWaiting(0);
}

// Turns the save's daily figures into the interval and counted seconds that the countdown uses. On
// a new day both figures are first zeroed in the save itself, so the reading starts from a mark of
// 0. Without a save the fields keep their values.
void COnlineGiftLayer::LoadTodayState(bool sameDay) {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  int32_t* daily = mine->m_Role.m_anDaily;
  if (!sameDay) {
    daily[SWebSaveRoleInfo::kOnlineSeconds] = 0;
    daily[SWebSaveRoleInfo::kOnlineLastGiftSeconds] = 0;
  }
  const int32_t mark = daily[SWebSaveRoleInfo::kOnlineLastGiftSeconds];
  m_nCountedSeconds = OnlineSecondsCountedBefore(daily[SWebSaveRoleInfo::kOnlineSeconds],
                                                 CGameHttp_Server_Heart::GetSharedInstance()->GetConfirmedBeats());
  m_nNextGiftInterval = mine->GetNextOnlineGiftSeconds(mark);
  SetClaimActive(m_nNextGiftInterval > 0);
}

bool COnlineGiftLayer::HasConfirmedOnlineTime() const {
  return CGameHttp_Server_Heart::GetSharedInstance()->GetConfirmedBeats() >=
         OnlineBeatsNeeded(m_nNextGiftInterval, m_nCountedSeconds);
}

void COnlineGiftLayer::SetClaimActive(bool on) {
  if (m_pClaimButton != nullptr) m_pClaimButton->SetActive(on);
}

void COnlineGiftLayer::ShowCountdown(int64_t remaining) {
  if (m_pTimeLabel == nullptr) return;
  const SOnlineCountdown fields = OnlineCountdownOf(remaining);
  m_pTimeLabel->setString(FormatUIText("GAME_UI_NORMAL_ONLINE_GIFT_TIME_FMT", {fields.minutes, fields.seconds}).c_str());
  m_pTimeLabel->setVisible(true);
}

// Needs a button: callers test m_pClaimButton first. The tag sets this pulse apart from the
// button's lasting one and also tells UpdateOnlineGift that the ready state was entered.
void COnlineGiftLayer::StartReadyPulse() {
  cocos2d::CCAction* pulse = PulseActionLarge();
  pulse->setTag(kReadyPulseTag);
  m_pClaimButton->runAction(pulse);
}

void COnlineGiftLayer::StopReadyPulse() {
  if (m_pClaimButton->getActionByTag(kReadyPulseTag) != nullptr) m_pClaimButton->stopActionByTag(kReadyPulseTag);
}

void COnlineGiftLayer::UpdateOnlineGift() {
  const int64_t now = GetServerTime();
  if (IsSameOnlineDay(now)) {
    if (!m_bTodayLoaded) {
      LoadTodayState(true);
      m_bTodayLoaded = true;
    }
  } else {
    // With the flag left false, the first tick that counts as the same day loads the figures once
    // more, this time without zeroing them.
    m_bTodayLoaded = false;
    LoadTodayState(false);
  }
  if (m_nNextGiftInterval < 1) {
    m_bGiftReady = false;
    SetClaimActive(false);
    return;
  }
  const int64_t remaining =
      OnlineSecondsRemaining(m_nNextGiftInterval, m_nCountedSeconds, now, COnlineClock::StartedAt());
  if (m_pClaimButton != nullptr) {
    // Zero still belongs to the countdown: 1 and 0 are shown on the label, and only -1 or less
    // moves on to the check of the beats.
    if (remaining >= 0) {
      m_bGiftReady = false;
      StopReadyPulse();
      ShowCountdown(remaining);
      m_pClaimButton->SetActive(false);
    } else if (HasConfirmedOnlineTime()) {
      // Hide deactivates the button without calling StopReadyPulse. With the pulse still tagged
      // the block below is skipped, so this line is what brings the button back.
      if (!m_pClaimButton->isVisible()) m_pClaimButton->SetActive(true);
      // No tagged pulse means this is the first ready tick; later ticks must not stack further
      // pulses.
      if (m_pClaimButton->getActionByTag(kReadyPulseTag) == nullptr) {
        m_bGiftReady = true;
        StartReadyPulse();
        m_pClaimButton->SetActive(true);
        ShowOnlineGiftNode(m_pTimeLabel, false);
      }
    } else {
      // The time is up but the confirmed beats lag behind, so there is neither countdown nor ready
      // pulse and the gift does not count as ready.
      m_bGiftReady = false;
      if (m_pClaimButton->getActionByTag(kReadyPulseTag) != nullptr) {
        StopReadyPulse();
        m_pClaimButton->SetActive(true);
      }
      ShowOnlineGiftNode(m_pTimeLabel, false);
    }
  }
  // An update never reveals a hidden tab.
  if (m_bHidden) Hide();
}

void COnlineGiftLayer::ShowBox(const char* titleKey, const char* text) {
  const std::string title = GetUITextByKey(titleKey);
  CGameUI_messagebox::MessageBox(this, kReplyBoxTag, this, title.c_str(), text, 0);
}

// The interval, counted seconds and clocks are left as they were, so the player can claim again. A
// code of -1 stands for a notification that did not carry the request.
void COnlineGiftLayer::GetOnlineGiftFailed(cocos2d::CCObject* object) {
  ShowHttpWaiting(0);
  auto* request = dynamic_cast<CGameHttp_Player_GetOnlineGift*>(object);
  const int32_t code = request != nullptr ? request->GetCode() : -1;
  GameLog("Warning: COnlineGiftLayer::GetOnlineGiftCallback() the claim was lost, code=%d", code);
  CGameUI_messagebox::MessageBoxOfCode(this, kReplyBoxTag, this, "GAMEHTTP_COMMON_TIMEOUT", code);
}

void COnlineGiftLayer::GetOnlineGiftCallback(cocos2d::CCObject* object) {
  ShowHttpWaiting(0);
  auto* request = dynamic_cast<CGameHttp_Player_GetOnlineGift*>(object);
  if (request == nullptr) return;
  const int32_t code = request->GetCode();
  if (code != ApiNames::kCodeOk) {
    CGameUI_messagebox::MessageBoxOfCode(this, kReplyBoxTag, this, "GAME_UI_RECHARGE_LAB_MSG_TIPS", code);
    GameLog("Warning: COnlineGiftLayer::GetOnlineGiftCallback() code=%d, msg='%s'", code, request->GetMsg().c_str());
    return;
  }
  SSvrGiftInfo gift;
  SOnlineGiftReward reward;
  if (!ReadOnlineGiftReward(request->GetGiftInfo(), &gift, &reward)) {
    // Nothing was granted that can be shown: the request kept my record.
    GameLog("Warning: COnlineGiftLayer::GetOnlineGiftCallback() a reply without a readable gift");
    ShowBox("GAME_UI_RECHARGE_LAB_MSG_TIPS", GetUITextByKey("GAMEHTTP_COMMON_SYS_ERR").c_str());
    return;
  }
  // My record holds the gift and the step taken already: the request
  // applied them before telling.
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->RefreshPlayerInfo();
  const std::string title = GetUITextByKey("GAMEUI_PVE_LOTTEY_MSG_TITLE");
  const std::string text = OnlineGiftRewardText(reward);
  CGameUI_messagebox::MessageBoxLottery(this, kReplyBoxTag, this, title.c_str(),
                                        reward.picture.empty() ? nullptr : reward.picture.c_str(), nullptr, reward.kind,
                                        nullptr, true, 0, text.c_str(), !reward.picture.empty(), 0);
  // The save already carries the new mark, so the next interval follows from it. Without a save
  // the interval becomes 0, which ends the claims until figures are loaded again.
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  const int32_t mark = mine != nullptr ? mine->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineLastGiftSeconds] : 0;
  if (mine != nullptr) mine->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineSeconds] = 0;
  m_nNextGiftInterval = mine != nullptr ? mine->GetNextOnlineGiftSeconds(mark) : 0;
  m_nCountedSeconds = 0;
  m_bGiftReady = false;
  // The clock's start, the counted seconds and the beats all feed the next countdown and have to
  // restart together; beats kept from this gift would count towards the next one.
  COnlineClock::RestartCount(GetServerTime());
  CGameHttp_Server_Heart::GetSharedInstance()->SetConfirmedBeats(0);
  if (m_pClaimButton != nullptr) StopReadyPulse();
  SetClaimActive(m_nNextGiftInterval > 0);
}
