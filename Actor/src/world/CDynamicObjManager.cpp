/*
 * Turns a throw into a live bomb and keeps it in a map by id until it is removed or the map is
 * destroyed. ThrowBomb reads the item row, then the dummy row that it names, and fills one build
 * record from both rows, the thrower and the throw's parameters. CreateBomb builds the bomb from
 * that record and hands it to the map. Step then drives whatever the map holds, frame by frame.
 */
#include "Actor/src/world/CDynamicObjManager.h"

#include <cmath>

#include "Actor/src/object/GameObjStatus.h"
#include "Actor/src/world/CBombObj.h"
#include "Actor/src/world/SBombObjInit.h"
#include "Actor/src/world/SThrowBombPara.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/weapons/DummyRowReaders.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"

namespace {

constexpr float kAngleEpsilon = 0.001f;
constexpr float kHalfPi = 1.5707964f;
// The passive skill that answers a throw of a damaging bomb.
constexpr int kSkillBombThrown = 17;

// The throw direction turned by the row's pitch and yaw offsets.
void TurnThrow(const float* direction, float pitchOffset, float yawOffset, float* out) {
  for (int i = 0; i < 3; ++i) out[i] = direction[i];
  // Without a noticeable offset the direction passes through with its own length; the turned
  // result below always has length 1.
  if (std::fabs(pitchOffset) < kAngleEpsilon && std::fabs(yawOffset) < kAngleEpsilon) return;
  const float dx = direction[0];
  const float dy = direction[1];
  const float dz = direction[2];
  const float level = std::sqrt(dx * dx + dz * dz);
  float pitch = 0.0f;
  float yaw = 0.0f;
  // A nearly vertical throw has no usable heading, so yaw stays 0 and only the sign of dy decides
  // the pitch.
  if (level > kAngleEpsilon) {
    pitch = std::atan2(-dy, level);
    yaw = std::atan2(dx, dz);
  } else if (dy > kAngleEpsilon) {
    pitch = -kHalfPi;
  } else if (dy < -kAngleEpsilon) {
    pitch = kHalfPi;
  }
  // Pitch counts downwards as positive. A throw along (0, 0, 1) with a pitch offset of -0.1 comes
  // out as about (0, 0.0998, 0.995), slightly upwards.
  const float p = pitch + pitchOffset;
  const float y = yaw + yawOffset;
  out[0] = std::cos(p) * std::sin(y);
  out[1] = -std::sin(p);
  out[2] = std::cos(p) * std::cos(y);
}

}  // namespace

CDynamicObjManager::CDynamicObjManager() : CSingleton<CDynamicObjManager>(this) {}

CDynamicObjManager::~CDynamicObjManager() { DestroyAll(); }

int32_t CDynamicObjManager::Init() {
  m_Objects.Forget();
  return 0;
}

void CDynamicObjManager::DestroyAll() { m_Objects.DestroyAll(); }

CBombObj* CDynamicObjManager::CreateBomb(const SBombObjInit* init, int32_t crid) {
  if (init == nullptr) return nullptr;
  auto* bomb = new CBombObj();
  const int32_t status = bomb->Build(init, static_cast<CRID>(crid));
  // Keep also judges the build status and disposes of a bomb it refuses, so the pointer must not
  // be used after a false; the log line reads only the record.
  if (!m_Objects.Keep(bomb, status)) {
    GameLog("Error: CDynamicObjManager::CreateBomb(item=%d, crid=%d) failed (hr=0x%08x)", int{init->m_nItemID},
            int{crid}, static_cast<unsigned>(status));
    return nullptr;
  }
  return bomb;
}

int32_t CDynamicObjManager::ThrowBomb(int32_t itemId, const SThrowBombPara* para) {
  if (para == nullptr || para->m_pThrower == nullptr) return kGameObjFail;
  CTableMng* tables = ActiveGameSystem()->GetTableMng();
  SItemDesc item;
  int32_t status = FillItemDesc(tables, itemId, &item);
  if (status < 0) return status;
  SDummyDesc desc;
  status = FillDummyDesc(tables, item.m_nDummyId, &desc);
  if (status < 0) return status;
  if (item.m_eType < 0 || item.m_eType > 2) return status;

  CLivingObj* thrower = para->m_pThrower;
  SBombObjInit init;
  init.m_nItemID = itemId;
  init.m_nDummyID = item.m_nDummyId;
  for (int i = 0; i < 3; ++i) init.m_vPos[i] = para->m_vPos[i];
  init.m_fSpeed = para->m_fSpeed;
  init.m_nCamp = thrower->GetTeam();
  init.m_fLifeTime = desc.m_fFuseTime;
  init.m_nThrowerID = static_cast<int32_t>(thrower->GetCRID());
  init.m_nEquipID = itemId;
  init.m_nAttackerLevel = thrower->GetLevel();
  init.m_fDamageScale = para->m_fDamageScale;
  TurnThrow(para->m_vDir, desc.m_fPitchOffset, desc.m_fYawOffset, init.m_vDir);
  // This return comes before the item is consumed, so a bomb that could not be made costs the
  // player nothing.
  if (CreateBomb(&init, -1) == nullptr) return 1;

  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle != nullptr) {
    battle->ConsumePlayerItem(thrower, itemId);
    if (desc.m_nBlastDamage >= 1 && battle->PlayerHasPassiveSkill(thrower, kSkillBombThrown)) {
      battle->UsePlayerPassiveSkill(thrower, kSkillBombThrown, 1);
    }
  }
  return status;
}

int CDynamicObjManager::Remove(CDynamicObj* object) { return m_Objects.Remove(object); }

void CDynamicObjManager::Step(float dt) {
  m_Objects.ForEach([dt](CDynamicObj* object) { StepWorldObject(object, dt); });
}
