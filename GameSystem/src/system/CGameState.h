#pragma once
// The battle state, registered as "GameState": its own BSP scene manager,
// the battle clock and the battle's eighteen subsystems in fixed slots
// (IBattleSubsystem). A level script loads the battle map through LoadScene,
// which enters the battle; every frame the state steps the subsystems in a
// fixed order and draws the 3D world from the main camera (the scene
// manager's own until the game camera exists), then the 2D overlay. Exit
// saves the local files, destroys the subsystems and releases the scene.
// Main thread only.
#include <cstdint>
#include <memory>

#include "GameSystem/src/system/CGameStateBase.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

namespace Engine {
class CSceneManager;
}
struct SPlayerInit;

class CGameState : public CGameStateBase {
 public:
  // Takes the next scene manager id, picks the render solution from the
  // option record, then Create.
  CGameState();
  // Exit.
  ~CGameState() override;

  const char* GetName() const override { return "GameState"; }
  // The level design, then the BSP scene manager under the state's id.
  void Create() override;
  // The battle clock starts at 0.
  void Activate() override;
  void EnterBattle() override;
  void Update(float dt) override;
  void DestroyBattleObjects() override;
  void Exit() override;
  void DrawOverlay(float frameTime, int arg) override;
  void Render3D(float frameTime, int arg) override;
  Engine::CCamera3D* GetCamera() override;
  // Loads the map into a fresh physics world and enters the battle: 1, or
  // 0 when the map does not load or the rules cannot be made.
  int LoadScene(const char* mapFileName) override;
  int LoadDesignItem(int32_t itemId) override;
  int LoadDesignItems() override;
  void SetRenderSolution(const char* name) override;
  void SetHUDDrawGroup(const char* name) override;
  // The battle HUD's elements, in their fixed order.
  void SetupHUD();
  // The participant of the uid from its player record: bag, start weapon
  // under the level's weapon restriction, equipment. 1, or 0 without a
  // record (nothing printed) or a loadout.
  int FillPlayerInit(SPlayerInit* init, int64_t uid);
  // The local player (actor type 2) from my record (the guest's offline),
  // at a revive point of its room team and seat.
  void CreateLocalPlayer();
  // An AI copy (actor type 41) of the uid's player, driven by this device,
  // on the opposing team unless it is one of my protectors.
  void CreateAIPlayer(int64_t uid);

  int GetSceneManagerID() const { return m_nSceneManagerId; }
  Engine::CSceneManager* GetSceneManager() const;
  uint32_t GetRenderSolution() const { return m_uRenderSolution; }
  uint32_t GetHUDDrawGroup() const { return m_uHUDDrawGroup; }
  IBattleSubsystem* GetSubsystem(int slot) const;
  int IsMonstersFrozen() const { return m_bMonstersFrozen; }
  void SetMonstersFrozen(int frozen) { m_bMonstersFrozen = frozen; }
  // The scene manager ids the states and the 3D preview draw from.
  static int TakeSceneManagerId();

 private:
  void CreateSubsystem(int slot);
  void DestroySubsystem(int slot);

  int m_nSceneManagerId;
  uint32_t m_uRenderSolution;
  uint32_t m_uHUDDrawGroup;
  std::unique_ptr<IBattleSubsystem> m_Subsystems[IBattleSubsystem::kSlotCount];
  int m_bMonstersFrozen = 0;
  bool m_bCamera = false;
  bool m_bInBattle = false;
  bool m_bExited = false;
};

// Seconds since the battle state was activated.
float GetBattleTime();
// The same in milliseconds, truncated.
uint32_t GetBattleTimeMs();
