/*
 * Loads a brain's monster row, counts down its lifetime and settles which device runs it. Build
 * ties the row, the body and the controlling player together, and the later steps rely on that
 * state. Ownership is one session id compared with the local one, so changing the id is all a
 * takeover needs.
 */
#include "ai/brain/CAIBase.h"

#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/monster/MonsterDescReaders.h"
#include "ai/room/CNetRoomManager.h"

namespace {

// The game system's tables hold "Monsters.txt".
const CTableMng* Tables() {
  CGameSystem* system = ActiveGameSystem();
  return system != nullptr ? system->GetTableMng() : nullptr;
}

}  // namespace

int32_t CAIBase::Build(int32_t monsterId, CLivingObj* body, int32_t controllingPlayer) {
  if (monsterId <= 0 || body == nullptr) return kInvalidArg;
  const int32_t status = FillMonsterDesc(Tables(), monsterId, &m_Desc);
  if (status < 0) {
    ConsolePrintf(IDebugConsole::Get(), 1, "Failed in CAIBase::Build() 读取Monster数据表 错误! nMonsterID = %d\n",
                  monsterId);
    return status;
  }
  // The body is attached only after the row has been read, so a failed first Build leaves the
  // brain detached.
  m_pBody = body;
  m_nControllingPlayer = controllingPlayer;
  if (m_Desc.m_fLifetime >= kMinLifetime) m_fLifetimeLeft = m_Desc.m_fLifetime;
  return 0;
}

void CAIBase::Reset() {
  m_pBody = nullptr;
  m_fLifetimeLeft = 0.0f;
}

// The kill comes on the call after the time runs out: with 0.05 left and a dt of 0.1 this call
// only brings it to -0.05, and the next one calls Suicide.
void CAIBase::UpdateLife(float dt) {
  if (m_Desc.m_fLifetime < kMinLifetime) return;
  if (m_fLifetimeLeft > 0.0f) {
    m_fLifetimeLeft -= dt;
    return;
  }
  if (m_pBody != nullptr) m_pBody->Suicide(0);
}

void CAIBase::UpdateRemote(float) {
  IRoomServices* room = g_GameNeighbours.room;
  if (room == nullptr || !room->HasRoomManager()) return;
  // A player id of 0 or more means the room still knows the controlling player. On the device
  // whose own PSID is the one stored below, IsRemote then turns false.
  if (room->GetPlayerIdByPSID(static_cast<uint32_t>(m_nControllingPlayer)) >= 0) return;
  m_nControllingPlayer = CNetRoomManager::GetHostDevicePSID();
}

bool CAIBase::IsRemote() { return m_nControllingPlayer != static_cast<int32_t>(GetLocalPSID()); }

int32_t CAIBase::SwitchMonsterDesc(int32_t monsterId) {
  if (m_pBody == nullptr) return kFail;
  if (monsterId < 0) return kInvalidArg;
  SMonsterDesc other;
  const int32_t status = FillMonsterDesc(Tables(), monsterId, &other);
  if (status < 0) {
    ConsolePrintf(IDebugConsole::Get(), 1,
                  "Failed in CAIBase::SwitchMonsterDesc() 读取Monster数据表 错误! nMonsterID = %d\n", monsterId);
    return status;
  }
  // The row is read into a local copy first, so a failed read or another monster type leaves the
  // current description untouched.
  if (other.m_nMonsterType != m_Desc.m_nMonsterType) return kInvalidArg;
  m_Desc = other;
  return 0;
}

void CAIBase::SetMirroredAttack(int32_t attacking, int32_t melee, int32_t target) {
  m_bMirroredAttacking = attacking;
  m_bMirroredMelee = melee;
  m_nMirroredTarget = target;
}
