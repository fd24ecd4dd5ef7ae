// The battle report's reward sequence: steps 1 to 13, each run from the
// frame while the report is ready, each toast or box holding the sequence
// until it closes; step 14 is the final one (ResultOffers.cpp).
#include <cstdio>
#include <string>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/functions/PlayerRecordNotices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/CGameLevelQueryHost.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/levels/LevelGroupTableReaders.h"
#include "GameSystem/src/tables/levels/LevelQueries.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/levels/SLevelGroupDesc.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "GameSystem/src/tables/progress/AchievementTableReaders.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "GameSystem/src/tables/progress/SAchievementDesc.h"
#include "VoEngine/src/core/VoHashName.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCScaleTo.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/fight/CGameHttp_ArenaChallengeEnd.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/report/CGameUI_Scene_BattleReport_Result.h"
#include "screens/report/RateMeDecision.h"
#include "screens/report/ReportRandom.h"
#include "screens/report/ReportRouting.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// A level with this competition mode, played as an arena challenge, is what makes RunArenaResult
// wait for the server's answer.
constexpr int kStepsArenaChallengeCompetition = 11;
constexpr float kStepsAchievementSeconds = 4.0f;
constexpr float kStepsLevelRewardSeconds = 3.0f;
constexpr float kStepsBonusSeconds = 2.0f;
constexpr float kStepsRankUpSeconds = 4.0f;
constexpr float kStepsStampSeconds = 0.5f;
constexpr float kStepsToastWidth = 600.0f;
constexpr float kStepsToastHeight = 120.0f;
constexpr const char* kStepsRewardSound = "3d_body_explode0.ogg";

bool StepsIsMode(int mode, std::initializer_list<int> modes) {
  for (int m : modes) {
    if (m == mode) return true;
  }
  return false;
}

// Works the rank out from total experience, so the rank at two points of the count can be compared
// without any stored level.
int StepsRankOf(int64_t experience) {
  return GetRankByExp(RecordTables(), experience, g_GameSettings.n_PlayerMaxRankLevel);
}

CCSize StepsToastSize() {
  const float s = GetUIScale();
  return CCSize(kStepsToastWidth * s, kStepsToastHeight * s);
}

// The reporting hook is optional; without it the event is dropped.
void StepsLogEvent(const char* name, const std::string& label) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(name, label.c_str());
}

}  // namespace

// Moves to the next step and does the work tied to leaving the old one. A case whose work has
// nothing to show calls NextStep again, so one call can pass several steps. The final step is
// terminal: once there, further calls return at once, which keeps RunFinalStep from being run
// twice from here.
void CGameUI_Scene_BattleReport_Result::NextStep() {
  if (m_nStep == kStepFinal) return;
  if (m_nMode == CGameSystem::kModeSinglePlayerOffline || m_nResult == 2 || m_pStatistics == nullptr) {
    // Nothing to count without the local player's record: straight to the
    // buttons, never stuck behind the waiting overlay.
    m_nStep = kStepFinal;
    ShowHttpWaiting(0);
    RunFinalStep();
    return;
  }
  // The step number moves on before the switch, so a nested NextStep inside a case leaves the new
  // step and not the same one again.
  const int left = m_nStep++;
  switch (left) {
    // The overlay put up here is taken down by RunArenaResult in step 1.
    case 0:
      ShowHttpWaiting(1);
      break;
    case kStepRatingStamp:
      StartTransfer();
      break;
    // With no unlocked level and no rate box, this call runs on through the unlock and rate steps
    // and ends in RunFinalStep, all within the same frame.
    case kStepTransfer:
      if (!AfterTransfer()) NextStep();
      break;
    case kStepUnlocks:
      if (!DecideRateMe()) NextStep();
      break;
    case kStepRateMe:
      RunFinalStep();
      break;
    default:
      break;
  }
}

// Called with the frame time, it runs the current step while nothing is on screen. A step that
// shows something clears m_bReady and returns, and the closing callback sets the flag again. Steps
// 3 to 9 break out when they have nothing to show and share the NextStep at the end, so they are
// passed at one per frame.
void CGameUI_Scene_BattleReport_Result::RunStep(float dt) {
  if (!m_bReady || m_pStatistics == nullptr || m_nStep == 0 || m_nStep == kStepFinal) return;
  const SBattleStatistics& st = *m_pStatistics;
  const bool won = m_nResult == 1;
  const int mode = m_nMode;
  switch (m_nStep) {
    case 1:
      RunArenaResult();
      return;
    case 2:
      RunAchievement();
      return;
    case 3:
      // The toast is the last operand, so it is tried only when the mode, the win and the amounts
      // all allow it. If it cannot be made the condition fails and the step is simply passed.
      if (IsReportOnlineMode(mode) && won && (st.m_nPop > 0 || st.m_nRewardCoins >= 1) &&
          ShowRewardToast("GAME_UI_MP_REPORT_LAB_LEVEL_REWARDS", {st.m_nPop, st.m_nRewardCoins},
                          kStepsLevelRewardSeconds)) {
        return;
      }
      break;
    case 4:
      if (StepsIsMode(mode, {CGameSystem::kModeCampaign, CGameSystem::kModeArenaCooperation,
                             CGameSystem::kModeMultiPlayerCooperation}) &&
          st.m_nExpSkillValue >= 1 &&
          ShowRewardToast("GAME_UI_MP_REPORT_MSG_BOOST_EXP_ITEM", {st.m_nExpSkillValue, st.m_nExpSkillBonus},
                          kStepsBonusSeconds)) {
        return;
      }
      break;
    case 5:
      if (StepsIsMode(mode, {CGameSystem::kModeCampaign, CGameSystem::kModeArenaChallenge, CGameSystem::kModeArenaVS,
                             CGameSystem::kModeArenaCooperation}) &&
          st.m_nAimPercent >= 1 &&
          ShowRewardToast("GAME_UI_MP_REPORT_MSG_BOOST_EXP_AA", {st.m_nAimPercent, st.m_nExpAimBonus},
                          kStepsBonusSeconds)) {
        return;
      }
      break;
    case 6:
      if (StepsIsMode(mode, {CGameSystem::kModeMultiPlayerVS, CGameSystem::kModeMultiPlayerCooperation}) &&
          st.m_nBalancePercent >= 1 &&
          ShowRewardToast("GAME_UI_MP_REPORT_MSG_BOOST_EXP_AB", {st.m_nBalancePercent, st.m_nExpBalanceBonus},
                          kStepsBonusSeconds)) {
        return;
      }
      break;
    case 7:
      // The percentage decides whether the toast appears, but the text is given just the resulting
      // bonus. Step 9 does the same for coins.
      if (IsReportVersusMode(mode) && st.m_nExpTeamPercent >= 1 &&
          ShowRewardToast("GAME_UI_MP_REPORT_MSG_BOOST_EXP_TEAM", {st.m_nExpTeamBonus}, kStepsBonusSeconds)) {
        return;
      }
      break;
    case 8:
      if (IsReportVersusMode(mode) && st.m_nCoinSkillValue >= 1 &&
          ShowRewardToast("GAME_UI_MP_REPORT_MSG_BOOST_COINS_ITEM", {st.m_nCoinSkillValue, st.m_nCoinSkillBonus},
                          kStepsBonusSeconds)) {
        return;
      }
      break;
    case 9:
      if (StepsIsMode(mode, {CGameSystem::kModeMultiPlayerVS, CGameSystem::kModeMultiPlayerCooperation}) &&
          st.m_nCoinTeamPercent >= 1 &&
          ShowRewardToast("GAME_UI_MP_REPORT_MSG_BOOST_COINS_TEAM", {st.m_nCoinTeamBonus}, kStepsBonusSeconds)) {
        return;
      }
      break;
    // From here on the step methods call NextStep themselves, hence return and not break; falling
    // through to the shared call would skip a step.
    case kStepRatingStamp:
      RunRatingStamp();
      return;
    case kStepTransfer:
      RunTransfer(dt);
      return;
    case kStepUnlocks:
      RunUnlockMessage();
      return;
    // The rate box step has no case of its own, since it is moved on by OnRateMeResult and not by
    // the frame.
    default:
      return;
  }
  NextStep();
}

// Polls the arena challenge request: while it is still in the sent state the method returns and is
// tried again on the next frame, under the overlay. Any other state goes on, and only an applied
// reply brings up the result box with hero rank and coins.
void CGameUI_Scene_BattleReport_Result::RunArenaResult() {
  const CLevelDesign* design = GetLevelDesign();
  const bool challenge = m_nMode == CGameSystem::kModeArenaChallenge && design != nullptr &&
                         design->GetLevelInfo().m_nCompetitionMode == kStepsArenaChallengeCompetition;
  const CGameHttp_ArenaChallengeEnd* end = CGameHttp_ArenaChallengeEnd::GetSharedInstance();
  if (challenge && end->GetState() == CGameHttp_ArenaChallengeEnd::kStateSent) return;  // again next frame
  // Comes down in every mode that gets here, because leaving step 0 put it up whatever the mode.
  ShowHttpWaiting(0);
  if (challenge && end->GetState() == CGameHttp_ArenaChallengeEnd::kStateApplied) {
    const bool won = m_nResult == 1;
    const std::string title =
        GetUITextByKey(won ? "GAME_UI_MSG_ARENA_CHALLENGE_WIN_TITLE" : "GAME_UI_MSG_ARENA_CHALLENGE_LOST_TITLE");
    const std::string text =
        FormatUIText(won ? "GAME_UI_MSG_ARENA_CHALLENGE_WIN_CONTENT" : "GAME_UI_MSG_ARENA_CHALLENGE_LOST_CONTENT",
                     {end->GetHeroRank(), end->GetGotCoins()});
    CGameUI_messagebox::MessageBox(this, kArenaResultBoxTag, this, title.c_str(), text.c_str(), 0);
    // The step still advances below, so the sequence already stands at step 2 while the cleared
    // flag holds it. Closing the box then only needs to set the flag again, not to advance.
    m_bReady = false;
  }
  NextStep();
}

// The id is kept in a field because OnPopMsgBoxFinished needs it to look up the reward when the
// toast closes. The 2 passed to the toast is this step's number, by which the callback knows it.
void CGameUI_Scene_BattleReport_Result::RunAchievement() {
  m_nAchievementId = GLI_RefreshProgressAchievements();
  if (m_nAchievementId >= 1 && ShowAchievementPop(m_nAchievementId, this, this, 2, kStepsAchievementSeconds,
                                                   kPopPlacementMiddle) >= 1) {
    m_bReady = false;
    return;
  }
  NextStep();
}

// Expects one or two values: a single one uses the one-value format, and any other size reads the
// first two. The current step number goes along as the toast's tag, which is how
// OnPopMsgBoxFinished finds the bonus to credit.
bool CGameUI_Scene_BattleReport_Result::ShowRewardToast(const char* key, std::initializer_list<int32_t> values,
                                                        float seconds) {
  std::string text;
  if (values.size() == 1) {
    text = FormatUIText(key, *values.begin());
  } else {
    text = FormatUIText(key, {*values.begin(), *(values.begin() + 1)});
  }
  CGameUI_popMessage* toast =
      CGameUI_popMessage::ShowPopMessage(text.c_str(), this, 0, seconds, StepsToastSize(), nullptr, this, m_nStep,
                                         Engine::HashName(kStepsRewardSound), kPopPlacementMiddle, 0);
  // The sequence is held only once the toast exists. Without one no closing callback would come to
  // release it, so the caller is told to move on.
  if (toast == nullptr) return false;
  m_bReady = false;
  return true;
}

// Credits a bonus to the report's counters when its toast closes, not when it opens, and then
// advances. A tag outside 2 to 9 just releases the sequence, so the current step runs again; that
// is how several unlock toasts follow one another.
void CGameUI_Scene_BattleReport_Result::OnPopMsgBoxFinished(CGameUI_popMessage*, int tag) {
  m_bReady = true;
  if (tag < 2 || tag > 9) return;
  if (tag == 2) {
    SAchievementDesc desc;
    if (FillAchievementDesc(RecordTables(), m_nAchievementId, &desc) < 0) return;  // step 2 runs again
    AddPop(desc.m_nPopReward);
  } else if (m_pStatistics != nullptr) {
    const SBattleStatistics& st = *m_pStatistics;
    // The case numbers are the step numbers of RunStep, and the two switches must be changed
    // together.
    switch (tag) {
      case 3:
        AddPop(st.m_nPop);
        AddCoins(st.m_nRewardCoins);
        break;
      case 4: AddExp(st.m_nExpSkillBonus); break;
      case 5: AddExp(st.m_nExpAimBonus); break;
      case 6: AddExp(st.m_nExpBalanceBonus); break;
      case 7: AddExp(st.m_nExpTeamBonus); break;
      case 8: AddCoins(st.m_nCoinSkillBonus); break;
      case 9: AddCoins(st.m_nCoinTeamBonus); break;
      default: break;
    }
  }
  NextStep();
}

namespace {

// A counter does not go below zero: 30 with a change of -50 becomes 0. Outside the online modes
// the value is still kept but the label reads 0. A zero change leaves the label's text alone.
void StepsAddTo(int32_t* value, int32_t delta, cocos2d::CCLabelTTF* label, int mode) {
  if (delta == 0) return;
  *value += delta;
  if (*value < 0) *value = 0;
  if (label != nullptr) label->setString(IsReportOnlineMode(mode) ? std::to_string(*value).c_str() : "0");
}

}  // namespace

void CGameUI_Scene_BattleReport_Result::AddPop(int32_t delta) { StepsAddTo(&m_nPop, delta, m_pPopLabel, m_nMode); }
void CGameUI_Scene_BattleReport_Result::AddCoins(int32_t delta) {
  StepsAddTo(&m_nCoins, delta, m_pCoinsLabel, m_nMode);
}
void CGameUI_Scene_BattleReport_Result::AddExp(int32_t delta) { StepsAddTo(&m_nExp, delta, m_pExpLabel, m_nMode); }

// The stamp is for a won battle outside the versus modes with a grade from 1 to 5; anything else
// moves straight on, as does a picture that cannot be made.
void CGameUI_Scene_BattleReport_Result::RunRatingStamp() {
  const int rating = m_pStatistics->m_nGrade;
  if (IsReportVersusMode(m_nMode) || m_nResult != 1 || rating < 1 || rating > 5) {
    NextStep();
    return;
  }
  cocos2d::CCSprite* stamp = CreateUIPicture("icon", RatingPicture(rating, true));
  if (stamp == nullptr) {
    NextStep();
    return;
  }
  ScaleNodeToFit(stamp, GetLandscapeWinSize(), 0);
  stamp->setAnchorPoint(CCPoint(0.5f, 0.5f));
  stamp->setPosition(m_RatingIconAt);
  addChild(stamp, kStampZOrder);
  // The stamp starts fitted to the whole window and shrinks within half a second to 0.15 of the UI
  // scale, so to 0.3 at a scale of 2. The callback comes after the scaling in the sequence, so it
  // runs once the stamp has landed. The closing nullptr ends the argument list.
  stamp->runAction(cocos2d::CCSequence::create(
      cocos2d::CCScaleTo::create(kStepsStampSeconds, 30.0f / 200.0f * GetUIScale()),
      cocos2d::CCCallFunc::create(this, callfunc_selector(CGameUI_Scene_BattleReport_Result::OnRatingStampDone)),
      nullptr));
  PlayUISound("p_box_break.ogg");
  m_bReady = false;
}

// Shows the lasting rating icon where the stamp landed. The NextStep here leaves the stamp step
// and so starts the transfer.
void CGameUI_Scene_BattleReport_Result::OnRatingStampDone() {
  if (m_pRatingIcon != nullptr) m_pRatingIcon->setVisible(true);
  m_bReady = true;
  NextStep();
}

// Prepares the count from the report's counters into the player bar. The save is taken to hold the
// totals after the battle, so the count starts at the total less what was earned: 1500 saved with
// 200 earned counts from 1300 up. After dying outside the versus modes m_bTransferSet stays false
// and RunTransfer passes the step.
void CGameUI_Scene_BattleReport_Result::StartTransfer() {
  ClearBattleShownFlags();
  m_pLevelUpPopup = nullptr;
  m_bTransferSet = false;
  if (m_bDead && !IsReportVersusMode(m_nMode)) return;
  const SBattleStatistics& st = *m_pStatistics;
  // The first term is widened, which makes the whole sum 64-bit since the additions go left to
  // right.
  const int64_t totalExp = int64_t{st.m_nTimeExp} + st.m_nKillExp + st.m_nExpSkillBonus + st.m_nExpBalanceBonus +
                           st.m_nExpAimBonus + st.m_nExpTeamBonus;
  const int32_t totalCoins = st.m_nCoins + st.m_nRewardCoins + st.m_nCoinSkillBonus + st.m_nCoinTeamBonus;
  int64_t expBefore = 0;
  int32_t coinsBefore = 0;
  if (const SWebSavePlayerData* mine = GLI_GetPlayerSave()) {
    expBefore = mine->m_Role.GetExp() - totalExp;
    coinsBefore = mine->m_Role.GetCoins() - totalCoins;
    const int level = mine->m_Role.GetLevel();
    // The level-up is reported here, from the totals, and does not depend on the count being
    // played to its end.
    if (StepsRankOf(expBefore) < level) StepsLogEvent("role_levelup", std::to_string(level));
  }
  m_Transfer.Start(expBefore, totalExp, coinsBefore, totalCoins);
  m_bTransferSet = true;
  StartCountingSound();
}

// Each frame moves a part of the earnings: what the player bar gains is taken off the report's
// counters, so one side falls as the other rises.
void CGameUI_Scene_BattleReport_Result::RunTransfer(float dt) {
  if (!IsReportOnlineMode(m_nMode) || !m_bTransferSet) {
    NextStep();
    return;
  }
  // The report runs over a paused battle, whose frames may report no time:
  // the count then moves at the display's frame rate.
  if (dt <= 0.0f) dt = static_cast<float>(cocos2d::CCDirector::sharedDirector()->getAnimationInterval());
  if (m_Transfer.IsRunning()) {
    // The rank is read before and after the step to catch a threshold being crossed. If one frame
    // crosses two ranks, a single popup shows the higher one.
    const int rankBefore = StepsRankOf(m_Transfer.GetShownExp());
    int64_t expStep = 0;
    int32_t coinStep = 0;
    m_Transfer.Step(dt, &expStep, &coinStep);
    GameUI_playerBar::sharedPlayerBar()->ShowRankProgress(m_Transfer.GetShownExp(), m_Transfer.GetShownCoins());
    AddCoins(-coinStep);
    AddExp(static_cast<int32_t>(-expStep));
    const int rankAfter = StepsRankOf(m_Transfer.GetShownExp());
    if (rankAfter > rankBefore) {
      m_pLevelUpPopup = ShowLevelUpPopup(rankAfter, this);
      // Extends the count by the popup's four seconds so the step does not end under it.
      m_Transfer.AddSeconds(kStepsRankUpSeconds);
    }
    // Cocos2d drops an action once it is done, so a missing tagged action means the popup has
    // finished playing and can be hidden.
    if (m_pLevelUpPopup != nullptr && m_pLevelUpPopup->getActionByTag(kLevelUpActionTag) == nullptr) {
      m_pLevelUpPopup->setVisible(false);
    }
    // Tested again after the step, so the frame that completes the count also stops the sound and
    // advances.
    if (m_Transfer.IsRunning()) return;
  }
  StopCountingSound();
  NextStep();
}

// False tells NextStep to pass the unlock step; modes other than these two announce no unlocked
// levels.
bool CGameUI_Scene_BattleReport_Result::AfterTransfer() {
  if (m_nMode != CGameSystem::kModeSinglePlayerOffline && m_nMode != CGameSystem::kModeCampaign) return false;
  return KeepUnlockedLevels();
}

// Announces one level per run and holds the sequence; when the toast closes, the step runs again
// for the next level, until TakeFirstLockedLevel has none.
void CGameUI_Scene_BattleReport_Result::RunUnlockMessage() {
  int32_t levelId = -1;
  if (!TakeFirstLockedLevel(&levelId)) {
    NextStep();
    return;
  }
  SLevelInfoDesc row;
  // A missing level row, or an entry check that does not come out as allowed, ends the unlock
  // step.
  if (FillLevelInfoDesc(RecordTables(), levelId, &row) != kTableOk || CheckLevelEntry(CGameLevelQueryHost(), row, 0) != kLevelEntryOk) {
    NextStep();
    return;
  }
  char modeKey[64] = {};
  // Mode 3, for example, looks up GAME_UI_GLOBAL_GAMEMODE_3.
  std::snprintf(modeKey, sizeof modeKey, "GAME_UI_GLOBAL_GAMEMODE_%d", m_nMode);
  const std::string modeText = GetUITextByKey(modeKey);
  char name[256] = {};
  GetUIText(name, sizeof name, row.m_nNameTextId, 0);
  std::string text;
  SLevelGroupDesc group;
  // The online text also needs the group's kind, so without a group row the shorter offline text
  // is used.
  if (IsReportOnlineMode(m_nMode) && FillLevelGroupDesc(RecordTables(), row.m_nLevelGroupId, &group) == kTableOk) {
    text = FormatUIText("GAME_UI_BATTLEREPORT_UNLOCK_MSG_ONLINE", {modeText.c_str(), group.m_nKind, name});
  } else {
    text = FormatUIText("GAME_UI_BATTLEREPORT_UNLOCK_MSG_OFFLINE", {modeText.c_str(), name});
  }
  char icon[256] = {};
  // A failed lookup empties the buffer, and the toast is then given null for its picture, not an
  // empty name.
  if (MakeIconFilename(RecordTables(), icon, sizeof icon, row.m_nIconId) < 0) icon[0] = '\0';
  CGameUI_popMessage::ShowPopMessage(text.c_str(), this, 0, kStepsBonusSeconds, StepsToastSize(),
                                     icon[0] != '\0' ? icon : nullptr, this, kUnlockToastTag,
                                     Engine::HashName("ui_achievement.ogg"), kPopPlacementMiddle, 0);
  m_bReady = false;
}

// Collects what ShouldShowRateMe decides on. Without a platform bridge the client type is 0 and
// the channel empty; without a save the level counts as 1. True means the box is up and the
// sequence is held until OnRateMeResult.
bool CGameUI_Scene_BattleReport_Result::DecideRateMe() {
  SRateMeInput input;
  input.state = g_GameOption.GetHintCounter(SGameOption::kHintRateGame);
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  input.clientType = platform != nullptr ? platform->GetClientType() : 0;
  const char* channel = platform != nullptr ? platform->GetChannelName() : nullptr;
  input.channel = channel != nullptr ? channel : "";
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  input.playerLevel = mine != nullptr ? mine->m_Role.GetLevel() : 1;
  input.levels[0] = g_GameSettings.n_RateMeRankLevel0;
  input.levels[1] = g_GameSettings.n_RateMeRankLevel1;
  input.levels[2] = g_GameSettings.n_RateMeRankLevel2;
  input.randomPercent = g_GameSettings.n_RateMeRandProb;
  if (!ShouldShowRateMe(input, &DrawReportRandom)) return false;
  CGameUI_messagebox::MessageBox(this, kRateMeBoxTag, this, GetUITextByKey("GAME_UI_RATEME_MSG_TITLE").c_str(),
                                 GetUITextByKey("GAME_UI_RATEME_MSG_CONTENT").c_str(), 2);
  m_bReady = false;
  return true;
}

// Button 1 opens the platform's cover page and stores the rated state, even if no bridge is there
// to open it. Any other answer derives the next state from the present one. Either way the
// sequence is released, and leaving this step runs the final one.
void CGameUI_Scene_BattleReport_Result::OnRateMeResult(int button) {
  const int32_t state = g_GameOption.GetHintCounter(SGameOption::kHintRateGame);
  if (button == 1) {
    IGamePlatformBridge* platform = g_GameNeighbours.platform;
    if (platform != nullptr) platform->OpenURL(platform->GetCoverPageUrl());
    g_GameOption.SetHintCounter(SGameOption::kHintRateGame, kRateMeRated);
    g_GameOption.SaveOptionFile();
  } else {
    g_GameOption.SetHintCounter(SGameOption::kHintRateGame, RateMeStateAfterDecline(state));
  }
  m_bReady = true;
  NextStep();
}
