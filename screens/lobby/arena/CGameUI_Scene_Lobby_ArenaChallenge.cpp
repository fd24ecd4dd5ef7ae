/*
 * Shows the player's arena standing, a panel of opponents to challenge and a list of past attacks.
 * Entering the screen sends a lobby request; its reply rebuilds the side panel, copies opponents
 * and battle records, and restarts the timer texts. The timers then follow server time, reading
 * their end times from the shared request object. Cards, rows and keys lead to a user card screen
 * pushed with a mode and a price. Leaving drops the observers and both lists, and coming back asks
 * the server again.
 */
#include "screens/lobby/arena/CGameUI_Scene_Lobby_ArenaChallenge.h"

#include <algorithm>
#include <ctime>
#include <initializer_list>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "UI/src/widgets/CGameUI_PlayerInfo.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/arena/CGameHttp_LobbyArena.h"
#include "net/requests/arena/CGameHttp_herorank_rewards.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/TimeSplit.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

constexpr float kChallengeFade = 0.5f;
constexpr int kChallengeFont = 0;
constexpr int kCoolDownFont = 1;
constexpr int kRecordTextZ = 10;
// Behind the attackers' cards (controls take touches at 1).
constexpr int kRecordListTouchPriority = 2;
constexpr float kRewardsToastSeconds = 6.0f;
const char* const kChallengeClick = "ui_click.ogg";
const ccColor3B kYellow = {255, 255, 0};
const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kOrange = {250, 150, 50};
const ccColor3B kGreen = {0, 255, 0};
const ccColor3B kRed = {255, 0, 0};

// The language's text of the key used as a format, checked against the values.
std::string ChallengeText(const char* key, std::initializer_list<CFormatArg> values) {
  std::string text;
  CheckedFormat(&text, GetUITextByKey(key).c_str(), values);
  return text;
}

// Returns null when the parent or the label is missing, so stored results must be tested before
// use. The parent owns the label, and a stored pointer is valid only as long as the parent keeps
// it.
CCLabelTTF* AddChallengeLabel(CCNode* parent, const std::string& text, CCTextAlignment align, const ccColor3B& colour,
                              const CCPoint& anchor, const CCPoint& at, int z) {
  if (parent == nullptr) return nullptr;
  CCLabelTTF* label = CreateUILabel(text.c_str(), kChallengeFont, GetUIFontSize(kChallengeFont));
  if (label == nullptr) return nullptr;
  label->setHorizontalAlignment(align);
  label->setColor(colour);
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label, z);
  return label;
}

// Renders only a changed text: the timers ask every frame.
void SetChallengeText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr && text != label->getString()) label->setString(text.c_str());
}

// Visibility and the enabled state move together, matching what IsButtonLive asks for. The enabled
// state is written only when it changes, since the rank timer calls this again with each new
// second.
void ShowButton(GameUI_imgBtn* button, bool on) {
  if (button == nullptr) return;
  ShowNode(button, on);
  if (button->isEnabled() != on) button->SetEnabled(on);
}

// Key presses call the button handlers directly, so this check applies the limits a touch would
// meet: a hidden or disabled button must not fire.
bool IsButtonLive(extension::CCControl* button) {
  return button != nullptr && button->isVisible() && button->isEnabled();
}

void AddKeyHint(int code, CCNode* parent, const CCPoint& at, const CCPoint& anchor, const char* label) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || parent == nullptr) return;
  const float side = 25.6f * GetUIScale();
  kit->CreateGamepadKeyIcon(code, parent, at, anchor, CCSize(side, side), 0, label);
}

struct SCountdown {
  int days = 0, hours = 0, minutes = 0, seconds = 0;
};

// The reward clock is days away at most: an int holds it.
SCountdown SplitCountdown(int64_t t) {
  SCountdown left;
  SplitSeconds(&left.days, &left.hours, &left.minutes, &left.seconds, static_cast<int>(t));
  return left;
}

}  // namespace

// Uses the device's time zone: 86400 reads "1970-01-02 00:00" on a device set to UTC. A failed
// conversion, or a text that does not fit the buffer, gives a single space.
std::string FormatLocalTime(int64_t seconds) {
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  char buffer[64];
  if (localtime_r(&when, &local) == nullptr || std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &local) == 0) {
    return " ";
  }
  return buffer;
}

CCScene* CGameUI_Scene_Lobby_ArenaChallenge::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Scene_Lobby_ArenaChallenge* layer = create()) scene->addChild(layer);
  return scene;
}

CGameUI_Scene_Lobby_ArenaChallenge* CGameUI_Scene_Lobby_ArenaChallenge::create() {
  auto* layer = new CGameUI_Scene_Lobby_ArenaChallenge();
  // Here init also fails when there is no content layer. The layer is not yet autoreleased at this
  // point, so deleting it is correct.
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CGameUI_Scene_Lobby_ArenaChallenge::CGameUI_Scene_Lobby_ArenaChallenge() { setTag(kNodeTag); }

// The picker's callbacks point at this screen, and child nodes are released after this body has
// run, so the target is cleared first.
CGameUI_Scene_Lobby_ArenaChallenge::~CGameUI_Scene_Lobby_ArenaChallenge() {
  if (m_pRecordList != nullptr) m_pRecordList->ClearTarget();
}

// Builds the parts that last as long as the screen: rank line, reward button, record list and
// bottom bar. The contents of the right panel are left to RefreshFromLobby, which remakes them on
// each accepted reply. The frame must be built first, because the layers come from it.
bool CGameUI_Scene_Lobby_ArenaChallenge::init() {
  if (!BuildScene(kFullFrame, false, false)) return false;
  CCLayer* main = GetContentLayer();
  if (main == nullptr) return false;
  const float s = GetUIScale();
  const CCSize size = main->getContentSize();
  const float W = size.width;
  const float H = size.height;
  // Centres a column 680 units wide: at scale 1 and a width of 1000 it starts at 160.
  const float x0 = (W - 680 * s) / 2;

  m_pRankLabel = AddChallengeLabel(main, ChallengeText("GAME_UI_LOBBY_ARENA_LAB_RANK", {0, 0, 0}),
                                   kCCTextAlignmentLeft, kYellow, CCPoint(0, 1), CCPoint(x0, H - 15 * s), 3);
  m_pTimeLabel =
      AddChallengeLabel(main, " ", kCCTextAlignmentLeft, kYellow, CCPoint(0, 1), CCPoint(x0, H - 35 * s), 3);
  // The reward button covers the same strip as the rank and time labels: at scale 1 it spans H -
  // 70 to H - 10, while the labels hang from H - 15 and H - 35. UpdateRankTimer therefore shows
  // either the button or the labels, never both.
  m_pRevButton = GameUI_imgBtn::create("GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png",
                                       this, cccontrol_selector(CGameUI_Scene_Lobby_ArenaChallenge::onBtnRevLast),
                                       CCSize(680 * s, 60 * s));
  if (m_pRevButton != nullptr) {
    m_pRevButton->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pRevButton->setPosition(CCPoint(x0 + 340 * s, H - 40 * s));
    main->addChild(m_pRevButton, 3);
    // Starts inactive; UpdateRankTimer brings it up once a reward is due.
    m_pRevButton->SetActive(false);
    m_pRevButton->runAction(PulseActionSmall());
    AddKeyHint(9050, m_pRevButton, CCPoint(4 * s, 30 * s), CCPoint(0, 0.5f), nullptr);
    const CCSize button = m_pRevButton->getContentSize();
    m_pRevButtonLabel = AddChallengeLabel(m_pRevButton, " ", kCCTextAlignmentCenter, kWhite, CCPoint(0.5f, 0.5f),
                                          CCPoint(button.width / 2, button.height / 2), 3);
  }
  // The offsets 20, 200 and 400 are repeated in BuildRecordCell for the texts under these titles,
  // so the two places must change together.
  const struct {
    const char* key;
    float x;
  } columns[] = {{"GAME_UI_LOBBY_ARENA_COL_RESULT", 20},
                 {"GAME_UI_LOBBY_ARENA_COL_ATTACKER", 200},
                 {"GAME_UI_LOBBY_ARENA_COL_LOST", 400}};
  for (const auto& column : columns) {
    AddChallengeLabel(main, GetUITextByKey(column.key), kCCTextAlignmentLeft, kWhite, CCPoint(0, 1),
                      CCPoint(x0 + column.x * s, H - 79 * s), 3);
  }
  // At least one row high, so a low screen cannot give a negative size. At scale 1 and a height of
  // 480 the list is 348 high, exactly six rows of 58.
  const CCSize listSize(680 * s, std::max(58 * s, H - 132 * s));
  CCLayer* holder = CCLayer::create();
  if (holder != nullptr) {
    holder->setContentSize(listSize);
    holder->ignoreAnchorPointForPosition(false);
    holder->setAnchorPoint(CCPoint(0, 0));
    holder->setPosition(CCPoint(x0, 25 * s));
    main->addChild(holder, 1);
    GameUI_picker::SCallbacks callbacks;
    callbacks.target = this;
    callbacks.builder = picker_builder_selector(CGameUI_Scene_Lobby_ArenaChallenge::BuildRecordCell);
    callbacks.chosen = picker_index_selector(CGameUI_Scene_Lobby_ArenaChallenge::OnRecordFocused);
    callbacks.touched = picker_index_selector(CGameUI_Scene_Lobby_ArenaChallenge::OnRecordTouched);
    m_pRecordList = GameUI_picker::create(false, listSize, CCSize(680 * s, 58 * s), 1, 0, 0, 1.0f, false,
                                          kRecordListTouchPriority, callbacks);
    if (m_pRecordList != nullptr) {
      m_pRecordList->setAnchorPoint(CCPoint(0, 0));
      m_pRecordList->setPosition(CCPoint(0, 0));
      holder->addChild(m_pRecordList, 5);
    }
  }
  CCLayer* tabs = GetBottomLayer();
  if (tabs != nullptr) {
    const CCSize tabSize = tabs->getContentSize();
    // The chat button is placed relative to the bottom bar's middle, 75 scaled units to its left.
    SetChatButtonX(tabs->getPositionX() + tabSize.width / 2 - 75 * s);
    m_pRankingButton = GameUI_imgBtn::create(
        "GameUI_components_jumpBtn_Ranking_0.png", "GameUI_components_jumpBtn_Ranking_1.png", this,
        cccontrol_selector(CGameUI_Scene_Lobby_ArenaChallenge::onBtnHeroRank), CCSize(60 * s, 60 * s));
    if (m_pRankingButton != nullptr) {
      AddChallengeLabel(m_pRankingButton, GetUITextByKey("GAME_UI_GLOBAL_LAB_RANK"), kCCTextAlignmentCenter, kWhite,
                        CCPoint(0.5f, 1), CCPoint(30 * s, 5 * s), 10);
      m_pRankingButton->setAnchorPoint(CCPoint(0, 1));
      m_pRankingButton->setPosition(CCPoint(20 * s, tabSize.height - 4 * s));
      tabs->addChild(m_pRankingButton, 3);
      const CCSize button = m_pRankingButton->getContentSize();
      AddKeyHint(9052, m_pRankingButton, CCPoint(button.width / 2, button.height / 2), CCPoint(0.5f, 0.5f), nullptr);
    }
    AddKeyHint(9002, tabs, CCPoint(108 * s, 30 * s), CCPoint(0, 0), "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_OPPONENT");
  }
  return true;
}

void CGameUI_Scene_Lobby_ArenaChallenge::onEnter() {
  GameUI_normalScene::onEnter();
  // Input stays off while the transition runs; onEnterTransitionDidFinish or, after a guide,
  // OnFreshGuide turns it on again.
  SetTopBarEnabled(false);
}

// Runs on the first entry and again when a pushed screen is closed. That is why it asks for the
// lobby anew and restores the ranking button and the list keys, which the handlers switch off
// before pushing.
void CGameUI_Scene_Lobby_ArenaChallenge::onEnterTransitionDidFinish() {
  GLI_SetGameMode(kGameMode);
  GameUI_normalScene::onEnterTransitionDidFinish();
  // The menu frame attaches the bar with this screen's back (OnBack).
  ShowHttpWaiting(1);
  RequestLobby();
  // While the guide is up the controls stay off, and the first-visit hint is not shown on top of
  // it.
  if (GameUI_freshGuide::GetSharedInstance()->ShowGuideMessage(kGuideStep, this, this)) {
    SetTopBarEnabled(false);
    return;
  }
  SetTopBarEnabled(true);
  ShowButton(m_pRankingButton, true);
  m_bListKeysActive = true;
  // The flag is saved right after it is set, so the hint does not come back in a later session.
  if (g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ArenaChallenge] == 0) {
    CGameUI_messagebox::ShowGuideMessageByKey("UI1stHint_ArenaChallenge", this);
    g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_ArenaChallenge] = 1;
    g_GameOption.SaveOptionFile();
  }
}

void CGameUI_Scene_Lobby_ArenaChallenge::onExit() {
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  // With the observers gone, a reply that arrives while the screen is off stage is not delivered
  // here; the next entry sends a new request.
  centre->removeObserver(this, kLobbyEvent);
  centre->removeObserver(this, kRevLastEvent);
  // Handlers that hold an old index or row are stopped by their range checks once these lists are
  // empty.
  m_vecOpponents.clear();
  m_vecBattleRecords.clear();
  GameUI_normalScene::onExit();
}

void CGameUI_Scene_Lobby_ArenaChallenge::OnFreshGuide(int step) {
  GameUI_normalScene::OnFreshGuide(step);
  // Other steps are left to the base class. For this screen's own step, progress is set locally,
  // then sent, and the controls held back during the guide are released.
  if (step != kGuideStep) return;
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  guide->SetGuideStep(kGuideDoneStep);
  guide->SendGuideStep(kGuideDoneStep);
  SetTopBarEnabled(true);
}

// Reaches further than the top bar: it switches the controls under this screen, then the base
// class's bar, then the shared player bar if one has been created.
void CGameUI_Scene_Lobby_ArenaChallenge::SetTopBarEnabled(bool enabled) {
  SetNodeControlsEnabled(this, enabled);
  GameUI_normalScene::SetTopBarEnabled(enabled);
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->SetEnabled(enabled);
}

void CGameUI_Scene_Lobby_ArenaChallenge::ObserveOnce(const char* name, SEL_CallFuncO selector) {
  // The centre keeps one registration of a target and name.
  CCNotificationCenter::sharedNotificationCenter()->addObserver(this, selector, name, nullptr);
}

// The notification name and the observer are in place before Send, so a fast reply cannot be
// missed. They are set for each request because the request object is a shared instance.
void CGameUI_Scene_Lobby_ArenaChallenge::RequestLobby() {
  CGameHttp_LobbyArena* lobby = CGameHttp_LobbyArena::GetSharedInstance();
  lobby->SetSuccessNotification(kLobbyEvent);
  ObserveOnce(kLobbyEvent, callfuncO_selector(CGameUI_Scene_Lobby_ArenaChallenge::OnLobbyArenaReply));
  lobby->SetOpponentCount(kMaxOpponentCards);
  lobby->Send();
}

void CGameUI_Scene_Lobby_ArenaChallenge::OnLobbyArenaReply(CCObject*) {
  // The waiting box is taken down before the code is checked, so a refusal cannot leave it on
  // screen.
  ShowHttpWaiting(0);
  // A refusal carries no lobby: the screen keeps what it shows.
  const int32_t code = CGameHttp_LobbyArena::GetSharedInstance()->GetCode();
  if (code != ApiNames::kCodeOk) {
    GameLog("Warning: arena/lobby refused (code %d); the challenge lobby keeps its values", code);
    return;
  }
  RefreshFromLobby();
}

// Brings the screen in line with the last accepted reply. It is repeatable: the right panel is
// emptied and rebuilt, both lists are replaced, and the chosen opponent is kept where possible.
// Without a right panel nothing is updated.
void CGameUI_Scene_Lobby_ArenaChallenge::RefreshFromLobby() {
  CCLayer* side = GetRightPanel();
  if (side == nullptr) return;
  const CGameHttp_LobbyArena* lobby = CGameHttp_LobbyArena::GetSharedInstance();
  side->removeAllChildrenWithCleanup(true);
  // These nodes were children of the panel just emptied. Left in place, the pointers would dangle
  // if BuildSidePanel or a timer met them before they were set again.
  m_pPopLabel = nullptr;
  m_pCoolDownLabel = nullptr;
  m_pCoolDownButton = nullptr;
  m_pRemainsLabel = nullptr;
  BuildSidePanel();
  // Capped, because the panel has room for kMaxOpponentCards cards and the header's height is
  // worked out from that number.
  const size_t opponents = std::min<size_t>(lobby->m_vecOpponents.size(), kMaxOpponentCards);
  m_vecOpponents.assign(lobby->m_vecOpponents.begin(), lobby->m_vecOpponents.begin() + opponents);
  const CWebSaveSystem* store = GetWebSaveSystem();
  // The save may hold no data for this player yet; the count then reads 0.
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  SetChallengeText(m_pPopLabel, ChallengeText("GAME_UI_LOBBY_ARENA_LAB_POP", {mine != nullptr ? mine->m_Role.GetPop()
                                                                                               : 0}));
  SetChallengeText(m_pRankLabel, ChallengeText("GAME_UI_LOBBY_ARENA_LAB_RANK",
                                               {lobby->m_nHeroRank, lobby->m_nRewardsPops, lobby->m_nRewardsCoins}));
  // UpdateTimers returns early within the same second. Clearing the remembered second forces one
  // pass now, so the new labels and end times appear at once.
  m_nShownSecond = -1;
  UpdateTimers();
  SetChallengeText(m_pRemainsLabel, ChallengeText("GAME_UI_LOBBY_ARENA_REMAINS", {lobby->m_nRemainNoc}));

  const float s = GetUIScale();
  const CCSize panel = side->getContentSize();
  const CCSize card(panel.width - 10 * s, 48 * s);
  const float step = card.height + 8 * s;
  const float x = (panel.width - card.width) / 2;
  // The header sits above a full set of cards, however many arrive. At scale 1 a card takes 56
  // units, so the last possible one ends up at 18 and a short list leaves its gap at the bottom.
  const float header = kMaxOpponentCards * step + 10;
  AddChallengeLabel(side, GetUITextByKey("GAME_UI_LOBBY_ARENA_OPPONENT"), kCCTextAlignmentLeft, kWhite,
                    CCPoint(0, 0), CCPoint(x, header), 5);
  const int count = static_cast<int>(m_vecOpponents.size());
  // With no opponents the clamp would have reversed limits, so the focus becomes -1. Otherwise it
  // is pulled into range: focus 3 with two opponents left becomes 1, and -1 becomes 0.
  if (count == 0) {
    m_nFocusedOpponent = -1;
  } else {
    m_nFocusedOpponent = std::clamp(m_nFocusedOpponent, 0, count - 1);
  }
  CGameUI_PlayerInfo* last = nullptr;
  for (int i = 0; i < count; ++i) {
    const SUserRoleInfo& opponent = m_vecOpponents[static_cast<size_t>(i)];
    // The card carries the opponent's index: the list is refilled by every reply.
    last = CGameUI_PlayerInfo::create(card, this, cccontrol_selector(CGameUI_Scene_Lobby_ArenaChallenge::onBtnOpponent),
                                      opponent.portrait_url.c_str(), opponent.nick_name.c_str(),
                                      opponent.clan_name.c_str(), opponent.rank_level, kWhite, true, -1, i, kYellow,
                                      false, 0);
    last->setAnchorPoint(CCPoint(0, 0));
    last->setPosition(CCPoint(x, header - card.height - i * step));
    // The child tag is the opponent's index as well; UpdateOpponentHighlight finds the cards by
    // it.
    side->addChild(last, 5, i);
  }
  // With a gamepad the focus moves to the last card, overriding the value kept above, and that
  // card is highlighted straight away.
  if (last != nullptr && IsGamepadConnected() == 1) {
    m_nFocusedOpponent = count - 1;
    last->SetSelected(true);
  }

  const size_t records = std::min(lobby->m_vecBattleRecords.size(), kMaxBattleRecords);
  // The records are replaced before the cell count is set, because BuildRecordCell reads them by
  // row.
  m_vecBattleRecords.assign(lobby->m_vecBattleRecords.begin(), lobby->m_vecBattleRecords.begin() + records);
  if (m_pRecordList != nullptr) {
    m_pRecordList->SetCellCount(static_cast<int>(records));
    if (records > 0) m_pRecordList->ScrollToIndex(0, false);
  }
  if (IMenuNeighbours* neighbours = GetMenuNeighbours()) neighbours->RefreshPlayerInfo();
}

// Creates the right panel's nodes with placeholder values; RefreshFromLobby and the timers fill
// them in. It only adds nodes, so the panel must be emptied first or a second set would lie over
// the old one.
void CGameUI_Scene_Lobby_ArenaChallenge::BuildSidePanel() {
  CCLayer* side = GetRightPanel();
  if (side == nullptr) return;
  const float s = GetUIScale();
  const CCSize panel = side->getContentSize();
  m_pPopLabel = AddChallengeLabel(side, ChallengeText("GAME_UI_LOBBY_ARENA_LAB_POP", {0}), kCCTextAlignmentLeft,
                                  kOrange, CCPoint(0, 1), CCPoint(10 * s, panel.height - 5 * s), 3);
  PlaceUIPicture(side, "icon", "GameUI_icon_pop.png", CCSize(22 * s, 22 * s), CCPoint(1, 1),
                 CCPoint(panel.width - 4 * s, panel.height - 5 * s), 3);
  m_pCoolDownLabel = AddChallengeLabel(side, " ", kCCTextAlignmentCenter, kWhite, CCPoint(0.5f, 1),
                                       CCPoint(panel.width / 2, panel.height - 31 * s), 3);
  // Stays hidden until UpdateCoolDownTimer finds a cooldown running.
  ShowNode(m_pCoolDownLabel, false);
  // What the button offers during a cooldown is not settled: it only clicks.
  m_pCoolDownButton = GameUI_customBtn::create(
      ChallengeText("GAME_UI_LOBBY_ARENA_LAB_POP", {0}).c_str(), "GameUI_components_normalBtn_0.png",
      "GameUI_components_normalBtn_1.png", this, cccontrol_selector(CGameUI_Scene_Lobby_ArenaChallenge::onBtnCoolDown),
      CCSize(180 * s, 50 * s), GetUIFontName(kCoolDownFont), GetUIFontSize(kCoolDownFont));
  if (m_pCoolDownButton != nullptr) {
    m_pCoolDownButton->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pCoolDownButton->setPosition(CCPoint(panel.width / 2, panel.height / 2));
    side->addChild(m_pCoolDownButton, 3);
    m_pCoolDownButton->SetActive(false);
    AddKeyHint(9052, m_pCoolDownButton, CCPoint(4 * s, 25 * s), CCPoint(0, 0.5f), nullptr);
  }
  m_pRemainsLabel = AddChallengeLabel(side, " ", kCCTextAlignmentCenter, kWhite, CCPoint(0.5f, 1),
                                      CCPoint(panel.width / 2, panel.height - 93 * s), 3);
}

void CGameUI_Scene_Lobby_ArenaChallenge::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  UpdateTimers();
}

// Called every frame, but does its work once per server second, which spares the formatting of
// texts that cannot have changed.
void CGameUI_Scene_Lobby_ArenaChallenge::UpdateTimers() {
  const int64_t now = GetServerTime();
  if (now == m_nShownSecond) return;
  UpdateRankTimer(now);
  UpdateCoolDownTimer(now);
  m_nShownSecond = now;
}

// Switches the top strip between two states: a reward ready to collect shows the button with last
// period's rank and gains, otherwise the current rank and the countdown are shown. The two states
// swap these nodes against each other, so nothing is done unless all of them exist.
void CGameUI_Scene_Lobby_ArenaChallenge::UpdateRankTimer(int64_t now) {
  if (m_pRankLabel == nullptr || m_pTimeLabel == nullptr || m_pRevButton == nullptr || m_pRevButtonLabel == nullptr) {
    return;
  }
  const CGameHttp_LobbyArena* lobby = CGameHttp_LobbyArena::GetSharedInstance();
  // The server sends an end time, not a duration, so the remainder is taken against server time
  // and does not depend on the device clock. It is widened to 64 bits before subtracting.
  const int64_t remaining = int64_t{lobby->m_nRewardsTime} - now;
  const SCountdown left = SplitCountdown(remaining);
  // An end time already past leaves this blank, so no negative countdown appears.
  std::string text = " ";
  if (remaining < 0) GameLog("Error: Invalid Time=%d (form server)!", lobby->m_nRewardsTime);
  if (lobby->m_bCanRevLastRewards) {
    ShowButton(m_pRevButton, true);
    ShowNode(m_pTimeLabel, false);
    ShowNode(m_pRankLabel, false);
    if (remaining >= 0) {
      text = ChallengeText("GAME_UI_LOBBY_ARENA_REV_AWARD_TIME",
                           {lobby->m_nLastHeroRank, lobby->m_nLastPops, lobby->m_nLastCoins, left.days, left.hours,
                            left.minutes, left.seconds});
    }
    SetChallengeText(m_pRevButtonLabel, text);
    return;
  }
  ShowButton(m_pRevButton, false);
  ShowNode(m_pTimeLabel, true);
  ShowNode(m_pRankLabel, true);
  if (remaining >= 0) {
    text = ChallengeText("GAME_UI_LOBBY_ARENA_LAB_TIME", {left.days, left.hours, left.minutes, left.seconds});
  }
  SetChallengeText(m_pTimeLabel, text);
}

// A remainder of 0 still counts as running; the label goes away one second later, when it turns
// negative.
void CGameUI_Scene_Lobby_ArenaChallenge::UpdateCoolDownTimer(int64_t now) {
  if (m_pCoolDownLabel == nullptr || m_pCoolDownButton == nullptr) return;
  const int64_t remaining = int64_t{CGameHttp_LobbyArena::GetSharedInstance()->m_nCdTime} - now;
  if (remaining < 0) {
    ShowNode(m_pCoolDownLabel, false);
    // Visibility stands for the current state, so SetActive is called on a change and not with
    // every second.
    if (m_pCoolDownButton->isVisible()) m_pCoolDownButton->SetActive(false);
    return;
  }
  // Whole minutes, hours included: a cooldown of 1 h 5 min reads 65.
  SetChallengeText(m_pCoolDownLabel, ChallengeText("GAME_UI_LOBBY_ARENA_COOLDOWN", {remaining / 60, remaining % 60}));
  ShowNode(m_pCoolDownLabel, true);
  if (!m_pCoolDownButton->isVisible()) m_pCoolDownButton->SetActive(true);
}

// Goes through all the cards, so the one that lost the focus is cleared in the same pass. The type
// check skips a missing child or one of another kind.
void CGameUI_Scene_Lobby_ArenaChallenge::UpdateOpponentHighlight() {
  CCLayer* side = GetRightPanel();
  if (side == nullptr) return;
  const int count = std::min(static_cast<int>(m_vecOpponents.size()), kMaxOpponentCards);
  for (int i = 0; i < count; ++i) {
    if (auto* card = dynamic_cast<CGameUI_PlayerInfo*>(side->getChildByTag(i))) {
      card->SetSelected(i == m_nFocusedOpponent);
    }
  }
}

// Challenges are free while some remain: with 3 left the price is 0, with none left it is the
// lobby's current price. Both challenges and revenge use it.
int CGameUI_Scene_Lobby_ArenaChallenge::ChallengePrice() {
  const CGameHttp_LobbyArena* lobby = CGameHttp_LobbyArena::GetSharedInstance();
  return lobby->m_nRemainNoc > 0 ? 0 : lobby->m_nCurPrice;
}

// The card screen reads its input by position: the player in id, the mode in the first value and
// the price in the second.
void CGameUI_Scene_Lobby_ArenaChallenge::PushUserCard(int64_t uid, int mode, int price) {
  SScreenArgs args;
  args.id = uid;
  args.values[0] = mode;
  args.values[1] = price;
  PushScreen(kScreenUserInfo, args, kChallengeFade);
}

void CGameUI_Scene_Lobby_ArenaChallenge::OpenChallengeCard(const SUserRoleInfo& opponent) {
  // Stops another confirm press from pushing a second card while the first one fades in. The keys
  // come back in onEnterTransitionDidFinish.
  m_bListKeysActive = false;
  PushUserCard(opponent.uid, kCardChallenge, ChallengePrice());
}

void CGameUI_Scene_Lobby_ArenaChallenge::onBtnOpponent(CCObject* sender, extension::CCControlEvent) {
  auto* button = dynamic_cast<CCNode*>(sender);
  if (button == nullptr) return;
  // The user data is the index given when the card was created. It is checked because the list can
  // be emptied or shortened after that.
  const intptr_t index = reinterpret_cast<intptr_t>(button->getUserData());
  if (index < 0 || index >= static_cast<intptr_t>(m_vecOpponents.size())) return;
  OpenChallengeCard(m_vecOpponents[static_cast<size_t>(index)]);
}

void CGameUI_Scene_Lobby_ArenaChallenge::onBtnRevLast(CCObject*, extension::CCControlEvent) {
  // Checked again here because the handler is also reached from the keyboard path; without a due
  // reward no request is sent.
  if (!CGameHttp_LobbyArena::GetSharedInstance()->m_bCanRevLastRewards) {
    GameLog("Warning: CGameHttp_LobbyArena::m_bCanRevLastRewards = false 的情况下 调用了 "
            "CGameUI_Scene_Lobby_ArenaChallenge::onBtnRevLast()");
    return;
  }
  ShowButton(m_pRevButton, false);
  ShowHttpWaiting(1);
  CGameHttp_herorank_rewards* gift = CGameHttp_herorank_rewards::GetSharedInstance();
  // Same order as in RequestLobby: name, observer, then Send, so the reply always finds its
  // handler.
  gift->SetSuccessNotification(kRevLastEvent);
  ObserveOnce(kRevLastEvent, callfuncO_selector(CGameUI_Scene_Lobby_ArenaChallenge::OnRankRewardsReply));
  gift->Send();
}

void CGameUI_Scene_Lobby_ArenaChallenge::OnRankRewardsReply(CCObject*) {
  ShowHttpWaiting(0);
  // The server's refusals (taken elsewhere, none due) come here too: nothing
  // was received, and a fresh lobby shows what is due now.
  if (CGameHttp_herorank_rewards::GetSharedInstance()->GetCode() != ApiNames::kCodeOk) {
    ShowHttpWaiting(1);
    RequestLobby();
    return;
  }
  const CGameHttp_LobbyArena* lobby = CGameHttp_LobbyArena::GetSharedInstance();
  const float s = GetUIScale();
  // The amounts come from the lobby data already held, so the text must be made before the new
  // request, whose reply replaces them.
  const std::string text = ChallengeText("GAME_UI_LOBBY_ARENA_MSG_RANK_REWARDS",
                                         {lobby->m_nLastHeroRank, lobby->m_nLastPops, lobby->m_nLastCoins});
  CGameUI_popMessage::ShowPopMessage(text.c_str(), this, 0, kRewardsToastSeconds, CCSize(500 * s, 200 * s), nullptr,
                                     nullptr, 0, 0, 0, 0);
  ShowHttpWaiting(1);
  RequestLobby();
}

void CGameUI_Scene_Lobby_ArenaChallenge::onBtnHeroRank(CCObject*, extension::CCControlEvent) {
  // Hidden so that it cannot be pressed twice during the fade; returning to this screen shows it
  // again.
  ShowButton(m_pRankingButton, false);
  PushScreen(kScreenArenaHeroRank, SScreenArgs(), kChallengeFade);
}

void CGameUI_Scene_Lobby_ArenaChallenge::onBtnCoolDown(CCObject*, extension::CCControlEvent) {}

void CGameUI_Scene_Lobby_ArenaChallenge::BuildRecordCell(GameUI_picker* picker, extension::CCTableViewCell* cell,
                                                         int row) {
  if (cell == nullptr || row < 0 || row >= static_cast<int>(m_vecBattleRecords.size())) return;
  // Cells are reused for other rows, so the old card is removed before a new one is added.
  cell->removeAllChildrenWithCleanup(true);
  const float s = GetUIScale();
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : CCSize(680 * s, 58 * s);
  const SArenaBattleRecord& record = m_vecBattleRecords[static_cast<size_t>(row)];
  const SUserRoleInfo& attacker = record.attacker;
  // This card carries the attacker's uid, unlike the opponent cards, which carry an index.
  // onBtnAttacker can therefore open the player without looking into the record list.
  CGameUI_PlayerInfo* card = CGameUI_PlayerInfo::create(
      CCSize(size.width - 10 * s, size.height), this,
      cccontrol_selector(CGameUI_Scene_Lobby_ArenaChallenge::onBtnAttacker), attacker.portrait_url.c_str(),
      attacker.nick_name.c_str(), attacker.clan_name.c_str(), attacker.rank_level, kWhite, true, 200 * s,
      static_cast<intptr_t>(attacker.uid), kYellow, false, 0);
  card->setAnchorPoint(CCPoint(0, 0));
  card->setPosition(CCPoint(0, 0));
  cell->addChild(card, 3);
  // The win texts are the starting point, so a result that is neither lost nor a draw reads as a
  // win. A draw changes the first text and its colour and keeps the unchanged-rank text; a loss
  // replaces both texts and both colours.
  const char* first = "GAME_UI_LOBBY_ARENA_RESULT_WIN";
  std::string rank = GetUITextByKey("GAME_UI_LOBBY_ARENA_RESULT_RANK_KEEP");
  ccColor3B colour = kGreen;
  ccColor3B rankColour = kWhite;
  if (record.result == SArenaBattleRecord::kLost) {
    first = "GAME_UI_LOBBY_ARENA_RESULT_LOST";
    rank = ChallengeText("GAME_UI_LOBBY_ARENA_RESULT_RANK_DOWN", {record.my_herorank_to, record.coins_spoiled});
    colour = kRed;
    rankColour = kRed;
  } else if (record.result == SArenaBattleRecord::kDraw) {
    first = "GAME_UI_LOBBY_ARENA_RESULT_DRAW";
    colour = kWhite;
  }
  // Two lines of text per row: in a row 58 high at scale 1, the upper line sits at 33 and the
  // lower at 4.
  const float y = size.height / 2 + 4 * s;
  AddChallengeLabel(card, GetUITextByKey(first), kCCTextAlignmentRight, colour, CCPoint(0, 0), CCPoint(20 * s, y),
                    kRecordTextZ);
  AddChallengeLabel(card, rank, kCCTextAlignmentRight, rankColour, CCPoint(0, 0), CCPoint(400 * s, y), kRecordTextZ);
  AddChallengeLabel(card, FormatLocalTime(record.time), kCCTextAlignmentRight, colour, CCPoint(0, 0),
                    CCPoint(20 * s, 4 * s), kRecordTextZ);
  // Only a loss has a second line in the right column, giving the coins taken.
  if (record.result == SArenaBattleRecord::kLost) {
    AddChallengeLabel(card, ChallengeText("GAME_UI_LOBBY_ARENA_RESULT_SPOILED", {record.coins_spoiled}),
                      kCCTextAlignmentRight, kRed, CCPoint(0, 0), CCPoint(400 * s, 4 * s), kRecordTextZ);
  }
}

void CGameUI_Scene_Lobby_ArenaChallenge::OnRecordFocused(int row) {
  if (m_pRecordList != nullptr && row >= 0 && row < static_cast<int>(m_vecBattleRecords.size())) {
    m_pRecordList->ScrollToIndex(row, false);
  }
}

// A touch on the row itself offers revenge at the current challenge price, while a touch on the
// attacker's card goes to onBtnAttacker and opens a plain card with price 0.
void CGameUI_Scene_Lobby_ArenaChallenge::OnRecordTouched(int row) {
  if (m_pRecordList != nullptr) m_pRecordList->ScrollToIndex(row, false);
  if (row < 0 || row >= static_cast<int>(m_vecBattleRecords.size())) return;
  PushUserCard(m_vecBattleRecords[static_cast<size_t>(row)].attacker.uid, kCardRevenge, ChallengePrice());
}

void CGameUI_Scene_Lobby_ArenaChallenge::onBtnAttacker(CCObject* sender, extension::CCControlEvent) {
  auto* button = dynamic_cast<CCNode*>(sender);
  if (button == nullptr) return;
  PushUserCard(static_cast<int64_t>(reinterpret_cast<intptr_t>(button->getUserData())), kCardPlain, 0);
}

void CGameUI_Scene_Lobby_ArenaChallenge::OnBackButton() {
  // Replaces this screen instead of popping it, so going back builds a new arena lobby.
  ReplaceScreen(kScreenLobbyArena, SScreenArgs(), kChallengeFade);
}

// The two step keys move the focus and fall through to the shared sound and highlight at the end;
// at either end of the list the key is still consumed, but the focus stays. The other matches act
// on their own and return at once. Whatever fits no branch goes to the base class.
bool CGameUI_Scene_Lobby_ArenaChallenge::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  const int count = static_cast<int>(m_vecOpponents.size());
  // List keys need both a screen that is ready for them and at least one opponent; otherwise the
  // base class gets them.
  const bool listKeys = m_bListKeysActive && count > 0;
  bool handled = true;
  if (code == 9002 && listKeys) {
    if (m_nFocusedOpponent > 0) --m_nFocusedOpponent;
  } else if (code == 9006 && listKeys) {
    if (m_nFocusedOpponent < count - 1) ++m_nFocusedOpponent;
  } else if ((code == 9010 || code == 9060) && listKeys && m_nFocusedOpponent >= 0 && m_nFocusedOpponent < count) {
    PlayUISound(kChallengeClick);
    OpenChallengeCard(m_vecOpponents[static_cast<size_t>(m_nFocusedOpponent)]);
    return true;
  } else if (code == 9020 && IsButtonLive(m_pCoolDownButton)) {
    PlayUISound(kChallengeClick);
    onBtnCoolDown(m_pCoolDownButton, 0);
    return true;
  } else if ((code == 9040 || code == 9050) && IsButtonLive(m_pRevButton)) {
    PlayUISound(kChallengeClick);
    onBtnRevLast(m_pRevButton, 0);
    return true;
  } else if ((code == 9042 || code == 9052) && IsButtonLive(m_pRankingButton)) {
    PlayUISound(kChallengeClick);
    onBtnHeroRank(m_pRankingButton, 0);
    return true;
  } else {
    handled = false;
  }
  if (!handled) return GameUI_normalScene::OnKeyDown(event);
  PlayUISound(kChallengeClick);
  UpdateOpponentHighlight();
  return true;
}
