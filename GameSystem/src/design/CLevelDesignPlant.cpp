/*
 * Turns the design's waypoints into drops, revive points, revive areas and interaction points, and
 * hands them to the drop system or the battle world. The methods that plant a whole kind walk the
 * waypoints by index and let Plants reject those of another kind, inactive or short of arguments,
 * so the later reads by position stay in range. Preset drops and the script's drops meet in
 * PlantDropAt, which checks the table row before it spawns. Degrees and metres become radians and
 * world units on the way.
 */
#include <cstring>

#include "Actor/src/world/CDropItemSystem.h"
#include "Actor/src/world/DropItemMessages.h"
#include "Actor/src/world/SActorDropItemInit.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/IBattleWorld.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/functions/SInteractPointRecord.h"
#include "GameSystem/src/tables/levels/DropRowReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/levels/SDropItemDesc.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

constexpr float kPi = 3.14159274f;
constexpr uint16_t kFlagBit1 = 0x0002;
constexpr uint16_t kFlagBit2 = 0x0004;
constexpr float kUnsetFacing = 3.31613f;
constexpr int32_t kInteractJump = 1;

float Radians(int32_t degrees) { return float(degrees) * kPi / 180.0f; }

// A C-library draw taken to whole degrees 0..360.
int32_t RandomDegrees() {
  // The mask keeps 31 bits, so the draw lies between 0 and 2147483647. Scaling by 361 rather than
  // 360 lets 360 itself come up: a draw of 1073741824 gives 180.5, cut to 180, and the largest
  // draw stays just under 361.
  const double draw = double(uint32_t(Engine::NextRandom()) & 0x7FFFFFFFu);
  const int32_t degrees = static_cast<int32_t>(draw * 361.0 / 2147483648.0);
  return degrees > 360 ? 0 : degrees;
}

bool IsActive(const SDesignWaypoint& waypoint) { return (waypoint.m_uFlags & SDesignWaypoint::kFlagActive) != 0; }

// Active, of the kind, with at least the count of arguments.
bool Plants(const SDesignWaypoint& waypoint, int32_t kind, size_t arguments) {
  return waypoint.m_nKind == kind && IsActive(waypoint) && waypoint.m_Args.size() >= arguments;
}

// A negative angle asks for a random facing, while 0 is a real one: 90 gives about 1.5708, and -1
// gives a new draw on each call.
float Facing(int32_t degrees) { return Radians(degrees >= 0 ? degrees : RandomDegrees()); }

// The box of the half sizes (metres) around the position.
void AreaBox(const float* position, const float* halfSizes, float* minimum, float* maximum) {
  for (int axis = 0; axis < 3; ++axis) {
    // Only the half sizes are scaled, as the position is already in world units. The box is twice
    // the half size along each axis.
    minimum[axis] = position[axis] - halfSizes[axis] * kWorldUnitsPerMetre;
    maximum[axis] = position[axis] + halfSizes[axis] * kWorldUnitsPerMetre;
  }
}

IBattleWorld* World() { return g_GameNeighbours.battleWorld; }

}  // namespace

bool CLevelDesign::PlantDropAt(const SDesignWaypoint& waypoint, int32_t dropId, int vanishFlag, float vanishTime,
                               float appearDelay, int32_t wave, float facing) {
  const CTableMng* tables = ActiveGameSystem()->GetTableMng();
  SDropItemDesc desc;
  // The row is read before anything is spawned, because its type decides whether the drop is
  // allowed and whether gun data is needed.
  if (FillDropItemDesc(tables, dropId, &desc) < 0) {
    GetConsole()->Print(1, "读取掉落物品(ID=%d)的数据失败！！\n", int{dropId});
    return false;
  }
  if (desc.m_nType == SDropItemDesc::kTypeCoins) {
    GetConsole()->Print(1, "不允许种植金币！！种植点(ID=%d)，掉落物品(ID=%d)\n", int{waypoint.m_nId}, int{dropId});
    return false;
  }
  SActorDropItemInit init;
  init.m_nDropID = dropId;
  std::memcpy(init.m_vPos, waypoint.m_Position, sizeof init.m_vPos);
  init.SetVanishTime(vanishFlag, vanishTime);
  init.m_fAppearDelay = appearDelay;
  init.m_nWave = wave;
  init.m_fYaw = facing;
  if (desc.m_nType == SDropItemDesc::kTypeWeapon) {
    // For a weapon row the first value of m_anCol8 is the gun id, which also drives the type
    // lookup and the model check.
    init.m_GunInit.m_nGunId = desc.m_anCol8[0];
    init.m_GunInit.m_nGunType = GetGunType(tables, desc.m_anCol8[0]);
    // A gun the fighter cannot hold in view is noted against the level.
    ActiveGameSystem()->CheckGunModels(desc.m_anCol8[0]);
  }
  // Without a drop system nothing appears, yet the result is still true: it says that the row was
  // accepted, not that a drop exists.
  if (CDropItemSystem* drops = CDropItemSystem::GetSingleton()) drops->Spawn(init, kNoCRID);
  return true;
}

void CLevelDesign::PlantPreDropItems() {
  // The count is read again on each pass, since a spawn can change the content during the walk.
  for (int i = 0; i < GetWaypointCount(); ++i) {
    const SDesignWaypoint& waypoint = *GetWaypointByIndex(i);
    if (!Plants(waypoint, SDesignWaypoint::kPresetDrop, 5)) continue;
    // Arguments by position: 0 drop id, 1 vanish time, 2 appear delay, 3 wave, 4 facing in
    // degrees. The vanish flag comes from flag bit 1 and not from the time, unlike in
    // PlantDropItem.
    PlantDropAt(waypoint, GetWaypointIntArg(waypoint, 0), (waypoint.m_uFlags & kFlagBit1) != 0,
                GetWaypointFloatArg(waypoint, 1), GetWaypointFloatArg(waypoint, 2), GetWaypointIntArg(waypoint, 3),
                Facing(GetWaypointIntArg(waypoint, 4)));
    // The content may have been replaced by what the spawn ran.
    if (i >= GetWaypointCount()) break;
  }
}

int32_t CLevelDesign::PlantDropItem(const SDesignStatement& statement) {
  if (!IsDropHost()) {
    GetConsole()->Print(1, "本地不是主机，不能执行种植一个物品的逻辑\n");
    return SCRIPT_NO_VALUE;
  }
  int32_t dropId = -1;
  int32_t waypointId = -1;
  float vanishTime = 0.0f;
  float appearDelay = 0.0f;
  // All four arguments must be readable. The first that is not ends the reading, and nothing is
  // planted.
  if (!GetIntArg(statement, 0, &dropId) || !GetIntArg(statement, 1, &waypointId) ||
      !GetFloatArg(statement, 2, &vanishTime) || !GetFloatArg(statement, 3, &appearDelay)) {
    Trace(&statement, 1, "ACTION_PlantDropItem(): malformed arguments\n");
    return SCRIPT_NO_VALUE;
  }
  const SDesignWaypoint* waypoint = FindWaypoint(waypointId);
  if (waypoint == nullptr) {
    Trace(&statement, 1, "ACTION_PlantDropItem(): no waypoint %d\n", int{waypointId});
    return SCRIPT_NO_VALUE;
  }
  // Needed only for its default wave, as the statement carries none.
  const SActorDropItemInit defaults;
  // PlantDropAt gets a copy because the spawn may run code that replaces the content, which would
  // leave the pointer and a reference made from it dangling.
  const SDesignWaypoint copy = *waypoint;
  // The vanish flag is derived from the time: 0 passes it as off, 5 as on.
  if (!PlantDropAt(copy, dropId, vanishTime >= 0.001f, vanishTime, appearDelay, defaults.m_nWave,
                   Radians(RandomDegrees()))) {
    return 0;
  }
  return SCRIPT_NO_VALUE;
}

void CLevelDesign::PlantTeamRevivePoints() {
  IBattleWorld* world = World();
  if (world == nullptr) return;
  for (int i = 0; i < GetWaypointCount(); ++i) {
    const SDesignWaypoint& waypoint = *GetWaypointByIndex(i);
    if (Plants(waypoint, SDesignWaypoint::kTeamRevivePoint, 1)) {
      // Bit 1 wins over bit 2 when both are set. A point with neither belongs to no team and is
      // skipped.
      const int32_t team = (waypoint.m_uFlags & kFlagBit1) != 0 ? 1 : ((waypoint.m_uFlags & kFlagBit2) != 0 ? 2 : 0);
      if (team != 0)
        world->AddRevivePoint(waypoint.m_nId, waypoint.m_Position, Facing(GetWaypointIntArg(waypoint, 0)), team);
    } else if (Plants(waypoint, SDesignWaypoint::kTeamReviveArea, 3)) {
      // Unlike a revive point, an area without bit 1 goes to team 2 whether or not bit 2 is set,
      // so no area is skipped.
      const int32_t team = (waypoint.m_uFlags & kFlagBit1) != 0 ? 1 : 2;
      // The sizes are read as ints, so an area's half sizes are whole metres.
      const float halfSizes[3] = {float(GetWaypointIntArg(waypoint, 0)), float(GetWaypointIntArg(waypoint, 1)),
                                  float(GetWaypointIntArg(waypoint, 2))};
      float minimum[3];
      float maximum[3];
      AreaBox(waypoint.m_Position, halfSizes, minimum, maximum);
      world->AddReviveArea(team, minimum, maximum, waypoint.m_nId);
    }
  }
  world->PrintReviveSummary(false);
}

void CLevelDesign::PlantSingleRevivePoints() {
  IBattleWorld* world = World();
  if (world == nullptr) return;
  for (int i = 0; i < GetWaypointCount(); ++i) {
    const SDesignWaypoint& waypoint = *GetWaypointByIndex(i);
    // Path points serve other purposes too, so bit 2 is what marks one as a single revive point.
    // It is added under team value 3, apart from the 1 and 2 of the team points.
    if (!Plants(waypoint, SDesignWaypoint::kPathPoint, 1) || (waypoint.m_uFlags & kFlagBit2) == 0) continue;
    world->AddRevivePoint(waypoint.m_nId, waypoint.m_Position, Facing(GetWaypointIntArg(waypoint, 0)), 3);
  }
  world->PrintReviveSummary(true);
}

void CLevelDesign::PlantInteractPoints() {
  IBattleWorld* world = World();
  if (world == nullptr) return;
  for (int i = 0; i < GetWaypointCount(); ++i) {
    const SDesignWaypoint& waypoint = *GetWaypointByIndex(i);
    // Seven arguments are required of every type, although the last is read only for jumps.
    if (!Plants(waypoint, SDesignWaypoint::kInteractPoint, 7)) continue;
    SInteractPointRecord record;
    record.m_nWaypointId = waypoint.m_nId;
    record.m_nType = GetWaypointIntArg(waypoint, 0);
    std::memcpy(record.m_vPosition, waypoint.m_Position, sizeof record.m_vPosition);
    // A jump point is enabled whatever its flag says; the other types need bit 1.
    record.m_bEnabled = (waypoint.m_uFlags & kFlagBit1) != 0 || record.m_nType == kInteractJump ? 1 : 0;
    const float halfSizes[3] = {GetWaypointFloatArg(waypoint, 1), GetWaypointFloatArg(waypoint, 2),
                                GetWaypointFloatArg(waypoint, 3)};
    AreaBox(waypoint.m_Position, halfSizes, record.m_vAreaMin, record.m_vAreaMax);
    const int32_t facing = GetWaypointIntArg(waypoint, 4);
    // The angle is a whole number, so 0 and negative values count as unset and 1 degree is the
    // smallest facing that can be given.
    record.m_fFacing = float(facing) < 0.1f ? kUnsetFacing : Radians(facing);
    record.m_fSecondAngle = Radians(GetWaypointIntArg(waypoint, 5));
    const SDesignWaypoint* target =
        record.m_nType == kInteractJump ? FindWaypoint(GetWaypointIntArg(waypoint, 6)) : nullptr;
    // A jump whose target id is not found is still added, with the record's own defaults for
    // target and apex.
    if (target != nullptr) {
      std::memcpy(record.m_vTarget, target->m_Position, sizeof record.m_vTarget);
      float jump = g_GameSettings.f_InteractJumpDeltaMaxHeightDefault;
      // Only a target of the jump kind may override the default height, and only with a value
      // above 0.001. Its argument is in metres and is scaled, whereas the default setting is used
      // unscaled.
      if (target->m_nKind == SDesignWaypoint::kJumpTarget && !target->m_Args.empty() &&
          GetWaypointFloatArg(*target, 0) > 0.001f) {
        jump = GetWaypointFloatArg(*target, 0) * kWorldUnitsPerMetre;
      }
      // The apex is measured from the target's height, not from the starting point: a target at
      // 100 with a jump of 50 gives 150.
      record.m_fApexHeight = target->m_Position[1] + jump;
    }
    world->AddInteractPoint(record);
  }
}
