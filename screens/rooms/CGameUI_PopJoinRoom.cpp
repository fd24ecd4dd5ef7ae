/*
 * Presents one offered room and turns the answer, or the lack of one, into an entry, a refusal or
 * a time-out. Show creates the prompt, sizes it, attaches it and only then fills it and starts the
 * clock that update watches. JoinRoom, OnClose and update all finish through Close, which also
 * gives up the shared pointer to the live prompt. That pointer owns nothing: the parent node keeps
 * the prompt alive, so after a removing Close the object may be gone.
 */
#include "screens/rooms/CGameUI_PopJoinRoom.h"

#include <cstdio>
#include <cstring>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/GamepadKeys.h"
#include "cocos2d/actions/CCBlink.h"
#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/room/functions/RoomFunctions.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rooms/CRTMPAgent.h"
#include "screens/rooms/RoomEntryTexts.h"

using namespace cocos2d;

namespace {

// The prompt that GetInstance returns, held without a reference. Close, onExit and the destructor
// all clear it, so it does not outlive its object.
CGameUI_PopJoinRoom* s_pLivePrompt = nullptr;

constexpr int kAcceptKeyOutsideBattle = 9053;
constexpr int kAcceptKeyInBattle = 9063;
constexpr float kStaminaToastSeconds = 4.0f;

// Analytics are optional: without a platform bridge the event is dropped.
void PromptAnalytics(const char* event, const char* label) {
  if (IGamePlatformBridge* platform = g_GameNeighbours.platform) platform->LogAnalyticsEvent(event, label);
}

// The name the controller's accept key shows in the invitation.
const char* AcceptKeyName() { return GetGamepadKeyLabel(kAcceptKeyOutsideBattle); }

}  // namespace

// The constructor has already closed the previous prompt by the time init runs, so a failure here
// leaves no live prompt at all.
CGameUI_PopJoinRoom* CGameUI_PopJoinRoom::create() {
  auto* prompt = new CGameUI_PopJoinRoom();
  if (!prompt->CCLayer::init()) {
    delete prompt;
    return nullptr;
  }
  prompt->autorelease();
  return prompt;
}

CGameUI_PopJoinRoom::CGameUI_PopJoinRoom() {
  // A new prompt replaces the live one.
  if (s_pLivePrompt != nullptr) s_pLivePrompt->Close(true);
  // Stored after the old prompt is closed, because Close empties this slot itself and works on the
  // prompt found there.
  s_pLivePrompt = this;
}

// Covers the ends that never reach Close, such as a failed init or a Show that finds no parent.
CGameUI_PopJoinRoom::~CGameUI_PopJoinRoom() { GiveUpLive(); }

CGameUI_PopJoinRoom* CGameUI_PopJoinRoom::GetInstance() { return s_pLivePrompt; }

void CGameUI_PopJoinRoom::GiveUpLive() {
  // The comparison keeps an older prompt that is destroyed late from clearing the pointer of its
  // successor. It also makes repeated calls harmless.
  if (s_pLivePrompt == this) s_pLivePrompt = nullptr;
}

// The ranges have gaps, and a mode in a gap gives -1. For example 12 gives 101 and 212 gives 302,
// while 7 and 210 give -1.
int32_t CGameUI_PopJoinRoom::GameModeOfCompetition(int32_t mode) {
  if (mode == 0) return 0;
  if ((mode >= 1 && mode <= 6) || mode == 12) return 101;
  if (mode == 10) return 202;
  if (mode == 11) return 201;
  if (mode == 13) return 203;
  if (mode >= 100 && mode <= 108) return 301;
  if ((mode >= 201 && mode <= 209) || mode == 212) return 302;
  return -1;
}

CGameUI_PopJoinRoom* CGameUI_PopJoinRoom::Show(CCNode* parent, const SRoomListItem& room, const CCPoint& anchor) {
  CGameUI_PopJoinRoom* prompt = create();
  if (prompt == nullptr) return nullptr;
  if (parent == nullptr) parent = CCDirector::sharedDirector()->getRunningScene();
  // The prompt has no parent here and is left to the autorelease pool, whose release runs the
  // destructor and frees the live slot.
  if (parent == nullptr) return nullptr;
  const float s = GetUIScale();
  const CCSize size(kWidth * s, kHeight * s);
  // Must come before InitWithRoom, which places everything by the content size.
  prompt->setContentSize(size);
  // Turns the top-right anchor into the bottom-left position. At scale 1 an anchor of (800, 600)
  // gives (800 - 382.5, 600 - 90) = (417.5, 510).
  prompt->setPosition(CCPoint(anchor.x - size.width, anchor.y - size.height));
  parent->addChild(prompt, kZOrder);
  prompt->InitWithRoom(room);
  // Set before updates start: with the initial 0 the first update would measure the age from the
  // start of game time and could close the prompt at once.
  prompt->m_fCreatedAt = GetGameTime();
  prompt->scheduleUpdate();
  return prompt;
}

CCLabelTTF* CGameUI_PopJoinRoom::AddLabel(const std::string& text, const CCPoint& anchor, const CCPoint& at,
                                          const ccColor3B& colour) {
  CCLabelTTF* label = CreateUILabel(text.c_str(), 0, GetUIFontSize(0) * 0.8f);
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  label->setColor(colour);
  // Layer 4 lies over the frame at 0 and the pictures at 1, and under the touch area at 6 and the
  // close button at 8.
  addChild(label, 4);
  return label;
}

std::string CGameUI_PopJoinRoom::InvitationText() const {
  const bool battle = IsInBattle();
  const int input = g_GameOption.GetInputMode();
  std::string hint;
  // The accept key is named for a gamepad, and for a remote only in battle. All other cases get
  // the touch hint.
  if (input == SGameOption::kInputGamepad || (input == SGameOption::kInputRemote && battle)) {
    // A label text is a format: through the checked formatter.
    CheckedFormat(&hint, GetUITextByKey("GAME_UI_AUTOMATCH_AGENT_JOIN_MSG").c_str(), {AcceptKeyName()});
  } else {
    hint = GetUITextByKey("GAME_UI_BATTLE_HINT_TOUCH_ME");
  }
  // The server's room name: a bounded copy, shown as text.
  const std::string name(m_Room.m_szName, strnlen(m_Room.m_szName, sizeof m_Room.m_szName));
  std::string text;
  // Hint and room name go in as arguments, so a percent sign in them is not read as a format. Hint
  // "Join", name "Alpha" and 2 of 4 players give "Join: Alpha(2/4)".
  CheckedFormat(&text, "%s: %s(%d/%d)", {hint, name, m_Room.m_nCurPlayers, m_Room.m_nMaxPlayers});
  return text;
}

void CGameUI_PopJoinRoom::InitWithRoom(const SRoomListItem& room) {
  // Copied first, because InvitationText and BuildModeAndLevel read the member and the caller's
  // record may not last as long as the prompt.
  m_Room = room;
  m_nGameMode = GameModeOfCompetition(room.m_eCompetitionMode);
  const float s = GetUIScale();
  const CCSize size = getContentSize();
  PlaceUIPicture(this, "frame", "GameUI_frame_AgentBG.png", size, CCPoint(0, 0), CCPoint(0, 0), 0);
  m_pInvitation = AddLabel(InvitationText(), CCPoint(0.5f, 0), CCPoint(size.width / 2, 4 * s), ccc3(255, 255, 0));
  if (m_pInvitation != nullptr) {
    m_pInvitation->setHorizontalAlignment(kCCTextAlignmentCenter);
    // Five blinks in five seconds, repeated without end until Close stops the label's actions.
    m_pInvitation->runAction(CCRepeatForever::create(CCBlink::create(5.0f, 5)));
  }
  m_pAgentName = AddLabel(GetUITextByKey("GAME_UI_AUTOMATCH_AGENT_NAME"), CCPoint(1, 1),
                          CCPoint(size.width - 34 * s, size.height - 4 * s), ccc3(255, 255, 255));
  BuildModeAndLevel(s);
  // The control covers the whole prompt, so a touch released anywhere on it joins, except where
  // the close button takes the touch.
  m_pTouchArea = GameUI_control::create(size);
  if (m_pTouchArea != nullptr) {
    m_pTouchArea->setAnchorPoint(CCPoint(0, 0));
    m_pTouchArea->setPosition(CCPoint(0, 0));
    m_pTouchArea->setTouchEnabled(true);
    m_pTouchArea->addTargetWithActionForControlEvents(
        this, cccontrol_selector(CGameUI_PopJoinRoom::OnJoin), extension::CCControlEventTouchUpInside);
    addChild(m_pTouchArea, 6);
  }
  // Above the touch area: its touch comes first.
  m_pCloseButton = GameUI_imgBtn::create("GameUI_components_AgentClose_btn_0.png",
                                         "GameUI_components_AgentClose_btn_1.png", this,
                                         cccontrol_selector(CGameUI_PopJoinRoom::OnClose), CCSize(30 * s, 30 * s));
  if (m_pCloseButton != nullptr) {
    m_pCloseButton->setAnchorPoint(CCPoint(1, 1));
    m_pCloseButton->setPosition(CCPoint(size.width, size.height));
    // A lower priority number is asked first. The higher layer below only settles the drawing
    // order.
    m_pCloseButton->SetTouchPriority(-130);
    addChild(m_pCloseButton, 8);
  }
  if (IUIKit* kit = GetUIKit()) {
    // The icon's key is chosen once, by whether a battle is on when the prompt is built.
    CCNode* hint = kit->CreateGamepadKeyIcon(IsInBattle() ? kAcceptKeyInBattle : kAcceptKeyOutsideBattle, this,
                                             CCPoint(size.width / 2, size.height / 2), CCPoint(0.5f, 0.5f),
                                             CCSize(26 * s, 26 * s), 0, nullptr);
    if (hint != nullptr) hint->runAction(PulseActionLarge());
  }
}

// Sets the mode and the level side by side, each name on the lower edge of its picture. At scale 1
// a picture is 114.75 by 49.5 with its top at 68, so the names stand at 18.5 and the level column
// starts at 16 + 114.75 = 130.75.
void CGameUI_PopJoinRoom::BuildModeAndLevel(float s) {
  const CCSize size = getContentSize();
  const CCSize icon(size.width * 0.3f, size.height * 0.55f);
  m_ModePicture = BattleModePicture(m_nGameMode, m_Room.m_eCompetitionMode);
  const float top = size.height - 22 * s;
  m_pModeIcon = PlaceUIPicture(this, "icon", m_ModePicture.c_str(), icon, CCPoint(0, 1), CCPoint(8 * s, top), 1);
  m_pModeName = AddLabel(BattleModeText(m_Room.m_eCompetitionMode, false), CCPoint(0, 0),
                         CCPoint(10 * s, top - icon.height), ccWHITE);
  const float levelLeft = 16 * s + icon.width;
  const std::string levelPicture = LevelIconPicture(m_Room.m_nLevelId);
  // A level without a picture leaves the icon pointer null, which Close allows for; its name is
  // still shown.
  if (!levelPicture.empty()) {
    m_pLevelIcon = PlaceUIPicture(this, "icon", levelPicture.c_str(), icon, CCPoint(0, 1), CCPoint(levelLeft, top), 1);
  }
  m_pLevelName = AddLabel(LevelNameText(m_Room.m_nLevelId), CCPoint(0, 0),
                          CCPoint(levelLeft + 2 * s, top - icon.height), ccWHITE);
}

// Ends an unanswered offer in two steps: one update hides the prompt and sets the flag, the next
// removes it.
void CGameUI_PopJoinRoom::update(float) {
  if (m_bTimedOut) {
    // Hidden a frame ago: now it may leave its parent.
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
    return;
  }
  // The age must exceed the limit: with a limit of 10 a prompt made at 100 still stands at 110 and
  // closes on the first update after it.
  if (!isVisible() || GetGameTime() - m_fCreatedAt <= g_FormulaConstants.f_JoinAgent_TimeToClose) return;
  GetRTMPAgent()->TakePendingRoom(true);
  // Hiding stops the actions but not the scheduled update, which has to run once more to reach the
  // removal above.
  Close(false);
  m_bTimedOut = true;
}

void CGameUI_PopJoinRoom::Close(bool remove) {
  stopAllActions();
  for (CCNode* node : {static_cast<CCNode*>(m_pModeIcon), static_cast<CCNode*>(m_pLevelIcon),
                       static_cast<CCNode*>(m_pModeName), static_cast<CCNode*>(m_pLevelName),
                       static_cast<CCNode*>(m_pInvitation), static_cast<CCNode*>(m_pAgentName)}) {
    if (node != nullptr) node->stopAllActions();
  }
  if (m_pTouchArea != nullptr) {
    // Without this, a touch that ends on a prompt already closed could still start a join.
    m_pTouchArea->removeTargetWithActionForControlEvents(
        this, cccontrol_selector(CGameUI_PopJoinRoom::OnJoin), extension::CCControlEventTouchUpInside);
  }
  if (remove) {
    // The live slot is given up before the removal, because that may release the last reference.
    // Nothing after it may touch a member, which is why the method returns at once.
    GiveUpLive();
    removeFromParentAndCleanup(true);
    return;
  }
  setVisible(false);
  GiveUpLive();
}

void CGameUI_PopJoinRoom::OnClose(CCObject*, unsigned int) {
  GetRTMPAgent()->TakePendingRoom(true);
  Close(true);
}

void CGameUI_PopJoinRoom::OnJoin(CCObject*, unsigned int) { JoinRoom(); }

// Tries to enter the offered room and closes the prompt whatever the result, unless the energy is
// short.
bool CGameUI_PopJoinRoom::JoinRoom() {
  const bool battle = IsInBattle();
  if (!GLI_HasEnoughFatigue()) {
    if (battle) {
      const float s = GetUIScale();
      CGameUI_popMessage::ShowPopMessage(GetUITextByKey("GAME_UI_ENTERROOM_ERROR_NO_ENOUGH_STAMINA").c_str(), nullptr,
                                         0, kStaminaToastSeconds, CCSize(480 * s, 160 * s), nullptr, nullptr, 0, 0, 0,
                                         0);
    } else {
      // This prompt is passed along and later gets the answer in OnMsgBoxResult, so it has to stay
      // open on this path.
      GameUI_playerBar::ShowReplenishBox(this);
    }
    return false;
  }
  PromptAnalytics("action_jion_agent", "jion");
  ShowHttpWaiting(1);
  CGameSystem* game = GameSystem();
  // Records whether this method did the pausing, so that a failed entry does not resume a game
  // that was already paused. After a successful entry the pause is left in place.
  bool paused = false;
  if (game != nullptr && game->IsRunning() && game->IsNotPaused()) {
    game->Pause();
    paused = true;
  }
  const SRoomListItem room = m_Room;
  const int result = GLI_EnterRoom(room, 0);
  if (result != 0) {
    char label[48];
    // Even the longest int fits: 18 characters before it, 11 for the number, the bracket and the
    // terminator make 31 of 48.
    std::snprintf(label, sizeof label, "GLI_EnterRoom(err=%d)", result);
    PromptAnalytics("error_rtmp", label);
    ShowHttpWaiting(0);
    if (paused) game->Resume();
    // Uses the battle state read before the attempt, so the error takes the form that suits the
    // place where the player accepted.
    if (battle) {
      ShowEnterRoomErrorToast(1, result);
    } else {
      ShowEnterRoomError(1, result, nullptr);
    }
  } else if (IGameUIBridge* ui = g_GameNeighbours.ui) {
    ui->StopAllActorSounds();
  }
  // Has to be the last use of the prompt, since the removal may destroy it; the return value is a
  // constant for that reason.
  Close(true);
  return true;
}

void CGameUI_PopJoinRoom::onExit() {
  // Leaving the stage by any route, such as a scene change, ends the live state even when Close
  // was not called.
  GiveUpLive();
  CCLayer::onExit();
}

// Passes the answer of the replenish box opened in JoinRoom on to the player bar, with this prompt
// as the node it acts for.
void CGameUI_PopJoinRoom::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_playerBar::OnMessageBoxResult(this, box, button, tag, jump);
}
