#pragma once
// The fighter of the main menu's 3D role preview: the third-person body of
// a gun (or the knife) in a team colour with the weapon in its hand,
// standing, walking or crouching by what the preview sets, its upper body
// blended by the standing and crouched CAnimController. Loaded through the
// preview's package (a loader of actor files into its scene). Main thread
// only.
#include <cstdint>
#include <functional>
#include <memory>

#include "Actor/src/actor/CActor.h"
#include "GameSystem/src/player/body/CAnimController.h"
#include "GameSystem/src/player/body/IUI3DPlayerActor.h"

class CTableMng;

class CUI3DPlayerActor : public CActor, public IUI3DPlayerActor {
 public:
  // Loads an actor file into the actor (attached to the preview's scene);
  // 1 when it loaded.
  using Package = std::function<int(CActor* actor, const char* file)>;

  CUI3DPlayerActor();
  ~CUI3DPlayerActor() override;

  // A gun id below 1 shows the knife; otherwise the gun's row names the
  // models. 0, or 0x80004005 without a package, for a gun without a row, a
  // model that does not load or a weapon that does not hang at
  // "Weaponhand".
  int32_t Build(bool blueTeam, int32_t gunId, const Package& package, const CTableMng* tables);
  void Release() override;
  // The actions and controllers by the state, then the actor's frame.
  void Update(float dt) override;

  // Set by the preview: move state 0 idle, 1 walking, 2 running, 3
  // sprinting; stance 0 standing, 1 crouched; stance change 1 crouching
  // down, 2 standing up.
  void SetState(int moveState, int stance, int stanceChange);
  int GetDetailLevel() const { return m_nDetailLevel; }
  uint32_t GetBaseAction() const { return m_uBaseAction; }
  CActor* GetWeaponActor() const { return m_pWeapon.get(); }

  // IUI3DPlayerActor: built into the preview's scene by the active game
  // system; team skin 1 is blue.
  void Build(int teamSkin, int32_t itemId, int sceneManagerId) override;
  void SetPosition(const float* position) override { CActor::SetPosition(position); }
  void SetFacing(const float* direction, const float* up) override;
  float GetYaw() const override { return m_fFacingYaw; }
  void SetYaw(float yaw) override;

 private:
  void ReleaseParts();

  std::unique_ptr<CActor> m_pWeapon;
  std::unique_ptr<CAnimController> m_pStanding;
  std::unique_ptr<CAnimController> m_pCrouched;
  uint32_t m_uBaseAction = 0xFFFFFFFFu;
  // The preview shows its fighter near.
  int32_t m_nDetailLevel = 4;
  int32_t m_nMoveState = 0;
  int32_t m_nStance = 0;
  int32_t m_nStanceChange = 0;
  float m_fFacingYaw = 0.0f;
};
