// CRoomSceneBase: building, the level panel's redraw, the two countdowns,
// the controller's keys and leaving the room.
#include "screens/rooms/CRoomSceneBase.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/INetRoomManager.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/functions/SRoomView.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SRoomInfo.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/LobbyControls.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rooms/CRTMPAgent.h"
#include "screens/rooms/GameUI_roomPlayerCell.h"
#include "screens/rooms/RoomScreens.h"

using namespace cocos2d;

namespace {

constexpr int kRoomKeyB = 9011;
constexpr int kRoomKeyA = 9010;
constexpr int kRoomKeyConfirm2 = 9060;
constexpr int kRoomLeftTrigger = 9052;
constexpr int kRoomAllTeams = 4;
constexpr size_t kRoomNameBytes = 256;
const char* const kRoomUpdateEvent = "GAME_EVENT_UI_ROOM_UPDATE";
const char* const kRoomStartTimerEvent = "GAME_EVENT_UI_ROOM_START_TIMER";
const char* const kRoomPlayerTimerEvent = "GAME_EVENT_UI_ROOM_PLAYER_STATE_TIMER";
const char* const kRoomClick = "ui_click.ogg";
const char* const kPrimary0 = "GameUI_components_primaryBtn_0.png";
const char* const kPrimary1 = "GameUI_components_primaryBtn_1.png";

// One row of the action button table: the caption's text key, the pictures of the two states and
// the handler.
struct SActionLook {
  const char* caption;
  const char* normal;
  const char* pressed;
  extension::SEL_CCControlHandler action;
};

// The shared player bar's keys rest while a quick-bar modifier is held.
void PausePlayerBarKeys(bool held) {
  // The bar is touched only once it exists.
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->SetKeysActive(!held);
}

// Yields -1 when the event carries no object or one that is not a CCInteger. The timer methods
// read any negative value as "no countdown", while 0 still counts as a running one.
int TimerSeconds(CCObject* object) {
  auto* seconds = dynamic_cast<CCInteger*>(object);
  return seconds != nullptr ? seconds->getValue() : -1;
}

// The anchor is the top left corner, so `at` gives the label's upper edge and callers can stack
// labels by lowering y. The parent keeps the label alive; the returned pointer is not retained.
CCLabelTTF* AddPanelLabel(CCNode* parent, const char* text, const CCSize& box, const CCPoint& at) {
  CCLabelTTF* label = CCLabelTTF::create(text, box, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop,
                                         GetUIFontName(0), GetUIFontSize(0));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(CCPoint(0, 1));
  label->setPosition(at);
  parent->addChild(label, 3);
  return label;
}

// The localised text itself is the format, so the arguments must fit the placeholders of that key
// in order and type.
std::string FormatKey(const char* key, std::initializer_list<CFormatArg> args) {
  std::string text;
  CheckedFormat(&text, GetUITextByKey(key).c_str(), args);
  return text;
}

}  // namespace

// Fractions of a second are cut off first: 0.9 gives the "none" text, 120.9 becomes 120 and shows
// 2 minutes alone, 150 shows 2 and 30, and 45 shows 0 and 45.
std::string CRoomSceneBase::TimeLimitText(float seconds) {
  const int t = static_cast<int>(seconds);
  if (t < 1) return GetUITextByKey("GAME_UI_LOADING_LAB_TIME_NONE");
  const int m = t / 60;
  const int rest = t % 60;
  if (rest < 1) return FormatKey("GAME_UI_LOADING_LAB_TIME_LIMIT_M", {m});
  return FormatKey("GAME_UI_LOADING_LAB_TIME_LIMIT", {m, rest});
}

CRoomSceneBase::CRoomSceneBase() = default;

// The notification centre holds observers without retaining them, so a scene destroyed while still
// registered would leave it a dangling pointer. After a normal onExit this call does nothing.
CRoomSceneBase::~CRoomSceneBase() { RemoveObservers(); }

// When the frame cannot be built, none of the room's own controls are added and the caller gets
// false.
bool CRoomSceneBase::BuildRoomScene(const CCSize& playerArea) {
  if (!BuildScene(kNoRightFrame, false, false)) return false;
  const float s = GetUIScale();
  BuildLevelPanel(s);
  BuildActionRow(s, playerArea);
  return true;
}

// Fills the left 30 percent of the content layer from the top down, with y as the upper edge of
// the next item. For a layer of 1000 x 600 at scale 1 the panel is 300 wide, the picture 292 x
// 146, the name starts at 446, the four rule lines at 418, 396, 374 and 352, and the description
// at 330.
void CRoomSceneBase::BuildLevelPanel(float s) {
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return;
  const CCSize size = content->getContentSize();
  const float width = size.width * 0.3f;
  // The players' area starts 6 scaled units right of the panel, at x = 306 in the same example.
  m_PlayerAreaOrigin = CCPoint(width + 6 * s, 0);
  if (CCLayerColor* shade = CCLayerColor::create(ccc4(0, 0, 0, 120), width, size.height)) {
    shade->setPosition(CCPoint(0, 0));
    content->addChild(shade, 1);
  }
  const CCSize picture(width - 8 * s, (width - 8 * s) * 0.5f);
  m_pLevelPicture = PlaceUIPicture(content, "icon", "GameUI_icon_level_default.png", picture, CCPoint(0.5f, 1),
                                   CCPoint(width / 2, size.height - 4 * s), 2);
  float y = size.height - 8 * s - picture.height;
  m_pLevelName = AddPanelLabel(content, "level name", CCSize(width - 8 * s, 26 * s), CCPoint(4 * s, y));
  y -= 28 * s;
  const CCSize line(width - 8 * s, 22 * s);
  // Pointers to the members let one loop create and store all four labels. The two arrays run in
  // parallel, so a new rule line needs an entry in both and a higher loop bound.
  CCLabelTTF** rules[] = {&m_pModeLabel, &m_pScoreLabel, &m_pTimeLabel, &m_pBalanceLabel};
  const char* placeholders[] = {"model label", "score label", "time label", "model label"};
  for (size_t i = 0; i < 4; ++i) {
    *rules[i] = AddPanelLabel(content, placeholders[i], line, CCPoint(4 * s, y));
    y -= 22 * s;
  }
  const float settingsSide = 44 * s;
  // The description takes what is left above the settings button: 330 - 44 - 8 = 278 in the
  // example. The lower bound of 1 matters on a short layer, since a label height of zero or less
  // would not describe a box to wrap the text in.
  m_pModeDescription =
      AddPanelLabel(content, "game model des", CCSize(width - 8 * s, std::max(1.0f, y - settingsSide - 8 * s)),
                    CCPoint(4 * s, y));
  m_pSettingsButton = GameUI_imgBtn::create("GameUI_components_normalBtn_0.png", "GameUI_components_normalBtn_1.png",
                                            this, cccontrol_selector(CRoomSceneBase::OnSettingsButton),
                                            CCSize(settingsSide * 2, settingsSide));
  if (m_pSettingsButton != nullptr) {
    m_pSettingsButton->setAnchorPoint(CCPoint(0, 0));
    m_pSettingsButton->setPosition(CCPoint(4 * s, 4 * s));
    content->addChild(m_pSettingsButton, 4);
    // Only the owner may change the settings; OnRoomUpdate repeats this for a change of owner.
    m_pSettingsButton->SetActive(g_RoomInfo.IsLocalOwner());
    AddKeyHint(kRoomKeyB, m_pSettingsButton);
  }
}

// Creates all five action buttons on the same spot in the middle of the row. Which of them can be
// used is decided later by the timer methods through SetActionActive, so showing another action
// never moves or rebuilds a button.
void CRoomSceneBase::BuildActionRow(float s, const CCSize&) {
  CCLayer* row = GetBottomRightLayer();
  if (row == nullptr) return;
  const CCSize size = row->getContentSize();
  // The rows must stand in the order of the action indexes, because the loop stores row i as
  // m_pActions[i]. A row in the wrong place would give a button the handler of another action.
  const SActionLook looks[kActionCount] = {
      {"GAME_UI_MP_PREPARE_BTN_START", kPrimary0, kPrimary1, cccontrol_selector(CRoomSceneBase::ShowNotEnoughReadyBox)},
      {"GAME_UI_MP_PREPARE_BTN_START", kPrimary0, kPrimary1, cccontrol_selector(CRoomSceneBase::OnStartButton)},
      {"GAME_UI_MP_PREPARE_BTN_READY", kPrimary0, kPrimary1, cccontrol_selector(CRoomSceneBase::OnReadyButton)},
      {"GAME_UI_MP_PREPARE_BTN_JOIN", kPrimary0, kPrimary1, cccontrol_selector(CRoomSceneBase::OnJoinButton)},
      // Swapped pictures: the Ready-state button looks pressed.
      {"GAME_UI_MP_PREPARE_STATE_READY", kPrimary1, kPrimary0, cccontrol_selector(CRoomSceneBase::OnUnreadyButton)},
  };
  for (int action = 0; action < kActionCount; ++action) {
    const SActionLook& look = looks[action];
    GameUI_customBtn* button = GameUI_customBtn::create(GetUITextByKey(look.caption).c_str(), look.normal,
                                                        look.pressed, this, look.action,
                                                        CCSize(size.width - 20 * s, size.height - 24 * s));
    m_pActions[action] = button;
    // A button that could not be made stays null in its place, which the methods that use
    // m_pActions accept.
    if (button == nullptr) continue;
    button->setAnchorPoint(CCPoint(0.5f, 0.5f));
    button->setPosition(CCPoint(size.width / 2, size.height / 2));
    row->addChild(button, 5);
    AddKeyHint(kRoomKeyA, button);
  }
  // The first timer event puts them right.
  for (int action = 0; action < kActionCount; ++action) SetActionActive(action, action == kRefusingStart);
  if (IUIKit* kit = GetUIKit()) {
    // This icon is not put into m_vecKeyHints, so UpdateFrame leaves it showing while a trigger or
    // shoulder key is held.
    kit->CreateGamepadKeyIcon(kRoomLeftTrigger, row, CCPoint(0, size.height), CCPoint(0, 1), CCSize(30 * s, 30 * s),
                              0, "GAMEU_GAMEPAD_LAB_PIN_CHOOSE_SHOP");
  }
}

// Puts the key's icon on the button's top left corner and remembers it for UpdateFrame. The list
// does not retain the icons, so they must live as long as the scene updates.
void CRoomSceneBase::AddKeyHint(int keyCode, CCNode* button) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || button == nullptr) return;
  const float s = GetUIScale();
  CCNode* hint = kit->CreateGamepadKeyIcon(keyCode, button, CCPoint(0, button->getContentSize().height),
                                           CCPoint(0.5f, 0.5f), CCSize(30 * s, 30 * s), 0, nullptr);
  if (hint != nullptr) m_vecKeyHints.push_back(hint);
}

// Stacks the cells downwards from `top`, each with its anchor at the middle of its upper edge:
// cell 0 starts at `top`, cell 1 one cell height lower. A cell that cannot be made leaves a gap on
// the panel but no null in the list, so the list may be shorter than kCellsPerPanel.
void CRoomSceneBase::BuildCells(CCNode* panel, const CCSize& size, float top,
                                std::vector<GameUI_roomPlayerCell*>* cells) {
  const CCSize cellSize(size.width, size.height / kCellsPerPanel);
  for (int i = 0; i < kCellsPerPanel; ++i) {
    GameUI_roomPlayerCell* cell = GameUI_roomPlayerCell::create(cellSize);
    if (cell == nullptr) continue;
    cell->ignoreAnchorPointForPosition(false);
    cell->setAnchorPoint(CCPoint(0.5f, 1));
    cell->setPosition(CCPoint(size.width / 2, top - i * cellSize.height));
    panel->addChild(cell, 2);
    // The list holds its own reference besides the panel's, so its pointers stay valid if the
    // panel goes first. ReleaseCells gives it back.
    cell->retain();
    cells->push_back(cell);
  }
}

// Clearing the list after the releases makes a second call harmless.
void CRoomSceneBase::ReleaseCells(std::vector<GameUI_roomPlayerCell*>* cells) {
  for (GameUI_roomPlayerCell* cell : *cells) cell->release();
  cells->clear();
}

// Cells beyond the last player get null: with three players, cells 0 to 2 are filled and the rest
// emptied. Players beyond the last cell are not shown. The pointers lead into `players`, so that
// vector must not change during the call.
void CRoomSceneBase::FillCells(const std::vector<GameUI_roomPlayerCell*>& cells,
                               const std::vector<SRoomViewEntry>& players) {
  for (size_t i = 0; i < cells.size(); ++i) cells[i]->SetPlayer(i < players.size() ? &players[i] : nullptr);
}

void CRoomSceneBase::onEnter() {
  GameUI_normalScene::onEnter();
  if (INetRoomManager* room = GetNetRoomManager()) room->SetAutoReadyMode(true);
  GetRTMPAgent()->SetRoomScreenShowing(true);
  // No countdown is known yet, so an owner begins with the refusing start button until a timer
  // event brings a value of 0 or more.
  if (g_RoomInfo.IsLocalOwner()) ShowStartTimer(-1);
  RegisterObservers();
  // The view is refilled before the first redraw, so that a room entered
  // without a later update still shows its players.
  GLI_GetRoomInfo(&g_RoomView);
  OnRoomUpdate(nullptr);
  RefreshTeamLayout();
}

// The frame attaches the shared player bar, whose back comes here.
void CRoomSceneBase::OnBack() { OnExitButton(); }

// Undoes onEnter: auto-ready goes off, the agent's box may show again and room events stop
// reaching the scene before the base class leaves the stage.
void CRoomSceneBase::onExit() {
  if (INetRoomManager* room = GetNetRoomManager()) room->SetAutoReadyMode(false);
  GetRTMPAgent()->SetRoomScreenShowing(false);
  RemoveObservers();
  GameUI_normalScene::onExit();
}

void CRoomSceneBase::RegisterObservers() {
  // The flag pairs registration with removal, so repeated calls of either method have no effect.
  if (m_bObserving) return;
  auto* centre = extension::CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(CRoomSceneBase::OnRoomUpdate), kRoomUpdateEvent, nullptr);
  centre->addObserver(this, callfuncO_selector(CRoomSceneBase::OnPlayerStateTimer), kRoomPlayerTimerEvent, nullptr);
  centre->addObserver(this, callfuncO_selector(CRoomSceneBase::OnStartTimer), kRoomStartTimerEvent, nullptr);
  m_bObserving = true;
}

void CRoomSceneBase::RemoveObservers() {
  if (!m_bObserving) return;
  auto* centre = extension::CCNotificationCenter::sharedNotificationCenter();
  for (const char* name : {kRoomUpdateEvent, kRoomPlayerTimerEvent, kRoomStartTimerEvent}) {
    centre->removeObserver(this, name);
  }
  m_bObserving = false;
}

// Redraws the panel from the level record. Each part is handled alone: a missing label, icon or
// name skips that part and leaves what it showed before.
void CRoomSceneBase::ShowLevel(const SLevelInfoDesc& level) {
  char picture[256] = {};
  if (MakeIconFilename(RecordTables(), picture, sizeof picture, level.m_nIconId) >= 0 && picture[0] != '\0' &&
      m_pLevelPicture != nullptr) {
    SwapUIPicture(m_pLevelPicture, "icon", picture);
  }
  std::string name;
  if (m_pLevelName != nullptr && GetStringText(level.m_nNameTextId, 0, &name, kRoomNameBytes)) {
    m_pLevelName->setString(name.c_str());
  }
  // Game modes 201 to 203 take their score and time limits from columns of their own; all other
  // modes use the common ones.
  const bool arena = level.m_eGameMode >= 201 && level.m_eGameMode <= 203;
  if (m_pScoreLabel != nullptr) {
    const int score = arena ? level.m_nColumn30 : level.m_nColumn23;
    m_pScoreLabel->setString(FormatKey("GAME_UI_LOADING_LAB_SCORE_LIMIT", {score}).c_str());
  }
  if (m_pTimeLabel != nullptr) {
    m_pTimeLabel->setString(TimeLimitText(arena ? level.m_fArenaTimeLimit : level.m_fTimeLimit).c_str());
  }
  char mode[64] = {};
  // The competition mode's number completes the text key, so mode 3 reads
  // GAME_UI_GLOBAL_BATTLEMODE_3 here and the matching DESC key below. A new mode needs both texts.
  std::snprintf(mode, sizeof mode, "GAME_UI_GLOBAL_BATTLEMODE_%d", level.m_nCompetitionMode);
  if (m_pModeLabel != nullptr) {
    m_pModeLabel->setString(
        FormatKey("GAME_UI_LOADING_LAB_LEVEL_MODEL", {GetUITextByKey(mode)}).c_str());
  }
  if (m_pModeDescription != nullptr) {
    char desc[64] = {};
    std::snprintf(desc, sizeof desc, "GAME_UI_GLOBAL_BATTLEMODE_DESC_%d", level.m_nCompetitionMode);
    m_pModeDescription->setString(GetUITextByKey(desc).c_str());
  }
}

// Redraws from g_RoomInfo and ignores the event's object, which is why onEnter can call it with
// null. An unknown level keeps the previous level texts, while balance, settings button and
// players are still brought up to date.
void CRoomSceneBase::OnRoomUpdate(CCObject*) {
  SLevelInfoDesc level;
  if (FillLevelInfoDesc(RecordTables(), g_RoomInfo.m_nLevelId, &level) >= 0) ShowLevel(level);
  if (m_pBalanceLabel != nullptr) {
    const bool balance = (g_RoomInfo.m_uFlags & kRoomFlagTeamBalance) != 0;
    m_pBalanceLabel->setString(
        GetUITextByKey(balance ? "GAME_UI_LOADING_LAB_AUTO_BALANCE_ON" : "GAME_UI_LOADING_LAB_AUTO_BALANCE_OFF")
            .c_str());
  }
  // The owner may change while the room is shown.
  if (m_pSettingsButton != nullptr) m_pSettingsButton->SetActive(g_RoomInfo.IsLocalOwner());
  ShowPlayers();
}

void CRoomSceneBase::SetActionActive(int action, bool on) {
  if (m_pActions[action] != nullptr) m_pActions[action]->SetActive(on);
}

// The seconds follow the localised text directly, without a space: "Start" and 5 would give
// "Start5", so any separator has to be in the text.
void CRoomSceneBase::SetActionCaption(int action, const char* key, int seconds) {
  GameUI_customBtn* button = m_pActions[action];
  if (button == nullptr) return;
  const std::string caption = GetUITextByKey(key) + std::to_string(seconds);
  auto* title = CCString::create(caption);
  button->setTitleForState(title, extension::CCControlStateNormal);
  // The pressed state needs the new title too, or the old number would appear while the button is
  // held.
  button->setTitleForState(title, extension::CCControlStateHighlighted);
}

void CRoomSceneBase::OnStartTimer(CCObject* object) { ShowStartTimer(TimerSeconds(object)); }

// Switches off what the local role may not use and returns the role; switching on is left to the
// caller. Role 0 keeps the two start buttons, -1 keeps nothing, and any other role loses the start
// buttons.
int CRoomSceneBase::HideActionsOfOtherRoles() {
  const int role = GLI_GetLocalRoomRole();
  if (role == 0) {
    for (int action : {kReady, kJoin, kReadyState}) SetActionActive(action, false);
  } else if (role == -1) {
    for (int action = 0; action < kActionCount; ++action) SetActionActive(action, false);
  } else {
    SetActionActive(kStart, false);
    SetActionActive(kRefusingStart, false);
  }
  return role;
}

// Acts for role 0 only. At 0 or more the real start button replaces the refusing one and shows the
// countdown; below 0 the refusing one returns, whose tap only explains that too few players are
// ready.
void CRoomSceneBase::ShowStartTimer(int seconds) {
  if (HideActionsOfOtherRoles() != 0) return;
  SetActionActive(kStart, seconds >= 0);
  SetActionActive(kRefusingStart, seconds < 0);
  if (seconds >= 0) SetActionCaption(kStart, "GAME_UI_MP_PREPARE_BTN_START", seconds);
}

void CRoomSceneBase::OnPlayerStateTimer(CCObject* object) { ShowPlayerStateTimer(TimerSeconds(object)); }

// The counterpart of ShowStartTimer for the other roles; role 0 and -1 are finished once the
// foreign buttons are off.
void CRoomSceneBase::ShowPlayerStateTimer(int seconds) {
  const int role = HideActionsOfOtherRoles();
  if (role == 0 || role == -1) return;
  // In role 1 a running countdown offers Ready with its seconds. A negative value swaps in the
  // Ready-state button, whose tap takes the readiness back.
  if (role == 1) {
    SetActionActive(kJoin, false);
    SetActionActive(kReady, seconds >= 0);
    SetActionActive(kReadyState, seconds < 0);
    if (seconds >= 0) SetActionCaption(kReady, "GAME_UI_MP_PREPARE_BTN_READY", seconds);
    return;
  }
  // Role 2: a match is loading or running.
  if (seconds >= 0) {
    SetActionActive(kReadyState, false);
    SetActionActive(kJoin, true);
    SetActionCaption(kJoin, "GAME_UI_MP_PREPARE_BTN_JOIN", seconds);
  } else {
    SetActionActive(kReady, false);
    SetActionActive(kJoin, false);
  }
}

void CRoomSceneBase::OnSettingsButton(CCObject*, extension::CCControlEvent) {
  PushScreen(kScreenRoomSettings, SScreenArgs(), kRoomFade);
  RefreshTeamLayout();
}

void CRoomSceneBase::ShowNotEnoughReadyBox(CCObject*, extension::CCControlEvent) {
  CGameUI_messagebox::MessageBox(this, kNotEnoughReadyBoxTag, this, "GAME_MSG_TITLE_NOTES",
                                 "GAME_UI_ROOM_MSG_NOT_ENOUGH_USER_READY", NotEnoughReadyBoxType());
}

void CRoomSceneBase::OnStartButton(CCObject*, extension::CCControlEvent) { GLI_BeginGame(); }

void CRoomSceneBase::OnReadyButton(CCObject*, extension::CCControlEvent) { GLI_SetPlayerStateInRoom_Enter_Ready(); }

void CRoomSceneBase::OnJoinButton(CCObject*, extension::CCControlEvent) { GLI_EnterGameDirectly(); }

void CRoomSceneBase::OnUnreadyButton(CCObject*, extension::CCControlEvent) {
  GLI_SetPlayerStateInRoom_Enter_UnReady();
}

// Only asks; the room is left in OnMsgBoxResult when the player confirms.
void CRoomSceneBase::OnExitButton() {
  CGameUI_messagebox::MessageBox(this, kExitBoxTag, this, "GAME_UI_MP_PREPARE_MSG_EXIT", "GAME_UI_RTMP_EXIT_MSG", 2);
}

// Handles a dialogue of up to two boxes. Button 1 of the exit box either leaves at once or, when
// OffersHostAgent agrees, opens the host agent's box. There button 1 keeps the room and starts the
// agent, and any other button leaves the room. Results with other tags are left to the base class.
void CRoomSceneBase::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
  if (tag == kExitBoxTag) {
    if (button != 1) return;
    if (OffersHostAgent()) {
      CGameUI_messagebox::MessageBox(this, HostAgentBoxTag(), this, "GAME_UI_RTMP_EXIT_AGENT_TITLE",
                                     "GAME_UI_RTMP_EXIT_AGENT_MSG", HostAgentBoxType());
      return;
    }
    GLI_ExitRoom(0);
    LeaveFor(kScreenLobbyRealTime);
    return;
  }
  if (tag != HostAgentBoxTag()) return;
  // The agent is started only after button 1. If it does not start, control falls through to the
  // ordinary exit, so the owner never stays in a room that nobody watches.
  if (button == 1 && TryStartRTMPHostAgent()) {
    // The room stays open; the agent brings the owner back to it.
    GetRTMPAgent()->SaveRoomRecord();
    // GLI_ExitRoom is skipped on this path, and the record is copied before the scene is replaced,
    // while g_RoomInfo still describes this room.
    LeaveFor(kScreenLobbyCampaign);
    return;
  }
  GLI_ExitRoom(0);
  LeaveFor(kScreenLobbyRealTime);
}

// Needs a local owner and the enabling constant. With `aloneOnly` the owner must also be the only
// player counted; two players, or no room manager to count them, give false.
bool CRoomSceneBase::OffersHostAgentToOwner(bool aloneOnly) {
  if (!g_RoomInfo.IsLocalOwner() || !g_FormulaConstants.b_HostAgent_Enable) return false;
  if (!aloneOnly) return true;
  INetRoomManager* room = GetNetRoomManager();
  return room != nullptr && room->CountTeamPlayers(kRoomAllTeams) <= 1;
}

// Unwinding to the root first leaves no older scene stacked beneath the new screen.
void CRoomSceneBase::LeaveFor(const char* screen) {
  CCDirector::sharedDirector()->popToRootScene();
  ReplaceScreen(screen, SScreenArgs(), kRoomFade);
}

// Lets a key act like a tap: it plays the click and sends touch up inside to the button's own
// handler. A hidden, disabled or missing button returns false, so the caller can try something
// else.
bool CRoomSceneBase::PressIfUsable(extension::CCControl* button) {
  if (button == nullptr || !button->isVisible() || !button->isEnabled()) return false;
  PlayUISound(kRoomClick);
  button->sendActionsForControlEvents(extension::CCControlEventTouchUpInside);
  return true;
}

// Presses the first usable action in index order and stops there, so one key press triggers at
// most one action.
bool CRoomSceneBase::OnConfirmKey() {
  for (int action = 0; action < kActionCount; ++action) {
    if (PressIfUsable(m_pActions[action])) return true;
  }
  return false;
}

// The order decides who gets a key. While a trigger or shoulder is held, only the base class sees
// it; otherwise the derived screen's OnOwnKey comes first, then the settings and action buttons. A
// key whose button is not usable still reaches the base class.
bool CRoomSceneBase::OnKeyDown(CUIKeyEvent* event) {
  const bool held = IsLobbyTriggerOrShoulderHeld();
  if (ModifiersPausePlayerBar()) PausePlayerBarKeys(held);
  if (held) return GameUI_normalScene::OnKeyDown(event);
  const int code = event->GetKeyCode();
  if (OnOwnKey(code)) return true;
  if (code == kRoomKeyB && PressIfUsable(m_pSettingsButton)) return true;
  if ((code == kRoomKeyA || code == kRoomKeyConfirm2) && OnConfirmKey()) return true;
  return GameUI_normalScene::OnKeyDown(event);
}

void CRoomSceneBase::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  const bool held = IsLobbyTriggerOrShoulderHeld();
  for (CCNode* hint : m_vecKeyHints) {
    // A hint is wrong exactly when its visibility equals `held`: visible while held, or hidden
    // while not. Only then is it changed.
    if (hint->isVisible() == held) hint->setVisible(!held);
  }
  // Repeated each frame, so the bar's keys come back after the modifier is released even if no
  // further key goes down.
  if (ModifiersPausePlayerBar()) PausePlayerBarKeys(held);
}
