/*
 * A ground trap that turns its table row into repeated blasts. Build copies the owner, weapon and
 * camp from the init record and loads the row; UpdateLifeState then runs the lifetime and tick
 * timers and explodes a fresh SBlastPara from MakeTickBlast at each tick.
 */
#include "Actor/src/world/CTrapObj.h"

#include "Actor/src/object/GameObjStatus.h"
#include "Actor/src/world/SBlastPara.h"
#include "Actor/src/world/STrapObjInit.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "GameSystem/src/tables/levels/TrapTableReaders.h"

void CTrapObj::Die(float delay, int kind) {
  StopSkill(kKeyword_play_effect, true);
  CLivingObj::Die(delay, kind);
}

int32_t CTrapObj::Build(const SGameObjInit* init, CRID crid) {
  int32_t status = CLivingObj::Build(init, crid);
  if (status < 0) return status;
  const auto* record = dynamic_cast<const STrapObjInit*>(init);
  if (record == nullptr) return kGameObjInvalidArgument;
  m_nOwnerID = record->m_nOwnerID;
  m_nEquipID = record->m_nEquipID;
  m_nAttackerLevel = record->m_nAttackerLevel;
  m_nTrapID = record->m_nTrapID;
  SetTeam(record->m_nCamp);
  status = FillTrapDesc(ActiveGameSystem()->GetTableMng(), m_nTrapID, &m_Desc);
  if (status < 0) return status;
  // Needs the row just read into m_Desc; before that the lifetime left is -1.
  m_fLifeLeft = m_Desc.m_fLifetime;
  ActiveGameSystem()->LoadActorFile(this, m_Desc.m_szActorFile, nullptr);
  Activate();
  SetAllMeshesVisible(1, -1);
  SetPosition(record->m_vPos);
  PlaySkill(kKeyword_play_effect, 1.0f, true, false, true);
  return status;
}

void CTrapObj::UpdateLifeState(float dt) {
  CLivingObj::UpdateLifeState(dt);
  m_fLifeLeft -= dt;
  // The IsDead test lets the end of life fire once. That frame returns without a tick; later
  // frames go on to the tick timer.
  if (m_fLifeLeft < 0.0f && !IsDead()) {
    Die(-1.0f, 2);
    return;
  }
  m_fTickTimer += dt;
  if (!(m_fTickTimer > g_FormulaConstants.f_TrapAttackInterval)) return;
  // The excess is dropped, not carried over: with an interval of 0.5 and frames of 0.2 the blast
  // comes at 0.6, and a long frame still gives one blast.
  m_fTickTimer = 0.0f;
  SBlastPara blast;
  MakeTickBlast(&blast);
  blast.Explode(0);
}

void CTrapObj::MakeTickBlast(SBlastPara* blast) const {
  blast->InitFromTrapID(m_nTrapID);
  const float damage = m_Desc.m_fDamagePerSecond * g_FormulaConstants.f_TrapAttackInterval * m_fDamageScale;
  // Fractions are cut off but a tick deals at least 1: 10 per second at an interval of 0.5 gives
  // 5, while 1 per second gives 0.5 and so 1.
  blast->m_nDamage = damage >= 1.0f ? static_cast<int32_t>(damage) : 1;
  blast->m_fRadius = m_Desc.m_fRadius;
  blast->m_fFalloff = m_Desc.m_fFalloff;
  const float* position = GetPositionRef();
  for (int i = 0; i < 3; ++i) blast->m_vPos[i] = position[i];
  blast->m_nSourceKind = SBlastPara::kSourceBlast;
  blast->m_nWeaponID = m_nEquipID;
  blast->m_nOwnerID = m_nOwnerID;
  blast->m_nEffectType = -1;
  blast->m_nCamp = GetTeam();
  blast->m_nAttackerLevel = m_nAttackerLevel;
  // The blast is centred on the trap, which must not hit itself.
  blast->m_nExcludeID = static_cast<int32_t>(GetCRID());
  blast->m_bPlaySound = 0;
}
