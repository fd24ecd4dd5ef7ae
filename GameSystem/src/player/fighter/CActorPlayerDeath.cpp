// CActorPlayer: death and kill reporting. The living object's base calls
// OnDeath when a hit leaves no hit points: the kill is credited and
// reported (hints, notices, kill signature, kill and assist broadcasts),
// the rules hear of it, the held weapon drops and the player enters the
// dead state, where it is never buried. Also the forced death without a
// hit, the team-kill countdown that causes it and the arena difficulty
// that follows each death.
#include <cfloat>
#include <cmath>

#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/world/CDynamicObjManager.h"
#include "Actor/src/world/SActorDropItemInit.h"
#include "Actor/src/world/SThrowBombPara.h"
#include "GameSystem/src/config/ConfigAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/camera/IPlayerCamera.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/IRageSystem.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

// A notice number serves twice: as the id given to the room and, written out as "39009", as the
// key of its text.
constexpr int kNoticeVersusKill = 39009;
constexpr int kNoticeCoopDeath = 39014;
constexpr int kQuestKillWith = 703;
constexpr int kQuestDeath = 204;
constexpr int kSkillRevengeGrenade = 23;
constexpr int kSkillRevenge = 26;
constexpr int kRulesTeamKill = 108;
constexpr int kRulesPlaying = 3;
constexpr uint32_t kCameraBone = Engine::HashName("Camera_Bone");

// Without the life services the mode reads as 0, which IsOfflineOrCampaign accepts.
int GameMode() {
  IPlayerLifeServices* life = g_PlayerNeighbours.life;
  return life != nullptr ? life->GetGameMode() : 0;
}

// The two sets overlap but differ: 203 is arena without being versus, 301 is versus without being
// arena. OnDeath relies on that to add the kill notice only once for a death in 301.
bool IsVersus(int mode) { return mode == 201 || mode == 202 || mode == 301; }
bool IsArena(int mode) { return mode >= 201 && mode <= 203; }
bool IsOfflineOrCampaign(int mode) { return mode == 0 || mode == 101; }

// The object behind an owner id: a summoned unit stands for its owner.
CLivingObj* ResolveOwner(int32_t id) {
  CLivingObj* owner = LivingObj_GetPtr(static_cast<CRID>(id));
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (owner != nullptr && battle != nullptr && IsMonsterType(owner->GetType())) {
    if (CLivingObj* player = battle->GetMonsterOwner(owner)) return player;
  }
  return owner;
}

void Print(const char* text) {
  if (g_PlayerNeighbours.battle != nullptr) g_PlayerNeighbours.battle->Print(text);
}

}  // namespace

// Settles who killed with what, reports it before the life state turns to dead, then deals with
// notices, the weapon drop and revenge. CLivingObj::OnDeath comes last and gets the record as it
// arrived.
void CActorPlayer::OnDeath(const SDamagePara& record) {
  IPlayerLifeServices* life = g_PlayerNeighbours.life;
  const int mode = GameMode();
  if (IsLocalPlayer()) {
    SetAim(0);
    // A dead player's bullet time ends.
    IBattleNeighbours* battle = g_GameNeighbours.battle;
    if (IRageSystem* rage = battle != nullptr ? battle->GetRageSystem() : nullptr) rage->Deactivate();
  }

  // The raw id is kept when ResolveOwner finds no object, so a killer that is already gone is
  // still named.
  CRID killerId = static_cast<CRID>(record.m_OwnerCRID);
  int32_t weaponId = record.m_nWeaponID;
  bool melee = record.m_nSourceKind == 2 || record.m_nSourceKind == 3;
  int32_t icon = life != nullptr ? life->GetKillIcon(weaponId, false) : -1;
  if (CLivingObj* owner = ResolveOwner(record.m_OwnerCRID)) killerId = owner->GetCRID();
  // The kill-streak aircraft report their type as the weapon.
  CLivingObj* direct = LivingObj_GetPtr(static_cast<CRID>(record.m_OwnerCRID));
  // Looks at the direct owner, since ResolveOwner may have turned the aircraft into its player.
  // Type 2 becomes weapon id 2; the true passed to GetKillIcon tells this number from an ordinary
  // weapon id.
  if (direct != nullptr && IsMonsterType(direct->GetType()) && direct->GetMonsterType() >= 0 &&
      direct->GetMonsterType() <= 3) {
    weaponId = direct->GetMonsterType();
    icon = life != nullptr ? life->GetKillIcon(weaponId, true) : -1;
    melee = false;
  }
  ReportDeath(record, killerId, weaponId, melee);

  m_Statistics.m_nDeaths += 1;
  m_nLifeState = kDead;
  SetMoveSpeed(0.0f);
  SetAnimMoveState(0);
  SetMoveState(0);
  PresentDeath(record.m_nHitPart == SDamagePara::kHitHead);

  SPlayerKillReport kill;
  kill.m_nKillerId = static_cast<int32_t>(killerId);
  kill.m_nVictimId = GetObjectId();
  kill.m_bHeadShot = record.m_nHitPart == SDamagePara::kHitHead ? 1 : 0;
  kill.m_bMelee = melee ? 1 : 0;
  kill.m_nWeaponId = weaponId;
  kill.m_nKillIcon = icon;
  if (life != nullptr && IsArena(mode)) life->AddKillNotice(kill);
  // AddKillNotice stands last in the condition because it acts: it runs here only for the local
  // victim in mode 301, and when it refuses the notice neither the kill nor the assists are
  // broadcast.
  if (life != nullptr && IsLocalPlayer() && mode == 301 && life->AddKillNotice(kill)) {
    SendDeadBroadcast(kill);
    for (CRID attacker : m_Attackers) {
      // The killer does not also get an assist: attackers 7, 9 and 12 with killer 9 give assists
      // for 7 and 12.
      if (attacker == killerId) continue;
      SPlayerKillReport assist;
      assist.m_nKind = 1;
      assist.m_nKillerId = static_cast<int32_t>(attacker);
      assist.m_nVictimId = GetObjectId();
      life->AddKillNotice(assist);
      SendDeadBroadcast(assist);
    }
  }
  if (life != nullptr) life->OnPlayerKilled(this, record);
  DropWeaponOnDeath();

  CActorPlayer* local = GetLocalPlayer();
  if (IsVersus(mode)) {
    // The projectile goes for the direct owner, so a summoned unit is itself the target, whereas
    // the revenge list below holds the resolved killer.
    if (IsLocalPlayer()) LaunchRevengeProjectile(static_cast<CRID>(record.m_OwnerCRID));
    if (IsLocalPlayer() && m_PassiveSkills.HasSkill(kSkillRevenge) && killerId != GetCRID()) {
      AddRevengeTarget(killerId);
    }
    // The other half of the skill, seen from the killer's side: when the local player kills
    // someone on its list, the entry goes and one use is paid.
    if (local != nullptr && killerId == local->GetCRID() && local->m_PassiveSkills.HasSkill(kSkillRevenge) &&
        local->IsRevengeTarget(GetCRID())) {
      local->RemoveRevengeTarget(GetCRID());
      local->m_PassiveSkills.Consume(kSkillRevenge, 1);
    }
  }
  if (life != nullptr) life->OnVipPlayerDied(this);
  if (life != nullptr && IsLocalPlayer()) {
    if (IsVersus(mode)) life->AdvanceQuest(kQuestDeath, 0);
    if (mode == 201 || mode == 202 || mode == 301) life->ShowReviveTimer(true);
  }
  CLivingObj::OnDeath(record);
}

// Most branches depend on who is local: the killer for the quest, the kill hint and the signature,
// the victim for a bot's card.
void CActorPlayer::ReportDeath(const SDamagePara& record, CRID killerId, int32_t weaponId, bool melee) {
  IPlayerLifeServices* life = g_PlayerNeighbours.life;
  const int mode = GameMode();
  CActorPlayer* local = GetLocalPlayer();
  const bool killerIsLocal = local != nullptr && killerId == local->GetCRID();
  if (life != nullptr && killerIsLocal && mode != 0) life->AdvanceQuest(kQuestKillWith, weaponId);
  if ((mode == 203 || mode == 302) && !IsLocalPlayer()) PostNameNotice(kNoticeCoopDeath, m_Info);
  if (IsVersus(mode) && killerIsLocal && !IsLocalPlayer()) {
    PostNameNotice(kNoticeVersusKill, m_Info);
    if (life != nullptr) {
      // The label and the argument list must agree: _1 takes title and nickname, _0 the nickname
      // alone.
      const bool titled = m_Info.m_szTitle[0] != '\0';
      const std::string format = life->GetLabelText(titled ? "GAME_UI_BATTLE_HINT_KILL_1" : "GAME_UI_BATTLE_HINT_KILL_0");
      std::string hint;
      if (titled) {
        CheckedFormat(&hint, format.c_str(), {m_Info.m_szTitle, m_Info.m_szNickname});
      } else {
        CheckedFormat(&hint, format.c_str(), {m_Info.m_szNickname});
      }
      life->ShowKillHint(hint.c_str());
    }
  }
  int32_t sign1 = 0;
  int32_t sign2 = 0;
  IRoomServices* room = g_GameNeighbours.room;
  // GetKillSignature fills sign1 and sign2, so it has to succeed before the message is built. The
  // message goes to the player behind the victim's session.
  if (GetType() == GAMEOBJ_TYPE_NET_PLAYER && killerIsLocal && life != nullptr && room != nullptr &&
      life->GetKillSignature(local, &sign1, &sign2)) {
    SendShowKillSign(room->GetPlayerIdByPSID(static_cast<uint32_t>(m_nOwnerSession)), local->GetObjectId(), sign1,
                     sign2, weaponId, melee);
  }

  CLivingObj* killer = LivingObj_GetPtr(killerId);
  auto* killerPlayer = dynamic_cast<CActorPlayer*>(killer);
  // For a bot killer the local victim looks up the signature and shows the card itself, without a
  // message.
  if (IsArena(mode) && IsLocalPlayer() && killerPlayer != nullptr && killerPlayer->GetAI() != nullptr &&
      life != nullptr && life->GetKillSignature(killerPlayer, &sign1, &sign2) && g_GameNeighbours.ui != nullptr) {
    g_GameNeighbours.ui->ShowKillerCard(killerPlayer->m_Info, sign1, sign2,
                                        killerPlayer->GetKillSignGun(weaponId, melee));
  }
  // A killer that is gone or is no player leaves killerPlayer null and earns no credit; the death
  // below is counted all the same.
  if (killerPlayer != nullptr && life != nullptr) {
    const float* position = GetPositionRef();
    const float head[3] = {position[0], position[1] + GetHeight(), position[2]};
    life->CreditKill(killerPlayer, head, record.m_nHitPart == SDamagePara::kHitHead, record, GetCRID());
  }
  if (IsVersus(mode) && life != nullptr) life->CountDeath(this);
}

// Unlike the kill hint, this passes title and nickname in every case, so the label's text has to
// take two strings even for a player without a title.
void CActorPlayer::PostNameNotice(int noticeId, const SPlayerInfo& about) {
  IPlayerLifeServices* life = g_PlayerNeighbours.life;
  IRoomServices* room = g_GameNeighbours.room;
  if (life == nullptr || room == nullptr) return;
  const std::string format = life->GetLabelText(std::to_string(noticeId).c_str());
  std::string text;
  CheckedFormat(&text, format.c_str(), {about.m_szTitle, about.m_szNickname});
  room->AddBattleNotice(noticeId, text.c_str());
}

// p is the chance in percent of staying down and r the roll; a roll equal to p still stays. With p
// = 30, a roll of 30 gives l_death_stay and 31 gives l_death; a roll of 100 counts as 0.
const char* CActorPlayer::ChooseDeathAnimation(bool headShot, int32_t p, int32_t r) {
  if (headShot) return "l_death_headshot";
  if (p < 1) return "l_death";
  if (p >= 100) return "l_death_stay";
  if (r >= 100) r = 0;
  return p < r ? "l_death" : "l_death_stay";
}

void CActorPlayer::PresentDeath(bool headShot) {
  if (!IsLocalPlayer()) {
    // The third-person body plays it once it exists.
    (void)ChooseDeathAnimation(headShot, g_FormulaConstants.n_3rdPlayerStayDeadAnimProbability,
                               static_cast<int32_t>(Engine::RandomFraction() * 100.0f));
    return;
  }
  EnterDeathView();
}

// Modes 0 and 101 hang the camera below the body's camera bone and play the death there; the other
// modes change the view mode and set the camera free behind the player.
void CActorPlayer::EnterDeathView() {
  IPlayerCamera* camera = g_PlayerNeighbours.camera;
  if (IsOfflineOrCampaign(GameMode())) {
    if (camera != nullptr && GetDummyPoint(kCameraBone) != nullptr) camera->AttachBelow(this, kCameraBone);
    // Has to come before PlaySkill, as it would otherwise end the death animation too.
    StopAllSkills(true);
    if (!GetSkills().empty()) PlaySkill(Engine::HashName("l_death"), 1.0f, false, false, true);
    return;
  }
  float direction[3];
  GetViewDirection(direction);
  direction[1] = 0.0f;
  const float length = std::sqrt(direction[0] * direction[0] + direction[2] * direction[2]);
  // Looking straight up or down leaves no horizontal part to divide by, so the earlier direction
  // is kept. A view of (0.3, 0.8, 0.4) flattens to length 0.5 and becomes (0.6, 0, 0.8).
  if (length > 0.0001f) {
    m_afDeathCameraDirection[0] = direction[0] / length;
    m_afDeathCameraDirection[1] = 0.0f;
    m_afDeathCameraDirection[2] = direction[2] / length;
  }
  SetViewMode(1);
  if (camera != nullptr) {
    camera->Detach();
    float place[3];
    if (camera->GetWorldPosition(place)) {
      const float back = g_FormulaConstants.f_PlayerDyingCameraMaxDistance_H * 0.5f;
      // Half the configured distance: 6 gives 3, and with direction (0.6, 0, 0.8) the camera moves
      // by -1.8 in x and -2.4 in z, while its height stays.
      place[0] -= m_afDeathCameraDirection[0] * back;
      place[2] -= m_afDeathCameraDirection[2] * back;
      camera->MoveFreeTo(place);
    }
  }
  Rotate(-m_fPitch, 0.0f);
}

void CActorPlayer::DropWeaponOnDeath() {
  const int mode = GameMode();
  if (!IsVersus(mode) || m_pCurrentWeapon == nullptr) return;
  const bool bot = GetAI() != nullptr;
  // One device drops the weapon, or it would appear several times: the local player's for itself,
  // the battle host's for a bot.
  if (!IsLocalPlayer() && !(bot && IsBattleHost())) return;
  const SBaseWeaponDesc* desc = m_pCurrentWeapon->GetWeaponDesc();
  if (desc != nullptr && (desc->m_nItemType == 4 || desc->m_nItemType == 5)) {
    Print("死亡时，不能掉落手中的该武器!\n");
    return;
  }
  SActorDropItemInit drop;
  if (!PrepareWeaponDrop(m_pCurrentWeapon, &drop)) return;
  HandOverDrop(drop);
}

// Firing stops before the IsDead check, so it stops on a repeated call as well. For the local
// player such a call also updates the heartbeat, whose condition is false by then.
void CActorPlayer::Die(float delay, int kind) {
  (void)delay;
  if (m_pCurrentWeapon != nullptr) m_pCurrentWeapon->StopFire(1);
  if (IsLocalPlayer()) m_bFiring = 0;
  m_fTapFireLeft = 0.0f;
  if (IsDead()) {
    if (IsLocalPlayer()) UpdateHeartbeat();
    return;
  }
  if (GameMode() == 202 && IsLocalPlayer()) AdaptArenaDifficulty();
  // FLT_MAX replaces the caller's delay, so the time after which the base class would bury the
  // body never comes.
  CLivingObj::Die(FLT_MAX, kind);
}

// The life state guards against a second run. These steps report no kill, drop no weapon and leave
// m_nDeaths alone, unlike OnDeath. Only the local player sends the message and changes the view.
void CActorPlayer::ForceDead() {
  if (m_nLifeState == kDead) return;
  m_nLifeState = kDead;
  StoreHP(0.0f);
  Die(-1.0f, 2);
  SetMoveSpeed(0.0f);
  SetAnimMoveState(0);
  SetMoveState(0);
  if (!IsLocalPlayer()) return;
  SendForceDead();
  EnterDeathView();
}

// The countdown only runs under these rules while the battle is being played, and pauses
// otherwise. With 0.02 left, a step of 0.033 takes it below 0.001 and kills; afterwards the check
// above the subtraction keeps it from firing again.
void CActorPlayer::UpdateTeamKillCountdown(float dt) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (!IsCompetitionType(kRulesTeamKill) || battle == nullptr || battle->GetRulesState() != kRulesPlaying) return;
  if (!(m_fTeamKillCountdown > 0.001f)) return;
  m_fTeamKillCountdown -= dt;
  if (m_fTeamKillCountdown < 0.001f) ForceDead();
}

void CActorPlayer::AdaptArenaDifficulty() {
  const int32_t kills = m_Statistics.m_nKills;
  const int32_t deaths = m_Statistics.m_nDeaths;
  float ratio = 1.0f;
  // Until either count reaches 2 the ratio stays 1, so one early kill or death changes nothing.
  // After that 3 kills to 2 deaths give 1.5, and 3 kills without a death give FLT_MAX instead of a
  // division by zero.
  if (deaths >= 2 || kills >= 2) ratio = deaths > 0 ? static_cast<float>(kills) / static_cast<float>(deaths) : FLT_MAX;
  const int32_t iq = CalcAIPlayerIQ(ratio, m_Info.m_nLevel);
  if (iq == m_nLastArenaIQ) return;
  if (g_PlayerNeighbours.life != nullptr) g_PlayerNeighbours.life->SwitchHostileBots(GetAIPlayerMonsterID(iq));
  m_nLastArenaIQ = iq;
}

void CActorPlayer::LaunchRevengeProjectile(CRID targetId) {
  CLivingObj* target = LivingObj_GetPtr(targetId);
  if (target == nullptr || target->IsDead() || !m_PassiveSkills.HasSkill(kSkillRevengeGrenade)) return;
  if (CDynamicObjManager* objects = CDynamicObjManager::GetSingleton()) {
    SThrowBombPara throw_;
    throw_.m_pThrower = this;
    GetMuzzlePosition(throw_.m_vPos);
    const float* from = GetPositionRef();
    const float* to = target->GetPositionRef();
    float direction[3];
    for (int i = 0; i < 3; ++i) {
      direction[i] = to[i] - from[i];
      if (std::fabs(direction[i]) < 0.00001f) direction[i] = 0.0f;
    }
    const float length =
        std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
    // A target on the same spot gives a zero direction rather than a division by almost nothing.
    for (int i = 0; i < 3; ++i) throw_.m_vDir[i] = length > 0.001f ? direction[i] / length : 0.0f;
    throw_.m_fDamageScale = m_PassiveSkills.GetFactor(kSkillRevengeGrenade);
    objects->ThrowBomb(g_GameSettings.n_GloriousGrenade_EquipID, &throw_);
  }
  m_PassiveSkills.Consume(kSkillRevengeGrenade, 1);
}

// Entries stay unique, which lets RemoveRevengeTarget stop at the first match.
void CActorPlayer::AddRevengeTarget(CRID id) {
  if (!IsRevengeTarget(id)) m_RevengeTargets.push_back(id);
}

void CActorPlayer::RemoveRevengeTarget(CRID id) {
  for (auto it = m_RevengeTargets.begin(); it != m_RevengeTargets.end(); ++it) {
    if (*it == id) {
      // Erasing invalidates the iterator, so the loop must end here.
      m_RevengeTargets.erase(it);
      return;
    }
  }
}

bool CActorPlayer::IsRevengeTarget(CRID id) const {
  for (CRID target : m_RevengeTargets) {
    if (target == id) return true;
  }
  return false;
}
