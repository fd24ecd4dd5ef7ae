#pragma once
// The battle around the fighter as the game builds it today: the main
// camera "MainCamera" (the game camera the fighter and the level scripts
// move, driving the scene's engine camera), the player manager in the
// battle's player slot, and the revive points the level design plants:
// handed to the revive-point manager while one lives
// (g_PlayerNeighbours.revivePoints), else kept here and chosen by team.
// Interaction points, the tutorial state, video and the screen fade go to
// the battle services (g_PlayerNeighbours.services). The
// parts of the battle still to come (rage meter, screen flash, device
// attitude, effect pools, preload lists) are left undone here, each marked
// where it will be filled.
// Installed by the game system in g_GameNeighbours.battleWorld. Main thread
// only.
#include <cstdint>
#include <memory>
#include <vector>

#include "GameSystem/src/system/IBattleWorld.h"

class CCamera;
class CPlayerManager;

class CBattleWorld : public IBattleWorld {
 public:
  struct SRevivePoint {
    int32_t m_nWaypointId;
    float m_afPosition[3];
    float m_fFacing;
    int32_t m_nTeam;
  };
  struct SReviveArea {
    int32_t m_nTeam;
    float m_afMinimum[3];
    float m_afMaximum[3];
    int32_t m_nWaypointId;
  };

  CBattleWorld();
  ~CBattleWorld() override;

  IBattleSubsystem* CreateSubsystem(int slot, CGameState* state) override;

  void CreateMainCamera(CLevelDesign* design, Engine::CSceneManager* scene) override;
  void DeleteMainCamera() override;
  void UpdateMainCamera(float dt) override;
  Engine::CCamera3D* GetMainCamera() override;
  IGameCamera* GetGameCamera() override;
  CCamera* GetCamera() const { return m_pCamera.get(); }

  bool CreatePlayer(const SPlayerInit& init, int actorType) override;
  bool ChooseRevivePoint(int32_t team, int32_t seat, float position[3], float* facing) override;
  bool GetLocalPlayerTeam(int32_t* team) override;
  void PrepareLocalPlayer() override;
  void AddRevivePoint(int32_t waypointId, const float* position, float facing, int32_t team) override;
  void AddReviveArea(int32_t team, const float* minimum, const float* maximum, int32_t waypointId) override;
  void PrintReviveSummary(bool single) override;
  const std::vector<SRevivePoint>& GetRevivePoints() const { return m_RevivePoints; }
  const std::vector<SReviveArea>& GetReviveAreas() const { return m_ReviveAreas; }

  // These four go to the battle services.
  void AddInteractPoint(const SInteractPointRecord& record) override;
  void PlayVideo(const char* name) override;
  // The world-effect pools fill themselves when the battle state owns them.
  void FillEffectPools() override {}
  void ResetVideoPlayback() override;
  void UpdateVideoPlayback(float dt) override;
  // The rage system will prepare its meter.
  void PrepareRageMeter() override {}
  void DrawScreenFade(float frameTime) override;
  // The screen flash of the flash bomb will start here.
  void StartScreenFlash() override {}
  // The device-motion input will hand the attitude over.
  void ReadDeviceAttitude() override {}
  // The weapons, drops and support units will name their actor files.
  void CollectPreloadActorFiles(int, std::vector<std::string>*) override {}

 private:
  CPlayerManager* Players() const;

  std::unique_ptr<CCamera> m_pCamera;
  Engine::CSceneManager* m_pScene = nullptr;
  std::vector<SRevivePoint> m_RevivePoints;
  std::vector<SReviveArea> m_ReviveAreas;
};
