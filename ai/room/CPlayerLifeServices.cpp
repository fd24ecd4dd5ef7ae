/*
 * Answers what a fighter's hit, death or revive asks for by forwarding it to the HUD, the game
 * system, the web save store, the rage meter and the room logic. The object keeps only the room
 * pointer; the other neighbours are looked up at call time, so they may come and go between calls.
 * A kill has separate entry points for the notice, the killer's credit, the end of the victim's
 * combo and the rules. None of these calls another, so the caller has to make each call it needs.
 */
#include "ai/room/CPlayerLifeServices.h"

#include <cstring>
#include <string>

#include "Actor/src/living/LivingObjLookup.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/fighter/ReviveNowOffer.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/IKillProgress.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "Actor/src/object/GameObjType.h"
#include "ai/brain/CAIBase.h"
#include "ai/points/CRageSystem.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"

void CPlayerLifeServices::ShowKillHint(const char* text) {
  IHudInput* hud = g_GameNeighbours.hud;
  if (hud != nullptr && hud->HasBattleScene()) hud->ShowKillHint(text);
}

// The result is 0 when no game system is active, so a caller cannot tell that case from a mode
// numbered 0.
int CPlayerLifeServices::GetGameMode() {
  CGameSystem* system = ActiveGameSystem();
  return system != nullptr ? system->GetGameMode() : 0;
}

void CPlayerLifeServices::AdvanceQuest(int32_t condition, int32_t value) {
  if (g_GameNeighbours.killProgress != nullptr) g_GameNeighbours.killProgress->AdvanceQuest(condition, value, 0);
}

// False means there is no room logic and nothing was queued. The display time is copied from the
// settings here, so a later change of the setting affects only later notices.
bool CPlayerLifeServices::AddKillNotice(const SPlayerKillReport& report) {
  if (m_pRoom == nullptr) return false;
  SKillNotice notice;
  notice.m_nKind = report.m_nKind;
  notice.m_bHeadShot = report.m_bHeadShot;
  notice.m_bMelee = report.m_bMelee;
  notice.m_nWeaponId = report.m_nWeaponId;
  notice.m_nKillIcon = report.m_nKillIcon;
  notice.m_fDisplayTime = g_GameSettings.f_KillInfo_ShowTime;
  notice.SetKiller(report.m_nKillerId);
  notice.SetVictim(report.m_nVictimId);
  m_pRoom->AddKillNotice(notice);
  return true;
}

void CPlayerLifeServices::CreditKill(CActorPlayer* killer, const float* victimHead, bool headShot,
                                     const SDamagePara& record, CRID victim) {
  // A remote player's kills are its own device's to count: its mirror takes
  // them from that device's battle report (message 16), so that every
  // device tells the same count.
  if (killer == nullptr || victimHead == nullptr || killer->IsRemotePlayer()) return;
  // As the scores, the kills stand once the match has ended.
  const CCompetitionRulesBase* rules = m_pRoom != nullptr ? m_pRoom->GetCompetitionRules() : nullptr;
  // Without a rules object this test is skipped and the kill counts. The comparison covers
  // kCompetitionEnd and whatever state is numbered after it, so the position of a new state in the
  // enum decides whether kills still count in it.
  if (rules != nullptr && rules->GetState() >= kCompetitionEnd) return;
  killer->GetKillCounter().OnKill(-1, victimHead[0], victimHead[1], victimHead[2], headShot, false, &record, victim);
}

void CPlayerLifeServices::CountDeath(CActorPlayer* victim) {
  if (victim != nullptr) victim->GetKillCounter().EndCombo();
}

// The result tells whether there were rules to inform, not what they made of the kill. They
// receive the victim's object id rather than the pointer.
bool CPlayerLifeServices::OnPlayerKilled(CActorPlayer* victim, const SDamagePara& record) {
  CCompetitionRulesBase* rules = m_pRoom != nullptr ? m_pRoom->GetCompetitionRules() : nullptr;
  if (rules == nullptr || victim == nullptr) return false;
  rules->OnPlayerKilled(victim->GetObjectId(), record);
  return true;
}

// The leading :: picks the free function; without it the method would call itself without end.
std::string CPlayerLifeServices::GetLabelText(const char* key) { return ::GetLabelText(key); }

void CPlayerLifeServices::AddRage(float amount) {
  if (CRageSystem* rage = CRageSystem::GetSingleton()) rage->OnDamaged(amount);
}

void CPlayerLifeServices::ShowDeathResult() { NotifyUI_ShowBattleReport(); }

int32_t CPlayerLifeServices::GetKillIcon(int32_t id, bool isMonsterType) {
  return GetKillSilhouetteID(id, isMonsterType);
}

void CPlayerLifeServices::OnVipPlayerDied(CActorPlayer* victim) {
  if (m_pRoom != nullptr) m_pRoom->OnPlayerDead(victim);
}

void CPlayerLifeServices::ShowReviveTimer(bool on) {
  if (on) {
    OfferReviveNow();
  } else {
    ClearReviveNowOffer();
  }
}

void CPlayerLifeServices::SwitchHostileBots(int32_t monsterId) {
  CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  if (local == nullptr) return;
  std::vector<CLivingObj*> hostile;
  GetPlayersByRelation(&hostile, kRelationHostile, local->GetTeam());
  for (CLivingObj* player : hostile) {
    // Hostile humans are passed over. The cast below yields null both for a bot without a brain
    // and for a brain of another class, and such bots keep what they have.
    if (player->GetType() != GAMEOBJ_TYPE_AI_PLAYER) continue;
    if (auto* brain = dynamic_cast<CAIBase*>(player->GetAI())) brain->SwitchMonsterDesc(monsterId);
  }
}

// The two outputs are written only when the result is true; on false they keep the caller's
// values. Neither pointer is tested, so both must be valid.
bool CPlayerLifeServices::GetKillSignature(CActorPlayer* player, int32_t* first, int32_t* second) {
  const CWebSaveSystem* store = GetWebSaveSystem();
  if (player == nullptr || store == nullptr) return false;
  const SWebSavePlayerData* record = store->GetPlayerDataPtr(static_cast<int64_t>(player->GetPlayerInfo().m_uUserId));
  if (record == nullptr) return false;
  *first = record->m_nSpecialText;
  *second = record->m_nSpecialSound;
  return true;
}
