// Actions of the battle scene and the HUD (203xx) and of design actors,
// monsters and the local player's fire button (204xx).
#include <cmath>
#include <cstring>
#include <iterator>

#include "Actor/src/actor/CActorBase.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/ScriptActions.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/IHudElement.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/IPlayerControl.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace {

// Handed to an element's Step in EnableHudElement, once per statement, just before its buttons are
// switched.
constexpr float kHudStep = 0.1f;
// Compared with the input mode of g_GameOption in IsHudElementClicked. Only these two modes get an
// answer of their own there; every other value falls through to the HUD's radar key.
constexpr int kInputGamepad = 3;
constexpr int kInputTouchOnly = 2;
// These two names are matched exactly, case included, and their hints bypass FindHudElement: the
// text id goes to a setter of its own instead of to an IHudElement.
const char kRadar[] = "RadMapUI";
const char kWeaponInfo[] = "WeaponInfoUI";

// Null without a current state, without a current scene manager, or when that manager is of
// another class, since dynamic_cast gives null for the last two. Callers have to test the result.
Engine::CBspSceneManager* BattleMap() {
  return GetScriptState() != nullptr ? dynamic_cast<Engine::CBspSceneManager*>(GetCurrentSceneManager()) : nullptr;
}

// Null when no HUD is set in g_GameNeighbours, so each caller tests the element before using it.
IHudElement* HudElement(const char* name) {
  IHudInput* hud = g_GameNeighbours.hud;
  return hud != nullptr ? hud->FindHudElement(name) : nullptr;
}

// The script's actor, else the design actor of the id (none is made).
CActorBase* ActorOf(CGameDesign& design, CActorBase* actor, int32_t id) {
  // The script's actor wins over the id. A statement naming id 7 in a script run for some actor
  // acts on that actor, while the trace still prints 7. The id must be a valid argument even then,
  // because callers come here only once all their arguments were read.
  return actor != nullptr ? actor : design.FindDesignActor(id);
}

// Switches of the battle map's groups (geometry, volume, mesh).
using GroupSwitch = void (Engine::CBspSceneManager::*)(const char*, int);
using GroupQuery = int (Engine::CBspSceneManager::*)(const char*) const;

// The member function is a template argument, so each instantiation is a plain function that fits
// ScriptActionHandler and can stand in a table row. Arguments are the group's name and an integer,
// which reaches the map as given and isn't reduced to 0 or 1.
template <GroupSwitch Switch>
int32_t EnableSceneGroup(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  const char* name = "";
  int32_t on = 0;
  if (!GetStringArg(st, 0, &name) || !GetIntArg(st, 1, &on)) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  // Without a battle map nothing is switched, but the trace below is still written.
  if (Engine::CBspSceneManager* map = BattleMap()) (map->*Switch)(name, on);
  design.Trace(&st, 0, a.m_szTrace, name, int{on}, ScriptMicroseconds(begin));
  return SCRIPT_NO_VALUE;
}

// Asks where EnableSceneGroup sets. A malformed statement answers 0, not SCRIPT_NO_VALUE, so a
// script that tests the result reads it as "off".
template <GroupQuery Query>
int32_t IsSceneGroupOn(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  const char* name = "";
  if (!GetStringArg(st, 0, &name)) {
    TraceScriptFail(design, st, a);
    return 0;
  }
  Engine::CBspSceneManager* map = BattleMap();
  // Folds the query's result to 0 or 1: a query giving 4 answers 1, and a missing map answers 0
  // without the query being called.
  const int on = map != nullptr && (map->*Query)(name) != 0 ? 1 : 0;
  design.Trace(&st, 0, a.m_szTrace, name, on, ScriptMicroseconds(begin));
  return on;
}

// One body for the enabling and the disabling action. Only a malformed statement is traced; a name
// the HUD doesn't know leaves everything as it was.
template <bool Enabled>
int32_t EnableHudElement(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const char* name = "";
  if (!GetStringArg(st, 0, &name)) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  if (IHudElement* element = HudElement(name)) {
    // Step runs before the switch, so it still works with the buttons' earlier state.
    element->Step(kHudStep);
    element->SetButtonsEnabled(Enabled);
  }
  return SCRIPT_NO_VALUE;
}

// Answers 1 or 0 from one of three sources: the aim gamepad flag, the name alone, or the HUD's
// radar key. The first two count only while LevelScriptsWaitForHudKeys() is true. A malformed
// statement answers 0.
int32_t IsHudElementClicked(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const char* name = "";
  if (!GetStringArg(st, 0, &name)) {
    TraceScriptFail(design, st, a);
    return 0;
  }
  const bool radar = std::strcmp(name, kRadar) == 0;
  if (LevelScriptsWaitForHudKeys()) {
    const int mode = g_GameOption.GetInputMode();
    if (mode == kInputGamepad) {
      // In this mode the name plays no part. The flag is used up by the answer: the first question
      // after it was set gives 1 and clears it, the next gives 0 until something sets it again.
      if (!IsAimGamepadFlagSet()) return 0;
      SetAimGamepadFlag(false);
      return 1;
    }
    // The radar counts as clicked here without the HUD being asked, so a script waiting on it goes
    // on at once; any other name stays at 0.
    if (mode == kInputTouchOnly) return radar ? 1 : 0;
  }
  IHudInput* hud = g_GameNeighbours.hud;
  // The order of the tests matters: the HUD is checked for null first, and its radar key is asked
  // only when the statement names the radar. Other elements answer 0.
  return hud != nullptr && radar && hud->IsRadarKeyClicked() ? 1 : 0;
}

// Sends the event to one receiver only: the reporting hook when there is one, else the platform
// bridge. With neither, the event is dropped.
void LogAnalytics(const char* event) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) {
    reporting->LogAnalyticsEvent(event, "");
  } else if (IGamePlatformBridge* platform = g_GameNeighbours.platform) {
    platform->LogAnalyticsEvent(event, "");
  }
}

// Takes an element's name and a text id. The weapon info and the radar keep their hint's text id
// through setters of their own; any other name is looked up in the HUD, and an unknown one shows
// nothing.
int32_t ShowHudHint(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const char* name = "";
  int32_t textId = -1;
  if (!GetStringArg(st, 0, &name) || !GetIntArg(st, 1, &textId)) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  if (std::strcmp(name, kWeaponInfo) == 0) {
    SetWeaponInfoHintTextId(textId);
  } else if (std::strcmp(name, kRadar) == 0) {
    SetRadarHintTextId(textId);
    // Drops a flag set before the hint appeared. Otherwise IsHudElementClicked would find it in
    // gamepad mode and answer 1 at once, before the player could react to the hint.
    SetAimGamepadFlag(false);
  } else if (IHudElement* element = HudElement(name)) {
    element->SetHint(true, textId);
  }
  // Depends on the text id alone, not on the name: the event is logged even if the id was given
  // for another element or the element wasn't found.
  if (textId == g_GameSettings.n_Show_UI_Hint_Radar_StringID) LogAnalytics("state_training_middle");
  return SCRIPT_NO_VALUE;
}

// Reverses ShowHudHint along the same three branches, giving -1 as the text id. The aim gamepad
// flag is left as it is, so a click already made can still be read afterwards.
int32_t HideHudHint(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const char* name = "";
  if (!GetStringArg(st, 0, &name)) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  if (std::strcmp(name, kWeaponInfo) == 0) {
    SetWeaponInfoHintTextId(-1);
  } else if (std::strcmp(name, kRadar) == 0) {
    SetRadarHintTextId(-1);
  } else if (IHudElement* element = HudElement(name)) {
    element->SetHint(false, -1);
  }
  return SCRIPT_NO_VALUE;
}

// Keeps an id registered for level files that name it, while doing nothing. It reads no argument
// and no trace text, which is why its rows can hold null for all three.
int32_t Nothing(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) { return SCRIPT_NO_VALUE; }

// Questions about an actor: 0/1 with "== TRUE/FALSE", or the Fail text.
template <class Ask>
int32_t AskActor(CGameDesign& design, const SDesignStatement& st, CActorBase* actor, const SScriptAction& a,
                 const Ask& ask) {
  // Starts at -1 so that the Fail text has a defined number to print when the argument is missing
  // or of another type.
  int32_t id = -1;
  const bool ok = GetIntArg(st, 0, &id);
  CActorBase* target = ok ? ActorOf(design, actor, id) : nullptr;
  // A malformed statement and an unknown actor end here alike. The id is passed twice because the
  // Fail text prints it in the repeated call and again as the invalid id.
  if (target == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, int{id});
    return 0;
  }
  const bool answer = ask(*target);
  design.Trace(&st, 0, a.m_szTrace, int{id}, ScriptYesNo(answer));
  return answer ? 1 : 0;
}

// Does its own lookup instead of using AskActor, whose traces carry only the id: here the type is
// printed too, as in "IsActorType(5, 2) == TRUE".
int32_t IsActorType(CGameDesign& design, const SDesignStatement& st, CActorBase* actor, const SScriptAction& a) {
  int32_t id = -1;
  int32_t type = 0;
  const bool ok = GetIntArg(st, 0, &id) && GetIntArg(st, 1, &type);
  CActorBase* target = ok ? ActorOf(design, actor, id) : nullptr;
  if (target == nullptr) {
    // Three integers for the three %d of the Fail text: id, type, and the id again.
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, int{type}, int{id});
    return 0;
  }
  const bool same = target->GetActorType() == type;
  design.Trace(&st, 0, a.m_szTrace, int{id}, int{type}, ScriptYesNo(same));
  return same ? 1 : 0;
}

// AskActor finds the actor, traces and turns the result into 0 or 1; the lambda is called only
// with an actor that exists.
int32_t IsActorActive(CGameDesign& design, const SDesignStatement& st, CActorBase* actor, const SScriptAction& a) {
  return AskActor(design, st, actor, a, [](CActorBase& target) { return target.IsActive() != 0; });
}

int32_t IsActorVisible(CGameDesign& design, const SDesignStatement& st, CActorBase* actor, const SScriptAction& a) {
  return AskActor(design, st, actor, a, [](CActorBase& target) { return target.IsVisible() != 0; });
}

// Setters with an on switch: "(%d, %s)" with TRUE/FALSE.
template <void (*Apply)(CActorBase&, bool)>
int32_t SwitchActor(CGameDesign& design, const SDesignStatement& st, CActorBase* actor, const SScriptAction& a) {
  // Any non-zero switch counts as on, so 3 is applied and traced as TRUE. If only the second
  // argument is bad, the Fail text shows the id that was read and FALSE, the starting value.
  int32_t id = -1;
  int32_t on = 0;
  const bool ok = GetIntArg(st, 0, &id) && GetIntArg(st, 1, &on);
  CActorBase* target = ok ? ActorOf(design, actor, id) : nullptr;
  if (target == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, ScriptYesNo(on != 0), int{id});
    return SCRIPT_NO_VALUE;
  }
  Apply(*target, on != 0);
  design.Trace(&st, 0, a.m_szTrace, int{id}, ScriptYesNo(on != 0));
  return SCRIPT_NO_VALUE;
}

// These wrappers give the setters one common signature, which SwitchActor needs for its template
// argument. ApplyFaceTarget is called directly by SetActorFaceToTarget instead, whose trace also
// carries a time.
void ApplyActive(CActorBase& actor, bool on) { actor.SetActive(on); }
void ApplyVisible(CActorBase& actor, bool on) { actor.SetVisible(on); }
void ApplyFaceTarget(CActorBase& actor, bool on) { actor.SetFaceTarget(on); }

// Components below 0.00001 become 0; normalised when longer than 0.001,
// else (0, 0, 0).
void CleanDirection(float* v) {
  // Works in place. For (0.000005, 3, 4) the first component becomes 0, the length is 5 and the
  // result is (0, 0.6, 0.8). (0.0005, 0, 0) passes this loop unchanged, but its length is under
  // 0.001, so it ends as (0, 0, 0) and nothing is divided by a tiny length.
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(v[i]) < 0.00001f) v[i] = 0.0f;
  }
  // Taken once before the loop below overwrites v; computing it inside would divide later
  // components by a changed length.
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int i = 0; i < 3; ++i) v[i] = length > 0.001f ? v[i] / length : 0.0f;
}

// Setters of three floats: position, direction, scale.
template <int Kind>
int32_t SetActorVector(CGameDesign& design, const SDesignStatement& st, CActorBase* actor, const SScriptAction& a) {
  // Kind picks the setter: 0 position, 1 direction, anything else scale. The argument layout is
  // the same for all: the id, then x, y and z.
  int32_t id = -1;
  float v[3] = {0.0f, 0.0f, 0.0f};
  // Reading stops at the first bad argument and the rest keep their zeros, so a statement whose y
  // is a string fails with its x shown and 0 for y and z.
  const bool ok =
      GetIntArg(st, 0, &id) && GetFloatArg(st, 1, &v[0]) && GetFloatArg(st, 2, &v[1]) && GetFloatArg(st, 3, &v[2]);
  CActorBase* target = ok ? ActorOf(design, actor, id) : nullptr;
  // Copied before CleanDirection changes v, so the trace shows the numbers the script gave and not
  // the normalised ones. They are doubles because the texts print them with %f.
  const double x = v[0], y = v[1], z = v[2];
  if (target == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, x, y, z, int{id});
    return SCRIPT_NO_VALUE;
  }
  if (Kind == 0) {
    target->SetPosition(v);
  } else if (Kind == 1) {
    // Only a direction is cleaned; position and scale reach the actor exactly as given.
    CleanDirection(v);
    target->SetDirection(v);
  } else {
    target->SetScale(v);
  }
  design.Trace(&st, 0, a.m_szTrace, int{id}, x, y, z);
  return SCRIPT_NO_VALUE;
}

// The statement holds id, flag, name in that order, while the actor's setter takes the name first.
// The traces follow the statement's order.
int32_t SetActorCurrentState(CGameDesign& design, const SDesignStatement& st, CActorBase* actor,
                             const SScriptAction& a) {
  int32_t id = -1;
  int32_t flag = 0;
  const char* name = "";
  const bool ok = GetIntArg(st, 0, &id) && GetIntArg(st, 1, &flag) && GetStringArg(st, 2, &name);
  CActorBase* target = ok ? ActorOf(design, actor, id) : nullptr;
  if (target == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, ScriptYesNo(flag != 0), name, int{id});
    return SCRIPT_NO_VALUE;
  }
  target->SetCurrentState(name, flag != 0);
  design.Trace(&st, 0, a.m_szTrace, int{id}, ScriptYesNo(flag != 0), name);
  return SCRIPT_NO_VALUE;
}

// Ignores the script's actor: the place comes from the waypoint's id and the monster from the
// second argument. Success isn't traced.
int32_t SpawnMonsterAtWaypoint(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t waypointId = -1;
  int32_t monsterId = -1;
  if (!GetIntArg(st, 0, &waypointId) || !GetIntArg(st, 1, &monsterId)) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  const SDesignWaypoint* waypoint = design.FindWaypoint(waypointId);
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  // With well-formed arguments but no such waypoint, or no battle, the action ends here without a
  // trace.
  if (waypoint == nullptr || battle == nullptr) return SCRIPT_NO_VALUE;
  // The battle gets a copy, arguments and links included, so the spawn doesn't depend on the
  // design's own waypoint staying in place while it runs.
  const SDesignWaypoint copy = *waypoint;
  battle->NewMonsterAtWaypoint(copy, monsterId);
  // Two updates of 0.05, 0.1 in all, are made before the handler returns and the script's next
  // statement runs.
  battle->UpdateMonsters(0.05f);
  battle->UpdateMonsters(0.05f);
  return SCRIPT_NO_VALUE;
}

// Makes no actor: it activates one that ActorOf can already find, and fails when there is none.
int32_t ActorSpawn(CGameDesign& design, const SDesignStatement& st, CActorBase* actor, const SScriptAction& a) {
  int32_t id = -1;
  CActorBase* target = GetIntArg(st, 0, &id) ? ActorOf(design, actor, id) : nullptr;
  if (target == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, int{id});
    return SCRIPT_NO_VALUE;
  }
  target->Activate();
  // Does what ActorEnableMesh does for the mesh "Body" with mode 1, so a spawned actor needs no
  // separate statement for it.
  target->SetMeshVisible(Engine::HashName("Body"), 1, -1);
  design.Trace(&st, 0, a.m_szTrace, int{id});
  return SCRIPT_NO_VALUE;
}

// The clock is read first, so the traced time covers reading the arguments, finding the actor and
// the switch itself. Other timed actions do the same.
int32_t ActorEnableMesh(CGameDesign& design, const SDesignStatement& st, CActorBase* actor, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  int32_t id = -1;
  const char* mesh = "";
  int32_t mode = 0;
  const bool ok = GetIntArg(st, 0, &id) && GetStringArg(st, 1, &mesh) && GetIntArg(st, 2, &mode);
  CActorBase* target = ok ? ActorOf(design, actor, id) : nullptr;
  if (target == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, mesh, int{mode}, int{id}, ScriptMicroseconds(begin));
    return SCRIPT_NO_VALUE;
  }
  // Meshes are addressed by the hash of their name, so the script's text has to match the mesh's
  // name as HashName sees it. The mode is passed on as given, not reduced to on or off.
  target->SetMeshVisible(Engine::HashName(mesh), mode, -1);
  design.Trace(&st, 0, a.m_szTrace, int{id}, mesh, int{mode}, ScriptMicroseconds(begin));
  return SCRIPT_NO_VALUE;
}

// Like ActorEnableMesh without a name, which moves the mode up to argument 1.
int32_t ActorEnableMeshAll(CGameDesign& design, const SDesignStatement& st, CActorBase* actor, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  int32_t id = -1;
  int32_t mode = 0;
  const bool ok = GetIntArg(st, 0, &id) && GetIntArg(st, 1, &mode);
  CActorBase* target = ok ? ActorOf(design, actor, id) : nullptr;
  if (target == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, int{mode}, int{id}, ScriptMicroseconds(begin));
    return SCRIPT_NO_VALUE;
  }
  target->SetAllMeshesVisible(mode, -1);
  design.Trace(&st, 0, a.m_szTrace, int{id}, int{mode}, ScriptMicroseconds(begin));
  return SCRIPT_NO_VALUE;
}

// The speed may stand in the file as an integer, since GetFloatArg accepts one: 3 is applied as
// 3.0.
int32_t SetActorMoveSpeed(CGameDesign& design, const SDesignStatement& st, CActorBase* actor, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  int32_t id = -1;
  float speed = 0.0f;
  const bool ok = GetIntArg(st, 0, &id) && GetFloatArg(st, 1, &speed);
  CActorBase* target = ok ? ActorOf(design, actor, id) : nullptr;
  if (target == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, double{speed}, int{id}, ScriptMicroseconds(begin));
    return SCRIPT_NO_VALUE;
  }
  target->SetSpeed(speed);
  design.Trace(&st, 0, a.m_szTrace, int{id}, double{speed}, ScriptMicroseconds(begin));
  return SCRIPT_NO_VALUE;
}

// Passes the waypoint's id to the actor and doesn't look it up in the design here; only a missing
// actor or a malformed statement gives the Fail text.
int32_t SetActorTargetWaypoint(CGameDesign& design, const SDesignStatement& st, CActorBase* actor,
                               const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  int32_t id = -1;
  int32_t waypoint = -1;
  const bool ok = GetIntArg(st, 0, &id) && GetIntArg(st, 1, &waypoint);
  CActorBase* target = ok ? ActorOf(design, actor, id) : nullptr;
  if (target == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, int{waypoint}, int{id}, ScriptMicroseconds(begin));
    return SCRIPT_NO_VALUE;
  }
  target->SetTargetWaypoint(waypoint);
  design.Trace(&st, 0, a.m_szTrace, int{id}, int{waypoint}, ScriptMicroseconds(begin));
  return SCRIPT_NO_VALUE;
}

// Same effect as SwitchActor with ApplyFaceTarget, written out because both of its texts end with
// a time that SwitchActor doesn't pass.
int32_t SetActorFaceToTarget(CGameDesign& design, const SDesignStatement& st, CActorBase* actor,
                             const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  int32_t id = -1;
  int32_t on = 0;
  const bool ok = GetIntArg(st, 0, &id) && GetIntArg(st, 1, &on);
  CActorBase* target = ok ? ActorOf(design, actor, id) : nullptr;
  if (target == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, ScriptYesNo(on != 0), int{id}, ScriptMicroseconds(begin));
    return SCRIPT_NO_VALUE;
  }
  ApplyFaceTarget(*target, on != 0);
  design.Trace(&st, 0, a.m_szTrace, int{id}, ScriptYesNo(on != 0), ScriptMicroseconds(begin));
  return SCRIPT_NO_VALUE;
}

int32_t PlayActorSkill(CGameDesign& design, const SDesignStatement& st, CActorBase* actor, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  int32_t id = -1;
  const char* skill = "";
  const bool ok = GetIntArg(st, 0, &id) && GetStringArg(st, 1, &skill);
  CActorBase* target = ok ? ActorOf(design, actor, id) : nullptr;
  if (target == nullptr) {
    design.Trace(&st, 1, a.m_szFailTrace, int{id}, skill, int{id}, ScriptMicroseconds(begin));
    return SCRIPT_NO_VALUE;
  }
  // A script chooses only the skill, by name; the remaining arguments are fixed here for every
  // skill played this way.
  target->PlaySkill(Engine::HashName(skill), 1.0f, true, false, true);
  design.Trace(&st, 0, a.m_szTrace, int{id}, skill, ScriptMicroseconds(begin));
  return SCRIPT_NO_VALUE;
}

// Acts on the local player's control, whatever actor the script runs for, and reads no arguments.
// Without a battle or a local player it does nothing and gives no value.
template <bool Start>
int32_t PlayerFire(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  IPlayerControl* player = battle != nullptr ? battle->GetLocalPlayerControl() : nullptr;
  if (player != nullptr) {
    if (Start) {
      player->StartFire();
    } else {
      player->StopFire();
    }
  }
  return SCRIPT_NO_VALUE;
}

using Bsp = Engine::CBspSceneManager;

// A row's texts must match, in number, order and type, what its handler passes to Trace:
// EnableSceneGroup passes a string and two integers, so its texts hold %s, %d, %d. A null Fail
// text is allowed for these handlers because they fail through TraceScriptFail, which has a
// generic one.
const SScriptAction kHudActions[] = {
    {20300, Nothing, nullptr, nullptr, nullptr},
    {20310, EnableSceneGroup<&Bsp::EnableSceneGeom>, "EnableSceneGeom(%s, %d),time=%d us\n", nullptr, nullptr},
    {20311, EnableSceneGroup<&Bsp::EnableSceneVolume>, "EnableSceneVolume(%s, %d), time=%d us\n", nullptr, nullptr},
    {20312, EnableSceneGroup<&Bsp::EnableSceneMesh>, "EnableSceneMesh(%s, %d),time=%d us\n", nullptr, nullptr},
    {20313, EnableHudElement<true>, nullptr, "EnableHUDElement() Fail\n", nullptr},
    {20314, EnableHudElement<false>, nullptr, "DisableHUDElement() Fail\n", nullptr},
    {20315, IsHudElementClicked, nullptr, "IsHUDElementClicked() Fail\n", nullptr},
    {20316, IsSceneGroupOn<&Bsp::IsEnableSceneGeom>, "IsEnableSceneGeom(%s) return %d,time=%d us\n", nullptr, nullptr},
    {20317, IsSceneGroupOn<&Bsp::IsEnableSceneVolume>, "IsEnableSceneVolume(%s) return %d,time=%d us\n", nullptr,
     nullptr},
    {20318, IsSceneGroupOn<&Bsp::IsEnableSceneMesh>, "IsEnableSceneMesh(%s) return %d,time=%d us\n", nullptr, nullptr},
    {20320, ShowHudHint, nullptr, "ShowHUDHint() Fail\n", nullptr},
    {20321, HideHudHint, nullptr, "HideHUDHint() Fail\n", nullptr},
};

// Most handlers here pass the row's Fail text straight to Trace, so their rows need both texts,
// and the Fail text takes the id once more after the arguments, before any time.
// SpawnMonsterAtWaypoint fails through TraceScriptFail; Nothing and PlayerFire use no text.
const SScriptAction kActorActions[] = {
    {20400, IsActorType, "IsActorType(%d, %d) == %s\n", "IsActorType(%d, %d) Fail : invalid actor id = %d\n", nullptr},
    {20401, IsActorActive, "IsActorActive(%d) == %s\n", "IsActorActive(%d) Fail : invalid actor id = %d\n", nullptr},
    {20402, IsActorVisible, "IsActorVisible(%d) == %s\n", "IsActorVisible(%d) Fail : invalid actor id = %d\n", nullptr},
    {20403, SwitchActor<ApplyActive>, "SetActorActive(%d, %s)\n",
     "SetActorActive(%d, %s) Fail : invalid actor id = %d\n", nullptr},
    {20404, SwitchActor<ApplyVisible>, "SetActorVisible(%d, %s)\n",
     "SetActorVisible(%d, %s) Fail : invalid actor id = %d\n", nullptr},
    {20405, SetActorVector<0>, "SetActorPosition(%d, %f, %f, %f)\n",
     "SetActorPosition(%d, %f, %f, %f) Fail : invalid actor %d\n", nullptr},
    {20406, SetActorVector<1>, "SetActorDirection(%d, %f, %f, %f)\n",
     "SetActorDirection(%d, %f, %f, %f) Fail : invalid actor id = %d\n", nullptr},
    {20407, SetActorVector<2>, "SetActorScale(%d, %f, %f, %f)\n",
     "SetActorScale(%d, %f, %f, %f) Fail : invalid actor id = %d\n", nullptr},
    {20408, SetActorCurrentState, "SetActorCurrentState(%d, %s, %s)\n",
     "SetActorCurrentState(%d, %s, %s) Fail : invalid actor %d\n", nullptr},
    {20409, SpawnMonsterAtWaypoint, nullptr, "SpawnMonsterAtWaypoint() Fail\n", nullptr},
    {20420, ActorSpawn, "ActorSpawn(%d)\n", "ActorSpawn(%d) Fail : invalid actor id = %d\n", nullptr},
    {20421, ActorEnableMesh, "ActorEnableMesh(%d, %s, %d), time=%d us\n",
     "ActorEnableMesh(%d, %s, %d) Fail : invalid actor id = %d, time=%d us\n", nullptr},
    {20422, ActorEnableMeshAll, "ActorEnableMeshAll(%d, %d),time=%d us\n",
     "ActorEnableMeshAll(%d, %d) Fail : invalid actor id = %d,time=%d us\n", nullptr},
    {20430, SetActorMoveSpeed, "SetActorMoveSpeed(%d, %f),time=%d us\n",
     "SetActorMoveSpeed(%d, %f) Fail : invalid actor %d, time=%d us\n", nullptr},
    {20431, SetActorTargetWaypoint, "SetActorTargetWaypoint(%d, %d),time=%d us\n",
     "SetActorTargetWaypoint(%d, %d) Fail : invalid actor id = %d, time=%d us\n", nullptr},
    {20432, SetActorFaceToTarget, "SetActorFaceToTargetWaypoint(%d, %s),time=%d us\n",
     "SetActorFaceToTargetWaypoint(%d, %s) Fail : invalid actor id = %d,time=%d us\n", nullptr},
    {20433, Nothing, nullptr, nullptr, nullptr},
    {20440, PlayActorSkill, "PlayActorSkill(%d, %s),time=%d us\n",
     "PlayActorSkill(%d, %s) Fail : invalid actor id = %d,time=%d us\n", nullptr},
    {20441, PlayerFire<true>, nullptr, nullptr, nullptr},
    {20442, PlayerFire<false>, nullptr, nullptr, nullptr},
    {20450, Nothing, nullptr, nullptr, nullptr},
};

}  // namespace

// The count is in rows, not bytes, and is written without a test, so the pointer must not be null.
// The table is static: it stays valid for the whole run and the caller doesn't own it.
const SScriptAction* GetHudActions(size_t* count) {
  *count = std::size(kHudActions);
  return kHudActions;
}

// Same contract as GetHudActions, for the 204xx rows.
const SScriptAction* GetActorActions(size_t* count) {
  *count = std::size(kActorActions);
  return kActorActions;
}
