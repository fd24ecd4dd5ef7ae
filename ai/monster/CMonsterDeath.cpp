// The monster's death: how it falls and vanishes, the kill message, who
// hears of the kill (rules, waves, tutorial, rage, the killer's counter,
// the kill camera), the items it drops and the HUD's death record.
#include <algorithm>

#include "Actor/src/actor/CActor.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "Actor/src/world/CDropItemSystem.h"
#include "Actor/src/world/SActorDropItemInit.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/tables/levels/DropRowReaders.h"
#include "GameSystem/src/tables/levels/SDropRollSettings.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "ai/monster/CMonster.h"
#include "ai/monster/IMonsterBattle.h"
#include "ai/monster/IMonsterSpawner.h"

namespace {

// Hashed once at start-up; OnDeath hides this mesh after a head shot when gore is on.
const uint32_t kHeadMesh = Engine::HashName("Head");
// Bit 17 of a damage record's flags: the first and third drop rolls take it.
constexpr uint32_t kDropFlag = 1u << 17;
// The vanish delay of a monster that disappears at death.
constexpr float kVanishDelay = 0.01f;

// Without an active game system the mode is invalid, so it matches neither mode that allows the
// kill camera and drops.
int GameMode() {
  const CGameSystem* system = ActiveGameSystem();
  return system != nullptr ? system->GetGameMode() : CGameSystem::kModeInvalid;
}

// The drop rolls draw from the engine-wide source (replaceable for replays).
class CEngineRandom : public Engine::IRandomSource {
 public:
  int32_t Next() override { return Engine::NextRandom(); }
};

// Uniform in [-e, +e].
float Scatter(float e) { return e > 0.0f ? Engine::RandomRange(-e, e) : 0.0f; }

}  // namespace

// Hides an instantly vanishing monster before the base class handles the death. The IsDead test
// keeps a later call on a body from hiding it again or shortening its delay.
void CMonster::Die(float delay, int kind) {
  const SMonsterDesc* desc = GetMonsterDesc();
  if (!IsDead() && desc != nullptr && desc->m_nInstantVanish != 0) {
    SetAllMeshesVisible(0, 0);
    if (m_pTurret != nullptr) m_pTurret->SetVisible(false, true);
    if (m_pLaserLine != nullptr) m_pLaserLine->SetVisible(false, true);
    if (m_pLaserEnd != nullptr) m_pLaserEnd->SetVisible(false, true);
    delay = kVanishDelay;
  }
  CLivingObj::Die(delay, kind);
  // A body, however it died, no longer stands in anyone's way.
  if (IsDead()) ReleaseController();
  // A body must not stay in the hit state, so the action returns to ambient and its timer to the
  // idle value -1.
  if (IsDead() && m_nActionState == kActionHit) {
    m_nActionState = kActionAmbient;
    m_fActionTimer = -1.0f;
  }
}

void CMonster::TellSpawner() {
  // The pointer is cleared before the call, so the spawner hears of the death once even though
  // PlayDeathPose and OnDeath both come here, or if its handler leads back to this method.
  IMonsterSpawner* spawner = m_pSpawner;
  m_pSpawner = nullptr;
  if (spawner != nullptr) spawner->OnSpawnedMonsterDied(this);
}

float CMonster::PlayDeathPose(int instant) {
  TellSpawner();
  StopCurrentAnimation();
  const SMonsterDesc* desc = GetMonsterDesc();
  if (desc != nullptr) {
    // The draw gives -1 when nothing can be chosen; the monster then dies without an animation.
    const int index = ChooseWeighted(desc->m_DeathAnimations);
    if (index >= 0) PlaySkill(desc->m_DeathAnimations[static_cast<size_t>(index)].m_uName, 1.0f, false, false, true);
  }
  // An instant death returns -1 and leaves the weapon alone; otherwise the gun and lasers go now
  // and the result is how long the body stays.
  if (instant != 0) return -1.0f;
  ReleaseWeaponAndLasers();
  return g_GameSettings.f_ZombieBodyKeepTime;
}

// Handles a kill in order: leave the physics scene, die, tell the other devices, play the death,
// then credit the killer and roll the drops. The brain hears of it last, when the rest is done.
void CMonster::OnDeath(const SDamagePara& record) {
  // A second kill (a repeated message) counts nothing again.
  if (IsDead()) return;
  ReleaseController();
  Die(g_GameSettings.f_ZombieBodyKeepTime, 2);
  // Unless the base class really marked the monster dead, no message is sent and nothing is
  // counted.
  if (!IsDead()) return;
  const bool remote = IsRemoteAI();
  // Only the device that runs the AI announces the kill. Mirrors die from that message, so sending
  // it again from them would echo it.
  if (!remote) SendMonsterKilled(record, static_cast<int32_t>(GetCRID()));
  StopCurrentAnimation();
  const SMonsterDesc* desc = GetMonsterDesc();
  const bool headShot = record.m_nHitPart == SDamagePara::kHitHead;
  const bool gore = g_GameOption.IsGoreOn() != 0;
  if (headShot && gore) SetMeshVisible(kHeadMesh, 0, 0);
  if (desc != nullptr) {
    uint32_t animation = SMonsterDesc::kNoName;
    // With gore on, a head shot uses its own animation to match the hidden head; if that has no
    // name, none is played. With gore off it draws from the ordinary list.
    if (headShot && gore) {
      animation = desc->m_uHeadShotDeathAnimation;
    } else {
      const int index = ChooseWeighted(desc->m_DeathAnimations);
      if (index >= 0) animation = desc->m_DeathAnimations[static_cast<size_t>(index)].m_uName;
    }
    if (animation != SMonsterDesc::kNoName) PlaySkill(animation, 1.0f, false, false, true);
  }
  ReleaseWeaponAndLasers();
  TellSpawner();

  IMonsterBattle* battle = GetMonsterBattle();
  const int32_t monsterId = GetMonsterID();
  CLivingObj* killer = LivingObj_GetPtr(static_cast<CRID>(record.m_AttackerCRID));
  // A kill by a player's unit is credited to that player. For a monster without an owner the
  // killer becomes null, so neither the count nor the kill record follows.
  if (auto* unit = dynamic_cast<CMonster*>(killer)) killer = unit->GetOwnerPlayer();
  IBattleNeighbours* neighbours = g_GameNeighbours.battle;
  // A rules type of -1 means no rules are running. This flag also guarantees that neighbours is
  // not null where it is used below.
  const bool rules = neighbours != nullptr && neighbours->GetRulesType() != -1;
  if (battle != nullptr && killer != nullptr && IsPersonPlayerType(killer->GetType()) && rules) {
    battle->CountMonsterKill(monsterId);
    if (neighbours->IsTrainingRules()) battle->AdvanceTutorial();
  }
  if (battle != nullptr && headShot) battle->AddHeadShotRage();
  if (battle != nullptr && killer != nullptr) {
    float centre[3];
    GetCenter(centre);
    battle->RecordKill(killer, monsterId, centre, headShot, record, GetCRID());
  }

  CLivingObj* local = GetLocalPlayerObj();
  const int mode = GameMode();
  // Compares the attacker in the record, not the credited killer, so a kill by the local player's
  // unit starts no camera and drops nothing.
  if (local != nullptr && record.m_AttackerCRID == static_cast<int32_t>(local->GetCRID()) &&
      (mode == CGameSystem::kModeSinglePlayerOffline || mode == CGameSystem::kModeCampaign)) {
    // The camera starts only if no show is running and this kill reaches the objective or ends the
    // last wave. The kill was counted above, so both answers already include it.
    if (battle != nullptr && battle->IsKillCameraIdle() && (battle->IsKillObjectiveReached() || battle->IsLastWaveKill())) {
      const int32_t weaponKind = record.m_nSourceKind;
      if (weaponKind == 0 || weaponKind == 1 || weaponKind == 5) {
        const float duration = battle->StartKillCamera(this);
        // The body must outlast the show: a length of 3 keeps it for 3.6.
        if (duration > 0.0f) SetBuryDelay(1.2f * duration);
      }
    }
    // Drops are rolled on the host alone, so that one kill does not spawn items on several
    // devices.
    if (mode == CGameSystem::kModeCampaign && IsBattleHost() && desc != nullptr && desc->m_nDropSwitch != 0) {
      Drop(record);
    }
  }
  if (GetMonsterType() != kTypeDeployable) ReportDeathToHUD();
  if (IAIBrain* brain = GetAI()) brain->OnDeath(record);
}

// Finds the ground under the body, makes three separate rolls and spawns up to three items around
// that point. Without the drop system or the tables nothing is dropped.
void CMonster::Drop(const SDamagePara& record) {
  CDropItemSystem* drops = CDropItemSystem::GetSingleton();
  IPlayerBattle* playerBattle = g_PlayerNeighbours.battle;
  const CTableMng* tables = playerBattle != nullptr ? playerBattle->GetTables() : nullptr;
  if (drops == nullptr || tables == nullptr) return;
  float centre[3];
  GetCenter(centre);
  // The search starts 64 units above the centre and ends 6400 below it: a centre at y 100 is
  // searched from 164 down to -6300.
  const float from[3] = {centre[0], centre[1] + 64.0f, centre[2]};
  float point[3];
  if (GetGroundPosition(from, point, centre[1] - 6400.0f) == 0) point[1] = centre[1];
  SDropRollSettings settings;
  settings.m_nCoinsChance = g_GameSettings.i_Coins_Random;
  settings.m_nOthersChance = g_GameSettings.i_Others_Random;
  const int flagged = (record.m_dwFlags & kDropFlag) != 0 ? 1 : 0;
  IMonsterBattle* battle = GetMonsterBattle();
  const int lowest = battle != nullptr && battle->IsLocalPlayerInLowestBand() ? 1 : 0;
  CEngineRandom random;
  // Elements of a braced list are evaluated left to right, so the rolls draw from the random
  // source in a fixed order, which a replay with the same source depends on.
  const int32_t items[3] = {RollWeightedDrop(tables, settings, &random, flagged),
                            RollTypeOneDrop(tables, &random, lowest), RollOtherDrop(tables, settings, &random, flagged)};
  for (int32_t item : items) {
    // A roll below 1 means no item.
    if (item < 1) continue;
    SActorDropItemInit init;
    init.m_nDropID = item;
    // Each item gets its own scatter on each axis, so several drops from one kill do not lie on
    // the same spot. A range of 0 or less leaves that axis unchanged.
    init.m_vPos[0] = point[0] + Scatter(g_GameSettings.f_MaxRandX);
    init.m_vPos[1] = point[1] + Scatter(g_GameSettings.f_MaxRandY);
    init.m_vPos[2] = point[2] + Scatter(g_GameSettings.f_MaxRandZ);
    init.SetVanishTime(0, -1.0f);
    init.SetOwner(GetLocalPlayerObj(), g_GameSettings.f_MonsterDorpItemBeAutoPickDelayTime);
    drops->Spawn(init, kNoCRID);
  }
}

void CMonster::ReportDeathToHUD() {
  IMonsterBattle* battle = GetMonsterBattle();
  if (battle == nullptr) return;
  SMonsterDeathRecord record;
  record.m_Id = GetCRID();
  record.m_nKind = 1;
  for (int i = 0; i < 3; ++i) record.m_vPosition[i] = GetPositionRef()[i];
  // Without a local player the viewer fields keep the record's defaults; the view direction is
  // filled only when that player is a CActorPlayer.
  if (CLivingObj* local = GetLocalPlayerObj()) {
    for (int i = 0; i < 3; ++i) record.m_vViewerPosition[i] = local->GetPositionRef()[i];
    record.m_fViewerYaw = local->GetLookYaw();
    record.m_fViewerPitch = local->GetLookPitch();
    if (auto* fighter = dynamic_cast<CActorPlayer*>(local)) fighter->GetViewDirection(record.m_vViewerDirection);
  }
  battle->ReportDeathToHUD(record);
}
