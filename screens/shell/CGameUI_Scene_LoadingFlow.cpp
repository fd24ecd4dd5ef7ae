// The loading scene's flow: the level load, the fight-start replies, the
// continue button and the entry into the battle.
#include <string>

#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/arena/CGameHttp_AIPlayerData.h"
#include "net/requests/fight/CGameHttp_ArenaChallengeStart.h"
#include "net/requests/fight/CGameHttp_ArenaDeathMatchStart.h"
#include "net/requests/fight/CGameHttp_MultiFightStart.h"
#include "net/requests/fight/CGameHttp_SingleFightStart.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rooms/SnsSwitch.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/CGameUI_Scene_Loading.h"
#include "screens/shell/SnsAccountDialogs.h"

using namespace cocos2d;

namespace {

// Loads the level, follows the fight-start request and moves on to the battle or back to the
// cover. The end of the transition schedules OnLoadLevel(), which hooks the replies before it
// starts the load. The reply handlers leave their result in m_bReplyArrived and m_nReplyCode, and
// UpdateFrame() enters the battle once these agree with the loaded and ready flags. Continue modes
// never become ready, so there the button leads to EnterBattle(). The requests are shared objects
// that can outlive the scene, so onExit() unhooks them.
constexpr const char* kMerchandiseEvent = "game_event_MerchandiseSvrInfo";
// The merchandise classes the battle's shops read.
constexpr int32_t kBattleMerchandiseClasses[] = {6, 10};
// Codes of 1000 and above are the server's notices, not refusals.
constexpr int32_t kFirstNoticeCode = 1000;

// The order is fixed: HookFightStartReplies() treats the first entry apart and pairs the other
// three with its handlers by index. The instances are fetched on the first call and kept for later
// ones.
CGameHttpBase* const* FightStartRequests() {
  static CGameHttpBase* const requests[] = {
      CGameHttp_MultiFightStart::GetSharedInstance(), CGameHttp_SingleFightStart::GetSharedInstance(),
      CGameHttp_ArenaChallengeStart::GetSharedInstance(), CGameHttp_ArenaDeathMatchStart::GetSharedInstance()};
  return requests;
}
// The returned pointer carries no length, so this has to match the array above.
constexpr int kFightStartRequestCount = 4;

int CurrentGameMode() {
  CGameSystem* system = ActiveGameSystem();
  return system != nullptr ? system->GetGameMode() : CGameSystem::kModeInvalid;
}

// These two modes wait for the player's button; other modes enter the battle by themselves.
bool IsContinueMode(int mode) {
  return mode == CGameSystem::kModeSinglePlayerOffline || mode == CGameSystem::kModeCampaign;
}

void PauseGameSystem() {
  CGameSystem* system = ActiveGameSystem();
  // Pauses only a running system, and EnterBattle() undoes it with one Resume().
  if (system != nullptr && !system->IsPaused()) system->Pause();
}

void LogLoadingEvent(const char* event, const std::string& label) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(event, label.c_str());
}

// The analytics event of a battle's start; null for none.
const char* BattleStartEvent(int gameMode, int competitionMode) {
  // Tested before the game mode, so a campaign level with competition mode 0 is reported as
  // training.
  if (competitionMode == 0) return "state_training_start";
  switch (gameMode) {
    case CGameSystem::kModeSinglePlayerOffline: return "state_offline_level_start";
    case CGameSystem::kModeCampaign: return "state_sp_level_start";
    case CGameSystem::kModeArenaChallenge: return "state_duel_level_start";
    case CGameSystem::kModeArenaVS: return "state_atvs_level_start";
    case CGameSystem::kModeArenaCooperation: return "state_atco_level_start";
    case CGameSystem::kModeMultiPlayerVS:
    case CGameSystem::kModeMultiPlayerCooperation: return "state_rtmp_level_start";
    default: return nullptr;
  }
}

}  // namespace

void CGameUI_Scene_Loading::PrepareArenaRequests(int gameMode) {
  if (gameMode == CGameSystem::kModeArenaChallenge) {
    const std::vector<int64_t>& opponents = CGameHttp_AIPlayerData::GetSharedInstance()->GetUids();
    // The first opponent in the list becomes the defender; front() needs a list that is not empty.
    if (!opponents.empty()) {
      CGameHttp_ArenaChallengeStart* start = CGameHttp_ArenaChallengeStart::GetSharedInstance();
      start->SetDefender(opponents.front());
      start->SetMapId(m_nLevelID);
    }
  } else if (gameMode == CGameSystem::kModeArenaVS) {
    CGameHttp_ArenaDeathMatchStart::GetSharedInstance()->SetMapId(m_nLevelID);
  }
}

void CGameUI_Scene_Loading::onEnterTransitionDidFinish() {
  CGameUI_SceneBase::onEnterTransitionDidFinish();
  scheduleOnce(schedule_selector(CGameUI_Scene_Loading::OnLoadLevel), kLoadDelay);
  RequestMissingMerchandise();
}

// Asks only for the classes the cache lacks: with 6 ready and 10 not, the request carries 10
// alone, and with both ready nothing is sent or observed.
void CGameUI_Scene_Loading::RequestMissingMerchandise() {
  m_bWaitShopList = false;
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  CGameHttp_prop_shop_list* request = CGameHttp_prop_shop_list::GetSharedInstance();
  std::vector<int32_t> missing;
  for (int32_t merchClass : kBattleMerchandiseClasses) {
    if (!cache->IsReady(merchClass)) missing.push_back(merchClass);
  }
  if (missing.empty()) return;
  // The event name and the observer are set before the request goes out, so that its answer finds
  // a listener.
  request->SetSuccessNotification(kMerchandiseEvent);
  extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(CGameUI_Scene_Loading::OnMerchandiseInfo), kMerchandiseEvent, nullptr);
  // The request is shared and may still hold classes from an earlier use. The flag set at the end
  // tells whether the request went out; UpdateFrame() does not look at it.
  request->ClearClasses();
  for (int32_t merchClass : missing) request->AddClass(merchClass);
  // The battle does not wait for it.
  m_bWaitShopList = request->Request();
}

void CGameUI_Scene_Loading::OnMerchandiseInfo(CCObject*) {
  m_bWaitShopList = false;
  CGameHttp_prop_shop_list::GetSharedInstance()->RefreshLocalMSvrInfoMng();
}

// Both callbacks of a request are always set or cleared together, so neither is left pointing at
// this scene after it is unhooked.
void CGameUI_Scene_Loading::HookFightStartReplies(bool on) {
  CGameHttpBase* const* requests = FightStartRequests();
  if (!on) {
    for (int i = 0; i < kFightStartRequestCount; ++i) {
      requests[i]->SetSuccessCallback(nullptr, nullptr);
      requests[i]->SetFailCallback(nullptr, nullptr);
    }
    return;
  }
  requests[0]->SetSuccessCallback(this, callfuncO_selector(CGameUI_Scene_Loading::OnMultiFightStartReply));
  // Only this request has a separate failure handler, because a notice code lets the battle go on
  // only when it comes with a successful answer.
  requests[0]->SetFailCallback(this, callfuncO_selector(CGameUI_Scene_Loading::OnMultiFightStartFail));
  const SEL_CallFuncO others[] = {callfuncO_selector(CGameUI_Scene_Loading::OnSingleFightStartReply),
                                  callfuncO_selector(CGameUI_Scene_Loading::OnArenaChallengeStartReply),
                                  callfuncO_selector(CGameUI_Scene_Loading::OnArenaDeathMatchStartReply)};
  // Request 1 takes handler 0, and so on. Success and failure share a handler, since the reply's
  // code alone decides what happens.
  for (int i = 1; i < kFightStartRequestCount; ++i) {
    requests[i]->SetSuccessCallback(this, others[i - 1]);
    requests[i]->SetFailCallback(this, others[i - 1]);
  }
}

void CGameUI_Scene_Loading::OnLoadLevel(float) {
  m_bLeaving = false;
  m_bLevelLoaded = false;
  unscheduleAllSelectors();
  // Before the load, which sends the request, so that its reply finds us.
  HookFightStartReplies(true);
  // The report tells afterwards which of these the battle unlocked.
  CollectLockedLevels(CurrentGameMode());
  if (!RequestLoadLevel(m_nLevelID)) GameLog("Warning: level %d did not load", m_nLevelID);
  // Set whether or not the load succeeded: the flag means that the attempt is over.
  m_bLevelLoaded = true;
  // A mode that sends no fight start has nothing to wait for.
  bool sent = false;
  // The load is what sends the request, so asking for pending ones makes sense only after it. With
  // none pending the reply counts as arrived with code 0, otherwise UpdateFrame() would wait for
  // ever.
  CGameHttpBase* const* requests = FightStartRequests();
  for (int i = 0; i < kFightStartRequestCount; ++i) sent = sent || requests[i]->IsPending();
  if (!sent) {
    m_bReplyArrived = true;
    m_nReplyCode = 0;
  }
  AfterLevelLoaded();
}

void CGameUI_Scene_Loading::AfterLevelLoaded() {
  const int mode = CurrentGameMode();
  // m_bReadyToEnter stays false on this path, which keeps UpdateFrame() from entering before the
  // player presses the button. The game is held paused meanwhile.
  if (IsContinueMode(mode)) {
    unscheduleAllSelectors();
    m_pLoadingLabel->setVisible(false);
    if (m_pContinueBtn != nullptr) m_pContinueBtn->SetActive(true);
    if (m_pShareBtn != nullptr) m_pShareBtn->SetActive(mode == CGameSystem::kModeCampaign && !IsSnsDisabled());
    PauseGameSystem();
    return;
  }
  // Arena levels are paused too while their reply is awaited, but they become ready at once;
  // EnterBattle() resumes them.
  if (mode >= CGameSystem::kModeArenaChallenge && mode <= CGameSystem::kModeArenaCooperation) PauseGameSystem();
  m_bReadyToEnter = true;
}

// Code 0 passes. With noticeGoesOn a code of 1003 is logged and reported, then passes as 0;
// without it the same code is kept and opens the error box. A kept code other than 0 stops
// UpdateFrame() from entering the battle.
bool CGameUI_Scene_Loading::TakeFightStartReply(CGameHttpBase* request, const char* name, bool noticeGoesOn) {
  m_bReplyArrived = true;
  m_nReplyCode = request->GetCode();
  if (m_nReplyCode == 0) return true;
  const std::string msg = request->GetMsg();
  GameLog("Error: %s code=%d, msg='%s'", name, m_nReplyCode, msg.c_str());
  if (noticeGoesOn && m_nReplyCode >= kFirstNoticeCode) {
    std::string label;
    CheckedFormat(&label, "%s(code=%d)", {name, m_nReplyCode});
    LogLoadingEvent("error_rtmp", label);
    // UpdateFrame() enters only with code 0, so a notice has to be cleared here or the scene would
    // stay.
    m_nReplyCode = 0;
    return true;
  }
  ShowFightStartError();
  return false;
}

void CGameUI_Scene_Loading::OnMultiFightStartReply(CCObject* request) {
  TakeFightStartReply(static_cast<CGameHttpBase*>(request), "CGameHttp_MultiFightStart", true);
}

void CGameUI_Scene_Loading::OnMultiFightStartFail(CCObject* request) {
  TakeFightStartReply(static_cast<CGameHttpBase*>(request), "CGameHttp_MultiFightStart", false);
}

void CGameUI_Scene_Loading::OnSingleFightStartReply(CCObject* request) {
  TakeFightStartReply(static_cast<CGameHttpBase*>(request), "CGameHttp_SingleFightStart", false);
}

void CGameUI_Scene_Loading::OnArenaChallengeStartReply(CCObject* request) {
  TakeFightStartReply(static_cast<CGameHttpBase*>(request), "CGameHttp_ArenaChallengeStart", false);
}

void CGameUI_Scene_Loading::OnArenaDeathMatchStartReply(CCObject* request) {
  TakeFightStartReply(static_cast<CGameHttpBase*>(request), "CGameHttp_ArenaDeathMatchStart", false);
}

void CGameUI_Scene_Loading::ShowFightStartError() {
  char text[CUITexts::kBufferSize];
  // The reply's code is also the id of the text in the box, so it has to be still in place when
  // the box is made.
  GetUITextById(text, sizeof text, m_nReplyCode);
  CGameUI_messagebox::MessageBox(this, m_nReplyCode, this, GetUITextByKey("GAMEHTTP_COMMON_SYS_ERR").c_str(), text,
                                 1);
}

void CGameUI_Scene_Loading::UpdateFrame(float dt) {
  CGameUI_SceneBase::UpdateFrame(dt);
  // The mode is read again each frame, and a loaded level outside the continue modes always counts
  // as ready.
  if (m_bLevelLoaded && !IsContinueMode(CurrentGameMode())) m_bReadyToEnter = true;
  // Load and reply may end in either order; the frame that finds both done enters. Later frames
  // can pass this test again, and EnterBattle() turns them away by m_bLeaving.
  if (m_bLevelLoaded && m_bReplyArrived && m_nReplyCode == 0 && m_bReadyToEnter) EnterBattle();
}

void CGameUI_Scene_Loading::OnContinue(CCObject*, unsigned int) {
  // Turned off first, so that a second press or key finds it inactive.
  if (m_pContinueBtn != nullptr) m_pContinueBtn->SetActive(false);
  EnterBattle();
}

void CGameUI_Scene_Loading::OnShare(CCObject*, unsigned int) {
  if (m_pShareBtn != nullptr) m_pShareBtn->SetActive(false);
  ShowSnsPostChoiceBox(this, this);
}

bool CGameUI_Scene_Loading::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  // 9010 is the key shown on the button and 9060 works as well. While the button is inactive the
  // key goes on to the base class, so it cannot skip the load.
  if ((code == 9010 || code == 9060) && m_pContinueBtn != nullptr && m_pContinueBtn->isEnabled()) {
    PlayUISound("ui_click.ogg");
    OnContinue(m_pContinueBtn, 0);
    return true;
  }
  if (code == 9020 && m_pShareBtn != nullptr && m_pShareBtn->isEnabled()) {
    // The handler is called directly from here, so the click sound is played by hand.
    PlayUISound("ui_click.ogg");
    OnShare(m_pShareBtn, 0);
    return true;
  }
  return CGameUI_SceneBase::OnKeyDown(event);
}

void CGameUI_Scene_Loading::EnterBattle() {
  // The frame update and the continue button both lead here; the flag lets only the first call
  // replace the scene.
  if (m_bLeaving) return;
  m_bLeaving = true;
  CCScene* battle = GameUI_fightScene::scene();
  CCDirector* director = CCDirector::sharedDirector();
  if (battle == nullptr) {
    GameLog("Error: the battle scene of level %d could not be made", m_nLevelID);
  } else {
    // replaceScene() swaps only the top scene, so the stack is first cut down to its root and no
    // older scene is left under the battle.
    director->popToRootScene();
    director->replaceScene(CCTransitionFade::create(kBattleFade, battle));
  }
  ClearTextBoxRegistry();
  ClearBattleShownFlags();
  CGameSystem* system = ActiveGameSystem();
  if (system == nullptr) return;
  // The continue and arena modes were paused after their load; a real-time level was not, hence
  // the test.
  if (system->IsPaused()) system->Resume();
  ReportBattleStart();
}

void CGameUI_Scene_Loading::ReportBattleStart() {
  const char* event = BattleStartEvent(CurrentGameMode(), m_LevelInfo.m_nCompetitionMode);
  if (event == nullptr) return;
  std::string label;
  // Level 12 played without a controller gives "12,Touch".
  CheckedFormat(&label, "%d,%s", {m_nLevelID, IsGamepadConnected() == 1 ? "GamePad" : "Touch"});
  LogLoadingEvent(event, label);
}

void CGameUI_Scene_Loading::onExit() {
  // Done on every exit, also when no class was missing and no observer had been added.
  extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kMerchandiseEvent);
  // A reply that comes after us must not reach a freed scene.
  HookFightStartReplies(false);
  CGameUI_SceneBase::onExit();
}

void CGameUI_Scene_Loading::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int) {
  // The share choice and the fight-start error both answer here. The share dialog is asked first
  // and claims its own boxes; for another box any button leads to the cover.
  if (OnSnsPostChoiceBoxResult(box, button, tag)) return;
  // After a failed fight start the player is back at the start-up sequence.
  CCScene* cover = CGameUI_Scene_Cover::scene();
  // Without a cover the scene stack is left untouched and this scene stays.
  if (cover == nullptr) return;
  CCDirector* director = CCDirector::sharedDirector();
  director->popToRootScene();
  director->replaceScene(cover);
}
