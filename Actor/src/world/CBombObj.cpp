/*
 * Runs a thrown bomb from its making to its blast. Build reads the item row and the dummy row it
 * names, then starts the actor and the fuse. UpdateLifeState lets the base class age the bomb and,
 * once it is dead, goes through TryExplode, whose m_bExploded mark keeps the effect from happening
 * twice. Explode chooses by item kind between the screen flash, a blast, and a blast that may
 * leave a trap.
 */
#include "Actor/src/world/CBombObj.h"

#include "Actor/src/object/GameObjStatus.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "Actor/src/world/CTrapObjManager.h"
#include "Actor/src/world/MonsterLure.h"
#include "Actor/src/world/SBlastPara.h"
#include "Actor/src/world/SBombObjInit.h"
#include "Actor/src/world/STrapObjInit.h"
#include "Actor/src/world/WorldMessages.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "GameSystem/src/system/IBattleWorld.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/tables/weapons/DummyRowReaders.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"

namespace {

constexpr float kAlarmInterval = 1.0f;
constexpr float kAlarmDue = 0.0001f;
// The trap's search: rays of this length, each start this much lower, at
// most this many; the trap stands this high above the ground found.
constexpr float kTrapRayLength = 128.0f;
// Each ray starts 115.2 below the last but is 128 long, so neighbours overlap by 12.8 and ground
// at a joint is still hit. Ten rays reach 9 * 115.2 + 128 = 1164.8 below the bomb.
constexpr float kTrapRayStep = 128.0f * 0.9f;
constexpr int kTrapRayCount = 10;
constexpr float kTrapRaise = 12.8f;
constexpr uint32_t kTrapRayMask = 4096;

bool IsThrowable(int kind) { return kind >= CBombObj::kHighExplosive && kind <= CBombObj::kFlash; }

}  // namespace

int CBombObj::ApplyDamage(const SDamagePara& record) {
  if (GetKind() == kAlarm) return 0;
  return CDynamicObj::ApplyDamage(record);
}

void CBombObj::Die(float delay, int kind) {
  StopSkill(kKeyword_play_effect, true);
  CDynamicObj::Die(delay, kind);
}

int32_t CBombObj::Build(const SGameObjInit* init, CRID crid) {
  int32_t status = CDynamicObj::Build(init, crid);
  if (status < 0) return status;
  // The cast gives null for a record of another type, which ends the build before any bomb field
  // is read.
  const auto* record = dynamic_cast<const SBombObjInit*>(init);
  if (record == nullptr) return kGameObjInvalidArgument;
  CTableMng* tables = ActiveGameSystem()->GetTableMng();
  status = FillItemDesc(tables, record->m_nItemID, &m_Item);
  if (status < 0) return status;
  status = FillDummyDesc(tables, m_Item.m_nDummyId, &m_BombDesc);
  if (status < 0) return status;
  // The result is positive, so a caller that tests for negative values sees success, although no
  // fuse, actor or message was set up.
  if (!IsThrowable(m_Item.m_eType)) return 1;

  m_nThrowerID = record->m_nThrowerID;
  m_nEquipID = record->m_nEquipID;
  m_nAttackerLevel = record->m_nAttackerLevel;
  m_fDamageScale = record->m_fDamageScale;
  m_bExploded = 0;
  SetHasLifeTime(true);
  SetLifeTime(record->m_fLifeTime);
  ActiveGameSystem()->LoadActorFile(this, m_BombDesc.m_szFileName, nullptr);
  Activate();
  SetAllMeshesVisible(1, -1);
  // Where the body starts, until its first pose.
  SetPosition(record->m_vPos);
  PlaySkill(kKeyword_play_effect, 1.0f, true, false, true);
  m_fAlarmTimer = kAlarmInterval;
  // Only a bomb made under a generated id is announced. The receivers build theirs under the id
  // they are sent, so they do not send the message round again.
  if (crid == kNoCRID && GetLocalPlayerObj() != nullptr) SendCreateBomb(static_cast<int32_t>(GetCRID()), *record);
  return status;
}

void CBombObj::UpdateLifeState(float dt) {
  // Runs first, so a fuse that ends in this frame is seen by the IsDead tests below in the same
  // frame.
  CDynamicObj::UpdateLifeState(dt);
  if (m_bExploded != 0) return;
  switch (GetKind()) {
    case kHighExplosive:
    case kFlash:
      if (IsDead()) TryExplode();
      break;
    case kAlarm:
      if (IsDead() && m_BombDesc.m_nBlastDamage >= 1) {
        TryExplode();
      } else if (m_fAlarmTimer < kAlarmDue) {
        m_fAlarmTimer = kAlarmInterval;
        LureMonsters(GetCRID(), false);
      } else {
        m_fAlarmTimer -= dt;
      }
      break;
    default:
      break;
  }
}

int32_t CBombObj::TryExplode() {
  if (m_bExploded != 0) return kGameObjFail;
  const int kind = GetKind();
  if (kind == kHighExplosive || kind == kFlash || (kind == kAlarm && m_BombDesc.m_nBlastDamage >= 1)) Explode(0);
  // Set for an alarm bomb without blast damage too, although Explode was not called for it;
  // UpdateLifeState then returns early and its luring ends.
  m_bExploded = 1;
  return 0;
}

void CBombObj::MakeBlast(SBlastPara* blast, int effect) const {
  blast->InitFromeEquipID(m_Item.m_nItemId);
  // Scales the damage that InitFromeEquipID has just filled in, so the order matters. The cast
  // drops the fraction: 75 at a scale of 1.5 is 112.5 and becomes 112.
  blast->m_nDamage = static_cast<int32_t>(static_cast<float>(blast->m_nDamage) * m_fDamageScale);
  const float* position = GetPositionRef();
  for (int i = 0; i < 3; ++i) blast->m_vPos[i] = position[i];
  blast->m_nSourceKind = SBlastPara::kSourceBlast;
  blast->m_nWeaponID = m_nEquipID;
  blast->m_nOwnerID = m_nThrowerID;
  blast->m_nCamp = GetTeam();
  blast->m_nAttackerLevel = m_nAttackerLevel;
  blast->m_nExcludeID = static_cast<int32_t>(GetCRID());
  blast->m_nEffectType = effect;
}

int CBombObj::Explode(int) {
  SBlastPara blast;
  switch (GetKind()) {
    case kFlash:
      // Only the screen effect depends on the local player's view; the bomb counts as having acted
      // either way.
      if (IsVisibleToLocalPlayer(this)) {
        if (IBattleWorld* world = g_GameNeighbours.battleWorld) world->StartScreenFlash();
      }
      return 1;
    case kAlarm:
      if (m_BombDesc.m_nBlastDamage < 1) return 0;
      MakeBlast(&blast, CEffectEntitySystem::kEffectAlarmBombBlast);
      blast.Explode(1);
      return 1;
    case kHighExplosive:
      MakeBlast(&blast, CEffectEntitySystem::kEffectGrenadeBlast);
      blast.Explode(1);
      if (m_BombDesc.m_nTrapID != -1) PlantTrap();
      return 1;
    default:
      return 0;
  }
}

void CBombObj::PlantTrap() const {
  CTrapObjManager* traps = CTrapObjManager::GetSingleton();
  if (traps == nullptr) return;
  STrapObjInit init;
  init.m_nOwnerID = m_nThrowerID;
  init.m_nEquipID = m_nEquipID;
  init.m_nAttackerLevel = m_nAttackerLevel;
  init.m_nTrapID = m_BombDesc.m_nTrapID;
  init.m_nCamp = GetTeam();
  const float* position = GetPositionRef();
  for (int i = 0; i < 3; ++i) init.m_vPos[i] = position[i];
  // This height stands if no ray hits anything, leaving the trap just above the bomb. A hit
  // replaces only the height; x and z stay the bomb's.
  init.m_vPos[1] += kTrapRaise;
  // Down from the bomb to the ground it lies on, never up to a ceiling.
  float origin[3] = {position[0], position[1], position[2]};
  const float down[3] = {0.0f, -1.0f, 0.0f};
  for (int cast = 0; cast < kTrapRayCount; ++cast) {
    // Set afresh for each ray, because the cast takes it by pointer and may change it.
    float distance = kTrapRayLength;
    float impact[3];
    if (RaycastPhysics(origin, down, &distance, kTrapRayMask, impact, nullptr, false) != 0) {
      init.m_vPos[1] = impact[1] + kTrapRaise;
      break;
    }
    origin[1] -= kTrapRayStep;
  }
  traps->CreateTrap(&init, -1);
}
