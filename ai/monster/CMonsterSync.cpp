// Move-state mirroring: the simulating device sends the monster's position
// and yaw (503) at a limited rate, full now and then and as differences in
// between; a mirror queues what it receives and walks after it.
#include <cmath>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/remote/MoveStateDelta.h"
#include "ai/monster/CMonster.h"
#include "ai/monster/CMonsterBattle.h"
#include "ai/monster/IMonsterBattle.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Send times, the rate limit and the stream's base time all come from this one clock, so they can
// be subtracted from one another.
int32_t ClockMs() {
  if (IMonsterBattle* battle = GetMonsterBattle()) return battle->GetClockMs();
  return GetGameClockMs();
}

float SquaredDistance(const float* a, const float* b) {
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

}  // namespace

// Limits how often a state goes out and picks its form. A base time of -1 means nothing has been
// sent, which skips the limiter and makes the first state a full one.
void CMonster::UpdateMoveSync() {
  const int32_t now = ClockMs();
  const int32_t perSecond = g_FormulaConstants.n_SendPlayerSyncPosMsgCountPerSecond;
  // At 10 messages a second the interval is 100 ms, and since the test below uses <=, the next
  // state leaves after 101 ms at the earliest. A setting of zero or less means one a second rather
  // than a division by zero.
  const int32_t interval = perSecond > 0 ? 1000 / perSecond : 1000;
  if (m_nSendBaseTime != -1 && now - m_nLastSendTime <= interval) return;
  const bool full = m_nSendBaseTime == -1 || now - m_nLastFullTime > g_FormulaConstants.n_SendPlayerFullSyncPosMsgInterval;
  SendMoveState(!full, now);
}

void CMonster::SendMoveState(bool delta) { SendMoveState(delta, ClockMs()); }

void CMonster::SendMoveState(bool delta, int32_t time) {
  if (IsRemoteAI()) return;
  // The first state's own clock value becomes the zero of the stream, so that state carries time
  // 0.
  if (m_nSendBaseTime == -1) {
    m_nSendBaseTime = time;
    // Nothing to take a difference from yet.
    delta = false;
  }
  SSyncAIMonsterMoveStateMsg state;
  state.m_nSender = static_cast<int32_t>(GetCRID());
  state.m_nTime = time - m_nSendBaseTime;
  const float* position = GetPositionRef();
  for (int i = 0; i < 3; ++i) state.m_vPosition[i] = position[i];
  state.m_fYaw = GetYaw();
  // What travels may be a difference, but state itself stays absolute because the next difference
  // is taken from it.
  SSyncAIMonsterMoveStateMsg sent = state;
  if (delta) {
    SSyncAIMonsterMoveStateMsg difference = state;
    difference.m_nTime = state.m_nTime - m_LastSent.m_nTime;
    for (int i = 0; i < 3; ++i) difference.m_vPosition[i] = state.m_vPosition[i] - m_LastSent.m_vPosition[i];
    difference.m_fYaw = state.m_fYaw - m_LastSent.m_fYaw;
    difference.m_bDelta = 1;
    // A jump, a turn or a pause past what a delta holds would decode wrongly
    // until the next full state: send this one full.
    delta = MoveStateDelta::Fits(difference.m_nTime, difference.m_vPosition, difference.m_fYaw);
    if (delta) sent = difference;
  }
  SendMonsterMoveState(sent);
  // Also reached when a delta did not fit, so the wait for the next full state restarts from
  // there.
  if (!delta) m_nLastFullTime = time;
  m_LastSent = state;
  m_nLastSendTime = time;
}

void CMonster::OnMoveStateReceived(const SSyncAIMonsterMoveStateMsg& msg) {
  if (!IsRemoteAI() || m_pMoveStates == nullptr) return;
  m_pMoveStates->Add(msg);
}

void CMonster::FollowMoveStates(float dt) {
  if (IsDead() || !IsRemoteAI() || m_pMoveStates == nullptr) return;
  const SSyncAIMonsterMoveStateMsg* state = m_pMoveStates->FindAfter(m_nFollowTime);
  if (state == nullptr) return;
  IAIBrain* brain = GetAI();

  const float yaw = GetYaw();
  const float seconds = static_cast<float>(state->m_nTime - m_nFollowTime) / 1000.0f;
  m_fFollowYawGoal = state->m_fYaw;
  // The shorter way round: a state just past -π from one just before π is a
  // small turn, not a whole one.
  float turn = std::remainder(state->m_fYaw - yaw, 2.0f * kPi);
  // std::remainder may give exactly half a turn with either sign; this makes it the positive one.
  if (turn <= -kPi) turn += 2.0f * kPi;
  // From yaw 3.0 to a state at -3.0 the raw difference is -6.0, the turn +0.283 and the goal
  // 3.283. The goal may lie past π on purpose, so that it compares directly with the unwrapped
  // next yaw below.
  m_fFollowYawGoal = yaw + turn;
  // A turn of 0.283 over 100 ms gives 2.83 radians a second; states with no time between them give
  // no turn instead of a division by zero.
  m_fFollowYawSpeed = seconds > 0.0f ? turn / seconds : 0.0f;
  m_nFollowTime = state->m_nTime;

  float self[3];
  for (int i = 0; i < 3; ++i) self[i] = GetPositionRef()[i];
  const float* target = state->m_vPosition;
  float d[3];
  for (int i = 0; i < 3; ++i) {
    d[i] = target[i] - self[i];
    if (std::fabs(d[i]) < 0.00001f) d[i] = 0.0f;
  }
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // Closer than 0.001 units there is no usable direction, and dividing by the length could blow
  // up.
  for (float& component : d) component = length > 0.001f ? component / length : 0.0f;
  const float speed = brain != nullptr ? brain->GetMoveSpeed() : 0.0f;
  // 0.4096 is 0.64 squared. The walk is skipped only when both the monster and the received place
  // moved less than 0.64 units since the last call.
  const bool selfStill = SquaredDistance(self, m_vFollowLastSelf) < 0.4096f;
  const bool stateStill = SquaredDistance(target, m_vFollowLastState) < 0.4096f;
  uint32_t bits = 0;
  if (!(selfStill && stateStill)) {
    const float step = speed * dt;
    // A step longer than the way left is not taken, so the monster does not overshoot: at speed
    // 192 and 1/60 s the step is 3.2 units, and with 2 units left it stays put.
    if (!(length * length < step * step) && speed > 0.001f) {
      const float displacement[3] = {d[0] * step, d[1] * step, d[2] * step};
      Move(displacement, dt);
      bits |= IAIBrain::kMoving;
    }
  }
  for (int i = 0; i < 3; ++i) {
    m_vFollowLastSelf[i] = self[i];
    m_vFollowLastState[i] = target[i];
  }

  float next = yaw + m_fFollowYawSpeed * dt;
  bool reached = false;
  // The sign of the speed tells from which side the goal is approached; passing it lands exactly
  // on it and ends the turn.
  if (m_fFollowYawSpeed > 0.001f && next > m_fFollowYawGoal) {
    next = m_fFollowYawGoal;
    m_fFollowYawSpeed = 0.0f;
    reached = true;
  } else if (m_fFollowYawSpeed < -0.001f && next < m_fFollowYawGoal) {
    next = m_fFollowYawGoal;
    m_fFollowYawSpeed = 0.0f;
    reached = true;
  }
  if (!reached && std::fabs(m_fFollowYawSpeed) > 0.001f) bits |= IAIBrain::kTurning;
  // Brings a yaw that ran past π back into range: 3.283 becomes -3.0.
  SetYaw(std::remainder(next, 2.0f * kPi));
  // Passed on even when no bit is set, which is how the brain hears that walking and turning have
  // ended.
  if (brain != nullptr) brain->SetMirroredLocomotion(bits);
}
