/*
 * Steps a free camera through push, watch and pull around a held target. SetTarget must come
 * before Start, which locks the player, slows the game and detaches the camera; Update then hands
 * each frame to the step of the current state. The steps work from the camera's present place, so
 * no path is stored; only the pull distance passes from push to pull. Ending goes through
 * SetState(kStateOff), whose EndShow undoes the locks and easings and drops the target, while
 * Release and Reset only clear the fields.
 */
#include "GameSystem/src/player/camera/CSlowCameraSystem.h"

#include <cmath>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/camera/IPlayerCamera.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IWaveSystem.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

// The show's easings of the time scale and the grey screen.
constexpr float kEaseInSeconds = 0.0006f;
constexpr float kTimeScaleBackSeconds = 0.018f;

// Squared distance: callers compare it with another square, or take the root where they need a
// length.
float Distance2(const float* a, const float* b) {
  float sum = 0.0f;
  for (int k = 0; k < 3; ++k) sum += (a[k] - b[k]) * (a[k] - b[k]);
  return sum;
}

// The unit vector from a toward b; components below 1e-5 count as 0, and
// a length of 0.001 or less gives the zero vector.
void UnitToward(const float* a, const float* b, float* out) {
  float length2 = 0.0f;
  for (int k = 0; k < 3; ++k) {
    out[k] = b[k] - a[k];
    if (std::fabs(out[k]) < 1e-5f) out[k] = 0.0f;
    length2 += out[k] * out[k];
  }
  const float length = std::sqrt(length2);
  for (int k = 0; k < 3; ++k) out[k] = length > 0.001f ? out[k] / length : 0.0f;
}

// A missing battle or a scale of 0 or less counts as 1, so Update can divide by the result.
float TimeScale() {
  IPlayerBattle* battle = g_PlayerNeighbours.battle;
  const float scale = battle != nullptr ? battle->GetTimeScale() : 1.0f;
  return scale > 0.0f ? scale : 1.0f;
}

// The camera turns toward a point, not along a direction, so the point one direction away from its
// place is used.
void LookAlong(IPlayerCamera* camera, const float* from, const float* direction) {
  const float at[3] = {from[0] + direction[0], from[1] + direction[1], from[2] + direction[2]};
  camera->LookFreeAt(at);
}

}  // namespace

CSlowCameraSystem::CSlowCameraSystem() : CSingleton<CSlowCameraSystem>(this) {}

CSlowCameraSystem::~CSlowCameraSystem() = default;

bool CSlowCameraSystem::IsShowRunning() {
  const CSlowCameraSystem* show = GetSingleton();
  return show != nullptr && !show->IsIdle();
}

// Also forgets the wave switches, so a switch must be set after battle entry to count.
void CSlowCameraSystem::Reset() {
  m_mapSwitches.clear();
  m_fPullDistance = 0.0f;
  m_nTarget = -1;
  m_nState = kStateOff;
  m_fStateTime = 0.0f;
}

void CSlowCameraSystem::Release() {
  // The battle's objects go: nothing of the fighter or camera is touched.
  m_nTarget = -1;
  // Written directly, because SetState(kStateOff) would run EndShow and touch the fighter and the
  // camera.
  m_nState = kStateOff;
  m_fStateTime = 0.0f;
}

// The first target wins: later ids are ignored until EndShow, Release or Reset puts -1 back.
void CSlowCameraSystem::SetTarget(int32_t runtimeId) {
  if (m_nTarget == -1) m_nTarget = runtimeId;
}

float CSlowCameraSystem::GetTotalTime() const {
  if (m_nTarget == -1) return 0.0f;
  return g_GameSettings.f_ShowKill_CameraPushTime + g_GameSettings.f_ShowKill_WatchTime +
         g_GameSettings.f_ShowKill_CameraPullTime;
}

bool CSlowCameraSystem::IsEnabledForWave() const {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  IWaveSystem* waves = battle != nullptr ? battle->GetWaveSystem() : nullptr;
  if (waves == nullptr) return false;
  // A wave without an entry counts as off. Start does not ask this switch, so the caller has to.
  const auto found = m_mapSwitches.find(waves->GetCurrentWave());
  return found != m_mapSwitches.end() && found->second != 0;
}

// Without a local player out is left as it was; callers ignore the result and therefore zero their
// array first.
bool CSlowCameraSystem::GetEye(float* out) const {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  return player != nullptr && player->GetDummyWorldPosition(kKeyword_Camera, out) != 0;
}

bool CSlowCameraSystem::GetTargetPoint(float* out) const {
  out[0] = out[1] = out[2] = 0.0f;
  auto* target = dynamic_cast<CLivingObj*>(GameObj_GetPtr(static_cast<CRID>(m_nTarget)));
  float body[3];
  float head[3];
  if (target == nullptr || target->GetDummyWorldPosition(kKeyword_Target_Body, body) == 0 ||
      target->GetDummyWorldPosition(kKeyword_Target_Head, head) == 0) {
    return false;
  }
  // The middle between body and head: heights of 100 and 160 give 130.
  for (int k = 0; k < 3; ++k) out[k] = 0.5f * (body[k] + head[k]);
  return true;
}

int CSlowCameraSystem::Start() {
  if (m_nTarget == -1) return 0;
  float eye[3] = {};
  float target[3];
  GetEye(eye);
  GetTargetPoint(target);
  const float watch = g_GameSettings.f_ShowKill_WatchDistance;
  // Squares are compared: with a watch distance of 300, a target 200 away gives 40000 < 90000 and
  // there is no flight. Going through SetState also drops the target, so a later kill can be
  // stored.
  if (Distance2(eye, target) < watch * watch) {
    SetState(kStateOff);
    return 0;
  }
  SetState(kStatePush);
  if (CActorPlayer* player = CActorPlayer::GetLocalPlayer()) {
    player->SetFireEnabled(false);
    player->StopMoving(true);
    player->SetSprint(false, true);
  }
  if (IPlayerBattle* battle = g_PlayerNeighbours.battle) {
    battle->EaseTimeScale(g_GameSettings.MissionAccomplished_fSlowRatio, kEaseInSeconds);
    battle->EaseGreyScreen(g_GameSettings.f_Bullettime_TargetGrayAlpha, kEaseInSeconds);
  }
  // An attached camera ignores the free moves, so the push could not move it without this.
  if (IPlayerCamera* camera = g_PlayerNeighbours.camera) camera->Detach();
  return 1;
}

// Restarts the state's clock, so each phase counts from 0. Off runs EndShow even when no show was
// on.
void CSlowCameraSystem::SetState(int state) {
  GameLog("log : SlowCameraState : [%d]", state);
  m_nState = state;
  m_fStateTime = 0.0f;
  if (state == kStateOff) EndShow();
}

void CSlowCameraSystem::EndShow() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player != nullptr) player->SetFireEnabled(true);
  if (IPlayerBattle* battle = g_PlayerNeighbours.battle) {
    battle->EaseTimeScale(1.0f, kTimeScaleBackSeconds);
    battle->EaseGreyScreen(0.0f, kEaseInSeconds);
  }
  m_nTarget = -1;
  IPlayerCamera* camera = g_PlayerNeighbours.camera;
  if (camera != nullptr && player != nullptr) camera->AttachBelow(player, kKeyword_Camera);
}

void CSlowCameraSystem::Update(float dt) {
  if (m_nTarget == -1) {
    // SetState is public, so a state may be on without a target; it is ended here.
    if (m_nState != kStateOff) SetState(kStateOff);
    return;
  }
  // Turns game time into real time: a dt of 0.004 at scale 0.25 is 0.016 seconds.
  const float t = dt / TimeScale();
  switch (m_nState) {
    case kStatePush:
      UpdatePush(t);
      break;
    case kStateWatch:
      UpdateWatch(t);
      break;
    case kStatePull:
      UpdatePull(t);
      break;
    default:
      break;
  }
}

void CSlowCameraSystem::UpdatePush(float t) {
  IPlayerCamera* camera = g_PlayerNeighbours.camera;
  float eye[3] = {};
  float at[3] = {};
  float target[3];
  GetEye(eye);
  // Returns before the clock advances, so without a camera place the push waits instead of running
  // out.
  if (camera == nullptr || !camera->GetWorldPosition(at)) return;
  GetTargetPoint(target);
  m_fStateTime += t;
  float d[3];
  UnitToward(at, target, d);
  const float distance = std::sqrt(Distance2(target, at));
  const float watch = g_GameSettings.f_ShowKill_WatchDistance;
  const float left = g_GameSettings.f_ShowKill_CameraPushTime - m_fStateTime;
  // The place on the line to the target where the watch distance is left.
  const float stop[3] = {target[0] - d[0] * watch, target[1] - d[1] * watch, target[2] - d[2] * watch};
  float next[3];
  // Spreads the remaining way over the remaining time, so a moving target is followed. With 1000
  // to the target, a watch distance of 200, 0.5 s left and t 0.1, the step is 0.1 * 800 / 0.5 =
  // 160.
  const float step = left > 0.0f ? t * (distance - watch) / left : 0.0f;
  for (int k = 0; k < 3; ++k) next[k] = at[k] + d[k] * step;
  // Ends on time, or once the next place is as far from the eye as the stop; snapping to the stop
  // prevents an overshoot.
  if (left <= 0.0f || Distance2(next, eye) >= Distance2(stop, eye)) {
    for (int k = 0; k < 3; ++k) next[k] = stop[k];
    SetState(kStateWatch);
    m_fPullDistance = std::sqrt(Distance2(eye, stop));
  }
  camera->MoveFreeTo(next);
  LookAlong(camera, next, d);
}

void CSlowCameraSystem::UpdateWatch(float t) {
  m_fStateTime += t;
  // The rest of this step still turns the camera; the way back begins with the next frame.
  if (m_fStateTime >= g_GameSettings.f_ShowKill_WatchTime) SetState(kStatePull);
  IPlayerCamera* camera = g_PlayerNeighbours.camera;
  float at[3];
  float target[3];
  if (camera == nullptr || !camera->GetWorldPosition(at)) return;
  GetTargetPoint(target);
  float d[3];
  UnitToward(at, target, d);
  LookAlong(camera, at, d);
}

void CSlowCameraSystem::UpdatePull(float t) {
  IPlayerCamera* camera = g_PlayerNeighbours.camera;
  float eye[3] = {};
  float at[3];
  float target[3];
  GetEye(eye);
  if (camera == nullptr || !camera->GetWorldPosition(at)) return;
  GetTargetPoint(target);
  m_fStateTime += t;
  float u[3];
  UnitToward(eye, at, u);
  const float pullTime = g_GameSettings.f_ShowKill_CameraPullTime;
  // Constant speed over the distance kept by the push: 800 in 2 s with t 0.1 gives 40. A pull time
  // of 0 covers it all in one step.
  const float step = pullTime > 0.0f ? t * m_fPullDistance / pullTime : m_fPullDistance;
  float next[3];
  for (int k = 0; k < 3; ++k) next[k] = at[k] - u[k] * step;
  // Without the vertical part the camera looks level while it flies back.
  const float level[3] = {u[0], 0.0f, u[2]};
  // Being as far from the target as the eye is means the camera has come back to the eye or past
  // it.
  if (m_fStateTime >= pullTime || Distance2(next, target) >= Distance2(eye, target)) {
    // The end attaches the camera to the eye again.
    camera->MoveFreeTo(eye);
    LookAlong(camera, eye, level);
    // Last, because it attaches the camera again, after which the free moves above would be
    // ignored.
    SetState(kStateOff);
    return;
  }
  camera->MoveFreeTo(next);
  LookAlong(camera, next, level);
}
