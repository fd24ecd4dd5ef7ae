/*
 * Keeps one named scene node as the camera and copies its world pose to the engine camera and the
 * sound listener on each Update. Attach decides whether the node is free under the root or follows
 * another node, and ends any track. A track moves the free node from waypoint to waypoint:
 * StepTrack walks, PassTarget runs the script and picks the next leg, TurnTrack eases the view.
 * Methods reach the node through Node(), which repairs it when it was lost, so node pointers are
 * not kept between calls. Field of view changes are stored and reach the engine through
 * ApplyProjection.
 */
#include "GameSystem/src/player/camera/CCamera.h"

#include <cmath>
#include <cstring>

#include "Actor/src/actor/CActor.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/design/CGameDesign.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/gl/VoVectorMath.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "VoEngine/src/sound/VoSoundSystem.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kWorldUp[3] = {0.0f, 1.0f, 0.0f};
constexpr float kIdentity[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kOrigin[3] = {0.0f, 0.0f, 0.0f};

void Copy3(float* out, const float* v) { std::memcpy(out, v, 3 * sizeof(float)); }

// The unit vector from a point to another (zero when they meet).
void UnitToward(float* out, const float* from, const float* to) {
  for (int i = 0; i < 3; ++i) out[i] = to[i] - from[i];
  Engine::Vec3CleanNormalise(out);
}

float DistanceSq(const float* a, const float* b) {
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

bool IsActive(const SDesignWaypoint& waypoint) { return (waypoint.m_uFlags & SDesignWaypoint::kFlagActive) != 0; }

}  // namespace

// A null name drops the manager as well, so one null test on m_pSceneManager covers both cases:
// such a camera has no node and its pose stays at the defaults.
CCamera::CCamera(const char* name, CGameDesign* levelDesign, Engine::CSceneManager* sceneManager)
    : m_fFovX(g_GameSettings.f_Camera_FOV_X),
      m_fNear(g_GameSettings.Camera_Z_Near),
      m_fFar(g_GameSettings.f_Camera_Z_Far),
      m_fTargetFovX(g_GameSettings.f_Camera_FOV_X),
      m_pLevelDesign(levelDesign),
      m_pSceneManager(name != nullptr ? sceneManager : nullptr) {
  CGameSystem* system = ActiveGameSystem();
  int right = 0;
  int bottom = 0;
  system->GetViewport(&m_nViewportLeft, &m_nViewportTop, &right, &bottom);
  m_nViewportWidth = system->GetViewportWidth();
  m_nViewportHeight = system->GetViewportHeight();
  if (m_pSceneManager == nullptr) return;
  m_uNameHash = Engine::HashName(name);
  m_pSceneManager->CreateSceneNode(m_uNameHash);
  // Hangs the new node under the root and starts with an empty track.
  Attach(nullptr);
}

CCamera::~CCamera() {
  if (m_pSceneManager == nullptr) return;
  // Looked up without Node(), which would make a lost node again just to destroy it.
  Engine::CSceneNode* node = m_pSceneManager->FindSceneNode(m_uNameHash);
  if (node == nullptr) return;
  if (node->GetParent() != nullptr) node->GetParent()->DetachChild(node);
  m_pSceneManager->DestroySceneNode(node);
}

Engine::CSceneNode* CCamera::Root() const { return m_pSceneManager->GetRootNode(); }

Engine::CSceneNode* CCamera::Node() {
  if (m_pSceneManager == nullptr) return nullptr;
  Engine::CSceneNode* node = m_pSceneManager->FindSceneNode(m_uNameHash);
  // Only a node that still has a parent is returned untouched; the other cases go on to be hung
  // under the root.
  if (node != nullptr && node->GetParent() != nullptr) return node;
  if (node == nullptr) node = m_pSceneManager->CreateSceneNode(m_uNameHash);
  if (node == nullptr) return nullptr;
  // A node left behind by its parent kept a pose relative to that parent:
  // the last world pose read stands instead.
  Root()->AttachChild(node);
  node->SetPosition(m_Position, 1);
  node->SetOrientation(m_Orientation, 1);
  return node;
}

// Free means directly below the root; a node deeper in the tree counts as attached, and unforced
// moves are then ignored.
bool CCamera::IsFree() {
  Engine::CSceneNode* node = Node();
  return node != nullptr && node->GetParent() == Root();
}

void CCamera::AttachBelow(CActor* actor, uint32_t dummy) {
  SDummyPoint* point = actor != nullptr ? actor->GetDummyPoint(dummy) : nullptr;
  Attach(point != nullptr ? point->m_pNode : nullptr);
  // Turned on even when the dummy is missing and the camera ends up free; Detach turns it off
  // again.
  SetDeriveUp(1);
}

void CCamera::Attach(Engine::CSceneNode* parentNode) {
  Engine::CSceneNode* node = Node();
  if (node != nullptr) {
    float position[3];
    float orientation[4];
    // The world pose is read while the node still hangs in its old place, because detaching it
    // loses the parent that pose depends on.
    node->GetPosition(position, 1);
    node->GetOrientation(orientation, 1);
    node->GetParent()->DetachChild(node);
    Engine::CSceneNode* root = Root();
    // A parent that would close a loop (a node below the camera) leaves it
    // free rather than out of the scene.
    if (parentNode != nullptr && parentNode != root && parentNode->AttachChild(node) != 0) {
      m_bFixedDirection = 0;
      // Zero position and identity rotation in the parent's space put the camera exactly on the
      // parent, looking along its +z.
      node->SetPosition(kOrigin, 0);
      node->SetOrientation(kIdentity, 0);
    } else {
      root->AttachChild(node);
      m_bFixedDirection = 1;
      node->SetPosition(position, 1);
      node->SetOrientation(orientation, 1);
    }
  }
  ClearTrack();
}

// Resetting the last distance to the largest float lets the first step of a new track always count
// as closer. The new serial tells a running PassTarget that its track was replaced or ended. The
// speed is not touched.
void CCamera::ClearTrack() {
  m_bHasTarget = false;
  m_bHasLook = false;
  m_bArrived = 0;
  m_nTurnCount = 0;
  m_fLastDistanceSq = kNoDistance;
  ++m_uTrackSerial;
}

// A track target wins over the place in the tree, and a camera without a node counts as free.
int CCamera::GetMode() {
  if (m_bHasTarget) return kModeTrack;
  return IsFree() || Node() == nullptr ? kModeFree : kModeAttached;
}

void CCamera::SetFovX(float degrees) {
  m_fFovX = degrees;
  m_bZooming = 0;
}

void CCamera::ZoomFov(float factor, float seconds) {
  // Written as a negated comparison so that a NaN factor also becomes 1.
  if (!(factor > 0.0f)) factor = 1.0f;
  m_fTargetFovX = g_GameSettings.f_Camera_FOV_X / factor;
  const float steps = seconds * 30.0f;
  // No time (or a negative one) is one step that lands on the target.
  m_fZoomStep = steps > 0.0f ? (m_fTargetFovX - m_fFovX) / steps : m_fTargetFovX - m_fFovX;
  m_bZooming = 1;
}

void CCamera::SetPosition(const float* point, int force) {
  if (point == nullptr || (force == 0 && !IsFree())) return;
  if (Engine::CSceneNode* node = Node()) node->SetPosition(point, 1);
}

void CCamera::SetDirection(const float* direction, int force) {
  if (direction == nullptr || (force == 0 && !IsFree())) return;
  Engine::CSceneNode* node = Node();
  if (node == nullptr) return;
  // The first call needs a direction that is not parallel to the up vector; when it answers 0, the
  // turn without an up vector is used.
  if (node->SetDirection(direction, kWorldUp, 1) == 0) node->SetDirection(direction, 1);
}

bool CCamera::GetWorldPosition(float* out) {
  // Without a node the caller gets false rather than the last stored position.
  if (Node() == nullptr) return false;
  const float* position = GetPosition();
  for (int i = 0; i < 3; ++i) out[i] = position[i];
  return true;
}

void CCamera::LookFreeAt(const float* point) {
  if (point == nullptr || Node() == nullptr) return;
  const float* position = GetPosition();
  const float direction[3] = {point[0] - position[0], point[1] - position[1], point[2] - position[2]};
  // A camera standing on the point has no direction to it, so it keeps its view.
  if (direction[0] == 0.0f && direction[1] == 0.0f && direction[2] == 0.0f) return;
  SetDirection(direction, 0);
}

// The returned pointer is the camera's own buffer: it is overwritten by the next read, and without
// a node it still holds the last pose.
const float* CCamera::GetPosition() {
  if (Engine::CSceneNode* node = Node()) node->GetPosition(m_Position, 1);
  return m_Position;
}

const float* CCamera::GetDirection() {
  if (Engine::CSceneNode* node = Node()) {
    node->GetDirection(m_Direction, 1);
    // The orientation is stored here for Node(), which gives it to a node made again; Update calls
    // this each frame and so keeps it fresh.
    node->GetOrientation(m_Orientation, 1);
  }
  return m_Direction;
}

const float* CCamera::GetUp() {
  Engine::CSceneNode* node = Node();
  if (m_bDeriveUp != 0 && node != nullptr) {
    float world[16];
    node->GetMatrix(world, 1);
    Copy3(m_Up, world + 4);  // row 1: the node's +y in the world
  }
  return m_Up;
}

SDesignWaypoint* CCamera::FindWaypoint(int32_t id) const {
  return m_pLevelDesign != nullptr ? m_pLevelDesign->FindWaypoint(id) : nullptr;
}

// Links 5, 7, 9 give target 5 and look point 9; a single link serves as both. A link whose
// waypoint is not found counts as none, so the stored ids are only meaningful while their flags
// are set.
void CCamera::TakeLinks(const SDesignWaypoint& from) {
  m_bHasLook = !from.m_Links.empty() && FindWaypoint(from.m_Links.back()) != nullptr;
  m_bHasTarget = !from.m_Links.empty() && FindWaypoint(from.m_Links.front()) != nullptr;
  m_nLookId = m_bHasLook ? from.m_Links.back() : 0;
  m_nTargetId = m_bHasTarget ? from.m_Links.front() : 0;
}

// The track: the camera stands on the start waypoint; the first link is the
// target it walks to and the last the point it turns toward. Passing a
// target runs its script, then walks on to that waypoint's first link once
// it is active.
void CCamera::SetWaypointTrack(int32_t waypointId, float speed, int fixedDirection) {
  m_fTrackSpeed = speed;
  m_bFixedDirection = fixedDirection;
  const SDesignWaypoint* start = FindWaypoint(waypointId);
  // Cleared before the id is tested, so an unknown waypoint still ends the running track.
  ClearTrack();
  if (start == nullptr) return;
  TakeLinks(*start);
  SetPosition(start->m_Position, 1);
  // The first view snaps to the look point; later legs ease toward theirs in TurnTrack.
  if (m_bHasLook && fixedDirection == 0) {
    float toward[3];
    UnitToward(toward, start->m_Position, FindWaypoint(m_nLookId)->m_Position);
    SetDirection(toward, 1);
  }
}

void CCamera::StepTrack(float dt) {
  if (std::fabs(m_fTrackSpeed) < 0.001f || !m_bHasTarget) return;
  const SDesignWaypoint* target = FindWaypoint(m_nTargetId);
  Engine::CSceneNode* node = Node();
  if (target == nullptr || node == nullptr) return;
  // After arrival the walking is skipped and PassTarget is called on each Update, which is how the
  // camera waits for the next waypoint to become active.
  if (m_bArrived == 0) {
    float position[3];
    node->GetPosition(position, 1);
    float toward[3];
    UnitToward(toward, position, target->m_Position);
    const float step = m_fTrackSpeed * dt * kWorldUnitsPerMetre;
    float candidate[3];
    for (int i = 0; i < 3; ++i) candidate[i] = position[i] + toward[i] * step;
    const float distanceSq = DistanceSq(candidate, target->m_Position);
    // Standing on the target counts as passing it: no step can get closer.
    const bool onTarget = toward[0] == 0.0f && toward[1] == 0.0f && toward[2] == 0.0f;
    // The target is passed when a step would no longer bring the camera closer. From 11 units away
    // with steps of 4, the distances are 7, 3 and then 1 beyond it; the next step would end 3
    // away, so it is not taken and the camera stays where it is.
    if (!onTarget && distanceSq <= m_fLastDistanceSq) {
      SetPosition(candidate, 0);
      m_fLastDistanceSq = distanceSq;
      return;
    }
  }
  PassTarget();
}

void CCamera::PassTarget() {
  // Both are copied before the script runs, because the script can start another track and
  // overwrite the members.
  const uint32_t serial = m_uTrackSerial;
  const int32_t targetId = m_nTargetId;
  if (m_bArrived == 0) {
    // Set before the script runs: the script is not repeated while waiting, and a track it starts
    // keeps its own cleared flag.
    m_bArrived = 1;
    const int32_t script = FindWaypoint(targetId)->m_nScriptId;
    if (script >= 0) {
      IDebugConsole* console = IDebugConsole::Get();
      console->Print(0, "");
      ConsolePrintf(console, 0, "Waypoint Script %d", script);
      console->Print(0, "{");
      // The design is not null here, since the target waypoint was just found in it.
      m_pLevelDesign->RunScriptByID(script, nullptr);
      console->Print(0, "}");
    }
  }
  // The script may have started another track, ended this one or loaded
  // another design.
  const SDesignWaypoint* target = FindWaypoint(targetId);
  if (serial == m_uTrackSerial && target != nullptr && !target->m_Links.empty()) {
    const SDesignWaypoint* next = FindWaypoint(target->m_Links.front());
    // A waypoint whose first link is itself ends the walk there. An inactive next waypoint leaves
    // m_bArrived set, so this test is repeated on the next Update.
    if (next != nullptr && next != target && IsActive(*next)) {
      TakeLinks(*target);
      m_nTurnCount = 0;
      m_bArrived = 0;
    }
  }
  m_fLastDistanceSq = kNoDistance;
}

// Blends the current view with the direction to the look point, weighted by the turn count. At
// count 0 the view stays, at 12 of 24 it is half of each, and at 24 it is wholly the look
// direction. The count then stays at 24, so the camera keeps facing the point while it walks.
void CCamera::TurnTrack() {
  if (m_bFixedDirection != 0 || m_bArrived != 0 || !m_bHasLook) return;
  const SDesignWaypoint* look = FindWaypoint(m_nLookId);
  Engine::CSceneNode* node = Node();
  if (look == nullptr || node == nullptr) return;
  float position[3];
  float current[3];
  node->GetPosition(position, 1);
  node->GetDirection(current, 1);
  float toward[3];
  UnitToward(toward, position, look->m_Position);
  const float n = static_cast<float>(m_nTurnCount);
  const float steps = static_cast<float>(m_nTurnSteps);
  float direction[3];
  for (int i = 0; i < 3; ++i) direction[i] = toward[i] * n / steps + current[i] * (steps - n) / steps;
  Engine::Vec3CleanNormalise(direction);
  SetDirection(direction, 1);
  if (m_nTurnCount < m_nTurnSteps) ++m_nTurnCount;
}

void CCamera::ApplyProjection() {
  if (m_pSceneManager == nullptr) return;
  Engine::CCamera3D* camera = m_pSceneManager->GetCamera();
  camera->SetOrientation(ActiveGameSystem()->GetOrientation());
  camera->SetViewport(m_nViewportLeft, m_nViewportTop, m_nViewportWidth, m_nViewportHeight);
  // An empty viewport has no shape: the projection stays as it was.
  if (m_nViewportWidth <= 0 || m_nViewportHeight <= 0) return;
  const float width = static_cast<float>(m_nViewportWidth);
  const float height = static_cast<float>(m_nViewportHeight);
  const float fovX = m_fFovX * kPi / 180.0f;
  // Converts the horizontal angle to the vertical one the engine takes. At 90 degrees and 1600 by
  // 900, tan 45 times 0.5625 gives about 29.4 degrees, doubled to 58.7.
  const float fovY = 2.0f * std::atan(std::tan(fovX / 2.0f) * height / width) * 180.0f / kPi;
  camera->SetPerspective(fovY, width / height, m_fNear, m_fFar);
}

void CCamera::StepZoom() {
  if (m_bZooming == 0) return;
  m_fFovX += m_fZoomStep;
  // The step count need not be whole: 0.05 seconds is 1.5 steps, so the second step overshoots and
  // is set back to the exact target.
  const bool passed =
      (m_fZoomStep < 0.0f && m_fFovX < m_fTargetFovX) || (m_fZoomStep > 0.0f && m_fFovX > m_fTargetFovX);
  if (std::fabs(m_fFovX - m_fTargetFovX) < 0.001f || passed) {
    m_fFovX = m_fTargetFovX;
    m_bZooming = 0;
  }
}

void CCamera::Update(float dt) {
  // Runs before StepZoom, so a zoom step made in this Update reaches the engine's projection in
  // the next one.
  ApplyProjection();
  StepZoom();
  if (GetMode() == kModeTrack) {
    StepTrack(dt);
    TurnTrack();
  }
  if (m_pSceneManager == nullptr) return;
  // Read after the track has moved and turned the node, so the engine camera and the listener both
  // get this frame's pose.
  const float* position = GetPosition();
  const float* direction = GetDirection();
  const float* up = GetUp();
  Engine::CCamera3D* camera = m_pSceneManager->GetCamera();
  camera->SetPosition(position);
  camera->SetDirection(direction);
  camera->SetUp(up);
  if (Engine::CSoundSystem* sound = Engine::GetEngine()->GetSoundSystem()) sound->SetListener(position, direction, up);
}
