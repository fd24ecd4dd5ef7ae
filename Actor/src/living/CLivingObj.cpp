/*
 * Carries a battle object from registration through life and death to its final removal. Build
 * registers it and settles its hit points; after that LogicFrame and UpdateLifeState step the AI
 * while it lives. Die sets the dead flag and either buries the body at once or starts a delay that
 * CountDownBurial runs down. Bury then hands the body to the dead-object list, and Unregister
 * takes it out of the registries. The dead flag, the burial delay and the buried mark are the
 * state these steps share, and Bury refuses an object whose dead flag is not set yet.
 */
#include "Actor/src/living/CLivingObj.h"

#include <cfloat>
#include <cstdio>

#include "Actor/src/damage/CDamageQueue.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "Actor/src/living/SAICommand.h"
#include "Actor/src/living/SLivingObjInit.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/src/object/GameObjStatus.h"
#include "Actor/src/physics/PhysXWorld.h"
#include "platform/physics/controller/PxCapsuleController.h"
#include "Actor/src/world/CDynamicObjManager.h"
#include "Actor/src/world/CTaskObjManager.h"
#include "Actor/src/world/CTrapObjManager.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/CDeadObjMng.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

// The ground as the game projects points onto it: world geometry and
// entities. Entities alone would miss every floor made of world surfaces.
constexpr uint32_t kOutOfSceneFilter = 0x1400;
// Types 30 to 39 are dynamic objects.
constexpr uint8_t kLastDynamicType = 39;

// The first hit up from the origin within the length: the physics scene
// with the filter, else the current BSP scene.
bool CastUp(const float* origin, float length, float* hitY) {
  const float up[3] = {0.0f, 1.0f, 0.0f};
  // When a physics scene exists its answer is final: a miss there returns false and does not fall
  // through to the BSP scene.
  if (physx::PxScene* scene = GetPxScene()) {
    physx::PxRaycastHit hit;
    const physx::PxSceneQueryFilterData filter(physx::PxFilterData(0, 0, 0, kOutOfSceneFilter));
    if (!scene->raycastSingle(physx::PxVec3(origin[0], origin[1], origin[2]), physx::PxVec3(up[0], up[1], up[2]),
                              length, physx::PxSceneQueryFlag::eIMPACT | physx::PxSceneQueryFlag::eDISTANCE, hit,
                              filter)) {
      return false;
    }
    *hitY = hit.impact.y;
    return true;
  }
  Engine::CSceneManager* manager = GetCurrentSceneManager();
  if (manager == nullptr) return false;
  const float ray[6] = {origin[0], origin[1], origin[2], up[0], up[1], up[2]};
  // The BSP cast takes the length through a pointer, so it gets a local copy. The direction is a
  // unit vector, which makes the distance plain world units.
  float distance = length;
  float position[3];
  if (!manager->RayCast(kOutOfSceneFilter, ray, &distance, position, nullptr, nullptr, nullptr)) return false;
  *hitY = position[1];
  return true;
}

// Every format takes the same arguments in the same order: an int, then x, z, the new y and the
// old y as doubles. A new one must match the snprintf in FixOutOfScene. Null means the rescue is
// not logged for that type.
const char* OutOfSceneFormat(uint8_t type) {
  switch (type) {
    case GAMEOBJ_TYPE_PLAYER:
      return "localplayer levelID=%d,x=%.3f,z=%.3f, y=%.3f, old_y=%.3f";
    case GAMEOBJ_TYPE_NET_PLAYER:
      return "netplayer levelID=%d,x=%.3f,z=%.3f, y=%.3f, old_y=%.3f";
    case GAMEOBJ_TYPE_MONSTER:
      return "monster levelID=%d,x=%.3f,z=%.3f, y=%.3f, old_y=%.3f";
    case GAMEOBJ_TYPE_AI_PLAYER:
      return "aiplayer levelID=%d,x=%.3f,z=%.3f, y=%.3f, old_y=%.3f";
    default:
      return nullptr;
  }
}

}  // namespace

CLivingObj::CLivingObj() : m_fPosCheckTimer(g_GameSettings.f_ModifyLivingObjPos_Interval) {}

CLivingObj::CLivingObj(Engine::CSceneManager* manager, Engine::CSceneNode* parent)
    : CActorBase(manager, parent), m_fPosCheckTimer(g_GameSettings.f_ModifyLivingObjPos_Interval) {}

// Goes through SetAI because the unique_ptr alone would delete the brain without calling its
// Release. After an earlier Release of the object there is no brain left and this does nothing.
CLivingObj::~CLivingObj() { SetAI(nullptr); }

void CLivingObj::Release() {
  SetAI(nullptr);
  CActorBase::Release();
}

void CLivingObj::SetAI(IAIBrain* brain) {
  // A brain that is being replaced or removed gets its own Release first; the reset below then
  // deletes it.
  if (m_pAI != nullptr && m_pAI.get() != brain) m_pAI->Release();
  m_pAI.reset(brain);
}

void CLivingObj::StopActionSounds() { StopLoopingSounds(); }

void CLivingObj::AddDamage(const SDamagePara& record) {
  if (!IsDamageable()) return;
  if (CDamageQueue* queue = CDamageQueue::GetSingleton()) queue->AddDamage(record, this);
}

bool CLivingObj::FindPointNear(float* out, int, const float* target, float reach) {
  // On a miss the output is left untouched, so callers must look at the result before using the
  // point.
  if (!IsInSphere(target, reach)) return false;
  const float* position = GetPositionRef();
  for (int i = 0; i < 3; ++i) out[i] = position[i];
  return true;
}

bool CLivingObj::FindPointIndexNear(float* out, int* index, const float* target, float reach) {
  if (!FindPointNear(out, 0, target, reach)) return false;
  // The object offers a single point, its position, so the index is 0.
  if (index != nullptr) *index = 0;
  return true;
}

void CLivingObj::GetCenter(float* out) {
  const float* position = GetPositionRef();
  out[0] = position[0];
  out[1] = position[1] + GetBodyHeight() * 0.5f;
  out[2] = position[2];
}

void CLivingObj::OnDeath(const SDamagePara& record) {
  // The brain is told before Die sets the dead flag, so it still sees a living body. The delay of
  // -1 is below the 0.0001 limit in Die and means burial at once.
  if (m_pAI != nullptr) m_pAI->OnDeath(record);
  Die(-1.0f, 2);
}

void CLivingObj::SetHP(float hp) {
  // The minimum is applied last and wins if the limits ever cross. With the default limits 100 and
  // -1, 150 becomes 100 and -5 becomes -1. Reaching the minimum here does not kill; death goes
  // through Die.
  if (hp > m_fMaxHP) hp = m_fMaxHP;
  if (hp < m_fMinHP) hp = m_fMinHP;
  m_fHP = hp;
}

float CLivingObj::GetMaxSkillRange() { return FLT_MAX; }

void CLivingObj::GetAimPoint(float* out) {
  const float* position = GetPositionRef();
  for (int i = 0; i < 3; ++i) out[i] = position[i];
  const float height = GetHeight();
  if (height > 0.0f) out[1] += height * g_GameSettings.f_AI_AimPos_HeightRatio;
}

bool CLivingObj::IsInCylinder(const float* point, float reach, float below) {
  const float* position = GetPositionRef();
  // With the position at y 100, a height of 64 and a below of 10, points from y 90 to 164 pass.
  if (point[1] + below < position[1] || position[1] + GetHeight() < point[1]) return false;
  const float dx = point[0] - position[0];
  const float dz = point[2] - position[2];
  const float limit = GetRadius() + reach;
  // Squares are compared to spare the root. With radius 64 and reach 36 the limit is 100, so an
  // offset of 60 and 80 gives 10000 against 10000 and still counts as inside.
  return dx * dx + dz * dz <= limit * limit;
}

// The sphere sits on the object's position, not on the raised point that GetCenter gives.
bool CLivingObj::IsInSphere(const float* point, float reach) {
  const float* position = GetPositionRef();
  float squared = 0.0f;
  for (int i = 0; i < 3; ++i) squared += (point[i] - position[i]) * (point[i] - position[i]);
  const float limit = GetRadius() + reach;
  return squared <= limit * limit;
}

bool CLivingObj::RayTest(const float* from, const float* to, int mask, uint32_t* hit) {
  const float direction[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
  // The direction is not normalised, so a distance of 1 spans exactly the way from the first point
  // to the second.
  float distance = 1.0f;
  const uint32_t name = RayTestPhyBoxes(from, direction, &distance, nullptr, nullptr, nullptr, mask);
  if (hit != nullptr) *hit = name;
  return name != 0xFFFFFFFFu;
}

void CLivingObj::SendAICommand(const SAICommand& command, int32_t flag) {
  if (!IsDead() && m_pAI != nullptr) m_pAI->Command(command, flag);
}

void CLivingObj::MoveBy(const float* offset) {
  const float* position = GetPositionRef();
  const float moved[3] = {position[0] + offset[0], position[1] + offset[1], position[2] + offset[2]};
  SetPosition(moved);
}

void CLivingObj::GetLookOrigin(float* out) {
  const float* position = GetPositionRef();
  for (int i = 0; i < 3; ++i) out[i] = position[i];
}

void CLivingObj::SendActionEvent(uint8_t event, bool flag, int32_t value) {
  // Actions are announced by the device that runs the brain. A remote brain must not echo them,
  // and without a local player nothing is sent.
  if (m_pAI == nullptr || m_pAI->IsRemote() || GetLocalPlayerObj() == nullptr) return;
  int32_t id = static_cast<int32_t>(GetCRID());
  uint8_t kind = event;
  uint8_t flagByte = flag ? 1 : 0;
  SendGameMessage(kMsgAIActionEvent, -1, [&](CSerializer& out) {
    out.I32(id);
    out.U8(kind);
    out.U8(flagByte);
    // The value follows for event 1 alone, so a reader has to check the kind before reading on.
    // The -1 that ReportActionEnd passes is therefore not written.
    if (kind == 1) out.I32(value);
  });
}

void CLivingObj::ReportActionStart(bool flag) {
  // The brain is checked here as well, because its current action is read before SendActionEvent
  // makes its own check.
  if (m_pAI != nullptr) SendActionEvent(1, flag, m_pAI->GetCurrentAction());
}

void CLivingObj::ReportActionEnd(bool flag) { SendActionEvent(2, flag, -1); }

void CLivingObj::AdjustAimPoint(float* out, const float* in) {
  for (int i = 0; i < 3; ++i) out[i] = in[i];
}

void CLivingObj::CountDownBurial(float dt) {
  if (m_fBuryDelay > 0.0f) {
    // Unscaled time: slow motion does not hold the body back.
    const float scale = ActiveGameSystem()->GetTimeScale();
    // At half speed a dt of 0.02 takes 0.04 off the delay. A scale of zero or less uses dt as it
    // is, which avoids the division by zero.
    m_fBuryDelay -= scale > 0.0f ? dt / scale : dt;
  }
  // Stands outside the check above, so a delay already at or below zero buries on this call.
  // Repeated calls are harmless because Bury returns once the body is buried.
  if (m_fBuryDelay <= 0.0f) Bury();
}

void CLivingObj::RemoteAIFrame(float dt) {
  // Past this check the brain is known to exist, so RemoteStep needs no null test. UpdateLifeState
  // also counts down the burial; running both on one dead object in a frame would shorten its
  // delay twice.
  if (!IsRemoteAI()) return;
  if (IsDead()) {
    CountDownBurial(dt);
  } else {
    m_pAI->RemoteStep(dt);
  }
}

void CLivingObj::Die(float delay, int kind) {
  if (IsDead()) return;
  // OnDie runs before the flag is set, so overrides still see IsDead as false.
  OnDie(delay);
  // Must come before the burial below, since Bury turns away an object that is not flagged dead.
  m_byFlags |= kFlagDead;
  m_byDeathKind = static_cast<uint8_t>(kind);
  if (delay <= 0.0001f) {
    Bury();
  } else {
    m_fBuryDelay = delay;
  }
}

int32_t CLivingObj::Build(const SGameObjInit* init) { return Build(init, kNoCRID); }

int32_t CLivingObj::Build(const SGameObjInit* init, CRID crid) {
  const uint8_t type = GetType();
  int area = CRID_AREA_HOST;
  if (IsMonsterType(type) || type == GAMEOBJ_TYPE_BOMB) {
    // These kinds take their id from the local seat's area. Without a seat the build fails here,
    // before anything is registered.
    area = GetLocalSeatArea();
    if (area < 0) return kGameObjFail;
  }
  // A given id is used as it is, and person players take this path whatever id was passed. Others
  // get a generated id unless they already hold one.
  if (IsPersonPlayerType(type) || crid != kNoCRID) {
    GameObj_AddWithID(this, crid);
  } else if (GetCRID() == kNoCRID) {
    GameObj_AddGenID(this, area);
  }
  // The object is already registered when the actor base builds. A negative status returns before
  // the hit points are taken.
  const int32_t status = CActorBase::Build(init);
  if (status < 0) return status;
  // A null record or one of another type skips this block and keeps the current hit points and
  // limits.
  if (const auto* record = dynamic_cast<const SLivingObjInit*>(init)) {
    for (int i = 0; i < 3; ++i) m_vStartPoint[i] = record->m_vStartPoint[i];
    m_nStartPointW = record->m_nStartPointW;
    m_fHP = record->m_fHP;
    // Limits of zero or less in the record mean "not given" and leave the present ones in place.
    if (record->m_fMaxHP > 0.0f) m_fMaxHP = record->m_fMaxHP;
    if (record->m_fMinHP > 0.0f) m_fMinHP = record->m_fMinHP;
    // A start value of zero or less means full health. With a maximum of 250, both 0 and 300
    // become 250; with a minimum of 10, a 5 becomes 10.
    if (m_fHP <= 0.0f || m_fHP > m_fMaxHP) {
      m_fHP = m_fMaxHP;
    } else if (m_fHP < m_fMinHP) {
      m_fHP = m_fMinHP;
    }
  }
  m_bBuried = 0;
  return status;
}

void CLivingObj::LogicFrame(float dt) {
  CActorBase::Update(dt);
  m_fBeHitTimer -= dt;
  // An expired timer is parked at -1, so it does not drift further down each frame.
  // GetBeHitSpeedScale uses the same 0.001 threshold.
  if (m_fBeHitTimer < 0.001f) m_fBeHitTimer = -1.0f;
  if (!IsDead() && m_pAI != nullptr) m_pAI->Update(dt);
}

void CLivingObj::UpdateLifeState(float dt) {
  m_nPosCheckFlag = 0;
  if (IsDead()) {
    CountDownBurial(dt);
  } else if (m_pAI != nullptr) {
    m_pAI->SecondStep(dt);
  }
}

float CLivingObj::GetTestPosHeight() { return g_GameSettings.f_AI_TestPos_Height; }

void CLivingObj::TakeDamage(const SDamagePara& record) {
  CLivingObj* attacker = GetLivingObj(static_cast<CRID>(record.m_AttackerCRID));
  // A dead attacker counts as none for the permission check below. The record itself still carries
  // its id into the queue.
  if (attacker != nullptr && attacker->IsDead()) attacker = nullptr;
  if (CanBeDamagedBy(attacker)) AddDamage(record);
}

void CLivingObj::Bury() {
  // Keeps the body from being handed to the dead-object list twice, as the countdown may ask for
  // burial again.
  if (m_bBuried) return;
  if (!IsDead()) {
    GetConsole()->Print(1, "Warning: 试图埋葬一个未死的 CLivingObj 实例! ObjType=%d, CRID=%d \n", int{GetType()},
                        static_cast<int>(GetCRID()));
    return;
  }
  Deactivate();
  if (CDeadObjMng* dead = CDeadObjMng::GetSingleton()) dead->Add(this);
  m_bBuried = 1;
}

void CLivingObj::Suicide(int kind) {
  // The kind picks the delay and travels in the message, while the stored death kind is 2. With
  // the base's delay of -1 the burial is immediate.
  Die(GetDeathDelay(kind), 2);
  if (IsRemoteAI() || GetLocalPlayerObj() == nullptr) return;
  int32_t id = static_cast<int32_t>(GetCRID());
  uint8_t reason = static_cast<uint8_t>(kind);
  SendGameMessage(kMsgAISuicide, -1, [&](CSerializer& out) {
    out.I32(id);
    out.U8(reason);
  });
}

bool CLivingObj::IsRemoteAI() const { return m_pAI != nullptr && m_pAI->IsRemote(); }

int32_t CLivingObj::CreateAI(int32_t a, int32_t b) {
  SetAI(nullptr);
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  IAIBrain* brain = battle != nullptr ? battle->CreateRobot() : nullptr;
  if (brain == nullptr) return kGameObjFail;
  // Ownership is taken before the brain builds, so GetAI already returns it during Build. A
  // failing build then gives it up through SetAI, which releases and deletes it.
  SetAI(brain);
  const int32_t status = brain->Build(a, this, b);
  if (status < 0) SetAI(nullptr);
  return status;
}

void CLivingObj::SetBeHit(float scale) {
  m_fBeHitScale = scale;
  // The scale stretches the duration of the slowdown, not its strength: a scale of 2 lasts twice
  // the configured time, and 0 gives none.
  m_fBeHitTimer = scale * g_FormulaConstants.f_PlayerBeHitSubSpeedTimer;
}

float CLivingObj::GetBeHitSpeedScale() const {
  return m_fBeHitTimer > 0.001f ? g_FormulaConstants.f_PlayerBeHitSubSpeedScale : 1.0f;
}

bool CLivingObj::FixOutOfScene(float* position) {
  CLevelDesign* design = GetLevelDesign();
  // The level record's floor height is the design's floor limit.
  if (design == nullptr || !(position[1] < design->GetLevelInfo().m_fFloorHeight)) return false;
  const float length = g_GameSettings.f_ModifyLivingObjPos_TestDeltaDis;
  float origin[3] = {position[0], position[1], position[2]};
  float groundY = 0.0f;
  bool found = false;
  // Each ray starts where the last one ended, so the search climbs without gaps. From y -50 with a
  // length of 100, three tries cover -50 to 50, 50 to 150 and 150 to 250.
  for (int attempt = 0; attempt < g_GameSettings.n_ModifyLivingObjPos_TestNum && !found; ++attempt) {
    found = CastUp(origin, length, &groundY);
    origin[1] += length;
  }
  // When no ray hits, the caller's position stays as it was.
  if (!found) return false;
  const float oldY = position[1];
  position[1] = groundY;
  if (const char* format = OutOfSceneFormat(GetType())) {
    char line[1024];
    std::snprintf(line, sizeof line, format, int{design->GetLevelInfo().m_nLevelId}, double{position[0]},
                  double{position[2]}, double{position[1]}, double{oldY});
    // The finished line is passed as an argument, so it is not read as a format a second time.
    GameLog("%s", line);
    if (IGamePlatformBridge* platform = g_GameNeighbours.platform) platform->LogAnalyticsEvent("error_outScene", line);
  }
  // The controller is what falls: left below, it would bring the object
  // back down the next frame.
  physx::PxController* controller = GetController();
  if (auto* capsule = dynamic_cast<physx::PxCapsuleController*>(controller)) {
    // A capsule is placed by its centre, while the found ground is where its foot belongs. A
    // height of 60 and a radius of 20 give 30 + 20 + 0.01, so it starts 50.01 above the ground,
    // just clear of it.
    const double lift = 0.5 * capsule->getHeight() + capsule->getRadius() + 0.01;
    capsule->setPosition(physx::PxExtendedVec3(position[0], position[1] + lift, position[2]));
  } else if (controller != nullptr) {
    // Other controllers are placed by their foot, so no lift is added.
    controller->setFootPosition(physx::PxExtendedVec3(position[0], position[1], position[2]));
  }
  return true;
}

void CLivingObj::Unregister() {
  Release();
  // An object without an id skips the removal.
  if (GetCRID() != kNoCRID) GameObj_Remove(this);
  // The world-object managers forget their own; the battle's other
  // registries hear of the rest.
  const uint8_t type = GetType();
  // The type chooses one registry. The casts supply the derived pointer each manager takes, and an
  // object whose class does not match its type is left alone.
  if (type >= GAMEOBJ_TYPE_DYNAMIC && type <= kLastDynamicType) {
    if (CDynamicObjManager* dynamics = CDynamicObjManager::GetSingleton()) {
      if (auto* object = dynamic_cast<CDynamicObj*>(this)) dynamics->Remove(object);
    }
  } else if (type == GAMEOBJ_TYPE_TASK) {
    if (CTaskObjManager* tasks = CTaskObjManager::GetSingleton()) {
      if (auto* object = dynamic_cast<CTaskObj*>(this)) tasks->Remove(object);
    }
  } else if (type == GAMEOBJ_TYPE_TRAP) {
    if (CTrapObjManager* traps = CTrapObjManager::GetSingleton()) {
      if (auto* object = dynamic_cast<CTrapObj*>(this)) traps->Remove(object);
    }
  } else if (IBattleNeighbours* battle = g_GameNeighbours.battle) {
    battle->ForgetBattleObject(this);
  }
}
