/*
 * Holds a battle's main camera and revive points, and passes the rest of the work on. The camera
 * is owned here and also published as a raw pointer in g_PlayerNeighbours, so creating and
 * deleting it must keep both in step. Revive points and areas go to the revive-point manager if
 * one lives, otherwise into local lists that are emptied when the revive slot is built for a
 * battle. Player calls go through the player manager, and calls for the battle services are
 * dropped when there are none.
 */
#include "GameSystem/src/player/CBattleWorld.h"

#include <cstdlib>

#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/player/camera/CSlowCameraSystem.h"
#include "GameSystem/src/player/camera/CCamera.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CRecordBattleItems.h"
#include "GameSystem/src/player/IBattleServices.h"
#include "GameSystem/src/player/IRevivePoints.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/IBattleSubsystem.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

// Marks points open to everybody. Teams 1 and 2 are the red and blue sides in the summary below.
constexpr int32_t kSingleTeam = 3;
// The first-person view.
constexpr int kFirstPerson = 0;

// Uniform in [0, count - 1] from the engine's random source.
size_t RandomIndex(size_t count) {
  // The factor is about 1 / 2147483647, so a draw near that limit can scale up to count itself;
  // the next line folds that case to 0. With count 4, a draw of 1073741824 gives index 2. A count
  // of 0 also yields 0, so callers must rule out an empty list first.
  const size_t index = static_cast<size_t>(static_cast<double>(count) * Engine::NextRandom() * 4.656612875245797e-10);
  return index < count ? index : 0;
}

}  // namespace

CBattleWorld::CBattleWorld() = default;

// The qualified call names this class's version outright, as virtual dispatch in a destructor
// would not reach a derived class anyway. It also withdraws the published camera pointer before
// the object goes.
CBattleWorld::~CBattleWorld() { CBattleWorld::DeleteMainCamera(); }

CPlayerManager* CBattleWorld::Players() const { return CPlayerManager::GetSingleton(); }

// Builds the subsystem for a slot and keeps no pointer to it, so the caller takes charge of the
// result. Null is possible for slots served by the battle services.
IBattleSubsystem* CBattleWorld::CreateSubsystem(int slot, CGameState* state) {
  switch (slot) {
    case IBattleSubsystem::kPlayerManager:
      return new CPlayerManager();
    case IBattleSubsystem::kAimSystem:
      return new CAimSystem();
    case IBattleSubsystem::kSlowCamera:
      return new CSlowCameraSystem();
    case IBattleSubsystem::kRevivePoints: {
      // The points of the last battle go; the battle services' manager,
      // when there is one, takes the slot and the points from now on.
      m_RevivePoints.clear();
      m_ReviveAreas.clear();
      IBattleServices* services = g_PlayerNeighbours.services;
      return services != nullptr ? services->CreateSubsystem(slot, state) : nullptr;
    }
    default: {
      IBattleServices* services = g_PlayerNeighbours.services;
      return services != nullptr ? services->CreateSubsystem(slot, state) : nullptr;
    }
  }
}

// This and the next four calls are plain hand-overs that have no effect while no battle services
// are installed.
void CBattleWorld::AddInteractPoint(const SInteractPointRecord& record) {
  if (IBattleServices* services = g_PlayerNeighbours.services) services->AddInteractPoint(record);
}

void CBattleWorld::PlayVideo(const char* name) {
  if (IBattleServices* services = g_PlayerNeighbours.services) services->PlayVideo(name);
}

void CBattleWorld::ResetVideoPlayback() {
  if (IBattleServices* services = g_PlayerNeighbours.services) services->ResetVideoPlayback();
}

void CBattleWorld::UpdateVideoPlayback(float dt) {
  if (IBattleServices* services = g_PlayerNeighbours.services) services->UpdateVideoPlayback(dt);
}

void CBattleWorld::DrawScreenFade(float frameTime) {
  if (IBattleServices* services = g_PlayerNeighbours.services) services->DrawScreenFade(frameTime);
}

// The old camera goes first, even when scene is null, so a call with a null scene leaves the
// battle without a camera.
void CBattleWorld::CreateMainCamera(CLevelDesign* design, Engine::CSceneManager* scene) {
  DeleteMainCamera();
  if (scene == nullptr) return;
  m_pScene = scene;
  m_pCamera = std::make_unique<CCamera>("MainCamera", design, scene);
  g_PlayerNeighbours.camera = m_pCamera.get();
}

void CBattleWorld::DeleteMainCamera() {
  // The published pointer is cleared only if it is this camera, so one installed by somebody else
  // stays. This has to come before the reset, while the address can still be compared.
  if (m_pCamera != nullptr && g_PlayerNeighbours.camera == m_pCamera.get()) g_PlayerNeighbours.camera = nullptr;
  m_pCamera.reset();
  m_pScene = nullptr;
}

void CBattleWorld::UpdateMainCamera(float dt) {
  if (m_pCamera != nullptr) m_pCamera->Update(dt);
}

Engine::CCamera3D* CBattleWorld::GetMainCamera() {
  // The engine camera is the scene's, not owned here; it is given out only while the main camera
  // that drives it exists.
  return m_pCamera != nullptr && m_pScene != nullptr ? m_pScene->GetCamera() : nullptr;
}

IGameCamera* CBattleWorld::GetGameCamera() { return m_pCamera.get(); }

bool CBattleWorld::CreatePlayer(const SPlayerInit& init, int actorType) {
  CPlayerManager* players = Players();
  return players != nullptr && players->CreatePlayer(init, actorType);
}

// A living manager decides alone, and the local lists are not consulted. Otherwise the team's own
// points are tried, then the single ones. With neither, the result is false and the outputs stay
// untouched.
bool CBattleWorld::ChooseRevivePoint(int32_t team, int32_t seat, float position[3], float* facing) {
  if (IRevivePoints* manager = g_PlayerNeighbours.revivePoints) {
    return manager->GetRevivePoint(position, facing, team, seat);
  }
  std::vector<const SRevivePoint*> candidates;
  for (const SRevivePoint& point : m_RevivePoints) {
    if (point.m_nTeam == team) candidates.push_back(&point);
  }
  // A level without team points revives everybody at its single points.
  if (candidates.empty()) {
    for (const SRevivePoint& point : m_RevivePoints) {
      if (point.m_nTeam == kSingleTeam) candidates.push_back(&point);
    }
  }
  if (candidates.empty()) return false;
  // A seat of 0 or more picks a fixed point and wraps round: seat 5 among 4 candidates takes index
  // 1. A negative seat asks for a random one.
  const size_t index = seat >= 0 ? static_cast<size_t>(seat) % candidates.size() : RandomIndex(candidates.size());
  const SRevivePoint& chosen = *candidates[index];
  for (int i = 0; i < 3; ++i) position[i] = chosen.m_afPosition[i];
  // facing is optional, but position must hold three floats.
  if (facing != nullptr) *facing = chosen.m_fFacing;
  return true;
}

bool CBattleWorld::GetLocalPlayerTeam(int32_t* team) {
  CPlayerManager* players = Players();
  CActorPlayer* local = players != nullptr ? players->GetLocalPlayer() : nullptr;
  if (local == nullptr) return false;
  *team = local->GetTeam();
  return true;
}

void CBattleWorld::PrepareLocalPlayer() {
  CPlayerManager* players = Players();
  CActorPlayer* local = players != nullptr ? players->GetLocalPlayer() : nullptr;
  if (local == nullptr) return;
  // The battle items of my record; the camera goes on the eye.
  static CRecordBattleItems s_RecordItems;
  // The player is given the record's address, so it is static and outlives this call. It is set
  // before the refresh so that the refresh can work from it.
  local->SetBattleItemRecord(&s_RecordItems);
  local->RefreshBattleItems();
  local->SetViewMode(kFirstPerson);
}

// A point goes to the manager or to the local list, never both. The list keeps repeated waypoint
// ids as separate entries, which makes such a point likelier in a random choice.
void CBattleWorld::AddRevivePoint(int32_t waypointId, const float* position, float facing, int32_t team) {
  if (position == nullptr) return;
  if (IRevivePoints* manager = g_PlayerNeighbours.revivePoints) {
    if (team == kSingleTeam) {
      manager->AddSinglePoint(waypointId, position[0], position[1], position[2], facing);
    } else {
      manager->AddTeamPoint(waypointId, position[0], position[1], position[2], facing, team);
    }
    return;
  }
  m_RevivePoints.push_back({waypointId, {position[0], position[1], position[2]}, facing, team});
}

void CBattleWorld::AddReviveArea(int32_t team, const float* minimum, const float* maximum, int32_t waypointId) {
  if (minimum == nullptr || maximum == nullptr) return;
  if (IRevivePoints* manager = g_PlayerNeighbours.revivePoints) {
    manager->AddTeamArea(team, minimum, maximum, waypointId);
    return;
  }
  // The corners are copied, so the caller's arrays need not last. ChooseRevivePoint does not read
  // these areas; they serve the summary and GetReviveAreas.
  m_ReviveAreas.push_back({team,
                           {minimum[0], minimum[1], minimum[2]},
                           {maximum[0], maximum[1], maximum[2]},
                           waypointId});
}

void CBattleWorld::PrintReviveSummary(bool single) {
  if (IRevivePoints* manager = g_PlayerNeighbours.revivePoints) {
    if (single) {
      manager->LogSinglePoints();
    } else {
      manager->LogTeamPoints();
    }
    return;
  }
  IDebugConsole* console = IDebugConsole::Get();
  // Indexed by team number, so slot 0 stays unused. Points with a team outside 1 to 3 are left out
  // of the counts.
  int counts[4] = {0, 0, 0, 0};
  for (const SRevivePoint& point : m_RevivePoints) {
    if (point.m_nTeam >= 1 && point.m_nTeam <= kSingleTeam) ++counts[point.m_nTeam];
  }
  if (single) {
    ConsolePrintf(console, 1, "Revive points: %d single\n", counts[kSingleTeam]);
    return;
  }
  ConsolePrintf(console, 1, "Revive points: red %d, blue %d; areas %d\n", counts[1], counts[2],
                static_cast<int>(m_ReviveAreas.size()));
}
