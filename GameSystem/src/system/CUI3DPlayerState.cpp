/*
 * Builds, shows and tears down the menu's fighter scene. Open creates the scene manager, loads the
 * design and then the map, and SetupCamera aims the camera from the design's waypoints. ShowPlayer
 * needs that design and scene: it makes a fresh actor with a weapon from the current bag and turns
 * it towards the camera. Update then steps only the actor, while Render3D steps and draws the
 * scene. The scene manager id ties these together, since the actor is built with it and each call
 * looks the manager up by it.
 */
#include "GameSystem/src/system/CUI3DPlayerState.h"

#include <cmath>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneSystem.h"

namespace {

constexpr float kTwoPi = 6.283185307179586f;
constexpr float kPi = 3.14159265358979f;
constexpr float kRadiansToDegrees = 57.29577951f;

// One factory shared by all instances. As a function-local static it is constructed on first use,
// so SetActorFactory may run before any preview exists.
UI3DPlayerActorFactory& Factory() {
  static UI3DPlayerActorFactory s_factory;
  return s_factory;
}

// The item id of my gun with that user item id; -1 for none.
int32_t GunItemId(const SWebSavePlayerData& record, int32_t userItemId) {
  // The bag names its guns by user item id, while the actor is built from an item id. If two guns
  // carried the same user item id, the first would win.
  for (const SWebSaveGunInfo& gun : record.m_Guns) {
    if (gun.m_nUserItemId == userItemId) return gun.GetItemID();
  }
  return -1;
}

}  // namespace

// The id is taken once here and kept for the object's life, so each Open after a Close creates its
// scene manager under the same id.
CUI3DPlayerState::CUI3DPlayerState(CGameSystem* system)
    : m_pSystem(system),
      m_nSceneManagerId(CGameState::TakeSceneManagerId()),
      m_uRenderSolution(Engine::HashName("Medium")) {}

// Close hands an open design and scene back through the game system, so that system must outlive
// an open preview.
CUI3DPlayerState::~CUI3DPlayerState() { CUI3DPlayerState::Close(); }

void CUI3DPlayerState::SetActorFactory(UI3DPlayerActorFactory factory) { Factory() = std::move(factory); }

CGameSystem* CUI3DPlayerState::System() const { return m_pSystem != nullptr ? m_pSystem : ActiveGameSystem(); }

// Looked up afresh on each call, with null when any link of the chain is missing. A non-null
// result therefore proves that the engine and its scene system exist.
Engine::CSceneManager* CUI3DPlayerState::GetSceneManager() const {
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CSceneSystem* scenes = engine != nullptr ? engine->GetSceneSystem() : nullptr;
  return scenes != nullptr ? scenes->GetSceneManager(static_cast<uint32_t>(m_nSceneManagerId)) : nullptr;
}

void CUI3DPlayerState::HorizontalDirection(const float* from, const float* to, float* out) {
  out[0] = to[0] - from[0];
  out[1] = 0.0f;
  out[2] = to[2] - from[2];
  // Tiny components are zeroed before the length is taken. From (0, 5, 0) to (3, 9, 4) the length
  // is 5 and the result (0.6, 0, 0.8); the height difference plays no part.
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(out[i]) < 0.00001f) out[i] = 0.0f;
  }
  const float length = std::sqrt(out[0] * out[0] + out[2] * out[2]);
  if (length > 0.001f) {
    out[0] /= length;
    out[2] /= length;
  } else {
    out[0] = out[1] = out[2] = 0.0f;
  }
}

void CUI3DPlayerState::Open() {
  if (m_bOpen) return;
  // Set before anything is loaded, so after a failed load another Open does nothing until Close
  // has run.
  m_bOpen = true;
  m_pDesign = std::make_unique<CLevelDesign>();
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CSceneSystem* scenes = engine != nullptr ? engine->GetSceneSystem() : nullptr;
  if (scenes != nullptr) {
    Engine::CBspSceneManager::Install();
    scenes->CreateSceneManager(static_cast<uint32_t>(m_nSceneManagerId), Engine::CSceneSystem::kSceneBsp);
  }
  const SGameSettings& settings = g_GameSettings;
  if (settings.sz_3DRoleMainmenuDesignName[0] == '\0') return;
  CGameSystem* system = System();
  system->ReleaseDesign(m_pDesign.get());
  if (!system->LoadDesign(m_pDesign.get(), settings.sz_3DRoleMainmenuDesignName, 1)) return;
  if (settings.sz_3DRoleMainmenuMapName[0] == '\0') return;
  Engine::CSceneManager* scene = GetSceneManager();
  if (scene == nullptr) return;
  system->ReleasePreviewScene(scene);
  if (!system->LoadPreviewScene(scene, settings.sz_3DRoleMainmenuMapName)) return;
  SetupCamera();
}

int CUI3DPlayerState::SetupCamera() {
  // Cleared first, so that a failed attempt cannot leave HasCamera true from an earlier one.
  m_bCamera = false;
  Engine::CSceneManager* scene = GetSceneManager();
  Engine::CCamera3D* camera = scene != nullptr ? scene->GetCamera() : nullptr;
  if (m_pDesign == nullptr || camera == nullptr) return 0;
  const SGameSettings& settings = g_GameSettings;
  CGameSystem* system = System();
  const float width = static_cast<float>(system->GetViewportWidth());
  const float height = static_cast<float>(system->GetViewportHeight());
  // A viewport without width or height would give a zero or undefined ratio, hence the fixed 1.5.
  const float aspect = width > 0.0f && height > 0.0f ? width / height : 1.5f;
  // The configuration names the horizontal field of view.
  const float halfX = settings.f_3DRoleMainmenuCameraFovX * 0.5f / kRadiansToDegrees;
  // Converts through the half angles: 90 degrees across at aspect 1.5 gives tan 45 = 1, 1 / 1.5 =
  // 0.667, atan = 33.69, so about 67.4 degrees vertically.
  const float fovY = 2.0f * std::atan(std::tan(halfX) / aspect) * kRadiansToDegrees;
  camera->SetPerspective(fovY, aspect, settings.f_3DRoleMainmenuCamera_Z_Near, settings.f_3DRoleMainmenuCamera_Z_Far);
  const float offset[3] = {settings.f_3DRoleMainmenuCameraDeltaPosX, settings.f_3DRoleMainmenuCameraDeltaPosY,
                           settings.f_3DRoleMainmenuCameraDeltaPosZ};
  float target[3] = {0.0f, 0.0f, 0.0f};
  float cameraPoint[3] = {0.0f, 0.0f, 0.0f};
  // There is no early exit, so the last waypoint of each kind wins. Without a camera waypoint
  // m_afCameraPosition keeps its previous value.
  for (int i = 0; i < m_pDesign->GetWaypointCount(); ++i) {
    const SDesignWaypoint* waypoint = m_pDesign->GetWaypointByIndex(i);
    if (waypoint->m_nKind == kCameraWaypoint) {
      for (int k = 0; k < 3; ++k) {
        cameraPoint[k] = waypoint->m_Position[k];
        m_afCameraPosition[k] = waypoint->m_Position[k] + offset[k];
      }
    } else if (waypoint->m_nKind == kFighterWaypoint) {
      target[0] = waypoint->m_Position[0];
      target[2] = waypoint->m_Position[2];
    }
  }
  // Uses the waypoint without the configured offset, so the offset shifts the camera but does not
  // turn it.
  HorizontalDirection(cameraPoint, target, m_afCameraDirection);
  camera->SetPosition(m_afCameraPosition);
  // A zero vector means the two points coincide on the ground plane; the camera then keeps the
  // direction it had.
  if (m_afCameraDirection[0] != 0.0f || m_afCameraDirection[2] != 0.0f) {
    camera->SetDirection(m_afCameraDirection[0], m_afCameraDirection[1], m_afCameraDirection[2]);
  }
  camera->SetUp(0.0f, 1.0f, 0.0f);
  m_bCamera = true;
  return 1;
}

void CUI3DPlayerState::ShowPlayer(int teamSkin, int weaponSelector) {
  const CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  const SWebSaveBagInfo* bag = mine != nullptr ? mine->GetBag(mine->m_nCurrentBagKey) : nullptr;
  if (m_pDesign == nullptr || bag == nullptr || GetSceneManager() == nullptr) return;
  // The old fighter goes only after the checks above have passed: a missing record or bag leaves
  // it standing, an empty factory leaves none.
  m_pActor.reset();
  if (!Factory()) return;
  m_pActor = Factory()();
  if (m_pActor == nullptr) return;
  const int32_t primary = GunItemId(*mine, bag->m_nMasterGun);
  const int32_t secondary = GunItemId(*mine, bag->m_nSlaveGun);
  int32_t weapon = -1;
  // Ids below 1 count as no gun. With no primary and secondary 7, selector 0 gives 7 and selector
  // 1 gives -1; selector 2 never falls back to the primary.
  switch (weaponSelector) {
    case 0: weapon = primary >= 1 ? primary : (secondary >= 1 ? secondary : -1); break;
    case 1: weapon = primary >= 1 ? primary : -1; break;
    case 2: weapon = secondary >= 1 ? secondary : -1; break;
    default: break;
  }
  m_pActor->Build(teamSkin, weapon, m_nSceneManagerId);
  const SGameSettings& settings = g_GameSettings;
  const float offset[3] = {settings.f_3DRoleMainmenuPlayerDeltaPosX, settings.f_3DRoleMainmenuPlayerDeltaPosY,
                           settings.f_3DRoleMainmenuPlayerDeltaPosZ};
  float fighterPoint[3] = {0.0f, 0.0f, 0.0f};
  float cameraPoint[3] = {0.0f, 0.0f, 0.0f};
  for (int i = 0; i < m_pDesign->GetWaypointCount(); ++i) {
    const SDesignWaypoint* waypoint = m_pDesign->GetWaypointByIndex(i);
    if (waypoint->m_nKind == kFighterWaypoint) {
      float position[3];
      for (int k = 0; k < 3; ++k) {
        fighterPoint[k] = waypoint->m_Position[k];
        position[k] = waypoint->m_Position[k] + offset[k];
      }
      m_pActor->SetPosition(position);
    } else if (waypoint->m_nKind == kCameraWaypoint) {
      cameraPoint[0] = waypoint->m_Position[0];
      cameraPoint[2] = waypoint->m_Position[2];
    }
  }
  float facing[3];
  // Runs from fighter to camera, the reverse of the camera's own direction, so the two look at
  // each other. The position offset is left out here too.
  HorizontalDirection(fighterPoint, cameraPoint, facing);
  const float up[3] = {0.0f, 1.0f, 0.0f};
  m_pActor->SetFacing(facing, up);
  // Rotate adds to the yaw the actor reports, so this turn comes on top of what the new actor
  // starts with.
  Rotate(settings.f_3DRoleMainmenuPlayerYaw);
}

void CUI3DPlayerState::Rotate(float angle) {
  if (m_pActor == nullptr) return;
  // fmod keeps the sign of its input, so both corrections are needed: a sum of -4 becomes 2.283,
  // and a sum of 4 becomes -2.283.
  float yaw = std::fmod(angle + m_pActor->GetYaw(), kTwoPi);
  if (yaw < 0.0f) yaw += kTwoPi;
  if (yaw > kPi) yaw -= kTwoPi;
  m_pActor->SetYaw(yaw);
}

void CUI3DPlayerState::Update(float dt) {
  if (m_pActor != nullptr) m_pActor->Update(dt);
}

void CUI3DPlayerState::Render3D(float frameTime, int arg) {
  if (!m_bOpen || GetSceneManager() == nullptr) return;
  Engine::CEngine* engine = Engine::GetEngine();
  // The engine is not checked again because the scene manager found above was reached through it.
  engine->Update(m_nSceneManagerId, -1, frameTime);
  engine->Render(m_nSceneManagerId, -1, m_uRenderSolution, arg);
}

void CUI3DPlayerState::Close() {
  m_bOpen = false;
  CGameSystem* system = System();
  if (m_pDesign != nullptr) {
    system->ReleaseDesign(m_pDesign.get());
    m_pDesign.reset();
  }
  m_bCamera = false;
  // The actor was built into this scene, so it is released before the scene manager is destroyed.
  m_pActor.reset();
  Engine::CSceneManager* scene = GetSceneManager();
  // Also the way out when Close runs twice or without an Open, as the destructor may cause.
  if (scene == nullptr) return;
  system->ReleasePreviewScene(scene);
  Engine::GetEngine()->GetSceneSystem()->DestroySceneManager(static_cast<uint32_t>(m_nSceneManagerId));
}
