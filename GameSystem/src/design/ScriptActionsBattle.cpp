// Actions of the monster waves and match questions (210xx), the capture of
// the player's input (211xx), sounds, pause, frozen monsters, drops and task
// objects (212xx), the tutorial (213xx) and video (214xx).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/world/CDropItemSystem.h"
#include "Actor/src/world/CTaskObjManager.h"
#include "Actor/src/world/DropItemMessages.h"
#include "Actor/src/world/STaskObjInit.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/ScriptActions.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/HudElements.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/IBattleWorld.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/IPlayerControl.h"
#include "GameSystem/src/system/hooks/ITeachSystem.h"
#include "GameSystem/src/system/hooks/IWaveSystem.h"
#include "GameSystem/src/system/queries/LocalPlayerGeometry.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/queries/ResourceNames.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace {

// Turns numbered script statements into calls on the battle, the level design, the sound player
// and the user interface. A row of the two tables at the end pairs an id with a handler and its
// log texts. The handler reads its arguments from the statement, fetches the object it needs, acts
// and returns a number to the script: 1 or 0 for a question, usually SCRIPT_NO_VALUE for a
// command. The state kept here between statements is the story colour, so 21306 has to run before
// the 21307 it should affect. Sounds that are started live in two maps of the level design, keyed
// by the hash of their name, where later statements find them again.
constexpr int kRulesEnd = 4;
constexpr float kPi = 3.14159274f;
// Passed to GetStringText as the size limit when 21307 fetches its text.
constexpr size_t kStoryTextBytes = 259;

// The story text colour, as bytes, that 21306 sets and 21307 shows.
uint8_t g_StoryColour[3] = {255, 255, 255};

// The global is read again at each use, so a battle that appears or goes away between two
// statements is noticed. The three helpers below pass a missing battle on as null, and their
// callers have to test for it.
IBattleNeighbours* Battle() { return g_GameNeighbours.battle; }
IWaveSystem* Waves() { return Battle() != nullptr ? Battle()->GetWaveSystem() : nullptr; }
ITeachSystem* Teach() { return Battle() != nullptr ? Battle()->GetTeachSystem() : nullptr; }
IPlayerControl* Player() { return Battle() != nullptr ? Battle()->GetLocalPlayerControl() : nullptr; }
// Null when the design that runs the statement is not a CLevelDesign. The sound maps, drops and
// script values belong to the level class, so handlers that use them test this result first.
CLevelDesign* Level(CGameDesign& design) { return dynamic_cast<CLevelDesign*>(&design); }

// Accepts an id without acting on it, and without a log line. The rows that use it have null
// texts.
int32_t Nothing(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) { return SCRIPT_NO_VALUE; }
// Differs from Nothing in its result: 21007 and 21013 answer 0, the same number a question here
// gives for no.
int32_t Zero(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) { return 0; }

// A handler that needs the waves: the Fail text without them or with a
// malformed statement.
template <class Act>
int32_t WithWaves(CGameDesign& design, const SDesignStatement& st, const SScriptAction& a, bool ok, int32_t failed,
                  const Act& act) {
  // Callers pass a lambda that captures its locals by reference, while the call that fills those
  // locals is the argument for ok. C++ leaves the order of evaluating arguments open, but act runs
  // in here, after ok is known, so it sees the parsed values. A capture by value could copy them
  // before they are filled.
  IWaveSystem* waves = Waves();
  if (!ok || waves == nullptr) {
    TraceScriptFail(design, st, a);
    return failed;
  }
  // The act gets a reference because the null case has been dealt with above. Its result becomes
  // the result of the whole statement, so the lambda decides between SCRIPT_NO_VALUE and 0 or 1.
  return act(*waves);
}

// Loads the wave table, checks its content, and only then names the file to the wave system. When
// the check refuses the content, SetWaveFile is not reached and the 0 returned differs from the
// SCRIPT_NO_VALUE of the other exits. A missing wave system is no failure: the table is loaded and
// the trace written all the same.
int32_t LoadWaveFile(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const char* file = "";
  if (!GetStringArg(st, 0, &file) || !IsSafeResourceName(file)) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  // Whatever extension the script gives is replaced by .txt, counting from the last dot:
  // "wave01.tab" becomes "wave01.txt", "a.b.c" becomes "a.b.txt" and a plain "wave01" gains the
  // extension. The copy is needed because the argument text is const.
  std::string name(file);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  name += ".txt";
  CGameSystem* system = ActiveGameSystem();
  CTableMng* tables = system->GetTableMng();
  if (tables != nullptr) {
    // With a resource package open the table comes out of the package; otherwise it is read from
    // the table directory. There is no fallback from one to the other.
    if (system->GetResourcePackage() != nullptr) {
      tables->LoadWaveTableFromZip(system->GetResourcePackage(), name.c_str(), GetConsole());
    } else {
      tables->LoadWaveTableFromFile(system->GetTablePath(), name.c_str(), GetConsole());
    }
  }
  // A wave of monsters the content lacks would fail at its start, long after
  // the level loaded: the level is refused now and its script ends here.
  if (!system->CheckWaveContent(name.c_str())) return 0;
  if (IWaveSystem* waves = Waves()) waves->SetWaveFile(name.c_str());
  design.Trace(&st, 0, a.m_szTrace, name.c_str());
  return SCRIPT_NO_VALUE;
}

// Build comes before StartAt, so the wave system is set up at the moment it is told where to
// begin. Wave numbers start at 1 here: an argument of 0 or -3 starts wave 1, and 4 starts wave 4.
int32_t StartWave(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t first = 1;
  return WithWaves(design, st, a, GetIntArg(st, 0, &first), SCRIPT_NO_VALUE, [&](IWaveSystem& waves) {
    waves.Build();
    waves.StartAt(first < 1 ? 1 : first);
    design.Trace(&st, 0, "%s", a.m_szTrace);
    return SCRIPT_NO_VALUE;
  });
}

// Takes no argument, so true stands in for the parse result and a missing wave system is the one
// way to fail. It releases the generators and touches no living monster itself; 21003 is the
// statement for those.
int32_t StopWave(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  return WithWaves(design, st, a, true, SCRIPT_NO_VALUE, [](IWaveSystem& waves) {
    waves.ReleaseGenerators();
    return SCRIPT_NO_VALUE;
  });
}

int32_t BuildWaves(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  return WithWaves(design, st, a, true, SCRIPT_NO_VALUE, [](IWaveSystem& waves) {
    waves.Build();
    return SCRIPT_NO_VALUE;
  });
}

// Serves 21006, 21011 and 21012, whose rows differ in nothing but the fail text. The setting that
// is current now is handed back with the new wave number, so the change of wave keeps it. Unlike
// StartWave, the number is passed on without a lower limit.
int32_t LoadWave(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t wave = 0;
  return WithWaves(design, st, a, GetIntArg(st, 0, &wave), SCRIPT_NO_VALUE, [&](IWaveSystem& waves) {
    waves.LoadWave(wave, waves.GetCurrentWaveSetting());
    return SCRIPT_NO_VALUE;
  });
}

// Collects into a local vector first and kills afterwards, so the loop does not walk a list that
// the manager may change when something dies. Computer players are asked for as well as monsters.
// Each source is queried only if its manager exists, and null or dead entries are skipped so that
// nobody dies twice.
int32_t KillAllZombies(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  IBattleNeighbours* battle = Battle();
  std::vector<CLivingObj*> living;
  if (battle != nullptr && battle->HasAIManager()) battle->GetMonsters(&living);
  if (battle != nullptr && battle->HasPlayerManager()) battle->GetAIPlayers(&living);
  for (CLivingObj* object : living) {
    if (object != nullptr && !object->IsDead()) object->Suicide(1);
  }
  design.Trace(&st, 0, "%s", a.m_szTrace);
  return SCRIPT_NO_VALUE;
}

int32_t AllZombiesMoveExit(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  if (CLevelDesign* level = Level(design)) level->SendAllToExits();
  design.Trace(&st, 0, "%s", a.m_szTrace);
  return SCRIPT_NO_VALUE;
}

// Three things must hold together: rules are present (type not -1), their state is kRulesEnd, and
// the slow camera is idle. While that camera is still busy the answer stays 0 even though the
// match has ended, which lets a script wait for the picture to settle.
int32_t IsMatchEndShown(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) {
  IBattleNeighbours* battle = Battle();
  const bool shown = battle != nullptr && battle->GetRulesType() != -1 && battle->GetRulesState() == kRulesEnd &&
                     battle->IsSlowCameraIdle();
  return shown ? 1 : 0;
}

int32_t IsCurrentWave(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t wave = 0;
  return WithWaves(design, st, a, GetIntArg(st, 0, &wave), 0,
                   [&](IWaveSystem& waves) { return waves.GetCurrentWave() == wave ? 1 : 0; });
}

// One body for 21014 and 21015. The template flag goes to SetWaveValue as its last argument and is
// the sole difference between the two ids.
template <bool First>
int32_t SetWaveValue(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t key = 0;
  int32_t value = 0;
  const bool ok = GetIntArg(st, 0, &key) && GetIntArg(st, 1, &value);
  if (ok) GetConsole()->Print(1, "   ACTION_LineWave_BeginFinalWave: %d\n", int{key});
  return WithWaves(design, st, a, ok, SCRIPT_NO_VALUE, [&](IWaveSystem& waves) {
    waves.SetWaveValue(key, value, First);
    return SCRIPT_NO_VALUE;
  });
}

// The state to ask for is fixed in the table row, so four ids share this body. The wave number
// must match as well as the state: if wave 3 is in the wanted state, asking about 2 gives 0. When
// GetCurrentWaveRecord reports no record, the answer is 0 whatever the number, even -1, because
// its result is tested first.
template <int State>
int32_t IsWaveInState(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t wave = 0;
  return WithWaves(design, st, a, GetIntArg(st, 0, &wave), 0, [&](IWaveSystem& waves) {
    int32_t current = -1;
    int state = 0;
    return waves.GetCurrentWaveRecord(&current, &state) && current == wave && state == State ? 1 : 0;
  });
}

// Not built on WithWaves because the match clock works without a wave system. Missing rules (type
// -1) or a missing battle quietly answer 0; just a malformed statement is logged. The comparison
// is strict, so at exactly the given time the answer is still 0.
int32_t IsRulesTimeAfter(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  float seconds = 0.0f;
  IBattleNeighbours* battle = Battle();
  if (!GetFloatArg(st, 0, &seconds)) {
    TraceScriptFail(design, st, a);
    return 0;
  }
  return battle != nullptr && battle->GetRulesType() != -1 && battle->GetRulesTime() > seconds ? 1 : 0;
}

int32_t IsWaveTimeAfter(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  float seconds = 0.0f;
  return WithWaves(design, st, a, GetFloatArg(st, 0, &seconds), 0,
                   [&](IWaveSystem& waves) { return waves.GetTime() > seconds ? 1 : 0; });
}

// Reaching the number is enough here: with 10 asked and 10 kills the answer is 1. IsWaveTotalAbove
// below compares strictly, so 10 asked and a total of 10 gives 0 there.
int32_t IsTotalKillsReached(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t count = 0;
  IBattleNeighbours* battle = Battle();
  if (!GetIntArg(st, 0, &count)) {
    TraceScriptFail(design, st, a);
    return 0;
  }
  return battle != nullptr && battle->GetRulesType() != -1 && battle->GetRulesTotalKills() >= count ? 1 : 0;
}

int32_t IsWaveTotalAbove(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t count = 0;
  return WithWaves(design, st, a, GetIntArg(st, 0, &count), 0,
                   [&](IWaveSystem& waves) { return waves.GetWaveTotal() > count ? 1 : 0; });
}

// Battle() is used without a test inside the lambda because Waves() gets its object from Battle():
// a wave system that was found implies a battle. An argument of 0 or less switches the camera off
// for the current wave.
int32_t SetSlowCameraForCurrentWave(CGameDesign& design, const SDesignStatement& st, CActorBase*,
                                    const SScriptAction& a) {
  int32_t on = 0;
  return WithWaves(design, st, a, GetIntArg(st, 0, &on), SCRIPT_NO_VALUE, [&](IWaveSystem& waves) {
    Battle()->SetSlowCameraWaveSwitch(on > 0, waves.GetCurrentWave());
    return SCRIPT_NO_VALUE;
  });
}

int32_t SetSlowCameraForWave(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t wave = 0;
  if (!GetIntArg(st, 1, &wave) || Battle() == nullptr) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  Battle()->SetSlowCameraWaveSwitch(wave > 0, wave > 1 ? wave : 1);
  return SCRIPT_NO_VALUE;
}

// Results 1 and 4 to 7 count as decided; 2 and 3 do not. A missing battle is treated as result 0,
// which falls outside both ranges and answers 0.
int32_t IsMatchDecided(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) {
  IBattleNeighbours* battle = Battle();
  const int32_t result = battle != nullptr ? battle->GetRulesResult() : 0;
  return result == 1 || (result >= 4 && result <= 7) ? 1 : 0;
}

// The capture switches: move (0), rotate (1).
template <int Kind>
int32_t CapturePlayer(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  // Positive arguments switch the capture on; 0 and negative ones switch it off. Kind is a
  // template constant taken from the row, so 21100 reaches just the move switch and 21101 just the
  // rotate switch, and the two can be set independently.
  int32_t on = 0;
  IPlayerControl* player = Player();
  if (!GetIntArg(st, 0, &on) || player == nullptr) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  if (Kind == 0) {
    player->SetMoveCapture(on > 0);
  } else {
    player->SetRotateCapture(on > 0);
  }
  design.Trace(&st, 0, a.m_szTrace, ScriptYesNo(on > 0));
  return SCRIPT_NO_VALUE;
}

// Both arguments must parse even when the first is 0. In that case the statement does nothing at
// all: it does not reset the mode, which stays whatever it was.
int32_t SetPlayerCaptureMode(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t on = 0;
  int32_t mode = 0;
  IPlayerControl* player = Player();
  if (!GetIntArg(st, 0, &on) || !GetIntArg(st, 1, &mode) || player == nullptr) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  if (on > 0) player->SetCaptureMode(mode);
  return SCRIPT_NO_VALUE;
}

// Stops and forgets the sound in the map.
void StopIn(std::map<uint32_t, platform::SAudioChannel>& sounds, uint32_t hash) {
  // The channel is stopped before its entry is erased, since the entry holds the handle StopSound
  // needs. An unknown hash returns early, which lets callers try both maps without knowing where a
  // name is.
  const auto found = sounds.find(hash);
  if (found == sounds.end()) return;
  StopSound(found->second);
  sounds.erase(found);
}

// Stops the whole map first and clears it afterwards, so no entry is erased while the loop is
// running over it.
void StopAll(std::map<uint32_t, platform::SAudioChannel>& sounds) {
  for (auto& sound : sounds) StopSound(sound.second);
  sounds.clear();
}

// 2D (no waypoint) or 3D sounds: without loop the name's sound starts
// again; with loop one that plays goes on.
int32_t PlayScriptSound(CGameDesign& design, const SDesignStatement& st, const SScriptAction& a, bool spatial) {
  const uint32_t begin = Engine::GetMicroseconds();
  CLevelDesign* level = Level(design);
  const char* name = nullptr;
  int32_t loop = 0;
  int32_t waypointId = -1;
  const bool named = GetStringArg(st, 0, &name);
  // The argument order depends on the form: 2D takes (name, loop), 3D takes (name, waypoint,
  // loop). The loop flag therefore sits at index 1 or at index 2, and the waypoint is looked up
  // only after the full set has parsed.
  const bool ok =
      named && (spatial ? GetIntArg(st, 1, &waypointId) && GetIntArg(st, 2, &loop) : GetIntArg(st, 1, &loop));
  const SDesignWaypoint* waypoint = spatial && ok ? design.FindWaypoint(waypointId) : nullptr;
  if (!named) design.Trace(&st, 1, "%s", a.m_szFailTrace);
  if (!ok || level == nullptr || (spatial && waypoint == nullptr)) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  const uint32_t hash = Engine::HashName(name);
  // A one-shot clears the name from both maps, not just its own, so a 2D sound also ends a 3D one
  // of the same name. With loop set nothing is stopped, and the count test below looks in one map
  // only: the same name can then play in 2D and in 3D at once.
  if (loop == 0) {
    StopIn(level->GetSounds2D(), hash);
    StopIn(level->GetSounds3D(), hash);
  }
  auto& sounds = spatial ? level->GetSounds3D() : level->GetSounds2D();
  if (sounds.count(hash) == 0) {
    const platform::SAudioChannel channel =
        spatial ? PlaySound3D(hash, waypoint->m_Position, 0, loop, -1.0f, 1) : PlaySound(hash, 0, loop, -1.0f, 0, 1);
    // A null channel means the sound did not start. It is not stored, because an entry would make
    // the next looped call believe that the name is already playing.
    if (!channel.IsNull()) sounds[hash] = channel;
  }
  design.Trace(&st, 0, a.m_szTrace, name, ScriptYesNo(loop != 0), ScriptMicroseconds(begin));
  return SCRIPT_NO_VALUE;
}

int32_t PlaySound2D(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  return PlayScriptSound(design, st, a, false);
}

int32_t PlaySound3DAction(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  return PlayScriptSound(design, st, a, true);
}

// The script does not say whether the name was played in 2D or in 3D, so both maps are tried. A
// name found in neither changes nothing and is still traced as a normal stop.
int32_t StopScriptSound(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  CLevelDesign* level = Level(design);
  const char* name = nullptr;
  if (!GetStringArg(st, 0, &name) || level == nullptr) {
    design.Trace(&st, 1, "%s", a.m_szFailTrace);
    return SCRIPT_NO_VALUE;
  }
  StopIn(level->GetSounds2D(), Engine::HashName(name));
  StopIn(level->GetSounds3D(), Engine::HashName(name));
  design.Trace(&st, 0, a.m_szTrace, name, ScriptMicroseconds(begin));
  return SCRIPT_NO_VALUE;
}

// Every script sound: both maps (3), the 2D (1) or the 3D map (2).
template <int Maps>
int32_t StopAllScriptSounds(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  // Maps is a bit mask: 1 selects the 2D map, 2 the 3D map, and 3 has both bits, so both branches
  // run. Without a level design nothing is stopped, but the trace is still written.
  const uint32_t begin = Engine::GetMicroseconds();
  if (CLevelDesign* level = Level(design)) {
    if (Maps & 1) StopAll(level->GetSounds2D());
    if (Maps & 2) StopAll(level->GetSounds3D());
  }
  design.Trace(&st, 0, a.m_szTrace, ScriptMicroseconds(begin));
  return SCRIPT_NO_VALUE;
}

// The argument reads as "resume": 0 pauses, any other number resumes. The trace turns it round and
// reports whether the game was paused, so GamePause with argument 0 logs TRUE.
int32_t GamePause(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t resume = 0;
  if (!GetIntArg(st, 0, &resume)) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  if (resume == 0) {
    ActiveGameSystem()->Pause();
  } else {
    ActiveGameSystem()->Resume();
  }
  design.Trace(&st, 0, a.m_szTrace, ScriptYesNo(resume == 0));
  return SCRIPT_NO_VALUE;
}

// Only the host plants drops. On another machine the statement prints to the console and returns
// without a trace, and the script goes on with the same SCRIPT_NO_VALUE as after a real planting.
int32_t PlantPreDropItems(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  CLevelDesign* level = Level(design);
  if (!IsDropHost()) {
    GetConsole()->Print(1, "本地不是主机，不能执行种植全部物品的逻辑\n");
    return SCRIPT_NO_VALUE;
  }
  if (level != nullptr) level->PlantPreDropItems();
  design.Trace(&st, 0, a.m_szTrace, ScriptMicroseconds(begin));
  return SCRIPT_NO_VALUE;
}

// The freeze belongs to the game state, not to the level. dynamic_cast gives null both for a
// missing state and for one that is not a CGameState, so outside such a state the statement
// silently does nothing.
template <int Frozen>
int32_t FreezeMonsters(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) {
  if (auto* state = dynamic_cast<CGameState*>(GetScriptState())) state->SetMonstersFrozen(Frozen);
  return SCRIPT_NO_VALUE;
}

// Passes the whole statement on, because CLevelDesign reads the arguments itself. Its result goes
// back to the script unchanged, unlike that of most commands here.
int32_t PlantDropItem(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  CLevelDesign* level = Level(design);
  if (level == nullptr) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  const int32_t result = level->PlantDropItem(st);
  design.Trace(&st, 0, a.m_szTrace, ScriptMicroseconds(begin));
  return result;
}

// The waypoint supplies the position and, if it has arguments, the yaw from the integer of its
// first one. With an unknown waypoint id the defaults of STaskObjInit stay in place and the object
// is still created. The init record is a local, and Create gets its address for the duration of
// the call.
int32_t CreateTaskObject(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t row = -1;
  int32_t waypointId = -1;
  if (!GetIntArg(st, 0, &row) || !GetIntArg(st, 1, &waypointId)) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  STaskObjInit init;
  init.m_nTaskObjID = row;
  if (const SDesignWaypoint* waypoint = design.FindWaypoint(waypointId)) {
    std::memcpy(init.m_vPos, waypoint->m_Position, sizeof init.m_vPos);
    if (!waypoint->m_Args.empty()) init.m_nYaw = waypoint->m_Args[0].m_nInt;
  }
  if (CTaskObjManager* tasks = CTaskObjManager::GetSingleton()) tasks->Create(&init);
  design.Trace(&st, 0, "%s", a.m_szTrace);
  return SCRIPT_NO_VALUE;
}

// The level's drop-owner value (A) and movement lock (B).
template <bool Owner>
int32_t SetLevelValue(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t value = 0;
  CLevelDesign* level = Level(design);
  if (!GetIntArg(st, 0, &value) || level == nullptr) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  if (Owner) {
    level->SetScriptValueA(value);
  } else {
    level->SetScriptValueB(value);
  }
  return SCRIPT_NO_VALUE;
}

// The tutorial's answers; 0 without the tutorial.
template <class Ask>
int32_t AskTeach(CGameDesign& design, const SDesignStatement& st, const SScriptAction& a, bool ok, const Ask& ask) {
  // Parsing has already happened in the caller's argument list, and ask runs only when it
  // succeeded and a tutorial exists. A script cannot tell a failed question from a plain no, since
  // both give 0; the log line makes the difference.
  ITeachSystem* teach = Teach();
  if (!ok || teach == nullptr) {
    TraceScriptFail(design, st, a);
    return 0;
  }
  return ask(*teach) ? 1 : 0;
}

int32_t TeachCheckActionDone(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  return AskTeach(design, st, a, true, [](ITeachSystem& teach) { return teach.IsActionDone(); });
}

// Step 0 is a special question: it asks whether the tutorial is at any step other than -1. With
// the tutorial at step 3, arguments 0 and 3 answer 1 and argument 2 answers 0.
int32_t TeachCheckStep(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t step = 0;
  return AskTeach(design, st, a, GetIntArg(st, 0, &step),
                  [&](ITeachSystem& teach) { return step != 0 ? teach.GetStep() == step : teach.GetStep() != -1; });
}

// Compares for equality, so with 3 asked, 3 kills answer 1 while 2 or 4 answer 0. The trace is
// written only for a 0, which includes the case where AskTeach has already logged its fail text.
int32_t TeachCheckKillNum(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  int32_t count = 0;
  const int32_t reached = AskTeach(design, st, a, GetIntArg(st, 0, &count),
                                   [&](ITeachSystem& teach) { return teach.GetKillCount() == count; });
  if (reached == 0) design.Trace(&st, 0, a.m_szTrace, ScriptMicroseconds(begin));
  return reached;
}

int32_t TeachCheckAimedTarget(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  const int32_t aimed = AskTeach(design, st, a, true, [](ITeachSystem& teach) { return teach.IsAimedAtTarget(); });
  design.Trace(&st, 0, a.m_szTrace, ScriptMicroseconds(begin));
  return aimed;
}

// Looks up where the drop was placed and tests whether that point lies inside a view cone around
// the local player's direction. An unknown drop id, or no drop system, counts as not found and is
// not logged as a failure.
int32_t TeachCheckFindDropItem(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  int32_t dropId = -1;
  float angle = 0.0f;
  if (!GetIntArg(st, 0, &dropId) || !GetFloatArg(st, 1, &angle)) {
    TraceScriptFail(design, st, a);
    return 0;
  }
  SActorDropItemInit init;
  CDropItemSystem* drops = CDropItemSystem::GetSingleton();
  bool found = false;
  if (drops != nullptr && drops->GetInit(dropId, &init)) {
    float cosine = 0.0f;
    int side = 0;
    GetLocalPlayerPointSide(init.m_vPos, &cosine, &side);
    // The angle is the full width of the cone in degrees, so half of it is compared. For 90 the
    // limit is cos(45°), about 0.707: a cosine of 0.8 is inside, 0.6 is outside. A larger cosine
    // means a smaller angle, hence the <=.
    found = std::cos(angle * 0.5f * kPi / 180.0f) <= cosine;
  }
  design.Trace(&st, 0, a.m_szTrace, ScriptMicroseconds(begin));
  return found ? 1 : 0;
}

// Limits a colour part to the range 0 to 1 so that the product with 255 fits a byte; tiny and
// negative values become 0.
float Unit(float value) { return value < 0.0001f ? 0.0f : (value > 1.0f ? 1.0f : value); }

// The colour goes to two places: the hint gets the floats as given, while g_StoryColour keeps
// bytes for the next 21307. The bytes are cut, not rounded: 0.5 gives 127.5 and is stored as 127,
// and 1.7 is limited to 1 and stored as 255. The bytes are set even without a hint object.
int32_t TeachSetStoryHintColor(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  float colour[3] = {0.0f, 0.0f, 0.0f};
  if (!GetFloatArg(st, 0, &colour[0]) || !GetFloatArg(st, 1, &colour[1]) || !GetFloatArg(st, 2, &colour[2])) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  if (IStoryHint* hint = GetStoryHintUI()) hint->SetTextColor(colour[0], colour[1], colour[2]);
  for (int i = 0; i < 3; ++i) g_StoryColour[i] = static_cast<uint8_t>(Unit(colour[i]) * 255.0f);
  return SCRIPT_NO_VALUE;
}

// Feeds two displays that do not depend on each other: the story hint gets the text id and the
// three times separately, the UI bridge gets the finished text with their sum. Times of 0.5, 3 and
// 0.5 show the story text for 4. If the text id cannot be resolved, the bridge is not called.
int32_t TeachSetStoryHintInfo(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const uint32_t begin = Engine::GetMicroseconds();
  int32_t textId = -1;
  float times[3] = {0.0f, 0.0f, 0.0f};
  if (!GetIntArg(st, 0, &textId) || !GetFloatArg(st, 1, &times[0]) || !GetFloatArg(st, 2, &times[1]) ||
      !GetFloatArg(st, 3, &times[2])) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  if (IStoryHint* hint = GetStoryHintUI()) hint->SetHintInfo(textId, times[0], times[1], times[2]);
  std::string text;
  IGameUIBridge* ui = g_GameNeighbours.ui;
  if (ui != nullptr && GetStringText(textId, 1, &text, kStoryTextBytes)) {
    ui->ShowStoryText(text.c_str(), times[0] + times[1] + times[2], g_StoryColour[0], g_StoryColour[1],
                      g_StoryColour[2]);
  }
  design.Trace(&st, 0, a.m_szTrace, ScriptMicroseconds(begin));
  return SCRIPT_NO_VALUE;
}

int32_t TeachIsStoryHintDone(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t textId = -1;
  IStoryHint* hint = GetStoryHintUI();
  if (!GetIntArg(st, 0, &textId) || hint == nullptr) {
    TraceScriptFail(design, st, a);
    return 0;
  }
  return hint->IsHintDone(textId) ? 1 : 0;
}

// Takes no argument and has no texts in its row, so a missing hint object passes without a log
// line.
int32_t TeachHideStoryHint(CGameDesign&, const SDesignStatement&, CActorBase*, const SScriptAction&) {
  if (IStoryHint* hint = GetStoryHintUI()) hint->HideHint();
  return SCRIPT_NO_VALUE;
}

int32_t TeachSetAimAssist(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  int32_t value = 0;
  ITeachSystem* teach = Teach();
  if (!GetIntArg(st, 0, &value) || teach == nullptr) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  teach->SetAimAssistRequest(value);
  return SCRIPT_NO_VALUE;
}

// A name that is missing or that IsSafeResourceName refuses is logged and not played. A missing
// battle world is silent, so the script runs on as if the video had been started.
int32_t PlayVideo(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const char* name = "";
  IBattleWorld* world = g_GameNeighbours.battleWorld;
  if (!GetStringArg(st, 0, &name) || !IsSafeResourceName(name)) {
    TraceScriptFail(design, st, a);
    return SCRIPT_NO_VALUE;
  }
  if (world != nullptr) world->PlayVideo(name);
  return SCRIPT_NO_VALUE;
}

// Columns are the id, the handler, the trace, the fail text and a further text. A trace with
// conversions must match what its handler passes: LoadWaveFile supplies one string for %s, while
// StartWave prints its text through "%s". A null trace is allowed only where the handler does not
// use it. Fail texts here carry no percent sign, because TraceScriptFail replaces one that does.
const SScriptAction kWaveActions[] = {
    {21000, LoadWaveFile, "LoadWaveFile(%s)\n", "LoadWaveFile() Fail : malformed or unsafe name\n", nullptr},
    {21001, StartWave, "StartWave\n", "StartWave Fail : no waves\n", nullptr},
    {21002, StopWave, nullptr, "StopWave Fail : no waves\n", nullptr},
    {21003, KillAllZombies, "KillAllZombies\n", nullptr, nullptr},
    {21004, AllZombiesMoveExit, "AllZombiesMoveExit\n", nullptr, nullptr},
    {21005, Nothing, nullptr, nullptr, nullptr},
    {21006, LoadWave, nullptr, "LoadWave Fail : no waves\n", nullptr},
    {21007, Zero, nullptr, nullptr, nullptr},
    {21008, Nothing, nullptr, nullptr, nullptr},
    {21009, IsMatchEndShown, nullptr, nullptr, nullptr},
    {21010, IsCurrentWave, nullptr, "IsCurrentWave Fail : no waves\n", nullptr},
    {21011, LoadWave, nullptr, "LoadWaveOff Fail : no waves\n", nullptr},
    {21012, LoadWave, nullptr, "LoadWaveOn Fail : no waves\n", nullptr},
    {21013, Zero, nullptr, nullptr, nullptr},
    {21014, SetWaveValue<true>, nullptr, "ACTION_LineWave_BeginFinalWave Fail\n", nullptr},
    {21015, SetWaveValue<false>, nullptr, "ACTION_LineWave_BeginFinalWave Fail\n", nullptr},
    {21016, IsWaveInState<IWaveSystem::kWaveCountDown>, nullptr, "IsWaveCountDown Fail : no waves\n", nullptr},
    {21017, IsWaveInState<IWaveSystem::kWaveGaming>, nullptr, "IsWaveGaming Fail : no waves\n", nullptr},
    {21018, IsWaveInState<IWaveSystem::kWaveVictory>, nullptr, "IsWaveVictory Fail : no waves\n", nullptr},
    {21019, IsWaveInState<IWaveSystem::kWaveReport>, nullptr, "IsWaveReport Fail : no waves\n", nullptr},
    {21020, IsRulesTimeAfter, nullptr, "IsRulesTimeAfter Fail\n", nullptr},
    {21021, IsWaveTimeAfter, nullptr, "IsWaveTimeAfter Fail : no waves\n", nullptr},
    {21022, IsTotalKillsReached, nullptr, "IsTotalKillsReached Fail\n", nullptr},
    {21023, IsWaveTotalAbove, nullptr, "IsWaveTotalAbove Fail : no waves\n", nullptr},
    {21024, BuildWaves, nullptr, "BuildWaves Fail : no waves\n", nullptr},
    {21025, Nothing, nullptr, nullptr, nullptr},
    {21026, SetSlowCameraForCurrentWave, nullptr, "SetSlowCameraForCurrentWave Fail : no waves\n", nullptr},
    {21027, SetSlowCameraForWave, nullptr, "SetSlowCameraForWave Fail\n", nullptr},
    {21030, IsMatchDecided, nullptr, nullptr, nullptr},
    {21100, CapturePlayer<0>, "ACTION_CapturePlayerMove(%s)\n", "ACTION_CapturePlayerMove() Fail\n", nullptr},
    {21101, CapturePlayer<1>, "ACTION_CapturePlayerRotate(%s)\n", "ACTION_CapturePlayerRotate() Fail\n", nullptr},
    {21102, SetPlayerCaptureMode, nullptr, "SetPlayerCaptureMode() Fail\n", nullptr},
};

// The same column rules hold. Traces with time=%d need a handler that passes ScriptMicroseconds
// last, after the name and flag where those appear. Template arguments in the rows pick the
// variant, for example 3, 1 and 2 for the sound maps of 21202, 21204 and 21205.
const SScriptAction kBattleActions[] = {
    {21200, PlaySound2D, "ACTION_PlaySound2D(%s), Loop=%s\n, time=%d us", "ACTION_PlaySound2D, SoundFileName is Null\n",
     nullptr},
    {21201, StopScriptSound, "ACTION_StopSound(%s),time=%d us\n", "ACTION_StopSound, SoundFileName is Null\n", nullptr},
    {21202, StopAllScriptSounds<3>, "ACTION_StopAllSound, time=%d us\n", nullptr, nullptr},
    {21203, PlaySound3DAction, "ACTION_PlaySound3D(%s), Loop=%s, time=%d us\n",
     "ACTION_PlaySound3D, SoundFileName is Null\n", nullptr},
    {21204, StopAllScriptSounds<1>, "ACTION_StopAllSound_2D, time=%d us\n", nullptr, nullptr},
    {21205, StopAllScriptSounds<2>, "ACTION_StopAllSound_3D, time=%d us\n", nullptr, nullptr},
    {21250, GamePause, "ACTION_GamePause(%s)\n", "ACTION_GamePause() Fail\n", nullptr},
    {21251, PlantPreDropItems, "ACTION_PlantPreDropItems(),time=%d us \n", nullptr, nullptr},
    {21252, FreezeMonsters<1>, nullptr, nullptr, nullptr},
    {21253, FreezeMonsters<0>, nullptr, nullptr, nullptr},
    {21254, PlantDropItem, "ACTION_PlantDropItem(), time=%d us\n", "ACTION_PlantDropItem() Fail\n", nullptr},
    {21255, CreateTaskObject, "CreateTaskObject()\n", "CreateTaskObject() Fail\n", nullptr},
    {21256, SetLevelValue<true>, nullptr, "SetMonsterDropOwner() Fail\n", nullptr},
    {21257, SetLevelValue<false>, nullptr, "LockPlayerMovement() Fail\n", nullptr},
    {21301, TeachCheckActionDone, nullptr, "TeachCheckActionDone() Fail : no tutorial\n", nullptr},
    {21302, TeachCheckStep, nullptr, "TeachCheckStep() Fail : no tutorial\n", nullptr},
    {21303, TeachCheckKillNum, "TeachCheckKillNum(), time=%d us\n", "TeachCheckKillNum() Fail : no tutorial\n",
     nullptr},
    {21304, TeachCheckAimedTarget, "TeachCheckAimedTarget(), time=%d us\n",
     "TeachCheckAimedTarget() Fail : no tutorial\n", nullptr},
    {21305, TeachCheckFindDropItem, "TeachCheckFindDropItem(), time=%d us\n", "TeachCheckFindDropItem() Fail\n",
     nullptr},
    {21306, TeachSetStoryHintColor, nullptr, "TeachSetStoryHintColor() Fail\n", nullptr},
    {21307, TeachSetStoryHintInfo, "TeachSetStoryHintInfo(), time=%d us\n", "TeachSetStoryHintInfo() Fail\n", nullptr},
    {21308, TeachIsStoryHintDone, nullptr, "TeachIsStoryHintDone() Fail\n", nullptr},
    {21309, Nothing, nullptr, nullptr, nullptr},
    {21310, Nothing, nullptr, nullptr, nullptr},
    {21311, Nothing, nullptr, nullptr, nullptr},
    {21312, TeachHideStoryHint, nullptr, nullptr, nullptr},
    {21313, TeachSetAimAssist, nullptr, "TeachSetAimAssist() Fail : no tutorial\n", nullptr},
    {21401, PlayVideo, nullptr, "PlayVideo() Fail : malformed or unsafe name\n", nullptr},
};

}  // namespace

// The table is a namespace constant, so the pointer stays valid after the call. The count is taken
// from the array itself and follows when rows are added.
const SScriptAction* GetWaveActions(size_t* count) {
  *count = std::size(kWaveActions);
  return kWaveActions;
}

const SScriptAction* GetBattleActions(size_t* count) {
  *count = std::size(kBattleActions);
  return kBattleActions;
}
