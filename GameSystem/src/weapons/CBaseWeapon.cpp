/*
 * Runs a weapon as a state machine driven by one countdown, m_fStateTimer. StartFire, StopFire and
 * Reload choose a state, OnStateChanged reacts to it and loads the timer for many states, and
 * Update counts down and picks what follows. Shots go from FireRound through Shoot to AfterShot,
 * which takes the round and may end the firing state. These paths share the clip and reserve
 * counts: a negative reserve means unlimited, and a clip capacity below 1 means the weapon fires
 * without counting rounds. Update leaves the states alone until the weapon is built and has a
 * holder and a description.
 */
#include "GameSystem/src/weapons/CBaseWeapon.h"

#include <algorithm>
#include <cmath>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/weapons/GunShotMath.h"
#include "GameSystem/src/weapons/IWeaponHolder.h"
#include "GameSystem/src/weapons/SEquipInit.h"
#include "GameSystem/src/weapons/WeaponMessages.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);

}  // namespace

CBaseWeapon::SOptions& CBaseWeapon::Options() {
  // One static set serves all weapons, and the reference lets a caller change it for all of them
  // at once.
  static SOptions options;
  return options;
}

int32_t CBaseWeapon::Build(const SEquipInit* init, IWeaponHolder* holder) {
  const int32_t result = CBaseEquip::Build(init, holder);
  if (result < 0) return result;
  // A negative count in the record asks for a full load: -1 fills the clip to its capacity, while
  // 0 really means empty. The capacities come from the description, so the base Build has to
  // succeed first.
  m_Clip.Set(init->m_nClipAmmo >= 0 ? init->m_nClipAmmo : GetClipCapacity());
  m_Reserve.Set(init->m_nReserveAmmo >= 0 ? init->m_nReserveAmmo : GetReserveCapacity());
  m_nShots = 0;
  m_nMuzzleIndex = 0;
  m_fLastShotTime = GetBattleTime();
  m_nFireArg = 0;
  m_fTimeScale = 1.0f;
  m_bStopRequested = 0;
  // Comes last because the draw state reads the description and plays its animation with the
  // muzzle index reset above.
  Draw();
  return result;
}

int32_t CBaseWeapon::Release() {
  m_fTimeScale = 1.0f;
  m_bTriggerHeld = 0;
  m_bStopRequested = 0;
  if (m_pChained != nullptr) {
    // The chained weapon must release its own parts while it still exists, so this precedes the
    // reset.
    m_pChained->Release();
    m_pChained.reset();
  }
  return CBaseEquip::Release();
}

int32_t CBaseWeapon::GetClipCapacity() const {
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  // The fallback of 0 reads as "no clip" in the firing code, not as an empty clip.
  return desc != nullptr ? desc->m_nClipCapacity : 0;
}

int32_t CBaseWeapon::GetReserveCapacity() const {
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  return desc != nullptr ? desc->m_nReserveCapacity : 0;
}

float CBaseWeapon::GetDamageFactor(int) const { return 1.0f; }

int CBaseWeapon::CanAimWith() const {
  // Holder move state 2 forbids aiming whatever the description says; otherwise the top bit of the
  // first flag byte decides.
  if (m_pHolder != nullptr && m_pHolder->GetMoveState() == 2) return 0;
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  return desc != nullptr && (desc->m_abyFlags[0] & 0x80u) != 0 ? 1 : 0;
}

// A chambered round is included in m_Clip and is taken off here. With capacity 30 and 30 rounds,
// one of them chambered, this gives 29, so Reload still accepts a top-up.
int32_t CBaseWeapon::GetLoadedRounds() const { return m_Clip.Get() - (HasChamberedRound() ? 1 : 0); }

float CBaseWeapon::GetCooldownTime() const {
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  return desc != nullptr ? desc->m_fCooldown : -1.0f;
}

float CBaseWeapon::GetFirstShotDelay() const {
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  return desc != nullptr ? desc->m_fFirstShotDelay : -1.0f;
}

void CBaseWeapon::FillInfo(SInfo* out) const {
  out->m_dwEquipID = m_dwEquipID;
  out->m_nValue = m_nValue;
  out->m_nClip = m_Clip.Get();
  // An unlimited reserve is reported as one full clip, so the reader of the record never sees the
  // negative marker.
  out->m_nReserve = m_Reserve.Get() < 0 ? GetClipCapacity() : m_Reserve.Get();
}

int32_t CBaseWeapon::GetTotalAmmo() const {
  if (m_Reserve.Get() < 0) return INT_MAX;
  // Added in 64 bits and capped, since two large counts could overflow an int32_t.
  return static_cast<int32_t>(std::min<int64_t>(INT_MAX, static_cast<int64_t>(m_Clip.Get()) + m_Reserve.Get()));
}

bool CBaseWeapon::IsHolderAimingWithSights() const { return m_pHolder != nullptr && m_pHolder->GetAimState() == 1; }

bool CBaseWeapon::IsHolderScoped() const { return m_pHolder != nullptr && m_pHolder->GetAimState() == 2; }

bool CBaseWeapon::IsLocalOrBot() const {
  return m_pHolder != nullptr && (m_pHolder->IsLocallyControlled() || m_pHolder->HasUnlimitedReserve());
}

// Returns how many rounds were really taken, not how many were offered: with capacity 90 and 80 in
// reserve, an offer of 30 returns 10. During a reload nothing is taken.
int32_t CBaseWeapon::AddReserveAmmo(int32_t n) {
  if (n <= 0 || m_nState == kStateReloading || m_Reserve.Get() < 0 || GetClipCapacity() < 1) return 0;
  const int32_t capacity = GetReserveCapacity();
  const int32_t before = m_Reserve.Get();
  if (before >= capacity) return 0;
  m_Reserve.Set(static_cast<int32_t>(std::min<int64_t>(capacity, static_cast<int64_t>(before) + n)));
  return m_Reserve.Get() - before;
}

int CBaseWeapon::CanTakeAmmo() const {
  return m_nState != kStateReloading && m_Reserve.Get() >= 0 && m_Reserve.Get() < GetReserveCapacity();
}

// The plain state change. Unlike SetState it neither marks the action ready after rearming nor
// starts to fire when the holder keeps the trigger down.
void CBaseWeapon::EnterState(int state) {
  const int old = m_nState;
  m_nState = state;
  OnStateChanged(old);
  if (NeedsRearmAfterShot() && state == kStateFiring) m_bActionReady = 0;
}

void CBaseWeapon::SetState(int state) {
  const int old = m_nState;
  m_nState = state;
  OnStateChanged(old);
  if (NeedsRearmAfterShot()) {
    if (state == kStateFiring) m_bActionReady = 0;
    if (state == kStateIdle && old == kStateRearming) m_bActionReady = 1;
  }
  // The state is tested again because OnStateChanged may already have left idle, for instance by
  // calling StartFire itself; a second start would then be wrong.
  if (state == kStateIdle && m_nState == kStateIdle && m_pHolder != nullptr && m_pHolder->IsFireHeld()) StartFire(0);
}

// Runs after m_nState has its new value, so the old one arrives as an argument. It can change the
// state again, so a caller must not assume the requested state still holds on return.
void CBaseWeapon::OnStateChanged(int oldState) {
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  switch (m_nState) {
    case kStateIdle:
      if (oldState == kStateEmpty) {
        if (m_pHolder != nullptr) m_pHolder->OnWeaponIdle();
      } else if (oldState == kStateCooldown) {
        if (m_bRestoreAim) {
          // Cleared before the holder is called, so one cooldown restores the aim at most once; a
          // holder already aiming is left as it is.
          m_bRestoreAim = 0;
          if (m_pHolder != nullptr && m_pHolder->GetAimState() == 0)
            m_pHolder->SetAimState(m_pHolder->GetPreviousAimState());
        }
        // A pending stop wins over a held trigger, otherwise continuous fire would start again and
        // the stop would be lost.
        if (m_bStopRequested) {
          StopFire(1);
        } else if (m_bTriggerHeld && Options().m_bContinuousFire) {
          StartFire(0);
        }
      } else {
        m_bRestoreAim = 0;
      }
      break;
    case kStateFiring:
      m_fStateTimer = GetFirstShotDelay();
      m_nShots = 0;
      break;
    case kStateSingleFire:
      m_fStateTimer = -1.0f;
      m_nShots = 0;
      break;
    case kStateCooldown:
      m_fStateTimer = GetCooldownTime();
      break;
    case kStateReloading:
      m_nShots = 0;
      if (m_pHolder != nullptr) m_pHolder->SetAimState(0);
      break;
    case kStateEmpty:
      // Coming from any other state the timer keeps its value, so a weapon found empty on a pull
      // from idle does not wait a fire interval first.
      if (oldState == kStateFiring || oldState == kStateReloading) m_fStateTimer = GetFireInterval();
      if (m_pHolder != nullptr) m_pHolder->OnWeaponIdle();
      break;
    case kStateDrawing:
      m_nShots = 0;
      m_fStateTimer = (desc != nullptr ? desc->m_fDrawTime : -1.0f) * 0.5f;
      m_bRestoreAim = 0;
      m_bTriggerHeld = 0;
      if (m_pHolder != nullptr)
        m_pHolder->PlayWeaponAnimation(kWeaponAnimDraw, m_fStateTimer, m_nMuzzleIndex, m_nAnimFlag);
      break;
    case kStateRearming:
      m_nShots = 0;
      m_fStateTimer = desc != nullptr ? desc->m_fRearmTime : -1.0f;
      break;
    case kStateRearmWait:
      m_nShots = 0;
      m_fStateTimer = GetFireInterval();
      break;
    case kStateRepeatWait:
      m_fStateTimer = GetRepeatTime();
      // Without a repeat time there is nothing to wait for, and the weapon goes straight to its
      // cooldown.
      if (m_fStateTimer <= 0.0f) EnterState(kStateCooldown);
      break;
    case kStateReloadFinish:
      m_fStateTimer = desc != nullptr ? desc->m_fReloadFinishTime : -1.0f;
      break;
    default:
      break;
  }
}

void CBaseWeapon::Draw() {
  EnterState(kStateDrawing);
  if (HasFirstShotDelay() && m_pHolder != nullptr) {
    const SBaseWeaponDesc* desc = GetWeaponDesc();
    m_pHolder->PlayWeaponAnimation(kWeaponAnimDraw, (desc != nullptr ? desc->m_fDrawTime : -1.0f) * 0.5f,
                                   m_nMuzzleIndex, m_nAnimFlag);
  }
}

// Returns 0 when the pull was accepted, even if it only led to a reload or the empty state, and a
// failure code while another state is running. A reload can be cut short only when it loads round
// by round, the clip holds a round and the description allows it.
int32_t CBaseWeapon::StartFire(int32_t arg) {
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  const bool roundByRound = desc != nullptr && desc->m_fRoundLoadTime > 0.001f;
  if (m_nState == kStateReloading && roundByRound && m_Clip.Get() > 0 && desc->m_bInterruptibleReload) {
    EnterState(kStateReloadFinish);
    if (m_pHolder != nullptr)
      m_pHolder->PlayWeaponAnimation(kWeaponAnimReloadFinish, desc->m_fReloadFinishTime, m_nMuzzleIndex, m_nAnimFlag);
  } else if (m_nState != kStateIdle) {
    return kFail;
  } else if (GetClipCapacity() < 1 || m_Clip.Get() > 0) {
    m_nFireArg = arg;
    SetState(kStateFiring);
  } else if (IsLocalOrBot() && Options().m_bAutoReload) {
    Reload(0, 1.0f);
  } else {
    SetState(kStateEmpty);
  }
  m_bTriggerHeld = 1;
  if (m_pHolder != nullptr && m_pHolder->IsLocallyControlled())
    SendWeaponAction(arg != 0 ? kWeaponActionFireWithArgument : kWeaponActionFire, m_dwEquipID);
  return 0;
}

// Returns 1 only when it ends a burst that has fired. A trigger released during the first-shot
// delay leaves the state at firing: with a delay of 0.3 and a release at 0.1 the shot still comes,
// and Update then calls this again to end the burst.
int32_t CBaseWeapon::StopFire(int32_t) {
  int32_t result = 0;
  if (m_nState == kStateRepeatWait) {
    SetState(kStateFiring);
  } else if (m_nState == kStateFiring && m_nShots > 0) {
    SetState(m_Clip.Get() > 0 || GetClipCapacity() < 1 ? kStateCooldown : kStateEmpty);
    result = 1;
  }
  m_bTriggerHeld = 0;
  m_bStopRequested = 0;
  return result;
}

int32_t CBaseWeapon::Reload(int useGivenTime, float time) {
  if (m_pHolder == nullptr) return 1;
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  if (desc == nullptr) return 1;
  const bool local = IsLocalOrBot();
  if (local) {
    // Only a local holder or one with unlimited reserve is refused here, with 1 as the result. A
    // timer not yet below zero means the current step is still running. For other holders the
    // reload runs as ordered.
    if (m_nState == kStateReloading || m_nState == kStateReloadFinish || m_Reserve.Get() == 0 ||
        m_fStateTimer >= 0.0f || GetClipCapacity() < 1 || GetLoadedRounds() >= GetClipCapacity())
      return 1;
  } else {
    m_bRemoteReload = 1;
  }
  const bool roundByRound = desc->m_fRoundLoadTime > 0.001f;
  const float factor = m_pHolder->GetReloadTimeFactor();
  int animation = kWeaponAnimReload;
  float reloadTime = time;
  // The time argument counts only when useGivenTime is set, so the 1.0 in Reload(0, 1.0f) has no
  // effect. The holder's factor scales the description's times but not a given one.
  if (!useGivenTime) {
    if (HasChamberedRound()) {
      reloadTime = desc->m_fChamberedReloadTime;
      animation = kWeaponAnimReloadChambered;
    } else {
      reloadTime = desc->m_fReloadTime;
    }
    reloadTime *= factor;
  }
  // Set before the state change, because OnStateChanged does not load a timer for the reloading
  // state.
  m_fStateTimer = reloadTime;
  if (local) {
    // Estimates the whole reload. With a first step of 0.5, room for 5 rounds, 3 in reserve, 0.4
    // per round, factor 1 and a finish of 0.6, it is 0.5 + 3 * 0.4 + 0.6 = 2.3.
    float finish = reloadTime;
    if (roundByRound) {
      const int64_t room = std::max<int64_t>(0, static_cast<int64_t>(GetFullLoad()) - m_Clip.Get());
      const int64_t rounds = m_Reserve.Get() < 0 ? room : std::min<int64_t>(room, m_Reserve.Get());
      finish += static_cast<float>(rounds) * desc->m_fRoundLoadTime * factor;
    }
    if (desc->m_fReloadFinishTime > 0.0001f) finish += desc->m_fReloadFinishTime;
    m_fReloadFinishTime = finish;
  }
  SetState(kStateReloading);
  m_pHolder->OnWeaponIdle();
  m_pHolder->PlayWeaponAnimation(roundByRound ? kWeaponAnimReloadRounds : animation, reloadTime, m_nMuzzleIndex,
                                 m_nAnimFlag);
  return 0;
}

// Chooses what follows the loading: the finish step if it has a duration, else rearming for a
// weapon loaded in one go with nothing chambered, else idle. It needs a holder and a description,
// which Update has checked by then.
void CBaseWeapon::EndReload() {
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  if (desc->m_fReloadFinishTime > 0.0001f) {
    SetState(kStateReloadFinish);
    m_pHolder->PlayWeaponAnimation(kWeaponAnimReloadFinish, desc->m_fReloadFinishTime, m_nMuzzleIndex, m_nAnimFlag);
  } else if (NeedsRearmAfterShot() && !HasChamberedRound() && desc->m_fRoundLoadTime <= 0.001f) {
    SetState(kStateRearming);
  } else {
    SetState(kStateIdle);
  }
}

void CBaseWeapon::FinishReload() {
  const int32_t capacity = GetClipCapacity();
  if (capacity < 1) {
    m_Clip.Set(999);
  } else {
    const int32_t target = HasChamberedRound() ? GetFullLoad() : capacity;
    const int32_t missing = target - m_Clip.Get();
    if (missing > 0) {
      const int32_t reserve = m_Reserve.Get();
      // With a target of 30, 12 in the clip and 10 in reserve, 18 are missing and 10 are taken,
      // leaving 22 and 0. An unlimited reserve gives all 18 and is not reduced.
      const int32_t taken = reserve < 0 ? missing : std::min(missing, reserve);
      m_Clip.Add(taken);
      if (reserve >= 0) m_Reserve.Sub(taken);
    }
  }
  m_nShots = 0;
  m_fLastShotTime = GetBattleTime();
  EndReload();
}

void CBaseWeapon::Update(float dt) {
  // This countdown is separate from the state timer and runs even before the checks below; -1
  // marks it as finished.
  if (m_fReloadFinishTime > 0.001f) {
    m_fReloadFinishTime -= dt;
    if (m_fReloadFinishTime < 0.001f) m_fReloadFinishTime = -1.0f;
  }
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  if (!m_bBuilt || m_pHolder == nullptr || desc == nullptr) return;
  // The range test relies on the numeric order of the states from idle to cooldown. The scaled dt
  // is also what the chained weapon receives at the end.
  if (m_fTimeScale <= 0.999f && m_nState >= kStateIdle && m_nState <= kStateCooldown) dt *= m_fTimeScale;
  const bool roundByRound = desc->m_fRoundLoadTime > 0.001f;
  switch (m_nState) {
    case kStateFiring:
      if (GetClipCapacity() < 1 || m_Clip.Get() > 0) {
        m_fStateTimer -= dt;
        if (m_fStateTimer < 0.0f) {
          FireRound();
          // Reloaded only if the shot left the weapon firing, since a cooldown or empty state has
          // set its own timer. One update calls FireRound at most once, however large dt is.
          if (m_nState == kStateFiring) m_fStateTimer = GetFireInterval();
        }
      } else if (IsLocalOrBot() && Options().m_bAutoReload) {
        Reload(0, 1.0f);
      } else {
        SetState(kStateEmpty);
      }
      // Ends a short tap: the trigger was already up, but the burst had to deliver its first shot.
      if (!m_bTriggerHeld && m_nState == kStateFiring && m_nShots > 0) StopFire(0);
      break;
    case kStateSingleFire:
      if (GetClipCapacity() < 1 || m_Clip.Get() > 0) FireRound();
      Reload(0, 1.0f);
      break;
    case kStateCooldown:
    case kStateReloadFinish:
      m_fStateTimer -= dt;
      if (m_fStateTimer < 0.0f) SetState(kStateIdle);
      break;
    case kStateReloading:
      m_fStateTimer -= dt;
      if (m_fStateTimer >= 0.0f) break;
      if (!roundByRound) {
        FinishReload();
      } else if (m_Clip.Get() < GetFullLoad() && m_Reserve.Get() != 0) {
        // One round moves each time the timer runs out, until the load is full or the reserve is
        // 0; an unlimited reserve stays untouched. The break below keeps the holder from being
        // told of a finished reload after every round.
        m_Clip.Add(1);
        if (m_Reserve.Get() > 0) m_Reserve.Sub(1);
        m_nShots = 0;
        m_fLastShotTime = GetBattleTime();
        m_fStateTimer = desc->m_fRoundLoadTime * m_pHolder->GetReloadTimeFactor();
        PlayLoadRoundAnimation();
        break;
      } else {
        m_nShots = 0;
        m_fLastShotTime = GetBattleTime();
        EndReload();
      }
      if (m_pHolder != nullptr) m_pHolder->OnWeaponReloaded();
      break;
    case kStateEmpty:
      m_fStateTimer -= dt;
      if (m_fStateTimer >= 0.0f || !IsLocalOrBot()) break;
      if (roundByRound && m_Clip.Get() > 0) {
        // The timer is already below zero and this state does not reset it, so the next update
        // goes on loading at once.
        SetState(kStateReloading);
      } else if (m_Reserve.Get() == 0) {
        m_pHolder->OnWeaponEmpty();
      } else if (!UsesAutoReloadOption() || Options().m_bAutoReload) {
        if (roundByRound && m_Clip.Get() >= GetFullLoad()) SetState(kStateReloading);
        Reload(0, 1.0f);
      }
      break;
    case kStateDrawing:
      m_fStateTimer -= dt;
      if (m_fStateTimer >= 0.0f) break;
      // The action flag is cleared by firing and set when rearming ends in idle. A weapon put away
      // in between therefore still has to rearm after it is drawn, with an extra wait if a round
      // is chambered.
      if (NeedsRearmAfterShot() && !m_bActionReady && HasChamberedRound()) {
        SetState(kStateRearmWait);
      } else if (NeedsRearmAfterShot() && !m_bActionReady && m_Reserve.Get() >= 0 &&
                 static_cast<int64_t>(m_Clip.Get()) + m_Reserve.Get() > 0) {
        SetState(kStateRearming);
      } else {
        SetState(kStateIdle);
      }
      break;
    case kStateRearming:
      m_fStateTimer -= dt;
      if (m_fStateTimer >= 0.0f) break;
      if (m_Clip.Get() > 0) {
        // Read before the change to idle, because that change can start a shot or call the holder
        // and so alter the aim.
        const bool wasAiming = m_pHolder->GetPreviousAimState() != 0;
        SetState(kStateIdle);
        if (g_GameSettings.n_RB_SniperRifle_AfterReloadAutoArm != 0 && desc->m_nItemType == 52 &&
            m_pHolder->GetAimState() == 0 && wasAiming)
          m_pHolder->SetAimState(m_pHolder->GetPreviousAimState());
      } else if (m_Reserve.Get() == 0) {
        m_pHolder->OnWeaponEmpty();
      } else if (IsLocalOrBot() && Options().m_bAutoReload) {
        Reload(0, 1.0f);
      }
      break;
    case kStateRearmWait:
      m_fStateTimer -= dt;
      if (m_fStateTimer < 0.0f) SetState(kStateRearming);
      break;
    case kStateRepeatWait:
      m_fStateTimer -= dt;
      if (m_fStateTimer < 0.0f) SetState(kStateRepeatWait);
      break;
    default:
      break;
  }
  if (m_pChained != nullptr) m_pChained->Update(dt);
}

void CBaseWeapon::FireRound() {
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  if (desc == nullptr) return;
  const int32_t points = static_cast<int32_t>(desc->m_Muzzles.size());
  int32_t shots = 1;
  // With four muzzles, mode 2 fires two shots per round of fire, mode 1 fires four, and other
  // modes fire one.
  if (points >= 2) {
    if (desc->m_nMuzzleMode == 2)
      shots = points / 2;
    else if (desc->m_nMuzzleMode == 1)
      shots = points;
  }
  // The state is checked before every shot because AfterShot can end the burst: four muzzles in
  // mode 1 with three rounds left give at most three shots. The muzzle position is also taken
  // anew, as AfterShot moves the index on.
  for (int32_t i = 0; i < shots && (m_nState == kStateFiring || m_nState == kStateSingleFire); ++i) {
    float world[3];
    GetMuzzleWorldPosition(world);
    // A failed shot leaves the loop before AfterShot, so it costs no round.
    if (Shoot(world) < 0) break;
    AfterShot(1);
  }
}

void CBaseWeapon::GetMuzzleWorldPosition(float* out) const {
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  SGunPoint point;
  if (desc != nullptr && m_nMuzzleIndex >= 0 && m_nMuzzleIndex < static_cast<int32_t>(desc->m_Muzzles.size()))
    point = desc->m_Muzzles[m_nMuzzleIndex];
  if (IsMuzzleMirrored()) point.x = -point.x;
  const float* m = m_afWorld;
  // The point is a row vector times the matrix, with the translation in elements 12 to 14. At zero
  // pitch and yaw, a weapon at (10, 0, 5) with the point (0, 0, 1) gives (10, 0, 6).
  for (int k = 0; k < 3; ++k) out[k] = point.x * m[k] + point.y * m[4 + k] + point.z * m[8 + k] + m[12 + k];
}

void CBaseWeapon::SetTransform(const float* position, const float* direction) {
  for (int k = 0; k < 3; ++k) {
    m_afPosition[k] = position[k];
    m_afDirection[k] = direction[k];
  }
  float pitch, yaw;
  DirectionToPitchYaw(direction, &pitch, &yaw);
  const float sp = std::sin(pitch), cp = std::cos(pitch), sy = std::sin(yaw), cy = std::cos(yaw);
  // The rows are the side, up and forward axes, then the position. Zero angles give the identity
  // axes, a yaw of 90 degrees turns forward to +x, and a positive pitch tips it down.
  const float rows[16] = {cy,      0.0f, -sy,     0.0f, sp * sy,     cp,          sp * cy,     0.0f,
                          cp * sy, -sp,  cp * cy, 0.0f, position[0], position[1], position[2], 1.0f};
  std::copy(rows, rows + 16, m_afWorld);
  if (m_pChained != nullptr) m_pChained->SetTransform(position, direction);
}

void CBaseWeapon::PlayLoadRoundAnimation() {
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  if (m_pHolder == nullptr || desc == nullptr) return;
  const float time = HasChamberedRound() ? desc->m_fChamberedReloadTime : desc->m_fReloadTime;
  m_pHolder->PlayWeaponAnimation(kWeaponAnimLoadRound, time, m_nMuzzleIndex, m_nAnimFlag);
}

void CBaseWeapon::AfterShot(int) {
  const SBaseWeaponDesc* desc = GetWeaponDesc();
  ++m_nShots;
  const int32_t capacity = GetClipCapacity();
  // The test for a positive count keeps the clip from going below zero.
  if (capacity >= 1 && !m_bNoConsume && m_Clip.Get() > 0) m_Clip.Sub(1);
  m_fLastShotTime = GetBattleTime();
  const int32_t points = desc != nullptr ? static_cast<int32_t>(desc->m_Muzzles.size()) : 0;
  // Cycles through the muzzles: three of them give 0, 1, 2, 0.
  if (points >= 2) m_nMuzzleIndex = (m_nMuzzleIndex + 1) % points;
  // A weapon that can still shoot stays in the firing state unless it is overheated or this shot
  // ends the pull. The round has to be taken first, so that the last one leads to the empty state.
  if (capacity < 1 || m_bNoConsume || m_Clip.Get() > 0) {
    if (IsOverheated()) {
      SetState(kStateIdle);
    } else if (EndsPullAfterShot()) {
      SetState(kStateCooldown);
    }
  } else {
    SetState(kStateEmpty);
  }
  if (m_pHolder != nullptr) m_pHolder->OnWeaponShot();
}
