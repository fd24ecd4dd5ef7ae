#pragma once
// The values of a firearm that its state machine runs on (times in
// seconds), and the names of its models.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GameSystem/src/tables/weapons/SGunPoint.h"
#include "GameSystem/src/weapons/SBaseEquipDesc.h"

struct SBaseWeaponDesc : SBaseEquipDesc {
  // Model names are cut to this many bytes.
  static constexpr size_t kMaxModelName = 63;

  SBaseWeaponDesc() { m_Muzzles.push_back(SGunPoint()); }

  int IsWeapon() const override { return 1; }
  bool IsValid() const override { return SBaseEquipDesc::IsValid() && !m_Muzzles.empty(); }

  // team 2 is the blue side, any other the red.
  std::string GetFirstPersonModel(int team, bool sights) const;
  std::string GetThirdPersonPlayerModel(int team) const;
  std::string GetDroppedModel() const;

  std::string m_ModelName = "unknown";
  int32_t m_nClipCapacity = 30;
  int32_t m_nReserveCapacity = 0;
  // A round-by-round reload may be cut short by firing.
  int32_t m_bInterruptibleReload = 1;
  float m_fMoveSpeedFactor = 1.0f;
  float m_fRange = 400.0f;
  std::vector<SGunPoint> m_Muzzles;
  // 1 every point fires per round, 2 half of them, else one shot.
  int32_t m_nMuzzleMode = 0;
  float m_fChamberedReloadTime = 0.5f;
  float m_fReloadTime = 0.5f;
  // Above 0.001 the weapon loads round by round.
  float m_fRoundLoadTime = -1.0f;
  float m_fZoomScale = 2.0f;
  float m_fZoomValue = -1.0f;
  // Seconds the sights take to raise and to lower on a weapon with a zoom
  // value; below 0.001 they are up or down at once. No column of the gun
  // table gives it: every gun of the tables is at once.
  float m_fAimTime = -1.0f;
  uint8_t m_abyFlags[4] = {};
  int32_t m_nPenetrations = 2;
  int32_t m_nDamagePVE = 33;
  int32_t m_nDamagePVP = 33;
  float m_fDamageFalloff = 0.99f;
  float m_fFirstShotDelay = -1.0f;
  float m_fCooldown = -1.0f;
  float m_fDrawTime = -1.0f;
  float m_fRearmTime = -1.0f;
  float m_fReloadFinishTime = -1.0f;
  std::vector<int32_t> m_SoundIds;
};
