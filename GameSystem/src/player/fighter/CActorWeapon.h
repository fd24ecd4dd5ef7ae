#pragma once
// The weapon (or the knife) a fighter sees in his own hands: a first-person
// actor file hung on the fighter's "Weapon" dummy. It shows the sight,
// silencer and laser parts the held gun carries, draws the laser beam (with
// a dot where it hits, on the local fighter's own model only) and, for
// launchers, the loaded round. Its "fire" dummy is where the local
// fighter's tracers start. Main thread only.
#include <cstdint>

#include "Actor/src/actor/CActor.h"

class CActorPlayer;
class CGun;
struct SGunWeaponDesc;

class CActorWeapon : public CActor {
 public:
  // How far the beam reaches without a hit, in map units.
  static constexpr float kLaserReach = 3200.0f;
  static constexpr const char* kLaserLineFile = "fx_gun_laser_line.actor";
  static constexpr const char* kLaserEndFile = "fx_gun_laser_line_end.actor";

  CActorWeapon() = default;
  ~CActorWeapon() override;

  // Loads the model of the gun (the knife without a description) for the
  // team and hangs it on the owner's "Weapon" dummy: 0, 0x80070057 without
  // an owner, 0x80004005 when the file does not load or the owner has no
  // "Weapon" dummy (the model is then left without an owner); 1 when the
  // laser line could not be made.
  int32_t Load(const SGunWeaponDesc* desc, CActorPlayer* owner, bool sights, bool blueTeam);
  // Forgets the description and the owner and destroys the laser actors.
  void Release() override;
  // Every mesh by the mode and mask (as SetAllMeshesVisible), then, when
  // shown, the parts of the held gun.
  virtual void ShowParts(int show, int mask);
  // The actor's step, then the beam and a launcher's round.
  void Update(float dt) override;

  const SGunWeaponDesc* GetDesc() const { return m_pDesc; }
  CActorPlayer* GetOwner() const { return m_pOwner; }
  CActor* GetLaserLine() const { return m_pLaserLine; }
  CActor* GetLaserEnd() const { return m_pLaserEnd; }
  // The beam's length of the last update (map units); 0 before.
  float GetLaserLength() const { return m_fLaserLength; }

  // The sight a gun carries: its description's (1 red dot, 2 holographic,
  // 3 ACOG) unless that is 0 or -1, else its sight part's; 0 none.
  static int32_t GetSightType(const CGun& gun);
  static bool HasSilencer(const CGun& gun);
  static bool HasLaser(const CGun& gun);

 private:
  // The owner's held weapon when it is a gun.
  CGun* GetHeldGun() const;
  void DestroyLaserActors();
  void ShowLaser(bool shown);
  void SetPartShown(const char* part, bool shown);
  void UpdateLaser(float dt);
  // A new actor loaded from the file, or null.
  static CActor* LoadLaserActor(const char* file);

  const SGunWeaponDesc* m_pDesc = nullptr;
  CActorPlayer* m_pOwner = nullptr;
  CActor* m_pLaserLine = nullptr;
  CActor* m_pLaserEnd = nullptr;
  float m_fLaserLength = 0.0f;
};
