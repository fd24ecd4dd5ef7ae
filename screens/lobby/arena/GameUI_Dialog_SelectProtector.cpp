/*
 * Lets the player choose which bodyguards fight beside them in an arena match, then opens the
 * loading screen for the level. Once the screen transition ends, a chain of server requests runs
 * one after another: opponents are matched (versus mode) or taken from the caller (challenge
 * mode), their data is fetched, then the profiles of the player's bodyguards fill a list with a
 * random preselection. SendStep starts a request and Await records it as the awaited one; the
 * notification handlers go through Arrived before moving to the next step, and UpdateFrame notices
 * a request that ended without a notification. Pressing OK checks the player's energy, fetches the
 * data of the chosen protectors of both sides and starts the fight. The lists of chosen, opposing
 * and candidate players are shared by the request steps, the row builder and the counters, so the
 * opponents must be known before the candidates are preselected.
 */
#include "screens/lobby/arena/GameUI_Dialog_SelectProtector.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameSystem/src/config/ConfigAccessors.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CGameHttpBase.h"
#include "net/requests/arena/CGameHttp_AIPlayerData.h"
#include "net/requests/arena/CGameHttp_AIProtectorData.h"
#include "net/requests/arena/CGameHttp_ArenaAutoMatch.h"
#include "net/requests/arena/CGameHttp_UserRoleInfo.h"
#include "net/room/INetRoomManager.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/kit/UniformDraw.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

// Names under which the requests report success. SendStep hands them to the requests, onEnter
// subscribes to them and onExit unsubscribes, so a new step with its own name needs an entry in
// all three places.
const char* const kRoleInfoEvent = "game_event_user_RoleInfo";
const char* const kOpponentInfoEvent = "game_event_opponent_player_info";
const char* const kProtectorInfoEvent = "game_event_protector_player_info";
const char* const kAutoMatchEvent = "game_event_auto_match_uids";
const char* const kPrimaryButton0 = "GameUI_components_primaryBtn_0.png";
const char* const kPrimaryButton1 = "GameUI_components_primaryBtn_1.png";
const char* const kClickSound = "ui_click.ogg";
constexpr int kBodyguardRelation = 3;
constexpr int kKeyUp = 9002;
constexpr int kKeyDown = 9006;
constexpr int kKeyToggle = 9020;
constexpr int kKeyConfirm = 9010;
constexpr int kKeyConfirmAlt = 9060;
// cocos2d serves lower priority numbers first, so the OK button at -133 is offered a touch before
// the list at 2.
constexpr int kOkTouchPriority = -133;
constexpr int kPickerTouchPriority = 2;
constexpr int kCellSelectZ = 5;
// Index of the retry button in the load-failure box; OnMsgBoxResult treats any other answer as
// closing the dialog.
constexpr int kRetryButton = 1;
constexpr float kToastSeconds = 4.0f;
constexpr float kLaunchFade = 0.5f;
const ccColor3B kChosenColour = {0, 255, 0};
const ccColor3B kPlainColour = {255, 255, 255};
const ccColor3B kMoneyColour = {95, 200, 0};

// Holds the one random source that both draws use. As a function-local static it is built on first
// use, which avoids depending on the initialisation order of other globals.
GameUI_Dialog_SelectProtector::RandomSource& Random() {
  static GameUI_Dialog_SelectProtector::RandomSource source(&UniformDraw);
  return source;
}

// A start index in [0, count); a source that answers outside it starts at 0.
int DrawStart(int count) {
  // The range check matters because the source can be replaced and the result is used as a vector
  // index. For a count of 5, an answer of 5 or -1 becomes 0. Callers make sure that count is above
  // zero.
  const int drawn = Random()(count);
  return drawn >= 0 && drawn < count ? drawn : 0;
}

// Joins a translated caption and a number, such as "Wins 12". The buffer holds 255 characters and
// the terminator; snprintf cuts a longer text instead of overrunning it.
std::string CaptionNumber(const char* key, int number) {
  char text[256];
  std::snprintf(text, sizeof text, "%s %d", GetUITextByKey(key).c_str(), number);
  return text;
}

// Creates a label and adds it to the parent, which then owns it. The result is null when no label
// could be made, so callers that keep the pointer test it before use.
CCLabelTTF* AddLabel(CCNode* parent, const std::string& text, float size, const CCPoint& anchor,
                     const CCPoint& position, const ccColor3B& colour = kPlainColour) {
  CCLabelTTF* label = CreateUILabel(text.c_str(), 1, size);
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  label->setColor(colour);
  parent->addChild(label, 3);
  return label;
}

bool Contains(const std::vector<int64_t>& uids, int64_t uid) {
  return std::find(uids.begin(), uids.end(), uid) != uids.end();
}

}  // namespace

// Level, mode and opponent are stored after create() has run, so init() can't use them; they are
// first needed when the transition has finished. The opponent is copied, so the caller's record
// need not outlive this call. Null leaves the default record in place, which suits a mode that
// finds its opponents itself.
CCScene* GameUI_Dialog_SelectProtector::scene(int32_t levelId, int32_t gameMode, const SUserRoleInfo* opponent) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (GameUI_Dialog_SelectProtector* dialog = create()) {
    dialog->m_nLevelId = levelId;
    dialog->m_nGameMode = gameMode;
    if (opponent != nullptr) dialog->m_Opponent = *opponent;
    scene->addChild(dialog);
  }
  return scene;
}

// Two-phase creation as usual in cocos2d: a dialog whose init fails is deleted directly, since it
// hasn't been handed to the autorelease pool yet. A caller that wants to keep the result must add
// it to a parent or retain it.
GameUI_Dialog_SelectProtector* GameUI_Dialog_SelectProtector::create() {
  auto* dialog = new GameUI_Dialog_SelectProtector();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

// An empty function restores the uniform draw, so the stored source can be called without a test.
// The replacement applies to all dialogs of the process until it is set again.
void GameUI_Dialog_SelectProtector::SetRandomSource(RandomSource source) {
  Random() = source ? std::move(source) : RandomSource(&UniformDraw);
}

// Builds all nodes once, for every state; ShowState later decides which of them are visible. The
// base init must come first because it supplies the content layer, title and top bar used here.
bool GameUI_Dialog_SelectProtector::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  const float s = GetUIScale();
  const float font = GetUIFontSize(1);
  CCLayer* content = GetContentLayer();
  const CCSize area = content->getContentSize();
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_LOADING_LOADING").c_str());
  IUIKit* kit = GetUIKit();
  if (kit != nullptr && m_pTopBar != nullptr) {
    const float icon = 32 * s * 0.8f;
    const CCPoint at(140 * s, m_pTopBar->getContentSize().height / 2);
    m_pKeyHintIcon = kit->CreateGamepadKeyIcon(kKeyUp, m_pTopBar, at, CCPoint(0, 0.5f), CCSize(icon, icon), 0,
                                               "GAME_UI_SELECT_PROTECTOR_CONTROL_TIP");
  }
  m_pNoneLabel = AddLabel(content, GetUITextByKey("GAME_UI_SELECT_PROTECTOR_NONE"), GetUIFontSize(2),
                          CCPoint(0.5f, 0.5f), CCPoint(area.width / 2, area.height / 2));

  // The summary line, the fight line and the next-slot hint, top down.
  const float summaryY = area.height - font;
  m_pTotalNumLabel = AddLabel(content, "", font, CCPoint(0, 0.5f), CCPoint(20 * s, summaryY));
  m_pTotalMoneyCaption = AddLabel(content, GetUITextByKey("GAME_UI_SELECT_PROTECTOR_TOTAL_MONEY"), font,
                                  CCPoint(0, 0.5f), CCPoint(530 * s, summaryY));
  const float captionWidth = m_pTotalMoneyCaption != nullptr ? m_pTotalMoneyCaption->getContentSize().width : 0;
  const float moneyLeft = 530 * s + captionWidth;
  // Anchored at its right edge, so a longer amount grows to the left and the coin beside it keeps
  // its place. The six font sizes after the caption are the room left for the digits.
  m_pTotalMoneyLabel = AddLabel(content, "0", font, CCPoint(1, 0.5f), CCPoint(moneyLeft + 6 * font, summaryY),
                                kMoneyColour);
  m_pCoinIcon = PlaceUIPicture(content, "icon", "GameUI_icon_coin.png", CCSize(font, font), CCPoint(0, 0.5f),
                               CCPoint(moneyLeft + 6 * font + 4 * s, summaryY), 3);
  const float fightY = summaryY - 1.6f * font;
  m_pFightNumLabel = AddLabel(content, "", font, CCPoint(0, 0.5f), CCPoint(20 * s, fightY));
  const float nextY = fightY - 1.6f * font;
  m_pNextSlotLabel = AddLabel(content, GetUITextByKey("GAME_UI_SELECT_PROTECTOR_NEXT"), font, CCPoint(0, 0.5f),
                              CCPoint(20 * s, nextY));
  const float rankLeft = 24 * s + (m_pNextSlotLabel != nullptr ? m_pNextSlotLabel->getContentSize().width : 0);
  // Without a save the level can't be looked up, so 10 is shown. The hint is filled in once here;
  // later refreshes change its visibility but not its level.
  const int nextLevel = GLI_GetPlayerSave() != nullptr ? GetNextProtectorUnlockLevel(PlayerLevel()) : 10;
  m_pNextSlotRankIcon = PlaceUIPicture(content, "icon", MakeRankIconFilename(nextLevel).c_str(),
                                       CCSize(1.5f * font, 1.5f * font), CCPoint(0, 0.5f), CCPoint(rankLeft, nextY), 3);
  m_pNextSlotLevelLabel = AddLabel(content, std::to_string(nextLevel), font, CCPoint(0, 0.5f),
                                   CCPoint(rankLeft + 1.6f * font, nextY));

  m_pOkButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_GLOBAL_LAB_OK").c_str(), kPrimaryButton0,
                                         kPrimaryButton1, this,
                                         cccontrol_selector(GameUI_Dialog_SelectProtector::OnOkButton),
                                         CCSize(180 * s, 70 * s));
  if (m_pOkButton != nullptr) {
    m_pOkButton->setAnchorPoint(CCPoint(1, 0));
    m_pOkButton->setPosition(CCPoint(area.width - 10 * s, 0));
    content->addChild(m_pOkButton, 4);
    if (kit != nullptr) {
      kit->CreateGamepadKeyIcon(kKeyConfirm, m_pOkButton, CCPoint(0, 70 * s), CCPoint(0.5f, 0.5f),
                                CCSize(32 * s, 32 * s), 0, nullptr);
    }
  }

  // The list fills the area between the hint and the OK button.
  const float listTop = nextY - font;
  const float listBottom = 80 * s;
  const CCSize view(area.width - 20 * s, std::max(listTop - listBottom, 60 * s));
  GameUI_picker::SCallbacks callbacks;
  // The picker calls back into this dialog: BuildCell fills a row, a row becoming current moves
  // the focus, and a touched row is toggled. onExit clears this target again.
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(GameUI_Dialog_SelectProtector::BuildCell);
  callbacks.chosen = picker_index_selector(GameUI_Dialog_SelectProtector::SetFocusRow);
  callbacks.touched = picker_index_selector(GameUI_Dialog_SelectProtector::ToggleProtector);
  m_pPicker = GameUI_picker::create(false, view, CCSize(view.width, view.height / 6), 1, 0, 0, 0, false,
                                    kPickerTouchPriority, callbacks);
  if (m_pPicker != nullptr) {
    m_pPicker->setPosition(CCPoint(10 * s, listBottom));
    content->addChild(m_pPicker, 2);
  }
  // Must stay last, because it hides and disables nodes created above. The list and OK stay
  // unavailable until the replies have arrived.
  ShowState(kStateWaiting);
  return true;
}

// Subscribes before any request is sent, as the first one goes out in onEnterTransitionDidFinish.
// The flag records the subscription so that onExit undoes it once.
void GameUI_Dialog_SelectProtector::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(this, callfuncO_selector(GameUI_Dialog_SelectProtector::OnUserRoleInfo), kRoleInfoEvent,
                      nullptr);
  center->addObserver(this, callfuncO_selector(GameUI_Dialog_SelectProtector::OnOpponentPlayerInfo),
                      kOpponentInfoEvent, nullptr);
  center->addObserver(this, callfuncO_selector(GameUI_Dialog_SelectProtector::OnProtectorPlayerInfo),
                      kProtectorInfoEvent, nullptr);
  center->addObserver(this, callfuncO_selector(GameUI_Dialog_SelectProtector::OnAutoMatchUids), kAutoMatchEvent,
                      nullptr);
  m_bObserving = true;
  if (m_pOkButton != nullptr) m_pOkButton->SetTouchPriority(kOkTouchPriority);
}

// Detaches the dialog from everything that could still call it: the notification center, the
// awaited request and the picker. The requests are shared objects that outlive the dialog, so a
// late reply must not find it still waiting.
void GameUI_Dialog_SelectProtector::onExit() {
  CGameUI_Dialog_normalDialog::onExit();
  if (m_bObserving) {
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    for (const char* name : {kRoleInfoEvent, kOpponentInfoEvent, kProtectorInfoEvent, kAutoMatchEvent}) {
      center->removeObserver(this, name);
    }
    m_bObserving = false;
  }
  // The stage is iterating its children here: the overlay stays to the
  // one who closed the dialog (OnBack hides it).
  ForgetAwaited(false);
  if (m_pPicker != nullptr) m_pPicker->ClearTarget();
}

// The awaited request is dropped before the base closes the dialog, while the overlay may still be
// hidden. When onExit follows, nothing is awaited any more and its own ForgetAwaited returns at
// once.
void GameUI_Dialog_SelectProtector::OnBack() {
  ForgetAwaited(true);
  CGameUI_Dialog_normalDialog::OnBack();
}

// Starts the request chain once the transition is over. Versus mode begins with matching
// opponents; a challenge already has its opponent and goes straight to fetching the data, provided
// that the uid is positive.
void GameUI_Dialog_SelectProtector::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  if (CWebSaveSystem* store = GetWebSaveSystem()) store->FlushRemovals();
  // The fight starts without AI room players; the replies add them.
  if (INetRoomManager* room = GetNetRoomManager()) room->Reset();
  if (m_nGameMode == kGameModeArenaVS) {
    // The default is set first because the matching step computes a value only when both the save
    // and the statistics are present.
    g_GameSettings.m_nCurrentAIIQ = g_GameSettings.n_AIPlayer_DefaultIQ;
    SendStep(kStepAutoMatch);
  } else if (m_nGameMode == kGameModeArenaChallenge && m_Opponent.uid > 0) {
    SendStep(kStepOpponents);
  }
}

// Prepares and sends the request of one step from the dialog's current fields. Everything a step
// needs is read again here, so a retry after a failure can simply call it with the same step. The
// requests are shared instances, so their lists are emptied before being filled.
void GameUI_Dialog_SelectProtector::SendStep(EStep step) {
  switch (step) {
    case kStepAutoMatch: {
      int32_t count = 1;
      const SWebSavePlayerData* mine = GLI_GetPlayerSave();
      const SWebSaveStatInfo* stats = GLI_GetPlayerTotalInfo();
      if (mine != nullptr && stats != nullptr) {
        const SFightStat& fights = stats->m_aBlocks[SWebSaveStatInfo::kMultiFight];
        // Kills per death, with 1.0 as the neutral value while either number is zero, which also
        // rules out a division by zero. 30 kills and 20 deaths give 1.5; 30 kills and no deaths
        // give 1.0. The ratio and the player's level decide both the number of AI opponents and
        // their IQ.
        const float ratio = fights.m_nKills >= 1 && fights.m_nDeaths >= 1
                                ? static_cast<float>(fights.m_nKills) / static_cast<float>(fights.m_nDeaths)
                                : 1.0f;
        count = CalcAIOpponentCount(ratio, PlayerLevel());
        g_GameSettings.m_nCurrentAIIQ = CalcAIPlayerIQ(ratio, PlayerLevel());
      }
      CGameHttp_ArenaAutoMatch* match = CGameHttp_ArenaAutoMatch::GetSharedInstance();
      match->ClearCache();
      match->SetSuccessNotification(kAutoMatchEvent);
      match->SetOpponentCount(count);
      Await(match, step);
      break;
    }
    case kStepOpponents: {
      CGameHttp_AIPlayerData* players = CGameHttp_AIPlayerData::GetSharedInstance();
      players->Reset();
      players->SetSuccessNotification(kOpponentInfoEvent);
      // Versus mode asks for all matched opponents, a challenge for the single one passed to
      // scene().
      if (m_nGameMode == kGameModeArenaVS) {
        for (const SUserRoleInfo& opponent : m_vecOpponents) players->AddUid(opponent.uid);
      } else {
        players->AddUid(m_Opponent.uid);
      }
      Await(players, step);
      break;
    }
    case kStepCandidates: {
      std::vector<SWebSaveRelationInfo> bodyguards;
      if (const SWebSavePlayerData* mine = GLI_GetPlayerSave()) mine->GetRelations(kBodyguardRelation, &bodyguards);
      CGameHttp_UserRoleInfo* profiles = CGameHttp_UserRoleInfo::GetSharedInstance();
      // The list is emptied through the returned reference, so uids from an earlier use of the
      // shared request don't come back as candidates.
      profiles->GetUids().clear();
      for (const SWebSaveRelationInfo& bodyguard : bodyguards) profiles->GetUids().push_back(bodyguard.m_nUid);
      profiles->SetSuccessNotification(kRoleInfoEvent);
      Await(profiles, step);
      break;
    }
    case kStepProtectors: {
      CGameHttp_AIProtectorData* protectors = CGameHttp_AIProtectorData::GetSharedInstance();
      protectors->Reset();
      protectors->SetSuccessNotification(kProtectorInfoEvent);
      // A uid goes in twice: once to be fetched and once to mark its side. The opposing list is
      // filled in challenge mode alone, so a versus fight sends just the player's own protectors.
      for (int64_t uid : m_vecMyProtectors) {
        protectors->AddUid(uid);
        protectors->AddOwnSideUid(uid);
      }
      for (int64_t uid : m_vecOpponentProtectors) {
        protectors->AddUid(uid);
        protectors->AddOpponentSideUid(uid);
      }
      Await(protectors, step);
      break;
    }
    case kStepNone:
      break;
  }
}

// Shows the waiting overlay and makes the request the awaited one. Both fields are set before
// Send, so that a reply delivered during the call would already be recognised by Arrived. A
// request that can't be sent fails its step at once instead of waiting for UpdateFrame.
void GameUI_Dialog_SelectProtector::Await(CGameHttpBase* request, EStep step) {
  ShowHttpWaiting(1);
  m_pAwaited = request;
  m_eAwaitedStep = step;
  if (!request->Send()) {
    GameLog("Warning! the protector choice could not send its request (step %d)", static_cast<int>(step));
    request->SetSuccessNotification("");
    FailStep(step);
  }
}

// Gate for the reply handlers: true means that the awaited request succeeded and the next step may
// run. A notification from another object, or one that comes after the wait was dropped, is
// ignored. The awaited fields are cleared before returning because the handler usually sends the
// next request, which sets them anew.
bool GameUI_Dialog_SelectProtector::Arrived(CCObject* object) {
  if (object == nullptr || object != m_pAwaited) return false;
  const EStep step = m_eAwaitedStep;
  m_pAwaited = nullptr;
  m_eAwaitedStep = kStepNone;
  // Codes from 1000 on post the notification without applying anything.
  if (static_cast<CGameHttpBase*>(object)->GetCode() != ApiNames::kCodeOk) {
    FailStep(step);
    return false;
  }
  return true;
}

// Polls the awaited request each frame. A reply that came through a notification has already been
// taken by Arrived, which leaves the pointer null, so the same step isn't failed a second time
// here.
void GameUI_Dialog_SelectProtector::UpdateFrame(float dt) {
  CGameUI_Dialog_normalDialog::UpdateFrame(dt);
  // Delivered without our notification: no reply, or a refusal the request
  // has shown in its own box.
  if (m_pAwaited != nullptr && !m_pAwaited->IsPending()) {
    const EStep step = m_eAwaitedStep;
    m_pAwaited = nullptr;
    m_eAwaitedStep = kStepNone;
    FailStep(step);
  }
}

// Ends the wait and chooses the way to recover. A failed protector request leaves the list usable
// and shows a notice. For the loading steps there is nothing to choose from yet, so a box offers
// to retry or close, and the step is kept for its answer.
void GameUI_Dialog_SelectProtector::FailStep(EStep step) {
  ShowHttpWaiting(0);
  m_pAwaited = nullptr;
  m_eAwaitedStep = kStepNone;
  if (step == kStepProtectors) {
    // OK stays active: pressing it again is the retry.
    ShowNotice("GAME_UI_SELECT_PROTECTOR_FAILED_START");
    return;
  }
  m_eFailedStep = step;
  CGameUI_messagebox::MessageBox(nullptr, kRetryBoxTag, this, "",
                                 GetUITextByKey("GAME_UI_SELECT_PROTECTOR_FAILED_LOAD").c_str(), 3, true, nullptr, 0,
                                 1, GetUITextByKey("GAME_UI_SELECT_PROTECTOR_CLOSE").c_str(),
                                 GetUITextByKey("GAME_UI_SELECT_PROTECTOR_RETRY").c_str());
}

// Handles the answer to the load-failure box; boxes with other tags, including the plain notice,
// go to the base class.
void GameUI_Dialog_SelectProtector::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  if (tag != kRetryBoxTag) {
    CGameUI_Dialog_normalDialog::OnMsgBoxResult(box, button, tag, jump);
    return;
  }
  // The step is taken out and cleared before it is sent again. SendStep can fail immediately and
  // store a new failed step through FailStep; clearing afterwards would wipe that, and the next
  // retry would send nothing.
  const EStep step = m_eFailedStep;
  m_eFailedStep = kStepNone;
  if (button == kRetryButton) {
    SendStep(step);
  } else {
    OnBack();
  }
}

// Stops waiting without treating it as a failure: no box appears and no further step starts. The
// caller says whether the overlay may be hidden, which it must not be while the scene is walking
// through its children.
void GameUI_Dialog_SelectProtector::ForgetAwaited(bool hideOverlay) {
  if (m_pAwaited == nullptr) return;
  m_pAwaited->SetSuccessNotification("");
  // An emptied uid list makes the reply's records unasked for: none is
  // stored or added to the room.
  if (auto* players = dynamic_cast<CGameHttp_AIPlayerData*>(m_pAwaited)) players->Reset();
  m_pAwaited = nullptr;
  m_eAwaitedStep = kStepNone;
  if (hideOverlay) ShowHttpWaiting(0);
}

// The opponents are copied out of the shared request, since later steps and IsOpponentUid still
// need them after that request has been reused.
void GameUI_Dialog_SelectProtector::OnAutoMatchUids(CCObject* object) {
  if (!Arrived(object)) return;
  m_vecOpponents = CGameHttp_ArenaAutoMatch::GetSharedInstance()->GetOpponents();
  SendStep(kStepOpponents);
}

// In a challenge the opposing protectors are drawn first, because the preselection of the player's
// own side has to leave them out.
void GameUI_Dialog_SelectProtector::OnOpponentPlayerInfo(CCObject* object) {
  if (!Arrived(object)) return;
  if (m_nGameMode == kGameModeArenaChallenge) ChooseOpponentProtectors();
  RequestCandidatesOrShowNone();
}

// Picks the protectors who fight for the challenged opponent, as many as that opponent's rank
// level allows. If the limit covers all of their bodyguards, the whole list is taken without a
// draw.
void GameUI_Dialog_SelectProtector::ChooseOpponentProtectors() {
  m_vecOpponentProtectors.clear();
  const int limit = GetMaxProtectorCount(m_Opponent.rank_level);
  std::vector<int64_t> bodyguards = CGameHttp_AIPlayerData::GetSharedInstance()->GetBodyguards();
  CWebSaveSystem* store = GetWebSaveSystem();
  const int64_t myUid = GLI_GetPlayerSave() != nullptr && store != nullptr ? store->GetMyUid() : -1;
  // The player may be a bodyguard of the very opponent being challenged and can't fight on both
  // sides, so their uid is taken out before counting. Without a save or store, -1 stands for no
  // uid.
  auto mine = std::find(bodyguards.begin(), bodyguards.end(), myUid);
  if (mine != bodyguards.end()) bodyguards.erase(mine);
  const int count = static_cast<int>(bodyguards.size());
  if (limit >= count) {
    m_vecOpponentProtectors = bodyguards;
    return;
  }
  // Takes a run of neighbours from a random start and wraps at the end. With 5 bodyguards, a limit
  // of 2 and a start of 4, entries 4 and 0 are chosen. As the limit is below the count here, no
  // entry is visited twice.
  const int start = DrawStart(count);
  for (int i = 0; i < limit; ++i) m_vecOpponentProtectors.push_back(bodyguards[(start + i) % count]);
}

// The relations are checked before sending, so a player without bodyguards goes straight to the
// state that says so. OK becomes active there too, and the fight can start without own protectors.
void GameUI_Dialog_SelectProtector::RequestCandidatesOrShowNone() {
  std::vector<SWebSaveRelationInfo> bodyguards;
  if (const SWebSavePlayerData* mine = GLI_GetPlayerSave()) mine->GetRelations(kBodyguardRelation, &bodyguards);
  if (!bodyguards.empty()) {
    SendStep(kStepCandidates);
    return;
  }
  ShowHttpWaiting(0);
  ShowState(kStateNoBodyguards);
}

// The preselection comes before ShowState, because the counter and the rows shown by it read the
// chosen list.
void GameUI_Dialog_SelectProtector::OnUserRoleInfo(CCObject* object) {
  if (!Arrived(object)) return;
  ShowHttpWaiting(0);
  m_vecCandidates = CGameHttp_UserRoleInfo::GetSharedInstance()->GetProfiles();
  PreselectProtectors();
  ShowState(kStateCandidates);
}

// Fills the player's side from a random start, going round the candidates once at most. Uids
// already chosen or belonging to the opposing side are skipped, so fewer than the limit may be
// picked. With candidates A, B, C, D, a limit of 2, a start at D and D on the other side, the
// result is A and B.
void GameUI_Dialog_SelectProtector::PreselectProtectors() {
  m_vecMyProtectors.clear();
  const int count = static_cast<int>(m_vecCandidates.size());
  const int wanted = std::min(count, ProtectorLimit());
  // Must come before the draw: an empty list has no valid start, and the modulo below would divide
  // by zero.
  if (count == 0) return;
  const int start = DrawStart(count);
  for (int i = 0; i < count && static_cast<int>(m_vecMyProtectors.size()) < wanted; ++i) {
    const int64_t uid = m_vecCandidates[(start + i) % count].uid;
    if (IsChosen(uid) || IsOpponentUid(uid)) continue;
    m_vecMyProtectors.push_back(uid);
  }
}

// Tells whether a uid is already on the other side. In a challenge that is the opponent and their
// drawn protectors, in versus mode the matched opponents; in other modes nobody is excluded.
bool GameUI_Dialog_SelectProtector::IsOpponentUid(int64_t uid) const {
  if (m_nGameMode == kGameModeArenaChallenge) return Contains(m_vecOpponentProtectors, uid) || uid == m_Opponent.uid;
  if (m_nGameMode == kGameModeArenaVS) {
    return std::any_of(m_vecOpponents.begin(), m_vecOpponents.end(),
                       [uid](const SUserRoleInfo& opponent) { return opponent.uid == uid; });
  }
  return false;
}

bool GameUI_Dialog_SelectProtector::IsChosen(int64_t uid) const { return Contains(m_vecMyProtectors, uid); }

// Removes a chosen candidate or adds one that isn't chosen, keeping the list within the limit and
// free of opponents. Row touches, the select button and the toggle key all end here, so the rules
// sit in one place.
void GameUI_Dialog_SelectProtector::ToggleProtector(int row) {
  if (row < 0 || row >= static_cast<int>(m_vecCandidates.size())) return;
  const SUserRoleInfo& candidate = m_vecCandidates[static_cast<size_t>(row)];
  const int64_t uid = candidate.uid;
  // Means "do not add". It is also set after a removal, since otherwise the uid just taken out
  // would be appended again below.
  bool refused = false;
  if (IsChosen(uid)) {
    m_vecMyProtectors.erase(std::find(m_vecMyProtectors.begin(), m_vecMyProtectors.end(), uid));
    refused = true;
  }
  if (m_nGameMode == kGameModeArenaChallenge) {
    if (Contains(m_vecOpponentProtectors, uid)) {
      Toast("GAME_UI_SELECT_PROTECTOR_FAILED_SAME", candidate.nick_name);
      refused = true;
    }
    if (uid == m_Opponent.uid) {
      Toast("GAME_UI_SELECT_PROTECTOR_FAILED_IS_OPPONENT", candidate.nick_name);
      refused = true;
    }
  } else if (m_nGameMode == kGameModeArenaVS && IsOpponentUid(uid)) {
    Toast("GAME_UI_SELECT_PROTECTOR_FAILED_SAME", candidate.nick_name);
    refused = true;
  }
  if (!refused) {
    const int limit = ProtectorLimit();
    // A limit of zero, as without a save, has to be caught first: an empty list would otherwise
    // count as full, and erasing its first element is undefined.
    if (limit < 1) {
      refused = true;
    } else if (static_cast<int>(m_vecMyProtectors.size()) >= limit) {
      // When the list is full, the protector chosen first makes way for the new one. With a limit
      // of 2 and A, B chosen, picking C leaves B, C.
      m_vecMyProtectors.erase(m_vecMyProtectors.begin());
    }
    if (!refused) m_vecMyProtectors.push_back(uid);
  }
  // The focus call goes through the picker again so that the changed mark can show, and the
  // counter is updated last from the finished list.
  SetFocusRow(row);
  RefreshFightNum();
}

void GameUI_Dialog_SelectProtector::Toast(const char* key, const std::string& nickname) {
  std::string text;
  CheckedFormat(&text, GetUITextByKey(key).c_str(), {nickname});
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(text.c_str(), this, 0, kToastSeconds, CCSize(480 * s, 160 * s), nullptr, this,
                                     0, 0, 1, 1);
}

void GameUI_Dialog_SelectProtector::ShowNotice(const char* key) {
  CGameUI_messagebox::MessageBox(nullptr, kNoticeBoxTag, this, "", GetUITextByKey(key).c_str(), 0);
}

// Records the focused row, then hands the row count to the picker and scrolls if the row exists.
// The field is set first because BuildCell compares against it to place the key hint. A row
// outside the list is stored but not scrolled to, as happens with no candidates.
void GameUI_Dialog_SelectProtector::SetFocusRow(int row) {
  m_nFocusRow = row;
  if (m_pPicker == nullptr) return;
  const int count = static_cast<int>(m_vecCandidates.size());
  m_pPicker->SetCellCount(count);
  if (row >= 0 && row < count) m_pPicker->ScrollToIndex(row, true);
}

// Fills one row with portrait, rank, names, hero rank, both fight records and the select button.
// Its look depends on whether the candidate is chosen and whether the row has the focus, so a
// change of either needs the row built again.
void GameUI_Dialog_SelectProtector::BuildCell(GameUI_picker*, extension::CCTableViewCell* cell, int row) {
  if (cell == nullptr || row < 0 || row >= static_cast<int>(m_vecCandidates.size())) return;
  // Table cells are reused for other rows while scrolling, so the old content has to go before the
  // new row is laid out.
  cell->removeAllChildrenWithCleanup(true);
  const SUserRoleInfo& candidate = m_vecCandidates[static_cast<size_t>(row)];
  const bool chosen = IsChosen(candidate.uid);
  const ccColor3B colour = chosen ? kChosenColour : kPlainColour;
  const float s = GetUIScale();
  const float font = GetUIFontSize(1);
  const CCSize size = m_pPicker != nullptr ? m_pPicker->GetFittedCellSize() : cell->getContentSize();
  const float middle = size.height / 2;
  // Portrait edge, leaving a margin of 5 above and below at a scale of 1. The lower bound of 1
  // keeps the size positive when the row is very low.
  const float side = std::max(size.height - 10 * s, 1.0f);
  const std::string fallback = CheckImageFile("icon", "GameUI_icon_portrait_default.png");
  CCSpriteUrl* portrait = CCSpriteUrl::create(fallback.c_str(), candidate.portrait_url.c_str(), 10);
  if (portrait != nullptr) {
    ScaleNodeToSize(portrait, CCSize(side, side));
    portrait->setAnchorPoint(CCPoint(0, 0.5f));
    portrait->setPosition(CCPoint(20 * s, middle));
    cell->addChild(portrait, 1);
  }
  // From here x is the left edge of the next column and moves right by fixed steps. At a scale of
  // 1 and a row height of 50, the portrait is 40 wide, the rank starts at 68, the names at 138,
  // the hero rank at 318, the challenge record at 438 and the versus record at 608.
  float x = 20 * s + side + 8 * s;
  PlaceUIPicture(cell, "icon", MakeRankIconFilename(candidate.rank_level).c_str(), CCSize(side / 2, side / 2),
                 CCPoint(0, 0.5f), CCPoint(x, middle), 2);
  AddLabel(cell, std::to_string(candidate.rank_level), font, CCPoint(0, 0.5f), CCPoint(x + side / 2 + 4 * s, middle));
  x += side / 2 + 50 * s;
  AddLabel(cell, candidate.clan_name, font, CCPoint(0, 0), CCPoint(x, middle + 2 * s), colour);
  AddLabel(cell, candidate.nick_name, font, CCPoint(0, 1), CCPoint(x, middle - 2 * s), colour);
  x += 180 * s;
  std::string hero = GetUITextByKey("GAME_DLG_USERINFO_LAB_ARENA_NONE");
  // A rank below 1 means no placing, so the "none" text stays.
  if (candidate.hero_rank >= 1) hero = GetUITextByKey("GAME_UI_SELECT_PROTECTOR_HERO_TOP") +
                                       std::to_string(candidate.hero_rank);
  AddLabel(cell, hero, font, CCPoint(0, 0.5f), CCPoint(x, middle), colour);
  x += 120 * s;
  AddLabel(cell, GetUITextByKey("GAME_UI_SELECT_PROTECTOR_CHALLENGE"), font, CCPoint(0, 0),
           CCPoint(x, middle + 2 * s), colour);
  AddLabel(cell,
           CaptionNumber("GAME_UI_SELECT_PROTECTOR_WIN", candidate.challenge_win) + "  " +
               CaptionNumber("GAME_UI_SELECT_PROTECTOR_LOST", candidate.challenge_lost),
           font, CCPoint(0, 1), CCPoint(x, middle - 2 * s), colour);
  x += 170 * s;
  AddLabel(cell, GetUITextByKey("GAME_UI_SELECT_PROTECTOR_PVP"), font, CCPoint(0, 0), CCPoint(x, middle + 2 * s),
           colour);
  AddLabel(cell,
           CaptionNumber("GAME_UI_SELECT_PROTECTOR_KILL", candidate.pvp_kill) + "  " +
               CaptionNumber("GAME_UI_SELECT_PROTECTOR_DEAD", candidate.pvp_death),
           font, CCPoint(0, 1), CCPoint(x, middle - 2 * s), colour);
  if (chosen) {
    PlaceUIPicture(cell, "icon", "GameUI_icon_QuestFinish.png", CCSize(side / 2, side / 2), CCPoint(0.5f, 0.5f),
                   CCPoint(20 * s + side / 2, middle), 3);
  }
  // The toggle key acts on the focused row, so its pulsing icon is shown there and nowhere else in
  // the list.
  if (row == m_nFocusRow) {
    if (IUIKit* kit = GetUIKit()) {
      if (CCNode* key = kit->CreateGamepadKeyIcon(kKeyToggle, cell, CCPoint(size.width - 200 * s, middle),
                                                  CCPoint(1, 0.5f), CCSize(32 * s, 32 * s), 0, nullptr)) {
        key->runAction(PulseActionLarge());
      }
    }
  }
  GameUI_customBtn* select = GameUI_customBtn::create(
      GetUITextByKey("GAME_UI_GLOBAL_LAB_SELECT").c_str(), kPrimaryButton0, kPrimaryButton1, this,
      cccontrol_selector(GameUI_Dialog_SelectProtector::OnCellSelectButton),
      CCSize(150 * s, std::min(size.height - 6 * s, 60 * s)));
  if (select != nullptr) {
    select->setAnchorPoint(CCPoint(1, 0.5f));
    select->setPosition(CCPoint(size.width - 20 * s, middle));
    // The tag carries the row to OnCellSelectButton. A chosen row hides and disables its button;
    // it is deselected by touching the row or with the toggle key.
    select->setTag(row);
    select->setVisible(!chosen);
    select->setEnabled(!chosen);
    cell->addChild(select, kCellSelectZ);
  }
}

// Selects the row of the pressed button if that button lies completely within the list's height. A
// button and the list have different parents, so their edges are compared in world coordinates.
// With a list from 80 to 376, a button from 70 to 114 is ignored.
void GameUI_Dialog_SelectProtector::OnCellSelectButton(CCObject* sender, unsigned int) {
  auto* button = dynamic_cast<CCNode*>(sender);
  if (button == nullptr || m_pPicker == nullptr) return;
  // Half-scrolled rows do not react.
  const CCSize own = button->getContentSize();
  const float bottom = button->convertToWorldSpace(CCPoint(0, 0)).y;
  const float top = button->convertToWorldSpace(CCPoint(0, own.height)).y;
  const CCSize view = m_pPicker->getContentSize();
  const float pickerBottom = m_pPicker->convertToWorldSpace(CCPoint(0, 0)).y;
  const float pickerTop = m_pPicker->convertToWorldSpace(CCPoint(0, view.height)).y;
  if (bottom < pickerBottom || top > pickerTop) return;
  ToggleProtector(button->getTag());
}

// Switches between waiting, the candidate list and the message that there are no bodyguards. In
// the waiting state everything that depends on replies is hidden and OK is inactive. The other two
// share the summary lines and an active OK button; the list and its key hint belong to the
// candidate state alone.
void GameUI_Dialog_SelectProtector::ShowState(int state) {
  m_nState = state;
  const bool listed = state == kStateCandidates;
  const bool none = state == kStateNoBodyguards;
  const bool shown = listed || none;
  if (m_pKeyHintIcon != nullptr) m_pKeyHintIcon->setVisible(listed);
  if (m_pNoneLabel != nullptr) m_pNoneLabel->setVisible(none);
  if (m_pPicker != nullptr) {
    m_pPicker->setVisible(listed);
    m_pPicker->setTouchEnabled(listed);
  }
  // The next-slot nodes are missing from this loop because RefreshNextSlot decides on them by the
  // player's limit.
  for (CCNode* node : {static_cast<CCNode*>(m_pTotalNumLabel), static_cast<CCNode*>(m_pTotalMoneyCaption),
                       static_cast<CCNode*>(m_pTotalMoneyLabel), static_cast<CCNode*>(m_pCoinIcon),
                       static_cast<CCNode*>(m_pFightNumLabel)}) {
    if (node != nullptr) node->setVisible(shown);
  }
  if (!shown) {
    for (CCNode* node : {static_cast<CCNode*>(m_pNextSlotLabel), static_cast<CCNode*>(m_pNextSlotRankIcon),
                         static_cast<CCNode*>(m_pNextSlotLevelLabel)}) {
      if (node != nullptr) node->setVisible(false);
    }
    if (m_pOkButton != nullptr) m_pOkButton->SetActive(false);
    return;
  }
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_SELECT_PROTECTOR_TITLE").c_str());
  RefreshTotalNum();
  RefreshTotalMoney();
  RefreshFightNum();
  RefreshNextSlot();
  if (m_pOkButton != nullptr) m_pOkButton->SetActive(true);
  // Puts the focus in the middle of the rows visible at first: with 3 candidates and room for
  // more, 3 / 2 gives row 1. This comes last, when the list is visible and the chosen protectors
  // are settled.
  if (listed) SetFocusRow(std::min(static_cast<int>(m_vecCandidates.size()), static_cast<int>(m_nVisibleRows)) / 2);
}

void GameUI_Dialog_SelectProtector::RefreshTotalNum() {
  if (m_pTotalNumLabel == nullptr) return;
  m_pTotalNumLabel->setString(
      CaptionNumber("GAME_UI_SELECT_PROTECTOR_TOTAL_NUM", static_cast<int>(m_vecCandidates.size())).c_str());
}

// Adds up the price of all candidates, not just the chosen ones, so toggling a row doesn't change
// it. The sum is kept in 64 bits so that many large prices still fit.
void GameUI_Dialog_SelectProtector::RefreshTotalMoney() {
  int64_t total = 0;
  for (const SUserRoleInfo& candidate : m_vecCandidates) total += candidate.brokerage_price;
  if (m_pTotalMoneyLabel != nullptr) m_pTotalMoneyLabel->setString(std::to_string(total).c_str());
}

// Shows chosen against allowed, such as "2/3". It has to be called after each change to the chosen
// list, because nothing else updates the label.
void GameUI_Dialog_SelectProtector::RefreshFightNum() {
  if (m_pFightNumLabel == nullptr) return;
  char text[256];
  std::snprintf(text, sizeof text, "%s %d/%d", GetUITextByKey("GAME_UI_SELECT_PROTECTOR_FIGHT_NUM").c_str(),
                static_cast<int>(m_vecMyProtectors.size()), ProtectorLimit());
  m_pFightNumLabel->setString(text);
}

// The hint is shown while the limit is 4 or less; from 5 on it disappears. A missing save counts
// as a limit of 0, so the hint is shown then as well.
void GameUI_Dialog_SelectProtector::RefreshNextSlot() {
  const bool shown = ProtectorLimit() <= 4;
  for (CCNode* node : {static_cast<CCNode*>(m_pNextSlotLabel), static_cast<CCNode*>(m_pNextSlotRankIcon),
                       static_cast<CCNode*>(m_pNextSlotLevelLabel)}) {
    if (node != nullptr) node->setVisible(shown);
  }
}

CCNode* GameUI_Dialog_SelectProtector::GetNextSlotLabel() const { return m_pNextSlotLabel; }

// Returns 0 while no role data is present, so callers need no test of their own.
int GameUI_Dialog_SelectProtector::PlayerLevel() const {
  const SWebSaveRoleInfo* role = GLI_GetPlayerAttrInfo();
  return role != nullptr ? role->GetLevel() : 0;
}

// Number of protectors the player may bring. Without a save it is 0, which keeps the preselection
// empty and makes ToggleProtector refuse additions.
int GameUI_Dialog_SelectProtector::ProtectorLimit() const {
  return GLI_GetPlayerSave() != nullptr ? GetMaxProtectorCount(PlayerLevel()) : 0;
}

// Checks the player's energy before going on. The answer may come at once or later from the
// server; presses during that wait or during an awaited request are ignored, so the energy isn't
// spent twice.
void GameUI_Dialog_SelectProtector::OnOkButton(CCObject*, unsigned int) {
  if (m_bSpending || m_pAwaited != nullptr) return;
  // Keeps the dialog alive for the callback, which captures it by raw pointer. The matching
  // release happens in the callback when the answer comes later, and right after the call when the
  // verdict is immediate.
  retain();
  const int verdict = GLI_CheckFatigueValueLater([this](int answer) {
    // By the time of the answer the player may have left. The fight or the notice follows just
    // when this dialog is still waiting and on a running scene; the overlay is hidden in either
    // case.
    const bool current = m_bSpending && getParent() != nullptr && isRunning();
    m_bSpending = false;
    ShowHttpWaiting(0);
    if (current) {
      if (answer == kFatigueCheckPassed) {
        ContinueOk();
      } else {
        ShowNotice("GAME_UI_SELECT_PROTECTOR_NO_ENERGY");
      }
    }
    // Must stay the last statement, as it may destroy the dialog.
    release();
  });
  if (verdict == kFatigueCheckSpending) {
    // The frame runs on while the server answers.
    m_bSpending = true;
    ShowHttpWaiting(1);
    return;
  }
  release();
  if (verdict == kFatigueCheckFailed) {
    ShowNotice("GAME_UI_SELECT_PROTECTOR_NO_ENERGY");
  } else if (verdict == kFatigueCheckPassed) {
    ContinueOk();
  }
}

// With no protectors on either side there is nothing to fetch, so the fight starts directly.
// Otherwise OnProtectorPlayerInfo starts it once the data has arrived.
void GameUI_Dialog_SelectProtector::ContinueOk() {
  if (m_vecMyProtectors.empty() && m_vecOpponentProtectors.empty()) {
    StartFight();
    return;
  }
  SendStep(kStepProtectors);
}

void GameUI_Dialog_SelectProtector::OnProtectorPlayerInfo(CCObject* object) {
  if (!Arrived(object)) return;
  StartFight();
}

// Final step of both ways out of ContinueOk. The challenge event is reported before the level is
// checked; with a level below 1 no screen change follows.
void GameUI_Dialog_SelectProtector::StartFight() {
  ShowHttpWaiting(0);
  if (m_nGameMode == kGameModeArenaChallenge) {
    IGameReporting* reporting = g_GameNeighbours.reporting;
    if (reporting != nullptr) reporting->LogAnalyticsEvent("action_challenge_Do", nullptr);
  }
  if (m_nLevelId < 1) return;
  SScreenArgs args;
  args.values[0] = m_nLevelId;
  args.values[1] = 1;
  ReplaceScreen(kScreenLoading, args, kLaunchFade);
}

// Controller input: up and down move the focus, the toggle key changes the focused row, and the
// confirm keys act as OK. Other keys, and confirm while OK is disabled, go to the base class.
bool GameUI_Dialog_SelectProtector::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  const int count = static_cast<int>(m_vecCandidates.size());
  if (m_pPicker != nullptr && (code == kKeyUp || code == kKeyDown || code == kKeyToggle)) {
    PlayUISound(kClickSound);
    if (code == kKeyUp) {
      // The focus wraps at both ends: with 5 rows, up from row 0 leads to row 4 and down from row
      // 4 to row 0. With an empty list, up stores -1 and down stores 0; SetFocusRow scrolls to
      // neither, and ToggleProtector rejects both.
      SetFocusRow(m_nFocusRow <= 0 ? count - 1 : m_nFocusRow - 1);
    } else if (code == kKeyDown) {
      SetFocusRow(m_nFocusRow + 1 >= count ? 0 : m_nFocusRow + 1);
    } else {
      ToggleProtector(m_nFocusRow);
    }
    return true;
  }
  // ShowState deactivates the button while data is loading, so testing it here holds the keys to
  // the same rule as a touch.
  if ((code == kKeyConfirm || code == kKeyConfirmAlt) && m_pOkButton != nullptr && m_pOkButton->isEnabled()) {
    PlayUISound(kClickSound);
    OnOkButton();
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}
