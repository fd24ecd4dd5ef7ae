#pragma once
// What the battle state asks of the parts of the battle that are built
// elsewhere: its subsystems, the main camera, the local player and its
// weapons, the objects planted from waypoints, the waypoint grid, the
// world-effect pools, the video playback, the rage meter, the screen fade,
// the device attitude, the screen flash and the lists of actor files to
// preload. Installed
// in g_GameNeighbours.battleWorld once they exist; without it a battle
// runs with its level design, map, physics and HUD alone, and draws from
// its scene manager's camera.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class CCamera3D;
class CSceneManager;
}  // namespace Engine
class CGameState;
class CLevelDesign;
class IBattleSubsystem;
struct SInteractPointRecord;
class IGameCamera;
struct SPlayerInit;

class IBattleWorld {
 public:
  // Lists of CollectPreloadActorFiles.
  enum EPreloadList { kPreloadWeapons, kPreloadDropItems, kPreloadSupportUnits };

  virtual ~IBattleWorld() = default;

  // The subsystem of the slot (IBattleSubsystem::ESlot), owned by the state
  // from then on; null leaves the slot empty.
  virtual IBattleSubsystem* CreateSubsystem(int slot, CGameState* state) = 0;

  // The main camera "MainCamera" over the design and the scene; the state
  // deletes it when it leaves or loads another map.
  virtual void CreateMainCamera(CLevelDesign* design, Engine::CSceneManager* scene) = 0;
  virtual void DeleteMainCamera() = 0;
  virtual void UpdateMainCamera(float dt) = 0;
  // The camera the battle draws from; null while there is none.
  virtual Engine::CCamera3D* GetMainCamera() = 0;

  // The player manager makes a player of the actor type (2 local, 41 AI)
  // from the init record; false when none results.
  virtual bool CreatePlayer(const SPlayerInit& init, int actorType) = 0;
  // The revive-point manager's point of the team for the seat (-1: any);
  // false without the manager.
  virtual bool ChooseRevivePoint(int32_t team, int32_t seat, float position[3], float* facing) = 0;
  // False without a local player.
  virtual bool GetLocalPlayerTeam(int32_t* team) = 0;
  // The local player's battle items, and the camera on its "Camera" dummy.
  virtual void PrepareLocalPlayer() = 0;
  // The revive-point manager, which the level design plants into: a point
  // of the team (1 red, 2 blue, 3 the single-player points), one area per
  // team, and its console summary of the team points and areas or of the
  // single points. Nothing without the manager.
  virtual void AddRevivePoint(int32_t waypointId, const float* position, float facing, int32_t team) = 0;
  virtual void AddReviveArea(int32_t team, const float* minimum, const float* maximum, int32_t waypointId) = 0;
  virtual void PrintReviveSummary(bool single) = 0;
  // The interaction-point manager takes the record; nothing without it.
  virtual void AddInteractPoint(const SInteractPointRecord& record) = 0;
  // The game camera the level scripts move; null while there is none.
  virtual IGameCamera* GetGameCamera() = 0;
  // The video state takes its two game-wide settings, then plays the named
  // video (nothing when it is already the current one).
  virtual void PlayVideo(const char* name) = 0;
  virtual void FillEffectPools() = 0;
  virtual void ResetVideoPlayback() = 0;
  virtual void UpdateVideoPlayback(float dt) = 0;
  // Outside training rules the rage meter is made ready for the battle.
  virtual void PrepareRageMeter() = 0;
  virtual void DrawScreenFade(float frameTime) = 0;
  // The full-screen flash of a flash bomb.
  virtual void StartScreenFlash() = 0;
  // The device's yaw, pitch and roll handed to the input.
  virtual void ReadDeviceAttitude() = 0;
  // The actor files of a list (weapons of the merchandise and of the
  // player's bag, drop items, support units).
  virtual void CollectPreloadActorFiles(int list, std::vector<std::string>* files) = 0;
};
