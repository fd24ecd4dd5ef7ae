#pragma once
// The 3D preview of the player's own fighter behind the main menu: a small
// scene of its own (a level design and a battle map named by "Game.xml"), a
// camera at the design's kind-2101 waypoint and one fighter at its kind-2100
// waypoint holding the weapon of the current bag. It is no game state: the
// game system keeps one for the whole run, steps it at the end of its
// update and draws it after the current state while it is open; loading a
// battle map closes it.
//
// Its map is loaded without a physics world (nothing queries it), so
// opening or closing it never touches a battle's world. Main thread only.
#include <cstdint>
#include <memory>

#include "GameSystem/src/player/body/IUI3DPlayerActor.h"
#include "GameSystem/src/system/hooks/IPlayerPreview.h"

namespace Engine {
class CSceneManager;
}
class CGameSystem;
class CLevelDesign;
struct SDesignWaypoint;

class CUI3DPlayerState : public IPlayerPreview {
 public:
  static constexpr int32_t kFighterWaypoint = 2100;
  static constexpr int32_t kCameraWaypoint = 2101;

  // system null: the active game system.
  explicit CUI3DPlayerState(CGameSystem* system = nullptr);
  ~CUI3DPlayerState() override;
  CUI3DPlayerState(const CUI3DPlayerState&) = delete;
  CUI3DPlayerState& operator=(const CUI3DPlayerState&) = delete;

  // The player code's fighter; an empty factory makes none.
  static void SetActorFactory(UI3DPlayerActorFactory factory);

  // Loads the scene once: the design, then (when it loaded) the map and the
  // camera. An empty or failing design or an empty map name leaves it open
  // without a map or camera.
  void Open() override;
  bool IsOpen() const { return m_bOpen; }
  // The fighter with team skin 0 or 1 and the bag's weapon by the selector
  // (0 primary else secondary, 1 primary, 2 secondary); nothing without a
  // design, my logged-in record, its current bag or the scene.
  void ShowPlayer(int teamSkin, int weaponSelector) override;
  // Turns the fighter about the vertical axis; the yaw stays in (-π, π].
  void Rotate(float angle) override;

  // IPlayerPreview.
  void Restart() override { Close(); }
  void Update(float dt) override;
  void Render3D(float frameTime, int arg) override;
  void Close() override;

  int GetSceneManagerId() const { return m_nSceneManagerId; }
  Engine::CSceneManager* GetSceneManager() const;
  CLevelDesign* GetDesign() const { return m_pDesign.get(); }
  IUI3DPlayerActor* GetActor() const { return m_pActor.get(); }
  bool HasCamera() const { return m_bCamera; }
  // The camera's place and the direction it looks along.
  const float* GetCameraPosition() const { return m_afCameraPosition; }
  const float* GetCameraDirection() const { return m_afCameraDirection; }

  // The horizontal direction from one point to another: components below
  // 0.00001 in size become 0, and a length of 0.001 or less gives the zero
  // vector; else normalised.
  static void HorizontalDirection(const float* from, const float* to, float* out);

 private:
  CGameSystem* System() const;
  int SetupCamera();

  CGameSystem* m_pSystem;
  bool m_bOpen = false;
  int m_nSceneManagerId;
  uint32_t m_uRenderSolution;
  std::unique_ptr<CLevelDesign> m_pDesign;
  bool m_bCamera = false;
  float m_afCameraPosition[3] = {0.0f, 0.0f, 0.0f};
  float m_afCameraDirection[3] = {0.0f, 0.0f, 0.0f};
  std::unique_ptr<IUI3DPlayerActor> m_pActor;
};
