// Actions of the game state, device, render solution and fog, triggers and
// waypoints.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/ScriptActions.h"
#include "GameSystem/src/system/CGameStateBase.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/render/VoRenderSystem.h"

namespace {

// Longest design file name a script may name (with the terminator).
constexpr size_t kNameCopySize = 260;

const char* YesNo(bool value) { return ScriptYesNo(value); }
int Since(uint32_t begin) { return ScriptMicroseconds(begin); }
CGameStateBase* CurrentState() { return GetScriptState(); }

// The name starts as an empty text so that the fail trace has something to print when the argument
// is missing. That fail text has two %s, for the call and for the refused state, which is why the
// name is passed twice and TraceScriptFail is not used.
int32_t SetGameMainState(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const char* name = "";
  const bool ok = GetStringArg(st, 0, &name);
  CGameStateManager* states = ActiveGameSystem()->GetStateManager();
  if (ok && states != nullptr && states->SetCurrentState(name)) {
    design.Trace(&st, 0, a.m_szTrace, name);
  } else {
    design.Trace(&st, 1, a.m_szFailTrace, name, name);
  }
  return SCRIPT_NO_VALUE;
}

// Serves ids that have no effect on the game. Row 10001 has a text and logs it; 10101 and 10102
// have none and pass silently, hence the null test.
int32_t TraceOnly(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  if (a.m_szTrace != nullptr) design.Trace(&st, 0, "%s", a.m_szTrace);
  return SCRIPT_NO_VALUE;
}

// Loads the named design unless the current one already has content. Force 0 with content present
// logs the "No LoadLevelDesign" text and keeps what is there; any other force value loads over it.
// Without a current design, or with an empty one, force makes no difference.
int32_t LoadLevelDesign(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const char* text = "";
  int32_t force = 0;
  const bool ok = GetStringArg(st, 0, &text) && GetIntArg(st, 1, &force);
  // Loading replaces the content this statement lives in: keep the name.
  char name[kNameCopySize];
  // snprintf cuts an overlong name at 259 characters and always terminates it. The copy is made
  // before the argument check so that the fail trace can print it too.
  std::snprintf(name, sizeof name, "%s", text);
  CGameStateBase* state = CurrentState();
  if (!ok || state == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, name);
    return SCRIPT_NO_VALUE;
  }
  CLevelDesign* current = state->GetLevelDesign();
  if (current != nullptr && current->HasContent() && force == 0) {
    design.Trace(&st, 0, a.m_szOtherTrace, name);
    return SCRIPT_NO_VALUE;
  }
  const int loaded = state->LoadLevelDesign(name);
  // The statement is passed as null here, unlike in the traces above: st belonged to the content
  // that the load has replaced and must not be touched any more. For the same reason the trace
  // prints the copied name and not text.
  design.Trace(nullptr, loaded ? 0 : 1, loaded ? a.m_szTrace : a.m_szFailTrace, name);
  return SCRIPT_NO_VALUE;
}

// Compares hashes, not texts: the device class is held as a number, so the name from the script
// goes through Engine::HashName first. The row has no fail text, so a missing name logs the normal
// trace with FALSE and returns SCRIPT_NO_VALUE instead of 0.
int32_t IsDeviceType(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const char* name = "";
  if (!GetStringArg(st, 0, &name)) {
    design.Trace(&st, 1, a.m_szTrace, name, YesNo(false));
    return SCRIPT_NO_VALUE;
  }
  const bool same = ActiveGameSystem()->GetDeviceClass() == Engine::HashName(name);
  design.Trace(&st, 0, a.m_szTrace, name, YesNo(same));
  return same ? 1 : 0;
}

// The elapsed time in the trace covers parsing and the change of solution, because begin is taken
// first and Since is called only after the state has returned.
int32_t SetRenderSolution(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  const char* name = "";
  const bool ok = GetStringArg(st, 0, &name);
  CGameStateBase* state = CurrentState();
  if (ok && state != nullptr) state->SetRenderSolution(name);
  design.Trace(&st, ok ? 0 : 1, a.m_szTrace, name, Since(begin));
  return SCRIPT_NO_VALUE;
}

// Fog start, end and density.
template <void (Engine::CRenderSystem::*Set)(float)>
int32_t SetFogValue(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  float value = 0.0f;
  const bool ok = GetFloatArg(st, 0, &value);
  Engine::CRenderSystem* device = Engine::GetEngine()->GetRenderSystem();
  // Set is a pointer to a member function fixed by the table row, so start, end and density share
  // this body. A malformed argument leaves the render system untouched, and the trace then shows
  // the initial 0.
  if (ok && device != nullptr) (device->*Set)(value);
  design.Trace(&st, ok ? 0 : 1, a.m_szTrace, static_cast<double>(value));
  return SCRIPT_NO_VALUE;
}

int32_t SetFogColor(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  float colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  bool ok = true;
  // Scripts give colours from 0 to 255 while the renderer gets them divided by 255: 51 becomes
  // 0.2. Putting GetFloatArg before "&& ok" makes the loop read all three parts even after one has
  // failed, so the trace shows the others. The fourth value stays 1.
  for (int i = 0; i < 3; ++i) {
    ok = GetFloatArg(st, i, &colour[i]) && ok;
    colour[i] /= 255.0f;
  }
  Engine::CRenderSystem* device = Engine::GetEngine()->GetRenderSystem();
  if (ok && device != nullptr) device->SetFogColour(colour);
  design.Trace(&st, ok ? 0 : 1, a.m_szTrace, static_cast<double>(colour[0]), static_cast<double>(colour[1]),
               static_cast<double>(colour[2]));
  return SCRIPT_NO_VALUE;
}

// Runs another script of the same design and returns its result as the result of this statement,
// so a 0 or 1 from the inner script reaches the caller. The second argument of RunScriptByID is
// null, so the actor of this statement is not handed on.
int32_t RunScript(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction&) {
  int32_t id = 0;
  return GetIntArg(st, 0, &id) ? design.RunScriptByID(id, nullptr) : SCRIPT_NO_VALUE;
}

// Trigger and waypoint records by argument 0. A malformed statement or a
// missing record reports the fail text with these arguments.
template <typename Record>
Record* FindRecord(CGameDesign& design, int32_t id);
// The general template is declared without a body, and these two specialisations are what the
// handlers below can use. A third record type needs its own one or the program will not build.
template <>
SDesignTrigger* FindRecord<SDesignTrigger>(CGameDesign& design, int32_t id) {
  return design.FindTrigger(id);
}
template <>
SDesignWaypoint* FindRecord<SDesignWaypoint>(CGameDesign& design, int32_t id) {
  return design.FindWaypoint(id);
}

// 0/1 questions: whether the record's bit 0 is set.
template <typename Record>
int32_t IsRecordActive(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  int32_t id = 0;
  const bool ok = GetIntArg(st, 0, &id);
  Record* record = ok ? FindRecord<Record>(design, id) : nullptr;
  if (record == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, id, id, Since(begin));
    // Two kinds of failure give different results: a well-formed question about an unknown id
    // answers 0, a malformed statement gives SCRIPT_NO_VALUE. Both write the same fail text, with
    // id 0 if the argument could not be read.
    return ok ? 0 : SCRIPT_NO_VALUE;
  }
  const bool active = (record->m_uFlags & 1u) != 0;
  design.Trace(&st, 0, a.m_szTrace, id, YesNo(active), Since(begin));
  return active ? 1 : 0;
}

// Setters of one record: (id, int) forms.
enum ESetter { kSetActive, kSetScript, kSetCondition, kSetFlags };

void SetCondition(SDesignTrigger* trigger, int32_t value) { trigger->m_nConditionScriptId = value; }
// Empty so that SetRecordInt compiles for waypoints. Its switch is an ordinary one, so each case
// is compiled for both record types even though no waypoint row uses kSetCondition.
void SetCondition(SDesignWaypoint*, int32_t) {}

template <typename Record, ESetter kWhat>
int32_t SetRecordInt(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  int32_t id = 0;
  int32_t value = 0;
  const bool ok = GetIntArg(st, 0, &id) && GetIntArg(st, 1, &value);
  Record* record = ok ? FindRecord<Record>(design, id) : nullptr;
  if (record != nullptr) {
    switch (kWhat) {
      case kSetActive:
        // Changes bit 0 and keeps the rest: flags 0x0006 become 0x0007 for any nonzero value, and
        // 0x0007 go back to 0x0006 for 0. The cast is needed because the arithmetic is done in a
        // wider type than the 16-bit field.
        record->m_uFlags = static_cast<uint16_t>(value != 0 ? (record->m_uFlags | 1u) : (record->m_uFlags & ~1u));
        break;
      case kSetScript: record->m_nScriptId = value; break;
      case kSetCondition: SetCondition(record, value); break;
      // Replaces all sixteen bits, including the active bit 0 that kSetActive controls. A value of
      // 0x12345 is stored as 0x2345, which also makes the record active; 0x0006 makes it inactive.
      case kSetFlags: record->m_uFlags = static_cast<uint16_t>(value & 0xFFFF); break;
    }
  }
  // Texts with a time take it last; the fail texts give the id before it.
  const int failed = record == nullptr ? 1 : 0;
  const char* format = failed ? a.m_szFailTrace : a.m_szTrace;
  const int time = Since(begin);
  const int third = failed ? id : time;
  // Worked through for SetTriggerScript(7, 30): on success the arguments are 7, 30, time, time,
  // and the text uses the first three; with no trigger 7 they are 7, 30, 7, time, and the fail
  // text uses all four. Surplus arguments are ignored by printf-style formatting. The branches
  // differ because the active texts expect %s where the others expect a number.
  if (kWhat == kSetActive) {
    design.Trace(&st, failed, format, id, YesNo(value != 0), third, time);
  } else {
    design.Trace(&st, failed, format, id, kWhat == kSetFlags ? (value & 0xFFFF) : value, third, time);
  }
  return SCRIPT_NO_VALUE;
}

// Setters of (id, x, y, z).
enum EVector { kCentre, kHalfExtent, kWaypointPosition };

// Anything but kCentre goes to the half extent. The table uses just kCentre and kHalfExtent for
// triggers, so kWaypointPosition does not arrive here.
void SetVector(SDesignTrigger* trigger, EVector what, const float* v) {
  float* out = what == kCentre ? trigger->m_Centre : trigger->m_HalfExtent;
  for (int i = 0; i < 3; ++i) out[i] = v[i];
}

// A waypoint has one vector that can be set, so the selector is ignored. The overload exists so
// that SetRecordVector can call the same name for both record types.
void SetVector(SDesignWaypoint* waypoint, EVector, const float* v) {
  for (int i = 0; i < 3; ++i) waypoint->m_Position[i] = v[i];
}

template <typename Record, EVector kWhat>
int32_t SetRecordVector(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  int32_t id = 0;
  float v[3] = {0.0f, 0.0f, 0.0f};
  // All four arguments have to parse before the record is looked up, so a statement with a broken
  // z changes nothing and does not move the record halfway.
  const bool ok = GetIntArg(st, 0, &id) && GetFloatArg(st, 1, &v[0]) && GetFloatArg(st, 2, &v[1]) &&
                  GetFloatArg(st, 3, &v[2]);
  Record* record = ok ? FindRecord<Record>(design, id) : nullptr;
  if (record != nullptr) SetVector(record, kWhat, v);
  const int failed = record == nullptr ? 1 : 0;
  const int time = Since(begin);
  design.Trace(&st, failed, failed ? a.m_szFailTrace : a.m_szTrace, id, static_cast<double>(v[0]),
               static_cast<double>(v[1]), static_cast<double>(v[2]), failed ? id : time, time);
  return SCRIPT_NO_VALUE;
}

// Setting a period also restarts the count, so the new time runs from this statement and not from
// what had already passed. The period keeps its fraction and only the trace shows whole seconds:
// 2.5 is stored as 2.5 and logged as 2.
int32_t SetTriggerTimer(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t id = 0;
  float seconds = 0.0f;
  const bool ok = GetIntArg(st, 0, &id) && GetFloatArg(st, 1, &seconds);
  SDesignTrigger* trigger = ok ? design.FindTrigger(id) : nullptr;
  if (trigger != nullptr) {
    trigger->m_fPeriod = seconds;
    trigger->m_fElapsed = 0.0f;
  }
  // Whole seconds for the trace; a value from the file may be any float.
  const int shown = std::isfinite(seconds) && std::fabs(seconds) < 2.0e9f ? static_cast<int>(seconds) : 0;
  if (trigger != nullptr) {
    design.Trace(&st, 0, a.m_szTrace, id, shown);
  } else {
    design.Trace(&st, 1, a.m_szFailTrace, id, shown, id);
  }
  return SCRIPT_NO_VALUE;
}

// Restarts the count but leaves the period as it is. The row has no texts, so an unknown trigger
// id or a malformed statement is ignored without a log line.
int32_t ResetTriggerTimer(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction&) {
  int32_t id = 0;
  SDesignTrigger* trigger = GetIntArg(st, 0, &id) ? design.FindTrigger(id) : nullptr;
  if (trigger != nullptr) trigger->m_fElapsed = 0.0f;
  return SCRIPT_NO_VALUE;
}

// Covers inactive triggers as well, since the active bit is not looked at. Periods are kept.
int32_t ResetAllTriggerTimers(CGameDesign& design, const SDesignStatement&, CActorBase*, const SScriptAction&) {
  for (int i = 0; i < design.GetTriggerCount(); ++i) design.GetTriggerByIndex(i)->m_fElapsed = 0.0f;
  return SCRIPT_NO_VALUE;
}

// Texts must fit the argument lists in the handlers. In the record setters the success texts may
// take the time as their last value, while the fail texts take the id again and then the time.
// Fail texts with conversions are fine in this table because the handlers trace them directly and
// do not go through TraceScriptFail.
const SScriptAction kGameActions[] = {
    {10000, SetGameMainState, "SetGameMainState(%s)\n", "SetGameMainState(%s) Fail : invalid state = %s\n", nullptr},
    {10001, TraceOnly, "Not Implement SetGameSubState()\n", nullptr, nullptr},
    {10100, LoadLevelDesign, "LoadLevelDesign(%s)\n", "LoadLevelDesign(%s) Fail\n", "No LoadLevelDesign(%s)\n"},
    {10101, TraceOnly, nullptr, nullptr, nullptr},
    {10102, TraceOnly, nullptr, nullptr, nullptr},
    {20000, IsDeviceType, "IsDeviceType(%s) == %s\n", nullptr, nullptr},
    {20010, SetRenderSolution, "SetRenderSolution(%s), Time=%d us\n", nullptr, nullptr},
    {20015, SetFogValue<&Engine::CRenderSystem::SetFogStart>, "SetFogStart(%f)\n", nullptr, nullptr},
    {20016, SetFogValue<&Engine::CRenderSystem::SetFogEnd>, "SetFogEnd(%f)\n", nullptr, nullptr},
    {20017, SetFogValue<&Engine::CRenderSystem::SetFogDensity>, "SetFogDensity(%f)\n", nullptr, nullptr},
    {20018, SetFogColor, "SetFogColor(%f, %f, %f)\n", nullptr, nullptr},
    {20051, RunScript, nullptr, nullptr, nullptr},
    {20100, IsRecordActive<SDesignTrigger>, "IsTriggerActive(%d) == %s, time=%d us\n",
     "IsTriggerActive(%d) Fail : invalid trigger id = %d, time=%d us\n", nullptr},
    {20101, SetRecordInt<SDesignTrigger, kSetActive>, "SetTriggerActive(%d, %s)\n",
     "SetTriggerActive(%d, %s) Fail : invalid trigger id = %d\n", nullptr},
    {20102, SetRecordInt<SDesignTrigger, kSetScript>, "SetTriggerScript(%d, %d), Time=%d us\n",
     "SetTriggerScript(%d, %d) Fail : invalid trigger id = %d, time=%d us\n", nullptr},
    {20103, SetRecordVector<SDesignTrigger, kCentre>, "SetTriggerPosition(%d, %f, %f, %f)\n",
     "SetTriggerPosition(%d, %f, %f, %f) Fail : invalid trigger id = %d\n", nullptr},
    {20104, SetRecordInt<SDesignTrigger, kSetCondition>, "SetTriggerConditionScript(%d, %d)\n",
     "SetTriggerConditionScript(%d, %d) Fail : invalid trigger id = %d\n", nullptr},
    {20105, SetRecordVector<SDesignTrigger, kHalfExtent>, "SetTriggerArea(%d, %f, %f, %f)\n",
     "SetTriggerArea(%d, %f, %f, %f) Fail : invalid trigger id = %d\n", nullptr},
    {20106, SetTriggerTimer, "SetTriggerTimer(%d, %d)\n", "SetTriggerTimer(%d, %d) Fail : invalid trigger id = %d\n",
     nullptr},
    {20107, SetRecordInt<SDesignTrigger, kSetFlags>, "SetTriggerFlags(%d, 0x%4.4x), Time=%d us\n",
     "SetTriggerFlags(%d, 0x%4.4x) Fail : invalid trigger id = %d, Time=%d us\n", nullptr},
    {20108, ResetTriggerTimer, nullptr, nullptr, nullptr},
    {20109, ResetAllTriggerTimers, nullptr, nullptr, nullptr},
    {20200, IsRecordActive<SDesignWaypoint>, "IsWaypointActive(%d) == %s,time=%d us\n",
     "IsWaypointActive(%d) Fail : invalid waypoint id = %d, time=%d us\n", nullptr},
    {20201, SetRecordInt<SDesignWaypoint, kSetActive>, "SetWaypointActive(%d, %s), time=%d us\n",
     "SetWaypointActive(%d, %s) Fail : invalid waypoint id = %d, Time=%d us\n", nullptr},
    {20202, SetRecordInt<SDesignWaypoint, kSetScript>, "SetWaypointScript(%d, %d), time=%d us\n",
     "SetWaypointScript(%d, %d) Fail : invalid waypoint id = %d, time=%d us\n", nullptr},
    {20203, SetRecordVector<SDesignWaypoint, kWaypointPosition>, "SetWaypointPosition(%d, %f, %f, %f),time=%d us\n",
     "SetWaypointPosition(%d, %f, %f, %f) Fail : invalid waypoint id = %d, time=%d us\n", nullptr},
    {20204, SetRecordInt<SDesignWaypoint, kSetFlags>, "SetWaypointFlags(%d, 0x%4.4x),time=%d us\n",
     "SetWaypointFlags(%d, 0x%4.4x) Fail : invalid waypoint id = %d, time=%d us\n", nullptr},
};

}  // namespace

const SScriptAction* GetGameActions(size_t* count) {
  *count = std::size(kGameActions);
  return kGameActions;
}

// Used by handlers outside this group too, for example to freeze monsters. The result is null when
// there is no state manager, so callers test it before use.
CGameStateBase* GetScriptState() {
  CGameStateManager* states = ActiveGameSystem()->GetStateManager();
  return states != nullptr ? states->GetCurrentState() : nullptr;
}

// The subtraction is unsigned, so a counter that wraps between the two readings still gives the
// right span: begin 0xFFFFFFF0 and a reading of 0x10 give 0x20, that is 32. Converting to int
// suits the %d in the trace texts.
int ScriptMicroseconds(uint32_t begin) { return static_cast<int>(Engine::GetMicroseconds() - begin); }

// Returns string literals, which stay valid for good and can be handed straight to a %s.
const char* ScriptYesNo(bool value) { return value ? "TRUE" : "FALSE"; }

// Common failure line for handlers with no values to print. A null fail text, or one with a
// percent sign such as that of 10100, is replaced by a general line with the action id, since the
// values its conversions would need are not known here.
void TraceScriptFail(CGameDesign& design, const SDesignStatement& statement, const SScriptAction& action) {
  // Fail texts carry their own conversions: only a plain one is used here.
  if (action.m_szFailTrace != nullptr && std::strchr(action.m_szFailTrace, '%') == nullptr) {
    design.Trace(&statement, 1, "%s", action.m_szFailTrace);
  } else {
    design.Trace(&statement, 1, "Action %d Fail : malformed statement or missing object\n", int{action.m_nId});
  }
}

// Collects the seven action groups and registers them one after another. The array holds
// functions, not tables, because each table is private to its own source and is reached through
// its getter. A new group takes effect only once its getter is added to this list.
void RegisterScriptActions(CGameDesign* design) {
  const SScriptAction* (*const tables[])(size_t*) = {GetGameActions,  GetSceneActions,  GetHudActions,
                                                     GetActorActions, GetPlayerActions, GetWaveActions,
                                                     GetBattleActions};
  for (const auto get : tables) {
    size_t count = 0;
    const SScriptAction* table = get(&count);
    design->RegisterActions(table, count);
  }
}
