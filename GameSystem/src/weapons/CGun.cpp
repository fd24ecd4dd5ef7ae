/*
 * Carries a gun from its table rows to a launched shot. CreateDesc makes the description, then
 * Build adds the bullet row, parts and fire mode, and the getters derive capacities, rates and
 * factors from these. For a shot, Shoot turns the current spread into pellets for the launcher,
 * and AfterShot counts the shot and adds sound, heat and recoil. Update cools the gun and wears
 * the shot count down between pulls, while UpdateAccuracy turns that count into spread and
 * crosshair size. OnStateChanged ties sounds, the chambered round and the reload penalty to the
 * base class's states.
 */
#include "GameSystem/src/weapons/CGun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/tables/weapons/BulletRowReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/weapons/GunShotMath.h"
#include "GameSystem/src/weapons/IGunShotLauncher.h"
#include "GameSystem/src/weapons/SGunShot.h"
#include "GameSystem/src/weapons/IWeaponHolder.h"
#include "GameSystem/src/weapons/WeaponMessages.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/gl/VoVectorMath.h"

namespace {

// The HRESULT values E_FAIL and E_INVALIDARG. Both are negative as int32_t, so a test for a result
// below zero catches them.
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);
constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kDegreesPerRadian = 57.2957764f;
// 0.01 over the standard accuracy distance of 100 times tan 45 degrees.
constexpr float kCrosshairScale = 0.0001f;
// Added to the accuracy for one update when the curve overflows; at the crosshair scale it is
// worth 0.3 before posture.
constexpr float kWobbleJump = 3000.0f;

// Leaves a zero vector as it is, since dividing by its length would give no direction.
void Normalise(float* v) {
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length <= 0.0f) return;
  for (int k = 0; k < 3; ++k) v[k] /= length;
}

}  // namespace

// Replaces m_pDesc only once everything has succeeded, so a failed call keeps the earlier
// description. m_pFireMode points into the description, so a new one needs SelectFireMode before
// the mode is read again; Build sees to that.
int32_t CGun::CreateDesc(uint32_t equipId, IWeaponHolder* holder) {
  if (!IsGunEquipId(equipId)) return kFail;
  SGunDesc row;
  const int32_t id = static_cast<int32_t>(equipId);
  // A successful lookup is not enough: the row must also carry the id that was asked for.
  if (GetGunDescById(RecordTables(), id, &row) != kTableOk || row.m_nGunID != id) return kFail;
  auto desc = std::make_unique<SGunWeaponDesc>();
  desc->FromRow(row);
  if (holder != nullptr) {
    // The added half rounds a positive capacity to the nearest whole number: 25 rounds at factor
    // 1.5 give 37.5 + 0.5, so 38. The clamp is done in double because casting an out-of-range
    // value to int32_t is undefined.
    const double scaled = static_cast<double>(holder->GetAmmoCapacityFactor()) * desc->m_nReserveCapacity + 0.5;
    desc->m_nReserveCapacity = static_cast<int32_t>(
        std::max(static_cast<double>(INT32_MIN), std::min(scaled, static_cast<double>(INT32_MAX))));
    // -1 marks a capacity as unlimited. When the holder has both privileges the reserve wins and
    // the clip keeps its finite size.
    if (holder->HasUnlimitedReserve()) {
      desc->m_nReserveCapacity = -1;
    } else if (holder->HasUnlimitedClip()) {
      desc->m_nClipCapacity = -1;
    }
  }
  m_pDesc = std::move(desc);
  return 0;
}

int32_t CGun::Release() {
  StopWeaponSounds();
  return CBaseWeapon::Release();
}

platform::SAudioChannel CGun::PlayWeaponSound(uint32_t soundHash, int loop) const {
  // A gun without a holder takes the 3D path as well.
  if (m_pHolder != nullptr && m_pHolder->IsLocallyControlled())
    return PlaySound(soundHash, 0, loop, kUseEffectsVolume, 0, 0);
  return PlaySound3D(soundHash, m_afPosition, 0, loop, kUseEffectsVolume, 0);
}

// The channels are emptied as well as stopped, because AfterShot starts an automatic mode's loop
// only while m_FireChannel is null.
void CGun::StopWeaponSounds() {
  StopSound(m_FireChannel);
  StopSound(m_WindChannel);
  m_FireChannel = platform::SAudioChannel();
  m_WindChannel = platform::SAudioChannel();
}

// Returns the mode's type and leaves the sound alone when that type is positive. For an automatic
// mode, or with no mode, it ends the loop and returns 0.
int CGun::CheckFireSoundLoop() {
  if (m_pFireMode != nullptr && m_pFireMode->m_nModeType > 0) return m_pFireMode->m_nModeType;
  StopSound(m_FireChannel);
  m_FireChannel = platform::SAudioChannel();
  return 0;
}

// The base build comes first because m_pDesc is read right after it. The parts must be stored
// before the capacities are asked for, and the fire mode chosen before the first UpdateAccuracy,
// which returns at once without one.
int32_t CGun::Build(const SEquipInit* init, IWeaponHolder* holder) {
  int32_t result = CBaseWeapon::Build(init, holder);
  if (result < 0) return result;
  const SGunInit* gunInit = dynamic_cast<const SGunInit*>(init);
  if (gunInit == nullptr) return kInvalidArgument;
  SGunWeaponDesc* desc = static_cast<SGunWeaponDesc*>(m_pDesc.get());
  // An init record with bullet id -1 takes the gun's own bullet; the build fails if that is -1
  // too.
  const int32_t bulletId = gunInit->m_nBulletId != -1 ? gunInit->m_nBulletId : desc->m_nBulletId;
  if (bulletId == -1) return kInvalidArgument;
  result = FillBulletDesc(RecordTables(), bulletId, &m_Bullet);
  if (result != kTableOk) {
    GameLog("Error: CGun::Build(GunID =%d) failed in FillBulletDesc(dwBulletID=%d) , hr = %d \n", gunInit->m_nBulletId,
            bulletId, result);
    return result;
  }
  m_Parts = gunInit->m_Parts;
  // A fitted magazine changes both capacities, so the counts are set again to the new limits.
  // Negative counts are left alone, as a negative capacity means unlimited.
  if (m_Parts.HasPart2()) {
    if (m_Clip.Get() >= 0) m_Clip.Set(GetClipCapacity());
    if (m_Reserve.Get() >= 0) m_Reserve.Set(GetReserveCapacity());
  }
  result = FillGunModifyDesc(RecordTables(), static_cast<int32_t>(m_dwEquipID), &m_Modify);
  if (result != kTableOk) {
    GameLog("Error: CGun::Build(GunID =%d) failed in FillGunModifyDesc() , hr = %d \n",
            static_cast<int32_t>(m_dwEquipID), result);
    return result;
  }
  // Taken over unchecked; SelectFireMode turns an index outside the table into 0.
  m_nFireModeIndex = gunInit->m_nFireModeIndex;
  SelectFireMode();
  UpdateChambered();
  m_bOverheated = 0;
  UpdateAccuracy(0);
  // A positive value in slot 2 switches the next two slots on as the gun's PVE and PVP damage.
  // They go into this gun's own description, so GetBaseDamage still applies the damage factors to
  // them.
  if (m_Parts.m_anValues[2] > 0) {
    desc->m_nDamagePVE = m_Parts.m_anValues[3];
    desc->m_nDamagePVP = m_Parts.m_anValues[4];
  }
  return result;
}

// Keeps a pointer into the description's mode vector, so that vector must not change while the
// mode is in use. The interval is in seconds from a rate per minute: 750 gives 60 / 750 = 0.08.
void CGun::SelectFireMode() {
  const SGunWeaponDesc* desc = GetGunDesc();
  const int32_t count = desc != nullptr ? static_cast<int32_t>(desc->m_FireModes.size()) : 0;
  if (m_nFireModeIndex >= count || m_nFireModeIndex < 0) m_nFireModeIndex = 0;
  m_pFireMode = count > 0 ? &desc->m_FireModes[m_nFireModeIndex] : nullptr;
  // A mode without a rate would fire without pause.
  m_fFireInterval = m_pFireMode != nullptr && m_pFireMode->m_fRate > 0.0f ? 60.0f / m_pFireMode->m_fRate : 0.1f;
}

// Only a gun with the extra-round flag and a clip count above zero has a chambered round; an empty
// or negative clip gives 0.
void CGun::UpdateChambered() {
  const SGunWeaponDesc* desc = GetGunDesc();
  m_bChambered = m_Clip.Get() > 0 && desc != nullptr && desc->GetFlag(SGunWeaponDesc::kFlagExtraRound) ? 1 : 0;
}

// Types above 3 are reported as 3, so a mode of type 5 reads as 3 while type 0 stays 0. No mode at
// all counts as 1.
int CGun::GetFireModeKind() const {
  if (m_pFireMode == nullptr) return 1;
  return std::min(m_pFireMode->m_nModeType, 3);
}

float CGun::GetZoomScale() const {
  const SGunWeaponDesc* desc = GetGunDesc();
  if (!IsBuilt() || desc == nullptr) return 1.5f;
  // The scale of the fitted first part replaces the gun's own; a part with a scale of zero or less
  // changes nothing.
  if (m_Parts.HasPart1() && m_Parts.m_aParts[0].m_fCol8 > 0.0f) return m_Parts.m_aParts[0].m_fCol8;
  return desc->m_fZoomScale;
}

// -1 tells the caller that the gun has no zoom value; anything below 0.0001 counts as none.
float CGun::GetZoomValue() const {
  const SGunWeaponDesc* desc = GetGunDesc();
  return desc != nullptr && desc->m_fZoomValue >= 0.0001f ? desc->m_fZoomValue : -1.0f;
}

int32_t CGun::GetClipCapacity() const {
  const SGunWeaponDesc* desc = GetGunDesc();
  if (desc == nullptr) return 0;
  // An unlimited clip stays unlimited whatever magazine is fitted.
  if (desc->m_nClipCapacity < 0) return desc->m_nClipCapacity;
  // A magazine with size 0 leaves the gun's own clip size in force.
  if (m_Parts.HasPart2() && m_Parts.m_aParts[1].m_nClipSize != 0) return m_Parts.m_aParts[1].m_nClipSize;
  return desc->m_nClipCapacity;
}

int32_t CGun::GetReserveCapacity() const {
  const SGunWeaponDesc* desc = GetGunDesc();
  if (desc == nullptr) return 0;
  const int32_t reserve = desc->m_nReserveCapacity;
  if (reserve < 0) return reserve;
  const int32_t magazine = m_Parts.m_aParts[1].m_nClipSize;
  // The reserve grows with the magazine so that it still holds the same number of clips: a
  // 30-round clip with 90 in reserve and a 45-round magazine gives 45 * 90 / 30 = 135. The product
  // is taken in 64 bits so it cannot overflow.
  if (desc->m_nClipCapacity > 0 && reserve != 0 && m_Parts.HasPart2() && magazine > 0)
    return static_cast<int32_t>(static_cast<int64_t>(magazine) * reserve / desc->m_nClipCapacity);
  return reserve;
}

// Compares the rate carried with the parts' values to the gun's base rate: 660 over 600 gives 1.1.
float CGun::GetRateRatio() const {
  const SGunWeaponDesc* desc = GetGunDesc();
  const int32_t base = desc != nullptr ? desc->GetBaseRate() : 0;
  // A gun without a base rate keeps its own pace.
  if (base <= 0) return 1.0f;
  return static_cast<float>(static_cast<uint32_t>(m_Parts.m_anValues[1])) / static_cast<float>(base);
}

// A product below 0.001, such as a zero rate in the parts' values gives, counts as 1.
// GetFireInterval and GetCooldownTime divide by this factor, so it must not reach zero.
float CGun::GetFireRateFactor() const {
  const float factor = GetPartsFireRateFactor() * GetRateRatio() * GetEquipmentLvlFactorS(m_nLevel);
  return factor < 0.001f ? 1.0f : factor;
}

// The index given to Multiplier picks the quality: 0 fire rate, 1 recoil, 2 move speed, 3 spread,
// 4 damage.
float CGun::GetRecoilFactor() const { return m_Parts.Multiplier(1) * GetEquipmentLvlFactorB(m_nLevel); }

float CGun::GetSpreadFactor() const { return m_Parts.Multiplier(3) * GetEquipmentLvlFactorA(m_nLevel); }

// Only the level factor depends on pve, and just the value 1 selects it; the parts' multiplier is
// the same in both modes.
float CGun::GetDamageFactor(int pve) const {
  return m_Parts.Multiplier(4) * GetEquipmentLvlFactorPve(m_nLevel, pve == 1 ? 1 : 0);
}

float CGun::GetMoveSpeedFactor() const {
  const SGunWeaponDesc* desc = GetGunDesc();
  const float own = desc != nullptr ? desc->m_fMoveSpeedFactor : 1.0f;
  return m_Parts.Multiplier(2) * own * GetEquipmentLvlFactorM(m_nLevel);
}

// Checks the flag for the aim state the holder is in now, with hip aim standing in for a missing
// holder or any state but 1 and 2. Move state 2 rules aiming out whatever the flags say.
int CGun::CanAimWith() const {
  const SGunWeaponDesc* desc = GetGunDesc();
  if (desc == nullptr) return 0;
  if (m_pHolder != nullptr && m_pHolder->GetMoveState() == 2) return 0;
  const int aim = m_pHolder != nullptr ? m_pHolder->GetAimState() : 0;
  const int bit = aim == 1   ? SGunWeaponDesc::kFlagAimSights
                  : aim == 2 ? SGunWeaponDesc::kFlagAimScoped
                             : SGunWeaponDesc::kFlagAimHip;
  return desc->GetFlag(bit) ? 1 : 0;
}

int32_t CGun::GetFullLoad() const { return GetClipCapacity() + HasExtraRound(); }

// A higher factor shortens the interval: 0.1 seconds at factor 1.25 become 0.08. Before the gun is
// built the plain interval is returned.
float CGun::GetFireInterval() const { return IsBuilt() ? m_fFireInterval / GetFireRateFactor() : m_fFireInterval; }

float CGun::GetCooldownTime() const {
  return m_pFireMode != nullptr ? m_pFireMode->m_fInterval / GetFireRateFactor() : CBaseWeapon::GetCooldownTime();
}

// Type 0 keeps firing while the pull lasts. Types 1 to 3 end once m_nShots reaches the type, so
// type 3 ends at the third shot; any other type ends after every shot.
int CGun::EndsPullAfterShot() const {
  const int kind = m_pFireMode != nullptr ? m_pFireMode->m_nModeType : 1;
  if (kind == 0) return 0;
  if (kind >= 1 && kind <= 3) return m_nShots >= kind ? 1 : 0;
  return 1;
}

void CGun::FillInfo(SInfo* out) const {
  CBaseWeapon::FillInfo(out);
  out->m_nBulletId = m_Bullet.m_nBulletID;
  out->m_nFireModeIndex = m_nFireModeIndex;
}

// An overheated gun refuses with a sound until Update has cooled it enough to clear the flag.
int32_t CGun::StartFire(int32_t arg) {
  if (m_bOverheated) {
    PlayWeaponSound(Engine::HashName("ui_error.ogg"));
    return kFail;
  }
  // With neither clip nor reserve left, the gun is put in the empty state first, so the check
  // below can play the dry sound on this same pull. A negative count is not zero and does not lead
  // here.
  if (GetClipCapacity() > 0 && m_Clip.Get() == 0 && m_Reserve.Get() == 0) SetState(kStateEmpty);
  const SGunWeaponDesc* desc = GetGunDesc();
  if (m_nState == kStateEmpty && m_Reserve.Get() == 0 && desc != nullptr && !desc->m_SoundIds.empty() &&
      desc->m_SoundIds[0] != -1)
    PlayWeaponSound(static_cast<uint32_t>(desc->m_SoundIds[0]));
  return CBaseWeapon::StartFire(arg);
}

int32_t CGun::StopFire(int32_t arg) {
  // Sent for every stop by the local player, including one that a burst will put off.
  if (m_pHolder != nullptr && m_pHolder->IsLocallyControlled()) SendWeaponAction(kWeaponActionStopFire, m_dwEquipID);
  // A nonzero arg skips both special cases below and goes straight to the base class.
  if (arg == 0) {
    // A gun that must be rearmed after a shot, has rounds left and has finished its pull goes on
    // to the rearm wait. The base stop runs before the state is set.
    if ((m_nState == kStateIdle || m_nState == kStateCooldown) && NeedsRearmAfterShot() && m_Clip.Get() > 0 &&
        EndsPullAfterShot()) {
      CBaseWeapon::StopFire(0);
      SetState(kStateRearmWait);
      return 1;
    }
    if (m_nState == kStateFiring && m_pFireMode != nullptr && m_pFireMode->m_nModeType > 1) {
      // The burst completes; the stop takes effect after its cooldown.
      m_bStopRequested = 1;
      return 0;
    }
  }
  return CBaseWeapon::StopFire(arg);
}

int32_t CGun::Reload(int useGivenTime, float time) {
  const int32_t result = CBaseWeapon::Reload(useGivenTime, time);
  // Any nonzero result means the reload did not begin, so no message is sent and the sounds play
  // on.
  if (result != 0) return result;
  if (m_pHolder != nullptr && m_pHolder->IsLocallyControlled()) SendWeaponAction(kWeaponActionReload, m_dwEquipID);
  StopWeaponSounds();
  return result;
}

int32_t CGun::SwitchFireMode(int next) {
  const SGunWeaponDesc* desc = GetGunDesc();
  if (desc == nullptr || desc->m_FireModes.size() < 2) return 1;
  // Only a weapon at rest changes its mode.
  StopFire(0);
  // StopFire may have only noted the wish to stop a burst, or moved the gun to the rearm wait; in
  // both cases the mode stays as it is and 1 is returned.
  if (m_nState != kStateIdle && m_nState != kStateCooldown) return 1;
  const int32_t count = static_cast<int32_t>(desc->m_FireModes.size());
  // Going back adds count - 1 instead of subtracting 1, which keeps the index from turning
  // negative: with three modes, index 0 goes to (0 + 2) % 3 = 2.
  m_nFireModeIndex = (m_nFireModeIndex + (next != 0 ? 1 : count - 1)) % count;
  SelectFireMode();
  if (m_pHolder != nullptr)
    m_pHolder->PlayWeaponAnimation(kWeaponAnimSwitchMode, desc->m_fDrawTime, m_nMuzzleIndex, m_nAnimFlag);
  return 0;
}

void CGun::OnStateChanged(int oldState) {
  CBaseWeapon::OnStateChanged(oldState);
  const bool wasFiring = oldState == kStateFiring || oldState == kStateSingleFire;
  // A move between the two firing states does not count as the end of firing.
  if (wasFiring && m_nState != kStateFiring && m_nState != kStateSingleFire) {
    // A burst's last shot plays out; a looping automatic sound ends with
    // its own closing sound.
    const bool loops = m_pFireMode != nullptr && m_pFireMode->m_nModeType <= 0;
    if (loops) StopSound(m_FireChannel);
    m_FireChannel = platform::SAudioChannel();
    if (loops) {
      // Sound slots 0 and 1 hold the shot and the closing sound; slots 2 and 3 hold the same pair
      // for a gun whose third part sets its flag.
      const int32_t end = m_pFireMode->m_anSounds[m_Parts.GetPart3Flag() != 0 ? 3 : 1];
      if (end != -1) PlayWeaponSound(static_cast<uint32_t>(end));
    }
  }
  if (m_nState == kStateIdle) {
    m_fNextDecayTime = 0.0f;
  } else if (m_nState == kStateFiring || m_nState == kStateSingleFire) {
    m_fTotalPitchRecoil = 0.0f;
    m_fTotalYawRecoil = 0.0f;
  } else if (m_nState == kStateReloading) {
    // A reload starts from the worst accuracy.
    m_nShotsInSequence = 0;
    // The extra shots count on top of the real ones in UpdateAccuracy. Update leaves them alone
    // during the reload and then wears them off at one per decay interval, so accuracy comes back
    // gradually.
    m_bShotDecay = 0;
    m_fNextDecayTime = 0.0f;
    m_fExtraShots = static_cast<float>(g_FormulaConstants.f_MaxShotsFired);
  }
  switch (m_nState) {
    case kStateIdle:
      if (oldState == kStateReloading || oldState == kStateDrawing) UpdateChambered();
      if (oldState == kStateRearming && NeedsRearmAfterShot() && m_Clip.Get() > 0 && EndsPullAfterShot() &&
          !IsHolderAimingWithSights())
        EnterState(kStateRearmWait);
      break;
    case kStateReloading:
      // Reloading from rest keeps the chambered round if the clip still has rounds. The states in
      // the next test follow a shot or an empty clip, so there the round is gone.
      if (oldState == kStateIdle || oldState == kStateDrawing) UpdateChambered();
      if (oldState == kStateSingleFire || oldState == kStateEmpty || oldState == kStateRearming) m_bChambered = 0;
      break;
    case kStateRearming: {
      // The earlier value is kept to tell a round newly chambered from one that was already there;
      // only the first calls for the animation, unless the gun rearms after every shot. Aiming is
      // dropped for it and m_bRestoreAim records that.
      const int32_t was = m_bChambered;
      UpdateChambered();
      if (((was == 0 && m_bChambered != 0) || NeedsRearmAfterShot()) && m_pHolder != nullptr) {
        if (m_pHolder->GetAimState() != 0) {
          m_pHolder->SetAimState(0);
          m_bRestoreAim = 1;
        }
        m_pHolder->PlayWeaponAnimation(kWeaponAnimRearm, m_fStateTimer, m_nMuzzleIndex, m_nAnimFlag);
      }
      break;
    }
    default:
      break;
  }
}

// Builds one shot and hands it to the launcher, whose result it returns. The clip, heat and recoil
// are not touched here; AfterShot handles what follows from the shot.
int32_t CGun::Shoot(const float* point) {
  const SGunWeaponDesc* desc = GetGunDesc();
  if (m_pLauncher == nullptr || desc == nullptr || m_pFireMode == nullptr) return kFail;
  // Fixes the spread for this shot, so the pellets use the value that held before AfterShot
  // worsens it.
  m_fShotSpread = m_fSpread;
  SGunShot shot;
  // The pellets' room is the gun's, kept from shot to shot.
  shot.m_Pellets.swap(m_ShotPellets);
  shot.m_Pellets.clear();
  // The flag chooses between the muzzle point and the gun's position as the start. The start is
  // converted to metres, while m_vMuzzleWorld stays in world units.
  const float* from = g_FormulaConstants.b_LTGunUseMuzzlePos ? point : m_afPosition;
  for (int k = 0; k < 3; ++k) {
    shot.m_vStart[k] = from[k] * (1.0f / kWorldUnitsPerMetre);
    shot.m_vMuzzleWorld[k] = point[k];
  }
  float pitch, yaw;
  DirectionToPitchYaw(m_afDirection, &pitch, &yaw);
  if (m_pHolder != nullptr) {
    // The holder's punch counts double in the shot's direction. Positive pitch points down: the y
    // component rebuilt below is -sin(pitch), and zero angles give (0, 0, 1).
    pitch += 2.0f * m_pHolder->GetPunchPitch();
    yaw += 2.0f * m_pHolder->GetPunchYaw();
  }
  const float d[3] = {std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};

  int64_t base = GetBaseDamage();
  // A nonzero override replaces the gun's own damage with its parts and level factors; the
  // bullet's damage, the roll and the mode's bonus are still added.
  if (m_pHolder != nullptr && m_pHolder->GetDamageOverride() != 0) base = m_pHolder->GetDamageOverride();
  // The spread may have either sign: 5 rolls 0 to 5 and -5 rolls -5 to 0. The range is at least 1,
  // so the remainder is always defined, and the mask below keeps the draw from being negative.
  const int64_t low = std::min(m_Bullet.m_nDamageSpread, 0);
  const int64_t high = std::max(m_Bullet.m_nDamageSpread, 0);
  const int64_t roll =
      low + static_cast<int64_t>(static_cast<uint32_t>(Engine::NextRandom(m_pRandom)) & 0x7FFFFFFFu) % (high - low + 1);
  double damage = static_cast<double>(base + m_Bullet.m_nDamageBase + roll + m_pFireMode->m_nDamageBonus);
  // Cut to a whole number after scaling: 47 at scale 1.1 is 51.7 and becomes 51.
  if (m_pHolder != nullptr) damage = std::trunc(damage * m_pHolder->GetDamageScale());
  // Far beyond any hit point, and within the record's range.
  damage = std::min(std::max(damage, 1.0), 1.0e7);
  const int32_t pellets = m_Bullet.m_nPellets;
  // The damage is shared among the pellets and rounded, with at least 1 each: 100 over 8 pellets
  // is 12.5 and gives 13 apiece, 104 in total.
  const int32_t perPellet =
      pellets >= 2 ? std::max(static_cast<int32_t>(damage / pellets + 0.5), 1) : static_cast<int32_t>(damage);

  // Turns the spread into a sideways offset per unit of distance: a spread of 200 gives up to 0.02
  // along each of the two axes r and u, which lie across the direction.
  const float s = m_fShotSpread * 0.0001f;
  const float upAxis[3] = {0.0f, 1.0f, 0.0f};
  float r[3], u[3];
  Engine::Vec3Cross(r, upAxis, d);
  Engine::Vec3Cross(u, d, r);
  const int32_t penetrations = desc->m_nPenetrations;
  const float pelletFactor = m_pHolder != nullptr ? m_pHolder->GetPelletFactor() : 1.0f;
  shot.m_Pellets.reserve(pellets > 0 ? static_cast<size_t>(pellets) : 0);
  for (int32_t i = 0; i < pellets; ++i) {
    SShotPellet pellet;
    for (int k = 0; k < 3; ++k) {
      pellet.m_vStart[k] = shot.m_vStart[k];
      pellet.m_vDirection[k] = d[k];
    }
    // Curve kind -1 fires every pellet straight. Otherwise each pellet draws its own two offsets,
    // after the damage roll has drawn from the same source, so a change in the order of draws
    // changes the results of a seeded source.
    if (m_pFireMode->m_nCurveKind != -1) {
      const float alpha = UniformRandom(m_pRandom, -1.0f, 1.0f);
      const float beta = UniformRandom(m_pRandom, -1.0f, 1.0f);
      for (int k = 0; k < 3; ++k) pellet.m_vDirection[k] = d[k] + s * (alpha * r[k] + beta * u[k]);
      Normalise(pellet.m_vDirection);
    }
    pellet.m_nDamage = perPellet;
    pellet.m_nPenetrations = penetrations;
    pellet.m_nInitialPenetrations = penetrations;
    pellet.m_fSlowDown = pelletFactor;
    shot.m_Pellets.push_back(pellet);
  }
  shot.m_nAttackerLevel = m_pHolder != nullptr ? m_pHolder->GetAttackerLevel() : 100;
  shot.m_nDamageSourceKind = m_pHolder != nullptr ? m_pHolder->GetDamageSourceKind() : 0;
  // Points at the gun's own record, not a copy, so it is valid only while the gun lives, and a
  // later Build overwrites it.
  shot.m_pBulletDesc = &m_Bullet;
  shot.m_nOwnerId = m_pHolder != nullptr ? m_pHolder->GetHolderId() : -1;
  shot.m_nWeaponId = static_cast<int32_t>(m_dwEquipID);
  shot.m_nTargetId = m_nTargetId;
  shot.m_fMuzzleSpeed = desc->m_fMuzzleSpeed;
  shot.m_fAcceleration = desc->m_fBulletAcceleration;
  shot.m_fRange = desc->m_fRange;
  shot.m_fFalloffBase = desc->m_fDamageFalloff;
  shot.m_fRicochetLimit = desc->m_fRicochetLimit;
  shot.m_fBlastFactor = m_pHolder != nullptr ? m_pHolder->GetBlastFactor() : 1.0f;
  // The launcher gets a reference to a local shot whose pellet room goes back to the gun right
  // after, so whatever must outlast the call has to be copied.
  const int32_t result = m_pLauncher->LaunchShot(this, shot);
  m_ShotPellets.swap(shot.m_Pellets);
  return result;
}

void CGun::AfterShot(int playAnimation) {
  const SGunWeaponDesc* desc = GetGunDesc();
  if (playAnimation && m_pHolder != nullptr)
    m_pHolder->PlayWeaponAnimation(kWeaponAnimShot, GetFireInterval(), m_nMuzzleIndex, m_nAnimFlag);
  if (m_pFireMode != nullptr) {
    const int32_t sound = m_pFireMode->m_anSounds[m_Parts.GetPart3Flag() != 0 ? 2 : 0];
    if (sound != -1) {
      // Counted modes play one sound per shot. An automatic mode starts a single loop on its first
      // shot, and the channel it keeps stops later shots from stacking more.
      if (m_pFireMode->m_nModeType > 0) {
        m_FireChannel = PlayWeaponSound(static_cast<uint32_t>(sound));
      } else if (m_FireChannel.IsNull()) {
        m_FireChannel = PlayWeaponSound(static_cast<uint32_t>(sound), 1);
      }
    }
  }
  // Raised before accuracy and recoil are worked out, so the first shot of a sequence counts as 1
  // in both.
  ++m_nShotsInSequence;
  const int32_t kind = m_pFireMode != nullptr ? m_pFireMode->m_nCurveKind : -1;
  if (kind != 1 && kind != 2) UpdateAccuracy(0);
  if (desc != nullptr && desc->m_fHeatPerShot > 0.001f) {
    m_fHeat += desc->m_fHeatPerShot;
    // Heat is held just above the limit, so the cooling time does not depend on how far the last
    // shot went past it. The lock lasts until Update brings the heat below f_RecoverTemp.
    if (m_fHeat >= g_FormulaConstants.f_OverheatTemp) {
      m_fHeat = g_FormulaConstants.f_OverheatTemp + 0.1f;
      m_bOverheated = 1;
    }
  }
  m_bShotDecay = 1;
  if (desc != nullptr && m_pHolder != nullptr) {
    float pitch = 0.0f, yaw = 0.0f;
    // ComputeRecoil works in degrees while the holder's punch is in radians, hence the conversions
    // on the way in and out. m_fYawDirection is passed by address and carries the sideways
    // direction from shot to shot.
    ComputeRecoil(desc->m_Recoil, &pitch, &yaw, &m_fYawDirection, m_pHolder->GetPunchPitch() * kDegreesPerRadian,
                  m_pHolder->GetPunchYaw() * kDegreesPerRadian, m_nShotsInSequence, m_pHolder->GetMoveState(),
                  m_pHolder->GetStance(), m_pHolder->GetAimState(), m_pRandom);
    if (std::fabs(pitch) > 0.0001f) {
      // The totals add up the raw kick; the recoil factor applies only to what the holder feels.
      m_fTotalPitchRecoil += pitch;
      m_pHolder->AddPunchPitch(pitch * kRadiansPerDegree * GetRecoilFactor());
    }
    if (std::fabs(yaw) > 0.0001f) {
      m_fTotalYawRecoil += yaw;
      m_pHolder->AddPunchYaw(yaw * kRadiansPerDegree * GetRecoilFactor());
    }
  }
  CBaseWeapon::AfterShot(playAnimation);
  UpdateChambered();
  // After a single-fire shot no round counts as chambered, whatever the clip holds. The rearming
  // state then sees the change from 0 to 1 and plays its animation.
  if (m_nState == kStateSingleFire && m_bChambered) m_bChambered = 0;
}

// Kind 0 moves the accuracy itself forward, along with the spread of the next shot. Any other kind
// works out only the secondary accuracy and the shown spread, leaving m_fAccuracy as the starting
// point for the next call.
void CGun::UpdateAccuracy(int kind) {
  if (m_pFireMode == nullptr) return;
  const float now = GetBattleTime();
  // A negative time means that no shot has been fired yet.
  const float t = m_fLastShotTime < 0.0f ? 0.0f : now - m_fLastShotTime;
  const int32_t maxShots = std::max(g_FormulaConstants.f_MaxShotsFired, 0);
  // Real and extra shots are added with the fraction dropped, then held between 0 and the maximum:
  // 3 shots and 2.7 extra give 5.
  int64_t shots = m_nShotsInSequence;
  if (m_fExtraShots >= 0.0f) shots += static_cast<int64_t>(m_fExtraShots);
  const int32_t n = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(shots, 0), maxShots));
  if (m_pHolder == nullptr) return;
  const SAccuracyCurve curve = SAccuracyCurve::FromFireMode(*m_pFireMode);
  if (kind == 0) {
    float overflow = 0.0f;
    float v = EvaluateAccuracyCurve(curve, nullptr, &overflow, m_fAccuracy, n, t);
    m_fAccuracy = m_fSecondaryAccuracy = v;
    if (g_FormulaConstants.b_AccuracyWobble) {
      // m_fWobble remembers that the last update jumped, so the next one does not. While the curve
      // keeps overflowing, jumps and plain values take turns.
      if (m_fWobble > 0.0f) {
        m_fWobble = 0.0f;
      } else if (overflow > 0.0f) {
        v += kWobbleJump;
        m_fAccuracy = m_fSecondaryAccuracy = v;
        m_fWobble = kWobbleJump;
      }
    }
  } else {
    m_fSecondaryAccuracy = EvaluateAccuracyCurve(curve, nullptr, nullptr, m_fAccuracy, n, t);
  }
  const SPostureSpreadTable& table = GetGunDesc()->m_PostureSpread;
  const int move = m_pHolder->GetMoveState();
  const int stance = m_pHolder->GetStance();
  const int aim = m_pHolder->GetAimState();
  // During a reload the spread is the curve's maximum for the posture, whichever kind was asked
  // for.
  if (m_nState == kStateReloading) {
    m_fShotSpread = m_fSpread = ApplyPostureModifier(table, curve.m_fMax, move, stance, aim);
  } else if (kind == 0) {
    m_fShotSpread = m_fSpread = ApplyPostureModifier(table, m_fAccuracy, move, stance, aim);
  } else {
    m_fSpread = ApplyPostureModifier(table, m_fSecondaryAccuracy, move, stance, aim);
  }
  // With this flag set the crosshair keeps its last size.
  if (g_FormulaConstants.b_OpenAccuracyPass) return;
  const int32_t grade = g_GameSettings.n_DynamicGrade;
  if (grade >= 100) {
    m_fCrosshair = kCrosshairScale * m_fSpread;
    return;
  }
  // The grade sets how much of the posture's effect the crosshair shows, measured from move state
  // 0 and stance 2 with the real aim state. With base 200, spread 400 and grade 50 it shows 300, a
  // size of 0.03.
  const float base = ApplyPostureModifier(table, kind == 0 ? m_fAccuracy : m_fSecondaryAccuracy, 0, 2, aim);
  m_fCrosshair = grade > 0 ? kCrosshairScale * (base + (m_fSpread - base) * grade * 0.01f) : kCrosshairScale * base;
}

void CGun::Update(float dt) {
  if (!IsBuilt()) return;
  const SGunWeaponDesc* desc = GetGunDesc();
  const float now = GetBattleTime();
  const bool firing = m_nState == kStateFiring || m_nState == kStateSingleFire;
  const int32_t kind = m_pFireMode != nullptr ? m_pFireMode->m_nCurveKind : -1;
  const float interval = g_FormulaConstants.f_DecreaseShotsInterval;
  if (!firing) {
    // Runs once after firing ends: the count is capped so that a long pull takes no longer to wear
    // off than the maximum, and the first decay waits for its own delay.
    if (m_bShotDecay) {
      m_bShotDecay = 0;
      m_nShotsInSequence = std::min(m_nShotsInSequence, g_FormulaConstants.f_MaxShotsFired);
      m_fNextDecayTime = now + g_FormulaConstants.f_DecreaseShotsFirstDelay;
    }
    if (m_fHeat > 0.01f && desc != nullptr) m_fHeat = std::max(m_fHeat - desc->m_fHeatLoss * dt, 0.0f);
    if (m_bOverheated && m_fHeat < g_FormulaConstants.f_RecoverTemp) m_bOverheated = 0;
  }
  if (m_nState != kStateReloading) {
    // A zero interval would stop the decay instead of dividing by zero.
    if (m_fExtraShots > 0.0f && interval > 0.0f) m_fExtraShots -= dt / interval;
    if (!firing) {
      // At most one shot comes off per update, and the next is due a full interval from now, so a
      // long frame does not catch up on missed steps.
      if (m_nShotsInSequence > 0 && kind != -1 && now >= m_fNextDecayTime) {
        m_fNextDecayTime = now + interval;
        --m_nShotsInSequence;
      }
      if (kind == 1 || kind == 2) UpdateAccuracy(1);
    }
  }
  if (kind != 1 && kind != 2) UpdateAccuracy(0);
  if (m_pHolder != nullptr) CBaseWeapon::Update(dt);
}

int CGun::NeedsRearmAfterShot() const {
  const SGunWeaponDesc* desc = GetGunDesc();
  return desc != nullptr && desc->GetFlag(SGunWeaponDesc::kFlagRearmAfterShot) ? 1 : 0;
}

int CGun::HasExtraRound() const {
  const SGunWeaponDesc* desc = GetGunDesc();
  return desc != nullptr && desc->GetFlag(SGunWeaponDesc::kFlagExtraRound) ? 1 : 0;
}

float CGun::GetAimScale() const {
  const SGunWeaponDesc* desc = GetGunDesc();
  return desc != nullptr ? desc->m_fAimScale : 1.5f;
}

// Asks for the battle's mode on every call, and cuts the result to a whole number: 33 at factor
// 1.05 is 34.65 and gives 34.
int32_t CGun::GetBaseDamage() const {
  const SGunWeaponDesc* desc = GetGunDesc();
  if (desc == nullptr) return 0;
  if (ActiveGameSystem()->IsNotVersusMode()) return static_cast<int32_t>(desc->m_nDamagePVE * GetDamageFactor(1));
  return static_cast<int32_t>(desc->m_nDamagePVP * GetDamageFactor(0));
}
