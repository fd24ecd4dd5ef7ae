#pragma once
// A fighter's body seen from outside (remote players, bots, and the local
// player when its body is shown): the body model of its weapon and team
// colour with the weapon model in its hand at "Weaponhand", following its
// owner's place, stance, locomotion and upper-body actions through the
// standing and crouched CAnimController, switching detail by the distance
// from the local player (with a gap between the two switch distances so a
// body on the edge does not flicker), showing the weapon's sight, silencer
// and laser on near bodies, a VIP backpack in VIP rules and an
// invincibility effect during revive protection. Main thread only.
#include <cstdint>
#include <memory>

#include "Actor/src/actor/CActor.h"
#include "GameSystem/src/player/body/CAnimController.h"

class CActorPlayer;
struct SBaseWeaponDesc;

class CThirdViewPlayerActor : public CActor {
 public:
  enum { kLowDetail = 1, kHighDetail = 4 };
  static constexpr const char* kKnifeBodyRed = "p_3rd_player_knife_red.actor";
  static constexpr const char* kKnifeBodyBlue = "p_3rd_player_knife_blue.actor";
  static constexpr const char* kKnifeWeapon = "p_3rd_knife.actor";
  static constexpr const char* kVIPPack = "p_3rd_vip_packet.actor";
  static constexpr const char* kInvincibleEffect = "fx_player_inhurt.actor";

  CThirdViewPlayerActor();
  ~CThirdViewPlayerActor() override;

  // The body for the weapon (none: the knife) and the owner's colour; 0, or
  // 0x80004005 without an owner, when a model does not load or the weapon
  // does not hang at "Weaponhand". The VIP pack and the invincibility
  // effect are extras: without them the body goes on.
  int32_t Build(const SBaseWeaponDesc* weapon, CActorPlayer* owner);
  // *body becomes the owner's body for its held weapon, the old one released;
  // placed at once, so its points answer before the first frame. False, and
  // *body empty, when it cannot be built.
  static bool BuildForHeldWeapon(std::unique_ptr<CThirdViewPlayerActor>* body, CActorPlayer* owner);
  // Forgets the owner; the weapon, the extras and the controllers go.
  void Release() override;
  // The frame step: place, actions, locomotion, detail and VIP pack.
  void Update(float dt) override;

  using CActor::SetVisible;
  void SetVisible(bool on) { CActor::SetVisible(on, true); }
  // "l_a_fire" shows as "l_fire"; fitLength plays it at its own length.
  void PlayUpperAction(const char* action, float speed, bool fitLength);
  // The weapon's "fire" dummy: false without the weapon or the dummy.
  bool GetFirePosition(float* out);
  bool GetFireDirection(float* out);
  void StartInvincibleEffect();
  void StopInvincibleEffect();

  // The level for a squared horizontal distance from the local player:
  // near bodies switch up at the low-to-high distance and down only beyond
  // the high-to-low one.
  static int NextDetailLevel(int level, float squaredDistance);
  // The device's detail switch; off keeps every body at low detail.
  static void SetDetailSwitch(bool on);

  // Shared with the menu's preview body. The weapon at the level with all
  // seven parts hidden.
  static void ShowWeaponAtLevel(CActor* weapon, int level);
  // A stance change (1 down, 2 up) plays its animation once over its time.
  static void PlayStanceChange(CActor* body, int change);
  // The base action when it differs from the current one (looping, at the
  // speed); the new current action.
  static uint32_t ChangeBaseAction(CActor* body, uint32_t current, uint32_t action, float speed);
  static uint32_t BaseActionFor(int moveState, int stance);

  CActorPlayer* GetOwner() const { return m_pOwner; }
  CActor* GetWeaponActor() const { return m_pWeapon.get(); }
  CActor* GetVIPPack() const { return m_pVIPPack.get(); }
  bool IsVIPPackShown() const { return m_bVIPPackShown; }
  CActor* GetInvincibleEffect() const { return m_pInvincible.get(); }
  int GetDetailLevel() const { return m_nDetailLevel; }
  uint32_t GetBaseAction() const { return m_uBaseAction; }
  uint32_t GetUpperAction() const { return m_uUpperAction; }

 private:
  // The extra actor at the dummy, or none (each missing step logged).
  std::unique_ptr<CActor> LoadExtra(const char* file, uint32_t dummy, const char* missingActor,
                                    const char* missingDummy, const char* failedAttach);
  void ApplyAttachments();
  void UpdateBaseAction(float animationSpeed);
  void UpdateLocomotion(float animationSpeed);
  void UpdateDetail();
  float AnimationSpeed();
  void ReleaseParts();
  void ShowVIPPack(bool on);

  CActorPlayer* m_pOwner = nullptr;
  std::unique_ptr<CActor> m_pWeapon;
  std::unique_ptr<CAnimController> m_pStanding;
  std::unique_ptr<CAnimController> m_pCrouched;
  uint32_t m_uBaseAction = 0xFFFFFFFFu;
  uint32_t m_uUpperAction = 0xFFFFFFFFu;
  int32_t m_nDetailLevel = kLowDetail;
  std::unique_ptr<CActor> m_pVIPPack;
  bool m_bVIPPackShown = false;
  std::unique_ptr<CActor> m_pInvincible;
};
