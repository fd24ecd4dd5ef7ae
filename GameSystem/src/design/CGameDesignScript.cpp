// The script interpreter, the action registry and the trigger walk.
#include <cstring>

#include "Actor/src/actor/CActorBase.h"
#include "GameSystem/src/design/CGameDesign.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace {

// Both limits are in microseconds: 5 ms for one triggered script, 10 ms for a whole trigger pass.
constexpr uint32_t kSlowScriptUs = 5000;
constexpr uint32_t kSlowUpdateUs = 10000;
// Ops up to here are handled or skipped inside the interpreter and do not reach the action lookup.
constexpr uint32_t kLastControlOp = 99;
// Seconds of tolerance for rounding in the summed frame times: a period of 0.5 counts as over at
// 0.4995.
constexpr float kTimerSlack = 0.001f;

const SDesignArg* Arg(const SDesignStatement& statement, int index) {
  if (index < 0 || static_cast<size_t>(index) >= statement.m_Args.size()) return nullptr;
  return &statement.m_Args[static_cast<size_t>(index)];
}

// Types 3 to 5 also keep their value in m_nInt and are read as plain integers.
bool IsIntType(int32_t type) { return type == SDesignArg::kInt || (type >= 3 && type <= 5); }

}  // namespace

// On failure the output is left as it was, so callers must test the result or preset the value;
// the float and string versions do the same.
bool GetIntArg(const SDesignStatement& statement, int index, int32_t* value) {
  const SDesignArg* arg = Arg(statement, index);
  if (arg == nullptr || !IsIntType(arg->m_nType)) return false;
  *value = arg->m_nInt;
  return true;
}

bool GetFloatArg(const SDesignStatement& statement, int index, float* value) {
  const SDesignArg* arg = Arg(statement, index);
  if (arg == nullptr) return false;
  if (arg->m_nType == SDesignArg::kFloat) {
    *value = arg->m_fFloat;
    return true;
  }
  // Integer arguments are accepted and converted, so a script may write 2 where a handler wants
  // 2.0.
  if (!IsIntType(arg->m_nType)) return false;
  *value = static_cast<float>(arg->m_nInt);
  return true;
}

bool GetStringArg(const SDesignStatement& statement, int index, const char** text) {
  const SDesignArg* arg = Arg(statement, index);
  if (arg == nullptr || arg->m_nType != SDesignArg::kString || arg->m_szText == nullptr) return false;
  *text = arg->m_szText;
  return true;
}

int CGameDesign::RegisterAction(const SScriptAction* action) {
  if (action == nullptr || action->m_pHandler == nullptr || action->m_nId < kFirstActionId) return 0;
  // The map keeps the pointer itself, so the action must live as long as the design; emplace does
  // not replace an existing entry.
  return m_Actions.emplace(action->m_nId, action).second ? 1 : 0;
}

int CGameDesign::RegisterActions(const SScriptAction* table, size_t count) {
  int stored = 0;
  for (size_t i = 0; i < count; ++i) stored += RegisterAction(&table[i]);
  return stored;
}

int32_t CGameDesign::CallAction(const SDesignStatement& statement, CActorBase* actor) {
  auto found = m_Actions.find(statement.m_nOp);
  if (found == m_Actions.end()) {
    Log(1, "Can't match action (id = %d) !!!", statement.m_nOp);
    // This 0 is a final result to RunStatements, so an unknown action ends the script as false.
    return 0;
  }
  const SScriptAction& action = *found->second;
  return action.m_pHandler(*this, statement, actor, action);
}

int32_t CGameDesign::RunScriptByID(int32_t id, CActorBase* actor) { return ExecuteScript(FindScript(id), actor); }

int32_t CGameDesign::ExecuteScript(const SDesignScript* script, CActorBase* actor) {
  // Calls and conditions nest; a run past the cap gives no value.
  if (script == nullptr || m_nRunDepth >= kMaxScriptDepth) return SCRIPT_NO_VALUE;
  // Only the outermost run refills the budget; nested runs draw on the same one.
  if (m_nRunDepth == 0) m_nStatementsLeft = kMaxStatementsPerRun;
  ++m_nRunDepth;
  const int32_t result = RunStatements(*script, actor);
  --m_nRunDepth;
  return result;
}

// Walks the statements once, with no jumps: tags decide which ones apply. The top of the stack is
// the tag now live. At the outer level it is 0x10000; inside a first "if" it is 0x10001 when the
// condition held and 1 when it did not, so statements tagged 1 form the else branch.
int32_t CGameDesign::RunStatements(const SDesignScript& script, CActorBase* actor) {
  int32_t stack[kConditionStackSize];
  std::memset(stack, 0, sizeof stack);
  stack[0] = kTagTrue;
  int depth = 0;
  // When a statement replaces the content, the script (and every record it
  // would read next) is gone: the run stops.
  const uint32_t generation = m_uGeneration;
  const size_t count = script.m_Statements.size();
  for (size_t i = 0; i < count; ++i) {
    // Skipped and blank statements are charged too. From 100000 the counter reaches 0 on the last
    // statement allowed, and the next one ends the run.
    if (--m_nStatementsLeft < 0) return SCRIPT_NO_VALUE;
    const SDesignStatement& statement = script.m_Statements[i];
    // As unsigned, a negative op becomes a large number and goes to the action lookup instead of
    // passing as a control op.
    const uint32_t op = static_cast<uint32_t>(statement.m_nOp);
    if (op <= kLastControlOp) {
      // An "if" in a branch that is not live fails the tag match, so its condition script is not
      // run and nothing is pushed.
      if (op == kOpIf && statement.m_nTag == stack[depth]) {
        Trace(&statement, 0, "if ");
        if (depth < kConditionStackSize - 1) ++depth;
        int32_t conditionId = 0;
        const int32_t condition =
            GetIntArg(statement, 0, &conditionId) ? RunScriptByID(conditionId, actor) : SCRIPT_NO_VALUE;
        if (m_uGeneration != generation) return SCRIPT_NO_VALUE;
        // A condition without a value matches nothing later: the run ends.
        if (condition != 0 && condition != 1) return SCRIPT_NO_VALUE;
        stack[depth] = condition == 1 ? (depth | kTagTrue) : depth;
      } else if (op == kOpEnd) {
        Trace(&statement, 0, "end\n");
        // Pops only when the tag is that of the enclosing level. In a false first "if" the stack
        // is 0x10000, 1; the "end" of an "if" nested in its true branch has tag 0x10001, does not
        // match 0x10000 and is ignored.
        if (depth > 0 && statement.m_nTag == stack[depth - 1]) --depth;
      } else if (op == kOpBlank) {
        Trace(&statement, 0, "\n");
      }
      continue;
    }
    if (statement.m_nTag != stack[depth]) continue;
    if (op == kOpReturn) {
      // A return without arguments gives 0.
      const bool value = !statement.m_Args.empty() && statement.m_Args[0].m_nInt != 0;
      Trace(&statement, 0, value ? "return true\n" : "return false\n");
      return value ? 1 : 0;
    }
    if (op == kOpCall) {
      int32_t calledId = 0;
      const int32_t called = GetIntArg(statement, 0, &calledId) ? RunScriptByID(calledId, actor) : SCRIPT_NO_VALUE;
      if (m_uGeneration != generation) return SCRIPT_NO_VALUE;
      // A call that gives a value ends the caller with that same value; statements after it do not
      // run.
      if (called == 0 || called == 1) return called;
      // No action has the call's id: the caller ends with 0.
    }
    const int32_t result = CallAction(statement, actor);
    // Comes before the result is looked at: the handler gets the design itself and may have loaded
    // another file, leaving script and statement dangling.
    if (m_uGeneration != generation) return SCRIPT_NO_VALUE;
    // Any other result lets the script go on with its next statement.
    if (result == 0 || result == 1) return result;
  }
  return SCRIPT_NO_VALUE;
}

int CGameDesign::Update(float dt) {
  UpdateTriggers(dt);
  return 0;
}

void CGameDesign::SampleDesignActors() const {
  m_Samples.clear();
  for (const auto& entry : m_DesignActors) {
    CActorBase* actor = entry.second;
    // Inactive actors are left out, so they count neither as inside nor as outside.
    if (actor == nullptr || !actor->IsActive()) continue;
    SActorSample sample{actor, actor->GetTriggerFilter(), {0.0f, 0.0f, 0.0f}};
    actor->WorldPosition(sample.position);
    m_Samples.push_back(sample);
  }
  m_bSamplesValid = true;
}

CActorBase* CGameDesign::FirstDesignActor(const SDesignTrigger& trigger, bool inside, int filter) const {
  // Sampled on first need, so a pass without area tests costs no actor queries.
  if (!m_bSamplesValid) SampleDesignActors();
  for (const SActorSample& sample : m_Samples) {
    if (filter == kZeroFilter && sample.filter != 0) continue;
    if (filter == kNonZeroFilter && sample.filter == 0) continue;
    // One comparison serves both tests: enter passes true for inside, leave passes false.
    if (trigger.Contains(sample.position) == inside) return sample.actor;
  }
  return nullptr;
}

bool CGameDesign::EnterTest(const SDesignTrigger& trigger, CActorBase** actor) {
  CActorBase* found = nullptr;
  // Non-zero filters are tried first; with both bits set, a zero-filter actor is found only when
  // none of these is in the box.
  if (trigger.m_uFlags & SDesignTrigger::kLocalPlayer) found = FirstDesignActor(trigger, true, kNonZeroFilter);
  if (found == nullptr && (trigger.m_uFlags & SDesignTrigger::kDesignActors)) {
    found = FirstDesignActor(trigger, true, kZeroFilter);
  }
  *actor = found;
  return found != nullptr;
}

// Tests where actors are now, not a crossing: an actor that was never in the box counts as outside
// it.
bool CGameDesign::LeaveTest(const SDesignTrigger& trigger, CActorBase** actor) {
  CActorBase* found = nullptr;
  if (trigger.m_uFlags & SDesignTrigger::kLocalPlayer) found = FirstDesignActor(trigger, false, kNonZeroFilter);
  if (found == nullptr && (trigger.m_uFlags & SDesignTrigger::kDesignActors)) {
    found = FirstDesignActor(trigger, false, kZeroFilter);
  }
  *actor = found;
  return found != nullptr;
}

// Each active trigger combines two sorts of bits. One "fires" test that holds is enough by itself,
// while the "gates" tests must all hold together. The steps run from cheap to dear: timer,
// condition script, enter, leave.
void CGameDesign::UpdateTriggers(float dt) {
  const uint32_t begin = Engine::GetMicroseconds();
  m_bSamplesValid = false;
  const uint32_t generation = m_uGeneration;
  // By index: a script may change any trigger, so each is read afresh.
  for (size_t i = 0; i < m_Triggers.size(); ++i) {
    SDesignTrigger* trigger = &m_Triggers[i];
    const uint16_t flags = trigger->m_uFlags;
    if ((flags & SDesignTrigger::kActive) == 0) continue;
    bool fire = false;
    // Records that some test took part. Without it a trigger with no test bits would fire, as
    // joined starts out true.
    bool gateTested = false;
    bool timer = true;
    CActorBase* actor = nullptr;
    if (flags & (SDesignTrigger::kTimerFires | SDesignTrigger::kTimerGates)) {
      // Tested before dt is added, so the trigger acts on the pass after the time is reached. With
      // period 1.0 and dt 0.5, two passes add up to 1.0 and the third acts; a period of 0 acts on
      // the first.
      if (trigger->m_fElapsed > trigger->m_fPeriod - kTimerSlack) {
        fire = (flags & SDesignTrigger::kTimerFires) != 0;
      } else {
        trigger->m_fElapsed += dt;
        timer = false;
      }
      gateTested = !fire;
    }
    // A pending timer makes this false for the rest of the pass, so gates cannot succeed, though a
    // "fires" test still can.
    bool joined = timer;
    if (!fire && (flags & (SDesignTrigger::kConditionFires | SDesignTrigger::kConditionGates))) {
      gateTested = true;
      const bool fires = (flags & SDesignTrigger::kConditionFires) != 0;
      // A condition that only gates is not run while the timer is pending, which spares the
      // script.
      if (fires || timer) {
        const int32_t result = RunScriptByID(trigger->m_nConditionScriptId, nullptr);
        // The condition script may have moved, added or removed actors, so the area tests below
        // must sample again.
        m_bSamplesValid = false;
        if (m_uGeneration != generation) return;
        trigger = &m_Triggers[i];
        if (fires && result == 1) fire = true;
        joined = joined && result == 1;
      } else {
        joined = false;
      }
    }
    if (!fire && ((flags & SDesignTrigger::kEnterFires) || ((flags & SDesignTrigger::kEnterGates) && joined))) {
      const bool found = EnterTest(*trigger, &actor);
      if (found && (flags & SDesignTrigger::kEnterFires)) {
        fire = true;
      } else {
        joined = joined && found;
        gateTested = true;
      }
    }
    if (!fire && ((flags & SDesignTrigger::kLeaveFires) || ((flags & SDesignTrigger::kLeaveGates) && joined))) {
      CActorBase* leaver = nullptr;
      const bool found = LeaveTest(*trigger, &leaver);
      // When both area tests find someone, the script receives the one found by the leave test.
      if (found) actor = leaver;
      if (found && (flags & SDesignTrigger::kLeaveFires)) {
        fire = true;
      } else {
        joined = joined && found;
        gateTested = true;
      }
    }
    if (!fire && !(gateTested && joined)) continue;

    // Disarmed before its script runs, so that the script can arm it again. The current flags are
    // used, not the copy taken above, to keep changes made by the condition script. A trigger
    // whose script id is not found stays disarmed too.
    trigger->m_uFlags = static_cast<uint16_t>(trigger->m_uFlags & ~SDesignTrigger::kActive);
    const int32_t scriptId = trigger->m_nScriptId;
    const SDesignScript* script = FindScript(scriptId);
    if (script == nullptr) continue;
    Log(0, "\n");
    Log(0, "Trigger Script %d\n", scriptId);
    Log(0, "{\n");
    const uint32_t start = Engine::GetMicroseconds();
    ExecuteScript(script, actor);
    m_bSamplesValid = false;
    // The triggers being walked are gone; the closing log line and the time checks are skipped.
    if (m_uGeneration != generation) return;
    // Unsigned subtraction stays right when the microsecond counter wraps between the two
    // readings.
    const uint32_t took = Engine::GetMicroseconds() - start;
    if (took >= kSlowScriptUs) {
      Log(0, "WAINING: CLevelDesign::RunScript(ScriptID=%d) Time=%d us", scriptId, static_cast<int>(took));
    }
    Log(0, "}\n");
  }
  const uint32_t took = Engine::GetMicroseconds() - begin;
  if (took >= kSlowUpdateUs) Log(0, "WAINING: CLevelDesign::Update() Time=%d us", static_cast<int>(took));
}
