/*
 * Ties an actor to its level design and walks it between that design's waypoints. Build copies the
 * design, id and type from the init record, and SetTargetWaypoint looks targets up in that design.
 * Each Update turns the actor, steps it, then runs CActor's own step. The target is a borrowed
 * pointer kept with the design's content generation; reads go through GetTargetWaypoint, which
 * yields null once the generation differs. Arrival is noticed when a step no longer brings the
 * actor closer, and may run a script and choose the next waypoint.
 */
#include "Actor/src/actor/CActorBase.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Actor/src/actor/SActorBaseInit.h"
#include "GameSystem/src/design/CGameDesign.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

// The top bit is set, so the value is negative as int32_t and fails the same "status < 0" test
// that Build applies to CActor::Build.
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr float kTiny = 0.00001f;
constexpr float kShortest = 0.001f;
constexpr float kSlowest = 0.001f;
// Map units per game unit of speed.
constexpr float kSpeedUnits = 64.0f;

// Tiny components dropped, normalised when long enough, else zero.
void Normalise(float* v) {
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(v[i]) < kTiny) v[i] = 0.0f;
  }
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8); (0.0005, 0, 0) is too short and becomes
  // zero, which also avoids a division by zero.
  for (int i = 0; i < 3; ++i) v[i] = length > kShortest ? v[i] / length : 0.0f;
}

}  // namespace

CActorBase::CActorBase() = default;

CActorBase::CActorBase(Engine::CSceneManager* manager, Engine::CSceneNode* parent) : CActor(manager, parent) {}

CActorBase::~CActorBase() = default;

int32_t CActorBase::Build(const SGameObjInit* init) {
  const auto* record = dynamic_cast<const SActorBaseInit*>(init);
  // A null init ends here too, since dynamic_cast of null gives null. The test comes before
  // CActor::Build so that a wrong record leaves the actor untouched.
  if (record == nullptr) return kFail;
  const int32_t status = CActor::Build(init);
  if (status < 0) return status;
  m_nDesignId = record->m_nDesignId;
  m_nActorType = record->m_nActorType;
  m_pGameDesign = record->m_pGameDesign;
  return 0;
}

void CActorBase::Update(float dt) {
  FaceTarget();
  MoveTowardsTarget(dt);
  CActor::Update(dt);
}

void CActorBase::PlaceAtWaypoint(const SDesignWaypoint& waypoint, CGameDesign* design) {
  SetPosition(waypoint.m_Position);
  float direction[3] = {0.0f, 0.0f, 0.0f};
  const SDesignWaypoint* next =
      design != nullptr && !waypoint.m_Links.empty() ? design->FindWaypoint(waypoint.m_Links.back()) : nullptr;
  if (next != nullptr) {
    for (int i = 0; i < 3; ++i) direction[i] = next->m_Position[i] - waypoint.m_Position[i];
  } else {
    // Each component lies in 0 to 0.999; y stays 0, so the actor faces along the ground plane.
    direction[0] = static_cast<float>(Engine::NextRandom() % 1000) / 1000.0f;
    direction[2] = static_cast<float>(Engine::NextRandom() % 1000) / 1000.0f;
  }
  Normalise(direction);
  SetDirection(direction);
  m_bActive = 0;
  m_bVisible = 0;
  CActor::SetVisible(false, true);
}

void CActorBase::Activate() {
  m_bActive = 1;
  SetVisible(true);
}

void CActorBase::Deactivate() {
  m_bActive = 0;
  SetVisible(false);
}

void CActorBase::SetVisible(bool visible) {
  m_bVisible = visible ? 1 : 0;
  CActor::SetVisible(visible, true);
}

const SDesignWaypoint* CActorBase::SetTargetWaypoint(int32_t id) {
  const SDesignWaypoint* waypoint = m_pGameDesign != nullptr ? m_pGameDesign->FindWaypoint(id) : nullptr;
  const SDesignWaypoint* current = GetTargetWaypoint();
  // Choosing the current target again keeps the arrived flag, so an actor already standing there
  // does not arrive a second time.
  if (waypoint == current && waypoint != nullptr) return waypoint;
  if (waypoint != current) m_bArrived = 0;
  m_pTarget = waypoint;
  m_uTargetGeneration = m_pGameDesign != nullptr ? m_pGameDesign->GetContentGeneration() : 0;
  return nullptr;
}

const SDesignWaypoint* CActorBase::GetTargetWaypoint() const {
  // A target of content the design has since replaced is gone.
  if (m_pTarget == nullptr || m_pGameDesign == nullptr) return nullptr;
  return m_pGameDesign->GetContentGeneration() == m_uTargetGeneration ? m_pTarget : nullptr;
}

void CActorBase::FaceTarget() {
  const SDesignWaypoint* target = GetTargetWaypoint();
  if (!m_bFaceTarget || m_bArrived || target == nullptr) return;
  float position[3];
  WorldPosition(position);
  float d[3];
  for (int i = 0; i < 3; ++i) d[i] = target->m_Position[i] - position[i];
  Normalise(d);
  const float up[3] = {0.0f, 1.0f, 0.0f};
  SetDirection(d, up);
}

void CActorBase::MoveTowardsTarget(float dt) {
  const SDesignWaypoint* target = GetTargetWaypoint();
  // The speed test uses the magnitude, so a negative speed also counts as moving.
  if (std::fabs(m_fSpeed) < kSlowest || target == nullptr || m_bArrived) return;
  const float step = dt * m_fSpeed * kSpeedUnits;
  float position[3];
  WorldPosition(position);
  float d[3];
  for (int i = 0; i < 3; ++i) d[i] = target->m_Position[i] - position[i];
  Normalise(d);
  float p[3];
  float b = 0.0f;
  for (int i = 0; i < 3; ++i) {
    p[i] = position[i] + d[i] * step;
    const float gap = target->m_Position[i] - p[i];
    b += gap * gap;
  }
  // Example: 100 units away with a step of 64, the squared gaps are 1296, then 784 (28 past the
  // waypoint), then 1296 again. The last exceeds 784, so that step is not taken and the actor
  // stops 28 units off; it is never snapped onto the waypoint.
  if (!(b > m_fLastSquaredDistance)) {
    SetPosition(p);
    m_fLastSquaredDistance = b;
    return;
  }
  m_bArrived = 1;
  // Any first step towards the next target must pass the distance test, so the record is reset
  // before the script can choose one.
  m_fLastSquaredDistance = kFarAway;
  CGameDesign* design = m_pGameDesign;
  // Taken before the script runs; comparing it afterwards tells whether target may still be
  // dereferenced, which is why that test comes first in the condition below.
  const uint32_t generation = design->GetContentGeneration();
  const int32_t scriptId = target->m_nScriptId;
  if (scriptId >= 0) design->RunScriptByID(scriptId, this);
  // The script may have loaded other content: the old waypoint is gone.
  if (design->GetContentGeneration() != generation || GetTargetWaypoint() != target || target->m_Links.empty()) {
    return;
  }
  const SDesignWaypoint* next = design->FindWaypoint(target->m_Links.front());
  if (next != nullptr && next != target && (next->m_uFlags & SDesignWaypoint::kFlagActive) != 0) {
    // The stored generation needs no update: the checks above have just shown it to be current.
    m_pTarget = next;
    m_bArrived = 0;
  }
}

void CActorBase::WorldPosition(float* out) {
  if (!GetWorldPosition(out)) std::memcpy(out, GetPositionRef(), 3 * sizeof(float));
}
