/*
 * Carries one shot through the level as a set of pellet flights, with their hits, ricochets and
 * blasts. Launch copies the shot and its description into the bullet, and from then on Update
 * drives everything. It moves each flight through StepFlight, which hurts fighters through
 * HitLiving, then bends the direction for the next frame by gravity or homing. A stopped flight of
 * an exploding bullet queues a blast, which GoOff sets off after a short delay. When every flight
 * has stopped and no blast waits, Finish ends the bullet. An owner id of -1 marks a bullet that is
 * not in use.
 */
#include "GameSystem/src/weapons/CBullet.h"

#include <algorithm>
#include <cmath>

#include "Actor/src/damage/CDamageQueue.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "Actor/src/world/CTrapObjManager.h"
#include "Actor/src/world/SBlastPara.h"
#include "Actor/src/world/STrapObjInit.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/fighter/CActorWeapon.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/weapons/GunShotMath.h"
#include "GameSystem/src/weapons/SGunShot.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/gl/VoVectorMath.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

// The standard E_INVALIDARG code. It is negative as an int32_t, and a negative result is what
// LaunchShot takes as a failed launch.
constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);
// Metres added beyond a struck surface, so that the next ray does not start on the same surface
// and strike it again.
constexpr float kSurfaceSkip = 0.001f;
// Update raises slower flights to this speed, so a braking bullet still uses up its range and
// ends.
constexpr float kMinSpeed = 30.0f;
constexpr float kBlastDelay = 0.05f;
constexpr uint32_t kBulletMask = 0x1400;
// Every hit box of a fighter answers a bullet.
constexpr int kAllHitBoxes = -1;
constexpr float kTwoPi = 6.28318530718f;
// Bullet kinds that draw tracers.
constexpr int32_t kTracerBullet = 1;
constexpr int32_t kTracerRound = 3;
const uint32_t kFireDummy = Engine::HashName("fire");

float Length(const float* v) { return std::sqrt(Engine::Vec3Dot(v, v)); }

// False (v unchanged) for a zero vector.
bool Normalise(float* v) {
  const float length = Length(v);
  if (length <= 0.0f) return false;
  for (int k = 0; k < 3; ++k) v[k] /= length;
  return true;
}

// The registered object of the id when it is a living object; a registered
// object of another kind logs the caller's error line.
CLivingObj* FindLiving(int32_t id, const char* caller) {
  CGameObj* found = GameObj_GetPtr(static_cast<CRID>(id));
  if (found == nullptr) return nullptr;
  if (found->IsLivingObj() == 0) {
    LogNotLivingObj(caller, static_cast<CRID>(id));
    return nullptr;
  }
  return dynamic_cast<CLivingObj*>(found);
}

}  // namespace

// A blast waiting for its delay. The timer counts up from 0 by the frame time.
struct CBullet::SPendingBlast {
  SBlastPara m_Blast;
  float m_fTimer = 0.0f;
};

// Defined here and not in the header because the vector of SPendingBlast needs the complete type,
// which only this file has.
CBullet::CBullet() = default;

CBullet::~CBullet() = default;

size_t CBullet::GetPendingBlastCount() const { return m_PendingBlasts.size(); }

// Reset clears the point and Launch resets a bullet still in use, so set the point after Launch in
// that case. GetHomingPoint uses it unconverted, so it must be in metres.
void CBullet::SetTargetPoint(const float* point) {
  for (int k = 0; k < 3; ++k) m_vTargetPoint[k] = point[k];
  m_bHasTargetPoint = true;
}

// Both checks come before any member is touched, so a refused launch leaves the bullet as it was.
// An owner id that is no longer registered is accepted: the bullet flies, but draws no tracers.
int32_t CBullet::Launch(const SGunShot& shot) {
  if (shot.m_nOwnerId == -1 || shot.m_nWeaponId == -1 || shot.m_fMuzzleSpeed < -0.01f ||
      shot.m_pBulletDesc == nullptr || shot.m_Pellets.empty())
    return kInvalidArgument;
  CGameObj* owner = GameObj_GetPtr(static_cast<CRID>(shot.m_nOwnerId));
  if (owner != nullptr && owner->IsLivingObj() == 0) {
    LogNotLivingObj("LivingObj_GetPtr", static_cast<CRID>(shot.m_nOwnerId));
    return 1;
  }
  if (m_nOwnerId != -1) Reset();
  m_nHolderValue1 = shot.m_nAttackerLevel;
  m_nHolderValue2 = shot.m_nDamageSourceKind;
  m_fBlastFactor = shot.m_fBlastFactor;
  m_fAcceleration = shot.m_fAcceleration;
  for (int k = 0; k < 3; ++k) {
    m_vStart[k] = shot.m_vStart[k];
    m_vFallVelocity[k] = 0.0f;
  }
  m_fRicochetLimit = shot.m_fRicochetLimit;
  const SBulletDesc& desc = *shot.m_pBulletDesc;
  // The same test as IsPlain, made on the shot's description because m_Desc still holds the
  // previous one here.
  const bool plain = desc.m_fProjectileRange <= -0.001f;
  if (plain) {
    m_fRange = shot.m_fRange;
    m_fGuidanceTimer = -1.0f;
  } else {
    m_fRange = desc.m_fProjectileRange;
    m_fGuidanceTimer = desc.m_fGuidanceDelay;
  }
  m_fFalloffBase = shot.m_fFalloffBase;
  m_nTargetId = shot.m_nTargetId;
  m_nOwnerId = shot.m_nOwnerId;
  m_nWeaponId = shot.m_nWeaponId;
  m_Flights.clear();
  m_Flights.reserve(shot.m_Pellets.size());
  for (const SShotPellet& pellet : shot.m_Pellets) {
    SBulletFlight flight;
    for (int k = 0; k < 3; ++k) {
      flight.m_vPosition[k] = pellet.m_vStart[k];
      flight.m_vDirection[k] = pellet.m_vDirection[k];
      flight.m_vInitialDirection[k] = pellet.m_vDirection[k];
    }
    flight.m_nDamage = pellet.m_nDamage;
    flight.m_nPenetrations = pellet.m_nPenetrations;
    flight.m_nInitialPenetrations = pellet.m_nInitialPenetrations;
    flight.m_nArmourBypass = pellet.m_nArmourBypass;
    flight.m_nLayerDepth = pellet.m_nLayerDepth;
    flight.m_fSlowDown = pellet.m_fSlowDown;
    flight.m_fSpeed = shot.m_fMuzzleSpeed;
    if (!plain && desc.m_fCorkscrewAmplitude > 0.001f) {
      // A random starting angle keeps the pellets of one shot from spiralling in step.
      flight.m_fCorkscrewAngle = UniformRandom(nullptr, 0.0f, kTwoPi);
      flight.m_fCorkscrewRadius = desc.m_fCorkscrewAmplitude;
    }
    m_Flights.push_back(flight);
  }
  // Copied by value, so the flight does not depend on the shot's pointer later. It must come
  // before SpawnTracers, which reads the bullet kind from m_Desc.
  m_Desc = desc;
  // A wrong type is only logged; the launch goes on, and such a bullet gets neither homing nor
  // gravity.
  if (desc.m_nGuidanceType < 0 || desc.m_nGuidanceType > 4)
    GameLog("Error: 子弹指导类型=%d 指定不正确！\n", desc.m_nGuidanceType);
  m_nReleaseCountdown = -1;
  m_PendingBlasts.clear();
  if (owner != nullptr) SpawnTracers(*owner, shot);
  return 0;
}

// The shot's start is in metres and is scaled to world units, while the dummy's position is used
// as it comes. If the dummy can't be found, the origin stays at the shot's start. One effect is
// spawned per pellet, all from the same origin.
void CBullet::SpawnTracers(CGameObj& owner, const SGunShot& shot) const {
  const int32_t kind = m_Desc.m_nBulletKind;
  CEffectEntitySystem* effects = CEffectEntitySystem::GetSingleton();
  if ((kind != kTracerBullet && kind != kTracerRound) || effects == nullptr) return;
  float origin[3];
  for (int k = 0; k < 3; ++k) origin[k] = shot.m_vStart[k] * kWorldUnitsPerMetre;
  // The local fighter's own tracers leave from the muzzle he sees.
  CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  if (local != nullptr && static_cast<CGameObj*>(local) == &owner && local->GetActorWeapon() != nullptr) {
    float muzzle[3];
    if (local->GetActorWeapon()->GetDummyWorldPosition(kFireDummy, muzzle) != 0) {
      for (int k = 0; k < 3; ++k) origin[k] = muzzle[k];
    }
  }
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  int effect = CEffectEntitySystem::kEffectTracer;
  if (battle != nullptr && battle->IsBulletTimeOn()) {
    effect = kind == kTracerRound ? CEffectEntitySystem::kEffectBulletTimeLine : CEffectEntitySystem::kEffectBulletTimeScrew;
  }
  for (const SBulletFlight& flight : m_Flights) {
    const float* d = flight.m_vDirection;
    effects->Spawn(effect, origin[0], origin[1], origin[2], d[0], d[1], d[2]);
  }
}

// Leaves the description, range and fall velocity alone, since Launch sets them again.
void CBullet::Reset() {
  m_Flights.clear();
  m_PendingBlasts.clear();
  m_nOwnerId = -1;
  m_nWeaponId = -1;
  m_nTargetId = -1;
  m_bHasTargetPoint = false;
  for (float& v : m_vTargetPoint) v = 0.0f;
  m_fGuidanceTimer = 0.0f;
  m_nReleaseCountdown = -1;
}

// Without resetNow the countdown of 1 keeps the owner and flights readable until the next Update,
// which takes it to 0 and resets.
void CBullet::Finish(int resetNow) {
  m_PendingBlasts.clear();
  m_nReleaseCountdown = 1;
  if (resetNow) Reset();
}

// The trap takes its owner, camp and place from the blast, not from the living owner, who may be
// gone by the time the delay is over. A trap id of -1 means the bullet leaves none.
void CBullet::GoOff(const SBlastPara& blast) const {
  blast.Explode(0);
  if (m_Desc.m_nTrapID == -1) return;
  CTrapObjManager* traps = CTrapObjManager::GetSingleton();
  if (traps == nullptr) return;
  STrapObjInit init;
  init.m_nOwnerID = blast.m_nOwnerID;
  init.m_nEquipID = blast.m_nWeaponID;
  init.m_nAttackerLevel = blast.m_nAttackerLevel;
  init.m_nTrapID = m_Desc.m_nTrapID;
  init.m_nCamp = blast.m_nCamp;
  for (int k = 0; k < 3; ++k) init.m_vPos[k] = blast.m_vPos[k];
  traps->CreateTrap(&init, -1);
}

void CBullet::QueueBlast(const SBulletFlight& flight) {
  SPendingBlast pending;
  SBlastPara& blast = pending.m_Blast;
  for (int k = 0; k < 3; ++k) blast.m_vPos[k] = flight.m_vPosition[k] * kWorldUnitsPerMetre;
  blast.m_fRadius = m_Desc.m_fBlastRadius * kWorldUnitsPerMetre;
  // Worked out in double and clamped to 0..10,000,000 before the cast, so the result always fits
  // the integer. A blast damage of 250 with a factor of 1.5 gives 375.
  const double damage = static_cast<double>(m_Desc.m_fBlastDamage) * m_fBlastFactor;
  blast.m_nDamage = static_cast<int32_t>(std::min(std::max(damage, 0.0), 1.0e7));
  blast.m_fFalloff = m_Desc.m_fBlastValue;
  blast.m_nEffectType = m_Desc.m_nBlastEffectID;
  blast.m_nOwnerID = m_nOwnerId;
  blast.m_nWeaponID = m_nWeaponId;
  blast.m_nAttackerLevel = m_nHolderValue1;
  // The camp is looked up now, so the blast keeps it even if the owner disappears during the
  // delay.
  if (CLivingObj* owner = FindLiving(m_nOwnerId, "LivingObj_GetPtr")) blast.m_nCamp = owner->GetTeam();
  m_PendingBlasts.push_back(pending);
}

// False for a missing or dead target and for the shooter himself; the caller then spends no
// penetration on it.
bool CBullet::HitLiving(SBulletFlight* flight, const SLivingTargetHit& hit) {
  CLivingObj* victim = hit.m_pTarget;
  if (victim == nullptr || victim->IsDead() || static_cast<int32_t>(victim->GetCRID()) == m_nOwnerId) return false;
  SDamagePara record;
  const float range = g_FormulaConstants.f_DistModifierRange;
  // Damage falls off as base^(distance / range), with the distance counted from the muzzle over
  // all steps so far. With base 0.5 and range 50, a pellet of 100 that has flown 40 m and hits 60
  // m further on has exponent 2 and does 25. A range of 0 gives exponent 0 and so full damage.
  const double exponent = range != 0.0f ? (flight->m_fTravelled + hit.m_fDistance) / range : 0.0;
  record.m_fDamage = static_cast<float>(
      static_cast<int32_t>(flight->m_nDamage * std::pow(static_cast<double>(m_fFalloffBase), exponent)));
  record.m_dwFlags = SDamagePara::kFlagExtraFields;
  record.m_ForceField.AddHomoField(physx::PxVec3(flight->m_vDirection[0], flight->m_vDirection[1],
                                                 flight->m_vDirection[2]) *
                                   m_Desc.m_fImpactForce);
  for (int k = 0; k < 3; ++k) record.m_vHitPos[k] = hit.m_vImpact[k];
  record.m_nHitPart = hit.m_nHitPart;
  record.m_AttackerCRID = m_nOwnerId;
  record.m_OwnerCRID = m_nOwnerId;
  record.m_nWeaponID = m_nWeaponId;
  record.m_nSourceKind = m_Desc.m_nDamageKind;
  record.m_nParam = 0;
  record.m_nExtraID = m_Desc.m_nBulletID;
  record.m_nAttackerLevel = m_nHolderValue1;
  record.m_nDamageClass = m_nHolderValue2;
  record.m_bPierceArmor = flight->m_nArmourBypass;
  record.m_fBeHitScale = flight->m_fSlowDown;
  CLivingObj* attacker = FindLiving(m_nOwnerId, "LivingObj_GetPtr");
  SetDamageRouting(&record, attacker, victim);
  victim->TakeDamage(record);
  if (CDamageQueue* queue = CDamageQueue::GetSingleton()) queue->Commit();
  return flight->m_bStopped == 0;
}

// Splits the step at each surface struck. Every pass adds to m_fTravelled what it takes from s, so
// their sum stays constant and only the small skip past a surface can carry a flight beyond its
// range.
bool CBullet::StepFlight(SBulletFlight* flight, float s) {
  if (flight->m_fTravelled >= m_fRange) {
    flight->m_bStopped = 1;
    flight->m_fSpeed = 0.0f;
    return false;
  }
  s = std::min(s, m_fRange - flight->m_fTravelled);
  const int pellets = static_cast<int>(m_Flights.size());
  float* position = flight->m_vPosition;
  float* direction = flight->m_vDirection;
  bool ricochet = false;
  std::vector<SLivingTargetHit> targets;
  // The cap ends the step when a flight keeps striking surfaces; whatever is left of s is then
  // dropped, and the next frame goes on from the position reached.
  for (int pass = 0; pass < kMaxPassesPerStep && !flight->m_bStopped && s > 0.0f; ++pass) {
    SRaycastHit hit;
    float reach = s;
    const bool sceneHit = RaycastBullet(&hit, position, direction, &reach, kBulletMask) != 0 && hit.m_fDistance <= s;
    const float hitDistance = sceneHit ? hit.m_fDistance : s;
    // Fighters are tested only as far as the level hit, so a wall shields those behind it in this
    // pass. If the flight goes through, the next pass tests beyond it.
    HitTestLivingTargets(&targets, position, direction, hitDistance, kAllHitBoxes, m_nOwnerId,
                         pellets * flight->m_nDamage);
    for (const SLivingTargetHit& target : targets) {
      // Each body hurt costs one penetration. A flight with 2 passes the first body and stops in
      // the second; one with 0 hurts nobody.
      if (flight->m_nPenetrations <= 0 || flight->m_bStopped) break;
      if (!HitLiving(flight, target)) continue;
      if (--flight->m_nPenetrations <= 0) {
        // It stops in the body it could not pass.
        flight->m_bStopped = 1;
        flight->m_fSpeed = 0.0f;
        flight->m_fTravelled += target.m_fDistance;
        for (int k = 0; k < 3; ++k) position[k] = target.m_vImpact[k];
      }
    }
    if (flight->m_bStopped) break;
    if (!sceneHit) {
      flight->m_fTravelled += s;
      for (int k = 0; k < 3; ++k) position[k] += direction[k] * s;
      if (flight->m_fTravelled >= m_fRange) {
        flight->m_fTravelled = m_fRange;
        flight->m_bStopped = 1;
        flight->m_fSpeed = 0.0f;
      }
      s = 0.0f;
      break;
    }
    // The skip counts as distance flown, which keeps the range and the rest of the step in
    // agreement with the new position.
    const float advance = hit.m_fDistance + kSurfaceSkip;
    const float cosine = Engine::Vec3Dot(direction, hit.m_vNormal);
    // A ray along the normal, or nearly parallel to the surface, counts as leaving material: it
    // lowers the layer depth, takes no material damage factor and never ricochets.
    const bool backFace = cosine >= -0.0001f;
    // A front face throws the flight back only while the distance flown, the rest of the step and
    // the hit distance together stay below the limit. With a limit of 30, a flight at 10 with s 2
    // and a hit at 1 makes 13 and ricochets; at 28 it makes 31 and goes into the material.
    if (backFace || m_fRicochetLimit <= 0.0001f || flight->m_fTravelled + s + hit.m_fDistance >= m_fRicochetLimit) {
      flight->m_fTravelled += advance;
      if (!backFace) {
        if (flight->m_nLayerDepth == 0) flight->m_fThickness = 0.0f;
        ++flight->m_nLayerDepth;
        --flight->m_nPenetrations;
        // The number of penetrations used so far, bodies included, is the exponent, and it is
        // applied to damage already reduced. With a factor of 0.5 and 3 penetrations, damage 100
        // becomes 50 at the first surface and 12 at the second (50 * 0.25, cut to an integer).
        const int32_t used = std::max(flight->m_nInitialPenetrations - flight->m_nPenetrations, 0);
        const double factor =
            static_cast<double>(m_Desc.m_afMaterialFactors[SBulletDesc::kMaterialFactorCount - 1]) *
            g_FormulaConstants.f_MetrialDamageModifier;
        flight->m_nDamage = static_cast<int32_t>(flight->m_nDamage * std::pow(factor, used));
      } else if (flight->m_nLayerDepth > 0) {
        --flight->m_nLayerDepth;
      }
      if (flight->m_nLayerDepth >= 1) {
        flight->m_fThickness += advance;
        if (flight->m_fThickness >= g_FormulaConstants.f_MetrialPenetratingDist) {
          --flight->m_nPenetrations;
          flight->m_fThickness = 0.0f;
        }
      }
      if (flight->m_nPenetrations <= 0) {
        flight->m_bStopped = 1;
        flight->m_fSpeed = 0.0f;
        for (int k = 0; k < 3; ++k) position[k] = hit.m_vImpact[k];
      } else if (flight->m_fTravelled > m_fRange) {
        flight->m_fTravelled = m_fRange;
        flight->m_bStopped = 1;
        flight->m_fSpeed = 0.0f;
        for (int k = 0; k < 3; ++k) position[k] = hit.m_vImpact[k];
      } else {
        // On past the surface with what is left of the step.
        for (int k = 0; k < 3; ++k) position[k] = hit.m_vImpact[k] + direction[k] * kSurfaceSkip;
        s -= advance;
      }
    } else {
      // Mirrored about the surface.
      for (int k = 0; k < 3; ++k) direction[k] -= 2.0f * cosine * hit.m_vNormal[k];
      // A direction of (0.6, -0.8, 0) on a floor with normal (0, 1, 0) has cosine -0.8 and becomes
      // (0.6, 0.8, 0). Normalising keeps rounding from building up over several ricochets.
      Normalise(direction);
      for (int k = 0; k < 3; ++k) {
        // Type 4 flights under gravity move along the initial direction, so without this they
        // would take up their old heading again after the ricochet.
        flight->m_vInitialDirection[k] = direction[k];
        position[k] = hit.m_vImpact[k] + direction[k] * kSurfaceSkip;
      }
      flight->m_fTravelled += advance;
      s -= advance;
      ricochet = true;
    }
    if (CDamageQueue* queue = CDamageQueue::GetSingleton()) queue->Commit();
  }
  return ricochet;
}

// Only types 1 and 2 home. Type 2 asks for the target's aim point anew each frame, in world units,
// and flies straight on once the target is dead or gone.
bool CBullet::GetHomingPoint(float* out) const {
  if (m_Desc.m_nGuidanceType == 1) {
    for (int k = 0; k < 3; ++k) out[k] = m_vTargetPoint[k];
    return true;
  }
  if (m_Desc.m_nGuidanceType != 2 || m_nTargetId == -1) return false;
  CLivingObj* target = FindLiving(m_nTargetId, "GetLivingObj");
  if (target == nullptr || target->IsDead()) return false;
  float aim[3];
  target->GetAimPoint(aim);
  for (int k = 0; k < 3; ++k) out[k] = aim[k] / kWorldUnitsPerMetre;
  return true;
}

void CBullet::Update(float dt, int finishMode) {
  // A finished bullet only counts down here; its flights no longer move.
  if (m_nReleaseCountdown >= 0) {
    if (--m_nReleaseCountdown <= 0) Reset();
    return;
  }
  // Runs before the flights, so a blast queued in this frame starts ageing in the next. At 0.02 s
  // a frame its timer reads 0.02, 0.04, 0.06, and it goes off in the third.
  for (size_t i = 0; i < m_PendingBlasts.size();) {
    m_PendingBlasts[i].m_fTimer += dt;
    if (m_PendingBlasts[i].m_fTimer > kBlastDelay) {
      // Copied and erased first, so the explosion does not run on a reference into the vector. The
      // index stays, as the next entry has moved into its place.
      const SBlastPara blast = m_PendingBlasts[i].m_Blast;
      m_PendingBlasts.erase(m_PendingBlasts.begin() + static_cast<std::ptrdiff_t>(i));
      GoOff(blast);
    } else {
      ++i;
    }
  }
  const int type = m_Desc.m_nGuidanceType;
  const bool plain = IsPlain();
  const bool gravity = plain && m_Desc.m_nGravity != 0 && (type == 0 || type == 4);
  float fall[3] = {0.0f, 0.0f, 0.0f};
  if (gravity) {
    const float g[3] = {g_GameSettings.m_vGlobalGravity.x, g_GameSettings.m_vGlobalGravity.y,
                        g_GameSettings.m_vGlobalGravity.z};
    for (int k = 0; k < 3; ++k) {
      // Exact for constant gravity whatever the frame time. With g -10 and dt 0.1 the first frame
      // falls 0.05 and the second 0.1 + 0.05, in all 0.2, which is half of 10 * 0.2 * 0.2. The
      // fall velocity is shared by all pellets, so it is advanced once, outside the flight loop.
      fall[k] = m_vFallVelocity[k] * dt + 0.5f * g[k] * dt * dt;
      m_vFallVelocity[k] += g[k] * dt;
    }
  }
  float homing[3];
  const bool homes = GetHomingPoint(homing);
  // Read before the timer is lowered, so the frame in which the delay runs out still counts as
  // unguided. It decides between launch acceleration and cruise speed, and holds back the
  // corkscrew.
  const bool guided = m_fGuidanceTimer <= 0.0f;
  if (m_fGuidanceTimer > 0.0f) m_fGuidanceTimer -= dt;
  for (SBulletFlight& flight : m_Flights) {
    if (flight.m_bStopped) continue;
    // Speed of this frame.
    if (plain || !guided) {
      if (std::fabs(m_fAcceleration) > 0.0001f) flight.m_fSpeed += m_fAcceleration * dt;
    } else {
      // The push works only towards the cruise speed, and an overshoot is kept: at 99 with cruise
      // 100, push 50 and dt 0.1 the speed becomes 104 and stays there.
      const float cruise = m_Desc.m_fCruiseSpeed;
      const float push = m_Desc.m_fCruiseAcceleration;
      if ((flight.m_fSpeed < cruise && push > 0.0f) || (flight.m_fSpeed > cruise && push < 0.0f))
        flight.m_fSpeed += push * dt;
    }
    flight.m_fSpeed = std::max(flight.m_fSpeed, kMinSpeed);
    const float step = flight.m_fSpeed * dt;
    float before[3];
    for (int k = 0; k < 3; ++k) before[k] = flight.m_vPosition[k];
    const bool ricochet = StepFlight(&flight, step);
    if (!flight.m_bStopped && !plain && guided && m_Desc.m_fCorkscrewAmplitude > 0.001f &&
        m_Desc.m_fCorkscrewPitch != 0.0f) {
      // Pitch and yaw of the direction give two axes square to it, and the path circles in their
      // plane. A vertical direction has yaw 0, so the axes stay defined.
      const float* d = flight.m_vDirection;
      const float flat = std::sqrt(d[0] * d[0] + d[2] * d[2]);
      const float p = std::atan2(-d[1], flat), y = std::atan2(d[0], d[2]);
      const float right[3] = {std::cos(y), 0.0f, -std::sin(y)};
      const float up[3] = {std::sin(p) * std::sin(y), std::cos(p), std::sin(p) * std::cos(y)};
      const float theta = flight.m_fCorkscrewAngle, r = flight.m_fCorkscrewRadius;
      // The pitch is the distance flown per full turn: at speed 60 and pitch 30 the flight makes 2
      // turns a second, or 12 degrees in a frame of 1/60 s.
      const float theta2 = theta + flight.m_fSpeed / m_Desc.m_fCorkscrewPitch * kTwoPi * dt;
      const float r2 = r + UniformRandom(nullptr, -m_Desc.m_fCorkscrewNoise, m_Desc.m_fCorkscrewNoise) * dt;
      // Only the change between the old and new points on the circle is added, because the
      // position already contains the old offset.
      const float a = r2 * std::cos(theta2) - r * std::cos(theta);
      const float b = r2 * std::sin(theta2) - r * std::sin(theta);
      float move[3];
      for (int k = 0; k < 3; ++k) move[k] = a * right[k] + b * up[k];
      if (Length(move) > 0.0001f)
        for (int k = 0; k < 3; ++k) flight.m_vPosition[k] += move[k];
      flight.m_fCorkscrewAngle = theta2;
      flight.m_fCorkscrewRadius = r2;
    }
    if (!flight.m_bStopped && !ricochet && !homes && gravity) {
      float motion[3];
      if (type == 4) {
        for (int k = 0; k < 3; ++k) {
          // Starts again from the position before the step and uses the unbent initial direction,
          // since the fall already carries the whole fall velocity. The direction is then set to
          // the real motion, which the next ray follows.
          motion[k] = flight.m_vInitialDirection[k] * step + fall[k];
          flight.m_vPosition[k] = before[k] + motion[k];
        }
      } else {
        // Only the direction changes here; the position shows the drop from the next step on.
        for (int k = 0; k < 3; ++k) motion[k] = flight.m_vDirection[k] * step + fall[k];
      }
      if (Normalise(motion))
        for (int k = 0; k < 3; ++k) flight.m_vDirection[k] = motion[k];
    }
    // Without gravity a type 4 flight is held where the frame began. Its travelled distance still
    // grows, so the range or the detonation distance ends it.
    if (!flight.m_bStopped && !ricochet && type == 4 && !gravity)
      for (int k = 0; k < 3; ++k) flight.m_vPosition[k] = before[k];
    if (!flight.m_bStopped && homes) {
      float to[3];
      for (int k = 0; k < 3; ++k) to[k] = homing[k] - flight.m_vPosition[k];
      const float r = Length(to);
      if (r > 0.0f) {
        float target[3];
        for (int k = 0; k < 3; ++k) target[k] = to[k] / r;
        const float c = Engine::Vec3Dot(flight.m_vDirection, target);
        // Type 1 turns towards its point from anywhere. Type 2 needs the target within the homing
        // range and inside the cone, which is compared as a cosine, so a larger value means a
        // narrower cone.
        const bool turns = type == 1 || (r < m_Desc.m_fHomingRange && c > m_Desc.m_fHomingCone);
        const float limit = m_Desc.m_fHomingTurnLimit;
        // A limit near 0 means no limit on turning, and catching it here also keeps it out of the
        // divisions below.
        if (turns && limit < 0.001f) {
          for (int k = 0; k < 3; ++k) flight.m_vDirection[k] = target[k];
        } else if (turns) {
          // The limit acts as a turning radius: the most a flight turns in a frame is atan(step /
          // limit), about 5.7 degrees for a step of 1 and a limit of 10. A target within that
          // angle is faced directly.
          if (c >= std::cos(std::atan(step / limit))) {
            for (int k = 0; k < 3; ++k) flight.m_vDirection[k] = target[k];
          } else {
            float q[3], turned[3];
            // The part of the way to the target that is square to the direction, which gives the
            // side to turn to. For a target ahead, adding step / limit of it turns the flight by
            // just the allowed angle. If either vector comes out zero, the direction stays.
            for (int k = 0; k < 3; ++k) q[k] = homing[k] - (flight.m_vPosition[k] + r * c * flight.m_vDirection[k]);
            if (Normalise(q)) {
              for (int k = 0; k < 3; ++k)
                turned[k] = r * c * flight.m_vDirection[k] + r * c * (step / limit) * q[k];
              if (Normalise(turned))
                for (int k = 0; k < 3; ++k) flight.m_vDirection[k] = turned[k];
            }
          }
        }
      }
    }
    // Reached once per flight, as stopped ones are skipped at the top of the loop, so each pellet
    // queues a single blast. Running out of range is a stop too and also explodes.
    if (flight.m_bStopped) {
      if (Explodes()) QueueBlast(flight);
    } else if (Explodes() && m_Desc.m_fDetonationDistance > 0.001f &&
               flight.m_fTravelled >= m_Desc.m_fDetonationDistance) {
      flight.m_bStopped = 1;
      flight.m_fSpeed = 0.0f;
      QueueBlast(flight);
    }
  }
  // The bullet must outlive its flights while a blast waits, because Finish drops the pending
  // ones.
  bool allStopped = true;
  for (const SBulletFlight& flight : m_Flights) allStopped = allStopped && flight.m_bStopped;
  if (allStopped && m_PendingBlasts.empty()) Finish(finishMode == 0 ? 0 : 1);
}
