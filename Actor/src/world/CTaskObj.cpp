/*
 * Runs a mission object from its table row: Build loads the row and actor and fills the hit
 * points, OnBeHit announces hits, OnDeath reports to the manager's count, and UpdateLifeState
 * drives the alarm and the lure. The row in m_Desc steers these steps, so the constructor gives it
 * defaults that hold until Build. The alarm's channel handle doubles as its playing state.
 */
#include "Actor/src/world/CTaskObj.h"

#include <string>

#include "Actor/src/object/GameObjStatus.h"
#include "Actor/src/world/CTaskObjManager.h"
#include "Actor/src/world/MonsterLure.h"
#include "Actor/src/world/STaskObjInit.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/tables/levels/TaskObjTableReaders.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

constexpr float kLureInterval = 1.0f;
constexpr size_t kHitTextBytes = 260;
constexpr double kTwoPi = 6.2831855;

}  // namespace

CTaskObj::CTaskObj() {
  m_Desc.m_fHitPoints = 100.0f;
  m_Desc.m_fBodyHeight = 96.0f;
  m_Desc.m_fLowHitPointRatio = 0.5f;
  m_Desc.m_anValues[0] = 0;
  m_Desc.m_anValues[1] = 0;
  m_Desc.m_anValues[2] = 1;
}

void CTaskObj::StopAlarm() {
  ::StopSound(m_hAlarmSound);
  // The null handle is what allows UpdateLifeState to start the alarm again later.
  m_hAlarmSound = platform::SAudioChannel();
}

void CTaskObj::Release() {
  CLivingObj::Release();
  StopAlarm();
}

void CTaskObj::OnDeath(const SDamagePara& record) {
  CLivingObj::OnDeath(record);
  if (CTaskObjManager* manager = CTaskObjManager::GetSingleton()) manager->CountDeath(m_Desc.m_nId);
}

void CTaskObj::OnBeHit(const SDamagePara&) {
  std::string text;
  IGameUIBridge* ui = g_GameNeighbours.ui;
  if (ui != nullptr && GetStringText(GetHitTextId(), 1, &text, kHitTextBytes)) {
    ui->ShowHintText(text.c_str(), g_GameSettings.f_TextHint_ShowTime);
  }
  // The notice does not depend on the hint above, and its number also serves as the key of its
  // label text.
  if (IRoomServices* room = g_GameNeighbours.room) {
    room->AddBattleNotice(kNoticeHit, GetLabelText(std::to_string(kNoticeHit).c_str()).c_str());
  }
}

int CTaskObj::GetDamageMode() { return IsInvulnerable() ? kDamageModeNone : kDamageModeHitPoints; }

int32_t CTaskObj::Build(const SGameObjInit* init, CRID) {
  int32_t status = CLivingObj::Build(init, kNoCRID);
  if (status < 0) return status;
  const auto* record = dynamic_cast<const STaskObjInit*>(init);
  if (record == nullptr) return kGameObjInvalidArgument;
  status = FillTaskObjDesc(ActiveGameSystem()->GetTableMng(), record->m_nTaskObjID, &m_Desc);
  if (status < 0) {
    GetConsole()->Print(1, "Failed in CTaskObj::Build() 读取TaskObject数据表 错误! nMonsterID = %d\n",
                        int{record->m_nTaskObjID});
    return status;
  }
  ActiveGameSystem()->LoadActorFile(this, m_Desc.m_szActorFile, nullptr);
  Activate();
  SetAllMeshesVisible(1, -1);
  SetPosition(record->m_vPos);
  float yaw = static_cast<float>(record->m_nYaw);
  // A yaw of 0 or less asks for a random one. The draw keeps 31 bits and is scaled to a full turn
  // in radians: 1073741824, half of the range, gives about 3.1416.
  if (record->m_nYaw < 1) {
    const double draw = static_cast<double>(static_cast<uint32_t>(Engine::NextRandom()) & 0x7FFFFFFFu);
    yaw = static_cast<float>(draw * kTwoPi / 2147483648.0);
  }
  SetYaw(yaw);
  SetMaxHP(m_Desc.m_fHitPoints);
  SetHP(m_Desc.m_fHitPoints);
  return status;
}

// Testing the maximum first avoids a division by zero. Equality counts as low: 50 of 100 is low at
// a ratio of 0.5.
bool CTaskObj::IsHPLow() { return GetMaxHP() > 0.0f && m_Desc.m_fLowHitPointRatio >= GetHP() / GetMaxHP(); }

void CTaskObj::UpdateLifeState(float dt) {
  CLivingObj::UpdateLifeState(dt);
  const float ratio = GetMaxHP() > 0.0f ? GetHP() / GetMaxHP() : 0.0f;
  if (ratio > m_Desc.m_fLowHitPointRatio || IsDead()) {
    StopAlarm();
  } else if (m_hAlarmSound.IsNull() && m_Desc.m_nAlarmSoundHash != -1) {
    // Reached only while no channel is held, so a low object starts one sound instead of another
    // at each update. If no channel comes back, the next update tries again.
    m_hAlarmSound = PlaySound3D(static_cast<uint32_t>(m_Desc.m_nAlarmSoundHash), GetPositionRef(), 0, 1, -1.0f, 1);
  }
  if (m_Desc.m_eType != STaskObjDesc::kLuring) return;
  // The timer starts at -1, so the first update pulls at once. It must then drop below 0, not just
  // reach it: with steps of 0.25 it goes from 1.0 to -0.25 in five updates, and the sixth pulls
  // again.
  if (m_fAlarmTimer < 0.0f) {
    m_fAlarmTimer = kLureInterval;
    LureMonsters(GetCRID(), true);
  } else {
    m_fAlarmTimer -= dt;
  }
}
