#pragma once
// What every game state implements. The only state the game registers is the
// battle state, "GameState": in the lobby no state is current. The base
// keeps whether the HUD is drawn; the level design and the HUD registry of a
// state come with the battle state.
class CGameStateBase {
 public:
  CGameStateBase();
  // Runs the base Exit.
  virtual ~CGameStateBase();
  CGameStateBase(const CGameStateBase&) = delete;
  CGameStateBase& operator=(const CGameStateBase&) = delete;

  // The name the state is registered under.
  virtual const char* GetName() const = 0;
  virtual void Create() {}
  // Called each time the state becomes current.
  virtual void Activate() = 0;
  virtual void EnterBattle() = 0;
  // UpdateDesign with dt.
  virtual void Update(float dt);
  virtual void DestroyBattleObjects() = 0;
  // Lets go of what the state holds; a second Exit does nothing.
  virtual void Exit() {}
  // Render3D, then DrawOverlay.
  virtual void Render(float frameTime, int arg);
  virtual void DrawOverlay(float frameTime, int arg);
  virtual void Render3D(float frameTime, int arg);
  // The level design's frame update; nothing without a design.
  virtual void UpdateDesign(float dt);
  virtual void NotifyHUD() {}

  int IsHUDVisible() const { return m_bHUDVisible; }
  void SetHUDVisible(int visible) { m_bHUDVisible = visible; }

 private:
  int m_bHUDVisible = 1;
};
