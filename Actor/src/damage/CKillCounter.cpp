/*
 * Turns a kill into statistics, combo, coins, experience, hints and progress. OnKill drives the
 * path: it filters the victim, counts the kill and grows the combo, then pays, shows the reward
 * and moves progress, which reads the combo just raised. Outside versus modes a timer, run down by
 * UpdateComboTimer, closes the combo through EndCombo; in versus modes the timer is unused and the
 * combo lasts until EndCombo is called. The counter holds just the combo and its timer; totals
 * live with the owner, and screen, sound and notices are for the local player.
 */
#include "Actor/src/damage/CKillCounter.h"

#include <cfloat>
#include <cmath>

#include "Actor/src/damage/IKillCounterOwner.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/functions/HudElements.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/IKillProgress.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/KillClassification.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/tables/levels/MonsterTableReaders.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "VoEngine/src/scene/VoCamera3D.h"

namespace {

constexpr int kDeployedUnit = 103;
constexpr int kNoticeKillCoins = 39010;
constexpr int kNoticeSupportGranted = 39020;
// Passive skills read here.
constexpr int kSkillComboLook = 1;
constexpr int kSkillRewardLook = 0;
constexpr int kSkillCreditedCombos = 6;
// Achievements by weapon category 1 to 6.
constexpr int kWeaponAchievements[] = {17, 18, 20, 21, 22, 23};

bool IsOnline() { return !ActiveGameSystem()->IsOfflineMode(); }
bool IsVersus() { return ActiveGameSystem()->IsVersusMode(); }

bool IsPlayerType(uint8_t type) {
  return type == GAMEOBJ_TYPE_PLAYER || type == GAMEOBJ_TYPE_NET_PLAYER || type == GAMEOBJ_TYPE_AI_PLAYER;
}

void Notice(int type, const std::string& text) {
  if (IRoomServices* room = g_GameNeighbours.room) room->AddBattleNotice(type, text.c_str());
}

void PopText(float x, float y, int coins, int exp, IKillCounterOwner* owner) {
  if (IGameUIBridge* ui = g_GameNeighbours.ui) {
    ui->ShowPopText(x, y, coins, exp, owner->HasPassiveSkill(kSkillComboLook),
                    owner->HasPassiveSkill(kSkillRewardLook));
  }
}

// A HUD element's screen position; false without it.
template <class Element>
bool ElementPosition(Element* element, float* x, float* y) {
  // Looked up by name, the element may be absent; x and y then stay as they were and the caller
  // shows nothing.
  if (element == nullptr) return false;
  element->GetScreenPosition(x, y);
  return true;
}

// From the screen's centre along the point's direction onto the edge: where
// a reward shows for a victim out of sight.
void MoveToScreenEdge(float* screen) {
  // Scales the offset from the centre until the nearer pair of edges is met. On a 1920 x 1080
  // screen the point (1060, 590) lies 100 and 50 from the centre (960, 540); the scales are 9.6
  // and 10.8, so 9.6 wins and the result is (1920, 1020). The larger scale would leave the screen.
  CGameSystem* system = ActiveGameSystem();
  const float cx = static_cast<float>(system->GetScreenWidth()) * 0.5f;
  const float cy = static_cast<float>(system->GetScreenHeight()) * 0.5f;
  const float dx = screen[0] - cx;
  const float dy = screen[1] - cy;
  // A point at the centre has no direction and a non-finite one no place, so both stay unchanged;
  // this also rules out two FLT_MAX scales below.
  if (!std::isfinite(dx) || !std::isfinite(dy) || (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f)) return;
  const float sx = std::fabs(dx) > 1e-6f ? cx / std::fabs(dx) : FLT_MAX;
  const float sy = std::fabs(dy) > 1e-6f ? cy / std::fabs(dy) : FLT_MAX;
  const float s = sx < sy ? sx : sy;
  screen[0] = cx + dx * s;
  screen[1] = cy + dy * s;
}

}  // namespace

void CKillCounter::OnKill(int32_t victimCode, float x, float y, float z, bool headshot, bool credited,
                          const SDamagePara* record, CRID victim) {
  if (m_pOwner == nullptr) return;
  CLivingObj* self = m_pOwner->GetLivingObj();
  // A player's own death by its own hand is no kill: it leaves before statistics, ranking and the
  // battle report.
  if (self == nullptr || victim == self->GetCRID()) return;
  CLivingObj* target = LivingObj_GetPtr(victim);
  // Two separate verdicts on a deployed unit: counted decides whether the kill pays at all,
  // withheld whether it moves quests and achievements. An enemy's unit is counted yet withheld;
  // the player's own or a friendly one is neither counted nor progressed. Without a living target
  // both keep their defaults and the kill counts in full.
  bool withheld = false;
  bool counted = true;
  if (target != nullptr && target->GetMonsterType() == kDeployedUnit) {
    withheld = true;
    IBattleNeighbours* battle = g_GameNeighbours.battle;
    CLivingObj* unitOwner = battle != nullptr ? battle->GetMonsterOwner(target) : nullptr;
    if (unitOwner == self || GetCampRelation(target->GetTeam(), self->GetTeam()) == kRelationFriendly) {
      counted = false;
    }
  }
  if (counted) {
    if (credited) {
      m_pOwner->AddCreditedKillStat();
    } else {
      m_pOwner->AddKillStat();
      if (headshot) m_pOwner->AddHeadshotStat();
    }
    // The combo grows first, because AdvanceProgress reports it with this kill included. Coins and
    // experience are added before the hint, since the hint shows what the owner really received
    // and not the nominal reward.
    AddCombo(victim, credited);
    const int32_t coins = KillCoins(victimCode, credited);
    const float exp = credited ? 0.0f : KillExp();
    ShowKillReward(coins, exp, x, y, z, victim);
    if (headshot) OnHeadshot();
    if (m_pOwner->IsLocalPlayer() && IsOnline() && !withheld && m_pOwner->HasPlayerRecord()) {
      AdvanceProgress(victimCode, headshot, record, victim);
    }
  }
  // Runs for uncounted kills too, so the report and the ranking refresh below follow each kill
  // that passed the checks at the top.
  if (m_pOwner->IsLocalPlayer() && GetLocalPlayerObj() != nullptr) {
    IKillCounterOwner* owner = m_pOwner;
    SendGameMessage(kMsgPlayerBattleReport, -1, [owner](CSerializer& out) { owner->SerializeStatistics(out); });
  }
  if (IRoomServices* room = g_GameNeighbours.room) room->UpdateRanking(self);
}

void CKillCounter::AdvanceProgress(int32_t victimCode, bool headshot, const SDamagePara* record, CRID victim) {
  IKillProgress* progress = g_GameNeighbours.killProgress;
  if (progress == nullptr) return;
  // Achievements 1 to 5 move by one for each kill; 6 to 10 are handed the combo length, so a third
  // kill in a row passes 3.
  for (int id = 1; id <= 5; ++id) progress->AdvanceAchievement(id, 1);
  if (m_nCombo >= 2) {
    for (int id = 6; id <= 10; ++id) progress->AdvanceAchievement(id, m_nCombo);
  }
  // Without a record the category is 0, so the weapon achievement is skipped here and the weapon
  // quests are cut off by the return further down.
  const int weaponKind = record != nullptr ? GetWeaponCategoryOfGun(record->m_nWeaponID) : 0;
  // The range check guards the table index: category 3 reads entry 2, achievement 20.
  if (weaponKind >= 1 && weaponKind <= 6) progress->AdvanceAchievement(kWeaponAchievements[weaponKind - 1], 1);

  const int victimKind = GetVictimKind(victim);
  if (victimKind != -1) {
    progress->AdvanceQuest(103, victimKind, 0);
    if (headshot) progress->AdvanceQuest(104, victimKind, 0);
  }
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  const SLevelInfoDesc* level = battle != nullptr ? battle->GetRulesLevelInfo() : nullptr;
  // A player victim has code -1 and stops here. For a monster the last digit is dropped, so code
  // 1234 reports monster 123.
  if (victimCode >= 1 && level != nullptr) progress->AdvanceQuest(205, level->m_nLevelId, victimCode / 10);
  if (record == nullptr) return;
  progress->AdvanceQuest(300, record->m_nWeaponID, 0);
  if (weaponKind != 0) progress->AdvanceQuest(301, weaponKind, 0);
  const int specialKind = GetWeaponCategoryOfGunType(m_pOwner->GetSpecialEquipItemType(record->m_nWeaponID));
  if (specialKind != 0) progress->AdvanceQuest(303, specialKind, 0);
  // Source kinds 6, 7 and 8 are reported as 1, 2 and 3.
  if (record->m_nSourceKind >= 6 && record->m_nSourceKind <= 8)
    progress->AdvanceQuest(302, record->m_nSourceKind - 5, 0);
}

void CKillCounter::AddCombo(CRID victim, bool credited) {
  if (m_pOwner == nullptr) return;
  const bool versus = IsVersus();
  const float window = g_FormulaConstants.f_ComboKillShowTime;
  if (!versus) {
    // A first kill opens the combo whatever the timer says, which matters after EndCombo was
    // called directly with time still left. Later kills count only while the window is open, and
    // each one restarts the full window.
    if (m_nCombo == 0) {
      m_nCombo = 1;
    } else if (m_fComboTimer > 0.0f) {
      ++m_nCombo;
    }
    if (IComboTimer* timer = GetComboTimerUI()) timer->SetComboTime(window);
    m_fComboTimer = window;
  } else {
    // In versus modes only player victims build the streak, and a credited kill needs the passive
    // skill. A kill that fails either test returns early and leaves the streak as it was, neither
    // raised nor broken.
    CLivingObj* target = LivingObj_GetPtr(victim);
    if (target == nullptr || !IsPlayerType(target->GetType())) return;
    if (credited && !m_pOwner->HasPassiveSkill(kSkillCreditedCombos)) return;
    ++m_nCombo;
  }
  // Capped before use, so supports, hint, sound and best combo see the same number. At the cap
  // each further kill is still announced with the capped value.
  if (m_nCombo > g_FormulaConstants.n_ComobMaxNum) m_nCombo = g_FormulaConstants.n_ComobMaxNum;
  // A single kill is not yet a combo: it is remembered, but nothing is announced until the second.
  if (m_nCombo < 2) return;
  if (versus) TellSupports(m_nCombo, false);
  if (m_pOwner->IsLocalPlayer()) {
    if (IHudInput* hud = g_GameNeighbours.hud) {
      hud->ShowComboText(window, 0, m_nCombo, m_pOwner->HasPassiveSkill(kSkillComboLook));
    }
    if (IBattleNeighbours* battle = g_GameNeighbours.battle) battle->OnRageCombo();
    PlaySound(GetComboRewardSound(m_nCombo), 0, 0, kUseEffectsVolume, 0, 0);
  }
  m_pOwner->RaiseBestCombo(m_nCombo);
}

void CKillCounter::TellSupports(int combo, bool ended) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  // The supports are told for any owner, local or not; a false answer means nothing was granted,
  // and only the local player sees and reads of a grant.
  if (battle == nullptr || !battle->NotifySupportCombo(m_pOwner->GetLivingObj(), combo, ended)) return;
  if (!m_pOwner->IsLocalPlayer()) return;
  if (IHudElement* support = GetHudElement("MilitarySupportUI")) support->OnSupportGranted();
  Notice(kNoticeSupportGranted, GetLabelText("39020"));
}

void CKillCounter::UpdateComboTimer(float dt) {
  // A negative timer means no window is running, so an idle counter leaves at once and EndCombo is
  // called once per window.
  if (m_pOwner == nullptr || IsVersus() || m_fComboTimer < 0.0f) return;
  // Game time, not real time: at a time scale of 0.5 a step of 0.1 takes 0.05 off the window.
  m_fComboTimer -= dt * ActiveGameSystem()->GetTimeScale();
  if (m_fComboTimer < 0.0f) {
    m_fComboTimer = -1.0f;
    EndCombo();
  }
}

void CKillCounter::EndCombo() {
  if (m_pOwner == nullptr) return;
  if (m_nCombo >= 2) {
    // The supports must hear the final length, so this comes before the combo is set to 0 at the
    // end.
    if (IsVersus()) TellSupports(m_nCombo, true);
    // The pay grows linearly with the kills after the first: with K0 at 10 and K1 at 5, a combo of
    // 4 gives 10 + 5 x 3 = 25. The bound of 2.0e9 below keeps the cast within int32_t; a value
    // outside it, or an offline game, pays 0.
    const float value = g_FormulaConstants.f_ComboKillK0 + g_FormulaConstants.f_ComboKillK1 * float(m_nCombo - 1);
    const int32_t coins = IsOnline() && std::isfinite(value) && std::fabs(value) < 2.0e9f ? int32_t(value) : 0;
    const int32_t added = m_pOwner->AddBattleCoins(coins, IKillCounterOwner::kCoinsCombo);
    m_pOwner->RaiseBestCombo(m_nCombo);
    if (m_pOwner->IsLocalPlayer()) {
      // The ended combo's coins beside the combo hint for the combo's time.
      if (IHudInput* hud = g_GameNeighbours.hud) {
        hud->ShowComboText(g_FormulaConstants.f_ComboKillShowTime, added, m_nCombo,
                           m_pOwner->HasPassiveSkill(kSkillComboLook));
      }
      ShowComboHint(added);
    }
  }
  // Cleared for any length, so a lone kill is dropped unpaid and a second call pays nothing. The
  // timer is left alone; if it runs out later it finds a combo of 0.
  m_nCombo = 0;
}

int32_t CKillCounter::KillCoins(int32_t victimCode, bool credited) {
  if (m_pOwner == nullptr || !IsOnline()) return 0;
  int32_t coins = 0;
  if (victimCode >= 0) {
    // The monster id is the code without its last digit, so 57 looks up monster 5. The credited
    // share below applies to player victims only.
    coins = GetMonsterKillCoins(ActiveGameSystem()->GetTableMng(), victimCode / 10);
  } else {
    coins = g_FormulaConstants.n_BaseKillPlayerCoins;
    if (credited) {
      const float share = static_cast<float>(coins) * g_FormulaConstants.f_KillPlayerCoopRatio;
      coins = std::isfinite(share) && std::fabs(share) < 2.0e9f ? static_cast<int32_t>(share) : 0;
    }
    if (m_pOwner->IsLocalPlayer()) {
      // The notice names the amount before the owner's bonuses, while the return value is what was
      // actually added.
      Notice(kNoticeKillCoins,
             FormatLabelText("39010", {m_pOwner->GetTitle(), m_pOwner->GetNickname(), static_cast<int>(coins)}));
    }
  }
  // An amount below 1 never reaches the purse, so a zero or negative table value cannot take coins
  // away.
  return coins >= 1 ? m_pOwner->AddBattleCoins(coins, IKillCounterOwner::kCoinsKill) : 0;
}

float CKillCounter::KillExp() {
  if (m_pOwner == nullptr || !IsOnline()) return 0.0f;
  const float exp = static_cast<float>(g_GameSettings.n_ExpPerK);
  return exp > 0.001f ? m_pOwner->AddBattleExp(exp, IKillCounterOwner::kExpKill) : 0.0f;
}

void CKillCounter::OnHeadshot() {
  if (m_pOwner == nullptr) return;
  // Offline the call still goes through with 0 coins, so the local player gets the text, hint and
  // sound all the same.
  const int32_t coins = IsOnline() ? g_FormulaConstants.n_HeadshotCoins : 0;
  const int32_t added = m_pOwner->AddBattleCoins(coins, IKillCounterOwner::kCoinsHeadshot);
  if (!m_pOwner->IsLocalPlayer()) return;
  if (IHudInput* hud = g_GameNeighbours.hud) {
    hud->ShowHeadshotText(g_FormulaConstants.f_HeadshotShowTime, added, m_pOwner->HasPassiveSkill(kSkillComboLook));
  }
  ShowHeadshotHint(added);
  PlaySound(kKeyword_ui_rewards_headshot_ogg, 0, 0, kUseEffectsVolume, 0, 0);
}

void CKillCounter::ShowKillReward(int32_t coins, float exp, float x, float y, float z, CRID victim) {
  if (m_pOwner == nullptr || !m_pOwner->IsLocalPlayer()) return;
  Engine::CCamera3D* camera = GetSceneCamera();
  if (camera == nullptr) return;
  const float point[3] = {x, y, z};
  float screen[3] = {0.0f, 0.0f, 0.0f};
  camera->WorldToScreen(screen, point);
  CLivingObj* target = LivingObj_GetPtr(victim);
  // A hidden victim's reward is pushed to the screen edge on its side. When the victim object is
  // already gone its visibility is unknown and the projected point is used as it is.
  if (target != nullptr && IsHiddenFromLocalPlayer(target)) MoveToScreenEdge(screen);
  // The cast drops the fraction of the experience for display only: 2.9 shows as 2, while the
  // owner has the full amount.
  PopText(screen[0], screen[1], coins, static_cast<int>(exp), m_pOwner);
}

void CKillCounter::ShowHeadshotHint(int32_t coins) {
  float x = 0.0f;
  float y = 0.0f;
  if (m_pOwner != nullptr && ElementPosition(GetHudElement("HeadShotHintUI"), &x, &y)) PopText(x, y, coins, 0, m_pOwner);
}

void CKillCounter::ShowComboHint(int32_t coins) {
  float x = 0.0f;
  float y = 0.0f;
  if (m_pOwner != nullptr && ElementPosition(GetHudElement("ComboHintUI"), &x, &y)) PopText(x, y, coins, 0, m_pOwner);
}
