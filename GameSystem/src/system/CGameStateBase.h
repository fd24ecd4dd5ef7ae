#pragma once
// What every game state implements. The only state the game registers is the
// battle state, "GameState": in the lobby no state is current. The base
// keeps the state's level design (made by Create, released and deleted by
// Exit) and whether the HUD is drawn; the HUD registry itself belongs to
// the HUD (IHudInput).
#include <cstdint>

namespace Engine {
class CCamera3D;
}
class CLevelDesign;

class CGameStateBase {
 public:
  CGameStateBase();
  // Runs the base Exit.
  virtual ~CGameStateBase();
  CGameStateBase(const CGameStateBase&) = delete;
  CGameStateBase& operator=(const CGameStateBase&) = delete;

  // The name the state is registered under.
  virtual const char* GetName() const = 0;
  // Makes the level design.
  virtual void Create();
  // Called each time the state becomes current.
  virtual void Activate() = 0;
  virtual void EnterBattle() = 0;
  // UpdateDesign with dt, then the HUD registry.
  virtual void Update(float dt);
  virtual void DestroyBattleObjects() = 0;
  // Releases and deletes the level design and stops the battle music; a
  // second Exit does nothing.
  virtual void Exit();
  // Render3D, then DrawOverlay.
  virtual void Render(float frameTime, int arg);
  virtual void DrawOverlay(float frameTime, int arg);
  virtual void Render3D(float frameTime, int arg);
  // The level design's frame update; nothing without a design.
  virtual void UpdateDesign(float dt);
  virtual Engine::CCamera3D* GetCamera() { return nullptr; }
  CLevelDesign* GetLevelDesign() const { return m_pLevelDesign; }
  // The HUD element of the name, made in the HUD registry; false without one.
  bool CreateUI(const char* name);
  virtual int LoadScene(const char*) { return 0; }
  // The design emptied, then loaded from the file: 1, or 0.
  virtual int LoadLevelDesign(const char* fileName);
  virtual int LoadDesignItem(int32_t) { return 0; }
  virtual int LoadDesignItems() { return 0; }
  virtual void SetRenderSolution(const char*) {}
  virtual void SetHUDDrawGroup(const char*) {}
  virtual void NotifyHUD() {}

  int IsHUDVisible() const { return m_bHUDVisible; }
  void SetHUDVisible(int visible) { m_bHUDVisible = visible; }

 private:
  CLevelDesign* m_pLevelDesign = nullptr;
  int m_bHUDVisible = 1;
};
