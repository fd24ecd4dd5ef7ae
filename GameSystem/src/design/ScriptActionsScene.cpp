// Actions of the scene group that bring a level into its battle: the battle
// map (20301) and the design actors (20302).
#include <cstdio>
#include <iterator>

#include "GameSystem/src/design/CGameDesign.h"
#include "GameSystem/src/design/ScriptActions.h"
#include "GameSystem/src/system/CGameStateBase.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"

namespace {

// Counts the terminating zero, so a name keeps at most 259 characters and a longer one is cut.
constexpr size_t kNameCopySize = 260;

CGameStateBase* CurrentState() { return GetScriptState(); }

// Passes a bounded local copy of the scene name to the state. An unreadable argument or a missing
// state counts as not loaded, and the state is then not called.
int32_t LoadScene(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  const char* text = "";
  const bool ok = GetStringArg(st, 0, &text);
  char name[kNameCopySize];
  std::snprintf(name, sizeof name, "%s", text);
  CGameStateBase* state = CurrentState();
  const int loaded = ok && state != nullptr ? state->LoadScene(name) : 0;
  design.Trace(nullptr, loaded ? 0 : 1, loaded ? a.m_szTrace : a.m_szFailTrace, name);
  return SCRIPT_NO_VALUE;
}

// Takes no script arguments; the result of LoadDesignItems alone picks the text, with a missing
// state counted as a failure.
int32_t LoadActors(CGameDesign& design, const SDesignStatement& st, CActorBase*, const SScriptAction& a) {
  CGameStateBase* state = CurrentState();
  const int loaded = state != nullptr ? state->LoadDesignItems() : 0;
  design.Trace(&st, loaded ? 0 : 1, "%s", loaded ? a.m_szTrace : a.m_szFailTrace);
  return SCRIPT_NO_VALUE;
}

// The LoadScene texts need the name as their one placeholder, while the LoadActors texts are
// printed as plain data.
const SScriptAction kSceneActions[] = {
    {20301, LoadScene, "LoadScene(%s)\n", "LoadScene(%s) Fail\n", nullptr},
    {20302, LoadActors, "LoadActors()\n", "LoadActors() Fail\n", nullptr},
};

}  // namespace

const SScriptAction* GetSceneActions(size_t* count) {
  *count = std::size(kSceneActions);
  return kSceneActions;
}
