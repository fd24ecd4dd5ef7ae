/*
 * Turns a monster row into warrior settings and numbered commands into tasks, flags and body
 * calls. Build copies the row's values into the layers below; afterwards DoCommand is the way in
 * for both local and network orders, which it filters by who runs the brain. A task carries its
 * script id along until OnTaskDone runs it.
 */
#include "ai/brain/CRobot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/SAICommand.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/system/BattleAccessors.h"

namespace {

// Command values travel as integers, so a float is recovered from its bits, not converted:
// 1065353216 becomes 1.0.
float AsFloat(int32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

int32_t CRobot::Build(int32_t monsterId, CLivingObj* body, int32_t controllingPlayer) {
  const int32_t status = CWarrior::Build(monsterId, body, controllingPlayer);
  if (status < 0) return status;
  // These setters read m_Desc, so they must follow the base Build that fills it.
  SetSpeeds(m_Desc.m_fWalkSpeed, m_Desc.m_fRunSpeed, m_Desc.m_fTurnRate);
  SetDefenceValue(static_cast<float>(m_Desc.m_nDefence));
  // Out-of-range table values are pulled to the nearest limit: 150 becomes 100 and -5 becomes 0.
  SetRetaliateChance(std::clamp(m_Desc.m_nRetaliateChance, 0, 100));
  SetTargetMode(m_Desc.m_nTargetMode);
  SetAccuracy(std::clamp(m_Desc.m_nAccuracy, 0, 100));
  SetSight(m_Desc.m_Sight);
  SetMeleeRecord(&m_Desc.m_Melee);
  return status;
}

void CRobot::Reset() {
  // Withdraws the pointer into m_Desc that Build handed over.
  SetMeleeRecord(nullptr);
  CWarrior::Reset();
}

void CRobot::DoCommand(const SAICommand& command, int32_t fromNetwork) {
  const bool remote = IsRemote();
  // Any other fromNetwork value is dropped too. The stance and aiming commands that
  // CWalker::MoveTo issues pass 0, so they have no effect on a brain run elsewhere.
  if (!((fromNetwork == 0 && !remote) || (fromNetwork == 1 && remote))) return;
  const int32_t* v = command.m_anValues;
  switch (v[0]) {
    case 0:
      ClearTasks();
      break;
    case 1:
      AddAttackTask(v[2], true, v[1], true, false, -1.0f);
      break;
    case 2: {
      // A march to a point that is not a number (from a peer) is refused.
      if (!std::isfinite(AsFloat(v[2])) || !std::isfinite(AsFloat(v[3])) || !std::isfinite(AsFloat(v[4]))) break;
      SAITask task;
      task.m_nKind = SAITask::kMove;
      task.m_nTarget = -1;
      task.m_vPosition[0] = AsFloat(v[2]);
      task.m_vPosition[1] = AsFloat(v[3]);
      task.m_vPosition[2] = AsFloat(v[4]);
      task.m_nScript = v[1];
      AddTask(task, true);
      break;
    }
    case 3:
      SetRun(v[1] != 0);
      break;
    case 4:
      if (m_pBody != nullptr) m_pBody->SetStance(v[1]);
      break;
    case 5:
      SetAutoTarget(v[1] != 0);
      break;
    case 6:
      SetRetaliate(v[1] != 0);
      break;
    case 7:
      if (m_pBody != nullptr) m_pBody->SetAiming(v[1] != 0);
      break;
    default:
      break;
  }
}

void CRobot::SetPaused(bool on) {
  // SetMovePaused calls the body's OnPauseChanged, so the combat pause is passed on before that.
  SetCombatPaused(on);
  SetMovePaused(on);
}

void CRobot::OnTaskDone(int result, const SAITask& task) {
  CWarrior::OnTaskDone(result, task);
  // A negative script id means the task has no script.
  if (result < 0 || task.m_nScript < 0 || m_pBody == nullptr) return;
  if (CLevelDesign* design = GetLevelDesign()) design->RunScriptByID(task.m_nScript, m_pBody);
}
