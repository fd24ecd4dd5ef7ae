// Actions of the local player (205xx), the game camera (206xx), virtual
// buttons (208xx), and the rage meter with one tutorial question (209xx).
#include <cmath>
#include <iterator>

#include "Actor/src/actor/CActorBase.h"
#include "Actor/src/actor/SDummyPoint.h"
#include "GameSystem/src/design/CGameDesign.h"
#include "GameSystem/src/design/ScriptActions.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/IBattleWorld.h"
#include "GameSystem/src/system/hooks/IGameCamera.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/IPlayerControl.h"
#include "GameSystem/src/system/hooks/IRageSystem.h"
#include "GameSystem/src/system/hooks/ITeachSystem.h"
#include "GameSystem/src/system/queries/LocalPlayerGeometry.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// Turns degrees into radians for the view turn speed: a script value of 90 becomes 90 * kPi / 180,
// about 1.571.
constexpr float kPi = 3.14159274f;

// The neighbour pointer is read anew on each call and never kept, so an action that runs with no
// battle in place gets null and takes its quiet or failing path.
IBattleNeighbours* Battle() { return g_GameNeighbours.battle; }

// A non-null result also proves that Battle() is non-null, which TurnPlayerToWaypoint relies on
// later.
IPlayerControl* Player() { return Battle() != nullptr ? Battle()->GetLocalPlayerControl() : nullptr; }

// Needs a script state as well as a battle world. CBattleWorld hands out null until its main
// camera has been created, so callers must test the result even when a battle world exists.
IGameCamera* Camera() {
  IBattleWorld* world = g_GameNeighbours.battleWorld;
  return GetScriptState() != nullptr && world != nullptr ? world->GetGameCamera() : nullptr;
}

IRageSystem* Rage() { return Battle() != nullptr ? Battle()->GetRageSystem() : nullptr; }

// Gives 20800 a callable handler with no effect, so a script that uses the id runs on without a
// trace.
int32_t Nothing(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) { return SCRIPT_NO_VALUE; }

// Moves the player to a waypoint named by id. An unreadable argument, an unknown waypoint and a
// missing player share one failure text, which is why id starts at -1: the trace needs a defined
// value on each of those paths.
int32_t SetPlayerPosition(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t id = -1;
  const SDesignWaypoint* waypoint = GetIntArg(st, 0, &id) ? design.FindWaypoint(id) : nullptr;
  IPlayerControl* player = Player();
  if (waypoint == nullptr || player == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id});
    return SCRIPT_NO_VALUE;
  }
  const float* p = waypoint->m_Position;
  player->SetPosition(p);
  // The success text takes three floating-point values while the failure text takes one integer;
  // arguments and placeholders have to change together.
  design.Trace(&st, 0, a.m_szTrace, double{p[0]}, double{p[1]}, double{p[2]});
  return SCRIPT_NO_VALUE;
}

// Starts a turn of the view towards a waypoint at a speed given in degrees. The angles are worked
// out once, from where things stand at the call. Success leaves no trace, as the table row has no
// text for it.
int32_t TurnPlayerToWaypoint(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t id = -1;
  float speed = 0.0f;
  const bool ok = GetIntArg(st, 0, &id) && GetFloatArg(st, 1, &speed);
  const SDesignWaypoint* waypoint = ok ? design.FindWaypoint(id) : nullptr;
  IPlayerControl* player = Player();
  if (waypoint == nullptr || player == nullptr) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  float pitch = 0.0f;
  float yaw = 0.0f;
  // The helper fills pitch before yaw, but StartViewTurn takes yaw first; swapping either pair
  // would turn the view about the wrong axis.
  GetAimAngleDeltas(waypoint->m_Position[0], waypoint->m_Position[1], waypoint->m_Position[2], &pitch, &yaw);
  player->StartViewTurn(yaw, pitch);
  player->SetViewTurnSpeed(speed * kPi / 180.0f);
  // Battle() needs no test here because Player() was non-null above. The tutorial system is
  // optional, and the turn goes ahead without it.
  if (ITeachSystem* teach = Battle()->GetTeachSystem()) teach->SetTurnFlag(1);
  return SCRIPT_NO_VALUE;
}

// Adds to the current view angles instead of replacing them. The script gives yaw first and
// AddViewAngles takes pitch first, and the values pass through with no conversion of units.
int32_t RotatePlayerView(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  float yaw = 0.0f;
  float pitch = 0.0f;
  IPlayerControl* player = Player();
  if (!GetFloatArg(st, 0, &yaw) || !GetFloatArg(st, 1, &pitch) || player == nullptr) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  player->AddViewAngles(pitch, yaw);
  return SCRIPT_NO_VALUE;
}

// Attaching to a null node is how the camera is released from the node it follows. The table texts
// have no placeholders, so they are passed as data behind "%s".
int32_t SetCameraFree(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  IGameCamera* camera = Camera();
  if (camera == nullptr) {
    design.Trace(&st, 1, "%s", a.m_szFailTrace);
    return SCRIPT_NO_VALUE;
  }
  camera->AttachToNode(nullptr);
  design.Trace(&st, 0, "%s", a.m_szTrace);
  return SCRIPT_NO_VALUE;
}

// Fixes the camera to the node of a named dummy point on an actor. Both arguments are read even
// when the caller supplies the actor, since the traces print them.
int32_t SetCameraActor(CGameDesign& design, const SDesignStatement& st, CActorBase* actor, const SScriptAction& a) {
  int32_t id = -1;
  const char* name = "";
  const bool ok = GetIntArg(st, 0, &id) && GetStringArg(st, 1, &name);
  IGameCamera* camera = Camera();
  if (!ok || camera == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, name);
    return SCRIPT_NO_VALUE;
  }
  // An actor passed in by the caller wins over the id, so the lookup by id runs only without one.
  CActorBase* target = actor != nullptr ? actor : design.FindDesignActor(id);
  SDummyPoint* point = target != nullptr ? target->GetDummyPoint(Engine::HashName(name)) : nullptr;
  // One text covers three cases: no such actor, no dummy point of that name, or a point without a
  // node. Stopping here matters, because attaching a null node would free the camera instead.
  if (point == nullptr || point->m_pNode == nullptr) {
    design.Trace(&st, 1, a.m_szOtherTrace, int{id}, name, int{id});
    return SCRIPT_NO_VALUE;
  }
  camera->AttachToNode(point->m_pNode);
  design.Trace(&st, 0, a.m_szTrace, int{id}, name);
  return SCRIPT_NO_VALUE;
}

// The short form of SetCameraWaypointTrack, with speed 0 and flag 1 filled in. The waypoint id is
// not looked up here but handed to the camera as it is.
int32_t SetCameraWaypoint(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t id = -1;
  IGameCamera* camera = Camera();
  if (!GetIntArg(st, 0, &id) || camera == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id});
    return SCRIPT_NO_VALUE;
  }
  camera->StartWaypointTrack(id, 0.0f, 1);
  design.Trace(&st, 0, a.m_szTrace, int{id});
  return SCRIPT_NO_VALUE;
}

// The script order is id, flag, speed, while StartWaypointTrack takes id, speed, flag. The flag
// reaches the camera as the raw integer; only the trace reduces it to a yes or no text.
int32_t SetCameraWaypointTrack(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t id = -1;
  int32_t flag = 0;
  float speed = 0.0f;
  const bool ok = GetIntArg(st, 0, &id) && GetIntArg(st, 1, &flag) && GetFloatArg(st, 2, &speed);
  IGameCamera* camera = Camera();
  if (!ok || camera == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, ScriptYesNo(flag != 0), double{speed});
    return SCRIPT_NO_VALUE;
  }
  camera->StartWaypointTrack(id, speed, flag);
  design.Trace(&st, 0, a.m_szTrace, int{id}, ScriptYesNo(flag != 0), double{speed});
  return SCRIPT_NO_VALUE;
}

// Position (0) and direction (1) of three floats.
template <int Kind>
int32_t SetCameraVector(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  float v[3] = {0.0f, 0.0f, 0.0f};
  const bool ok = GetFloatArg(st, 0, &v[0]) && GetFloatArg(st, 1, &v[1]) && GetFloatArg(st, 2, &v[2]);
  // Copied before the direction is normalised below, so the trace shows the numbers the script
  // wrote and not the unit vector.
  const double x = v[0], y = v[1], z = v[2];
  IGameCamera* camera = Camera();
  if (!ok || camera == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, x, y, z);
    return SCRIPT_NO_VALUE;
  }
  if (Kind == 0) {
    camera->SetPosition(v);
  } else {
    // Tiny components are flattened to exact zero first, which keeps rounding noise out of the
    // direction.
    for (float& value : v) {
      if (std::fabs(value) < 0.00001f) value = 0.0f;
    }
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Scales to unit length: (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). At a length of
    // 0.001 or less the division is skipped and the camera receives (0, 0, 0), so no division by
    // zero can occur.
    for (float& value : v) value = length > 0.001f ? value / length : 0.0f;
    camera->SetDirection(v);
  }
  design.Trace(&st, 0, a.m_szTrace, x, y, z);
  return SCRIPT_NO_VALUE;
}

// The setter is a template argument, so each camera property gets its own plain function that fits
// the action table, with one body for all. The value is passed on without a range check or
// conversion.
template <void (IGameCamera::*Set)(float)>
int32_t SetCameraValue(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  float value = 0.0f;
  const bool ok = GetFloatArg(st, 0, &value);
  IGameCamera* camera = Camera();
  if (!ok || camera == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, double{value});
    return SCRIPT_NO_VALUE;
  }
  (camera->*Set)(value);
  design.Trace(&st, 0, a.m_szTrace, double{value});
  return SCRIPT_NO_VALUE;
}

// Only an unreadable name counts as failure. With no HUD there is nothing to remove, and the
// normal text is still traced.
int32_t DeleteVirtualButton(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const char* name = "";
  if (!GetStringArg(st, 0, &name)) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  if (IHudInput* hud = g_GameNeighbours.hud) hud->RemoveVirtualKey(name);
  design.Trace(&st, 0, a.m_szTrace, name);
  return SCRIPT_NO_VALUE;
}

int32_t DeleteVirtualButtonAll(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  if (IHudInput* hud = g_GameNeighbours.hud) hud->RemoveAllVirtualKeys();
  design.Trace(&st, 0, "%s", a.m_szTrace);
  return SCRIPT_NO_VALUE;
}

// Does nothing when there is no battle or no rage system.
int32_t FillRage(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) {
  if (IRageSystem* rage = Rage()) rage->FillRage();
  return SCRIPT_NO_VALUE;
}

// Answers a script condition, so it returns 1 or 0 and not SCRIPT_NO_VALUE. Without a rage system
// the answer is 0 for whichever state is asked about.
template <int State>
int32_t IsRageState(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) {
  IRageSystem* rage = Rage();
  return rage != nullptr && rage->GetState() == State ? 1 : 0;
}

int32_t SetRageRatio(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  float ratio = 0.0f;
  if (!GetFloatArg(st, 0, &ratio)) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  if (IRageSystem* rage = Rage()) {
    rage->SetState(IRageSystem::kRageCharging);
    rage->SetRageValue(ratio * rage->GetMaxRage());
  }
  return SCRIPT_NO_VALUE;
}

// A condition like IsRageState: 0 also stands for no battle or no tutorial system.
int32_t IsTeachExtraFlagSet(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) {
  ITeachSystem* teach = Battle() != nullptr ? Battle()->GetTeachSystem() : nullptr;
  return teach != nullptr && teach->IsExtraFlagSet() ? 1 : 0;
}

// Each row holds the id, the handler, then the success, failure and second failure texts. The
// handlers use these texts as formats, so the placeholders must match what the handler passes. A
// null text is allowed only where the handler never traces it.
const SScriptAction kPlayerActions[] = {
    {20500, SetPlayerPosition, "SetPlayerPosition(%f, %f, %f)\n", "SetPlayerPosition(%d) Fail : invalid waypoint\n",
     nullptr},
    {20501, TurnPlayerToWaypoint, nullptr, "TurnPlayerToWaypoint() Fail\n", nullptr},
    {20502, RotatePlayerView, nullptr, "RotatePlayerView() Fail\n", nullptr},
    {20600, SetCameraFree, "SetCameraFree()\n", "SetCameraFree() Fail : invalid camera\n", nullptr},
    {20601, SetCameraActor, "SetCameraActor(%d, %s)\n", "SetCameraActor(%d, %s) Fail : invalid camera\n",
     "SetCameraActor(%d, %s) Fail : invalid actor id = %d\n"},
    {20602, SetCameraWaypoint, "SetCameraWaypoint(%d)\n", "SetCameraWaypoint(%d) Fail : invalid camera\n", nullptr},
    {20603, SetCameraWaypointTrack, "SetCameraWaypointTrack(%d, %s, %f)\n",
     "SetCameraWaypointTrack(%d, %s, %f) Fail : invalid camera\n", nullptr},
    {20604, SetCameraVector<0>, "SetCameraPosition(%f, %f, %f)\n",
     "SetCameraPosition(%f, %f, %f) Fail : invalid camera\n", nullptr},
    {20605, SetCameraVector<1>, "SetCameraDirection(%f, %f, %f)\n",
     "SetCameraDirection(%f, %f, %f) Fail : invalid camera\n", nullptr},
    {20606, SetCameraValue<&IGameCamera::SetFovy>, "SetCameraFovy(%f)\n", "SetCameraFovy(%f) Fail : invalid camera\n",
     nullptr},
    {20607, SetCameraValue<&IGameCamera::SetZNear>, "SetCameraZNear(%f)\n",
     "SetCameraZNear(%f) Fail : invalid camera\n", nullptr},
    // The far plane reports with the near plane's texts.
    {20608, SetCameraValue<&IGameCamera::SetZFar>, "SetCameraZNear(%f)\n", "SetCameraZNear(%f) Fail : invalid camera\n",
     nullptr},
    {20800, Nothing, nullptr, nullptr, nullptr},
    {20801, DeleteVirtualButton, "DeleteVirtualButton(%s)\n", "DeleteVirtualButton() Fail\n", nullptr},
    {20802, DeleteVirtualButtonAll, "DeleteVirtualButtonAll()\n", nullptr, nullptr},
    {20900, FillRage, nullptr, nullptr, nullptr},
    {20901, IsRageState<IRageSystem::kRageBulletTime>, nullptr, nullptr, nullptr},
    {20902, IsRageState<IRageSystem::kRageFull>, nullptr, nullptr, nullptr},
    {20903, IsRageState<IRageSystem::kRageCharging>, nullptr, nullptr, nullptr},
    {20904, SetRageRatio, nullptr, "SetRageRatio() Fail\n", nullptr},
    {20905, IsTeachExtraFlagSet, nullptr, nullptr, nullptr},
};

}  // namespace

// The table is constant and lives as long as the program, so the caller must not free it. count
// must not be null.
const SScriptAction* GetPlayerActions(size_t* count) {
  *count = std::size(kPlayerActions);
  return kPlayerActions;
}
