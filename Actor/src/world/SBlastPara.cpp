/*
 * Describes one blast and carries it out. The Init functions take radius, damage and falloff from
 * table rows, and the caller sets the position, owner and camp. Explode plays the effects, gathers
 * the living targets, finds a body point of each within reach, scales the damage by distance and
 * delivers one SDamagePara to each target that MayHurt allows. Serialize and IsValid serve to move
 * a blast between devices and to check its numbers.
 */
#include "Actor/src/world/SBlastPara.h"

#include <cmath>
#include <vector>

#include "Actor/src/damage/CDamageQueue.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/tables/weapons/DummyRowReaders.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/weapons/SDummyDesc.h"
#include "GameSystem/src/tables/levels/TrapTableReaders.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "net/CSerializer.h"

namespace {

constexpr float kCentreRaise = 6.4f;
constexpr float kGroundMarkRaise = 1.92f;
constexpr int32_t kKindAllTargets = 3;
constexpr float kRandMax = 2147483647.0f;

CTableMng* Tables() { return ActiveGameSystem()->GetTableMng(); }

// The item's kind, or -2 when its row does not read.
int ItemKind(int32_t itemId) {
  SItemDesc item;
  // -2 is neither a throwable kind nor kKindAllTargets, so a weapon whose row does not read gets
  // no special treatment in MayHurt.
  return FillItemDesc(Tables(), itemId, &item) >= 0 ? item.m_eType : -2;
}

bool IsThrowableKind(int kind) { return kind >= 0 && kind <= 2; }

bool IsStrikeSource(int32_t kind) { return kind >= 6 && kind <= 8; }

void SpawnEffect(int type, const float* at) {
  CEffectEntitySystem* effects = CEffectEntitySystem::GetSingleton();
  if (effects != nullptr) effects->Spawn(type, at[0], at[1], at[2], 0.0f, 1.0f, 0.0f);
}

// The living targets: monsters, remote players, bots, the local player;
// none of them dead.
void CollectTargets(std::vector<CLivingObj*>* targets) {
  // Without a battle the local player is the only possible target.
  if (IBattleNeighbours* battle = g_GameNeighbours.battle) {
    battle->GetMonsters(targets);
    battle->GetRemotePlayers(targets);
    battle->GetAIPlayers(targets);
  }
  if (CLivingObj* local = GetLocalPlayerObj()) targets->push_back(local);
  // Null and dead entries are filtered in one pass at the end, so the lists above may hold both.
  std::vector<CLivingObj*> alive;
  for (CLivingObj* target : *targets) {
    if (target != nullptr && !target->IsDead()) alive.push_back(target);
  }
  targets->swap(alive);
}

void CopyDummyBlast(const SDummyDesc& desc, SBlastPara* blast) {
  blast->m_fRadius = desc.m_fBlastRadius;
  blast->m_nDamage = desc.m_nBlastDamage;
  blast->m_fFalloff = desc.m_fFalloff;
}

}  // namespace

void SBlastPara::InitFromeEquipID(int32_t itemId) {
  SItemDesc item;
  // A row that does not read leaves the blast as it was; the other Init functions do the same.
  if (FillItemDesc(Tables(), itemId, &item) < 0) return;
  if (!IsThrowableKind(item.m_eType)) {
    GetConsole()->Print(1, "SBlastPara::InitFromeEquipID(dwEquipID=%d) 试图用一个不是投掷类的道具来初始化\n",
                        int{itemId});
    return;
  }
  SDummyDesc desc;
  if (FillDummyDesc(Tables(), item.m_nDummyId, &desc) < 0) return;
  CopyDummyBlast(desc, this);
}

void SBlastPara::InitFromDummyID(int32_t dummyId) {
  SDummyDesc desc;
  if (FillDummyDesc(Tables(), dummyId, &desc) < 0) return;
  CopyDummyBlast(desc, this);
}

void SBlastPara::InitFromTrapID(int32_t trapId) {
  STrapDesc trap;
  if (FillTrapDesc(Tables(), trapId, &trap) < 0) return;
  m_fRadius = trap.m_fRadius;
  m_fFalloff = trap.m_fFalloff;
  // A full second's damage with its fraction cut off. A trap's tick replaces it with the share of
  // one interval.
  m_nDamage = static_cast<int32_t>(trap.m_fDamagePerSecond);
}

// m_fForce and m_nDamageClass are not carried, so a reader keeps the values it already has.
void SBlastPara::Serialize(CSerializer& serializer) {
  serializer.I32(m_nCamp);
  for (float& coordinate : m_vPos) serializer.F32(coordinate);
  serializer.F32(m_fRadius);
  serializer.I32(m_nDamage);
  serializer.F32(m_fFalloff);
  serializer.I32(m_nOwnerID);
  serializer.I32(m_nWeaponID);
  // Two bytes, sign-extended when read.
  uint8_t kind[2] = {static_cast<uint8_t>(m_nSourceKind), static_cast<uint8_t>(m_nSourceKind >> 8)};
  serializer.U8(kind[0]);
  serializer.U8(kind[1]);
  // A failed read leaves the old kind in place instead of building one from partial bytes.
  if (serializer.IsReading() && !serializer.IsFailed()) {
    m_nSourceKind = static_cast<int16_t>(static_cast<uint16_t>(kind[0] | (kind[1] << 8)));
  }
  serializer.Byte(m_nEffectType);
  serializer.I32(m_nAttackerLevel);
  serializer.I32(m_nExcludeID);
  serializer.I32(m_bPlaySound);
}

bool SBlastPara::IsValid() const {
  for (float coordinate : m_vPos) {
    if (!std::isfinite(coordinate)) return false;
  }
  // The tests for finite values are needed beside the range tests, since infinity would pass as a
  // radius of at least 0. The damage is capped at what a damage record may hold.
  return std::isfinite(m_fRadius) && m_fRadius >= 0.0f && m_nDamage >= 0 &&
         static_cast<float>(m_nDamage) <= SDamagePara::kMaxAmount && std::isfinite(m_fFalloff) && m_fFalloff >= 0.0f &&
         m_nSourceKind >= 0 && m_nAttackerLevel >= 0;
}

bool SBlastPara::MayHurt(CLivingObj* target) const {
  const int kind = ItemKind(m_nWeaponID);
  // This kind skips every test below, including those for the owner and friends.
  if (kind == kKindAllTargets) return true;
  const bool self = m_nOwnerID == static_cast<int32_t>(target->GetCRID());
  IRoomServices* room = g_GameNeighbours.room;
  // No room counts as friendly fire off.
  const bool friendlyFire = room != nullptr && room->IsFriendlyFireOn();
  // Only red and blue blasts can have friends; for any other camp friendly is false and the target
  // is allowed unless the last test stops it.
  const bool friendly =
      (m_nCamp == kCampRed || m_nCamp == kCampBlue) && GetCampRelation(target->GetTeam(), m_nCamp) == kRelationFriendly;
  bool allowed = true;
  if (friendly && !friendlyFire) {
    // A player is hurt by his own throwable, nobody by a friend's.
    allowed = self && IsPersonPlayerType(target->GetType()) && IsThrowableKind(kind);
  }
  // Kinds 6 to 8 spare the owner and friends even when friendly fire is on. For a red player's
  // grenade with friendly fire off, the player is hurt, a red teammate is not and a blue player
  // is.
  return allowed && !((self || friendly) && IsStrikeSource(m_nSourceKind));
}

int SBlastPara::Explode(int groundMark) const {
  // Distance, force and hit position use this raised centre, while the effect, the sound and the
  // search for targets use m_vPos itself.
  const float centre[3] = {m_vPos[0], m_vPos[1] + kCentreRaise, m_vPos[2]};
  if (m_nEffectType != -1) SpawnEffect(m_nEffectType, m_vPos);
  if (groundMark != 0) {
    float ground[3];
    GetGroundPosition(centre, ground, centre[1]);
    ground[1] += kGroundMarkRaise;
    SpawnEffect(CEffectEntitySystem::kEffectBlastGroundMark, ground);
  }
  if (m_bPlaySound != 0) {
    // In double: 2 x the draw does not fit an int.
    const double draw = static_cast<double>(static_cast<uint32_t>(Engine::NextRandom()) & 0x7FFFFFFFu);
    // As a float kRandMax rounds up to 2147483648, so the quotient stays below 2 and r is 0 or 1:
    // draws below 1073741824 give 0, the rest 1.
    const int r = static_cast<int>(2.0 * draw / kRandMax);
    PlaySound3D(r == 1 ? kKeyword_3d_grenade1_ogg : kKeyword_3d_grenade0_ogg, m_vPos, 0, 0, -1.0f, 1);
  }
  std::vector<CLivingObj*> targets;
  CollectTargets(&targets);
  CDamageQueue* queue = CDamageQueue::GetSingleton();
  for (CLivingObj* target : targets) {
    // Compared by id before the point search, so the excluded object costs nothing more. A trap
    // puts its own id here.
    if (static_cast<int32_t>(target->GetCRID()) == m_nExcludeID) continue;
    float point[3];
    int hitPart = 0;
    if (!target->FindPointIndexNear(point, &hitPart, m_vPos, m_fRadius)) continue;
    // Discard opens and Commit closes the work on one target. A target that MayHurt spares leaves
    // the loop between the two and commits nothing.
    if (queue != nullptr) queue->Discard();
    SDamagePara record;
    record.m_nSourceKind = m_nSourceKind;
    record.m_dwFlags |= SDamagePara::kFlagBlast;
    record.m_AttackerCRID = -1;
    for (int i = 0; i < 3; ++i) record.m_vHitPos[i] = centre[i];
    record.m_OwnerCRID = m_nOwnerID;
    record.m_nWeaponID = m_nWeaponID;
    record.m_ForceField.AddPointField(m_fForce, physx::PxVec3(centre[0], centre[1], centre[2]), m_fRadius);
    record.m_nHitPart = hitPart;
    record.m_nAttackerLevel = m_nAttackerLevel;
    record.m_nDamageClass = m_nDamageClass;
    const float d =
        std::sqrt((centre[0] - point[0]) * (centre[0] - point[0]) + (centre[1] - point[1]) * (centre[1] - point[1]) +
                  (centre[2] - point[2]) * (centre[2] - point[2]));
    // A blast of no radius hurts at its centre only, with its whole damage.
    const float share = m_fRadius > 0.0f ? std::pow(m_fFalloff, d / m_fRadius) : 1.0f;
    // Falloff is the share left at the edge: with damage 80, radius 100 and falloff 0.5, distance
    // 0 gives 80, 50 about 56.6 and 100 gives 40. A point found near m_vPos can lie beyond the
    // radius from the raised centre; its record then goes out with 0 damage.
    record.m_fDamage = d > m_fRadius ? 0.0f : static_cast<float>(m_nDamage) * share;
    if (!MayHurt(target)) continue;
    CGameObj* found = GameObj_GetPtr(static_cast<CRID>(m_nOwnerID));
    CLivingObj* owner = nullptr;
    // A blast whose owner is gone or is no living object still hurts: owner stays null and the
    // record is delivered all the same.
    if (found != nullptr && found->IsLivingObj() == 0) {
      Engine::LogMessage(
          "Error: LivingObj_GetPtr()根据CRID（=%d）取得相应的对象，发现返回的对象并不是从CLivingObj派生的，"
          "这可能是因为网络同步或类型转换引起的严重错误!\n",
          int{m_nOwnerID});
    } else {
      owner = dynamic_cast<CLivingObj*>(found);
    }
    // Has to come before TakeDamage, because it works on the record that call receives.
    SetDamageRouting(&record, owner, target);
    target->TakeDamage(record);
    if (queue != nullptr) queue->Commit();
  }
  return 0;
}
