#pragma once
// One row of a script-action table: the id level files name, the handler,
// and the trace texts it reports through the design's Trace (a "Fail" text
// with the error flag). Handlers read their arguments through the typed
// readers below, which check the position and the type the file gave.
#include <cstdint>

#include "GameSystem/src/design/SDesignScript.h"

class CActorBase;
class CGameDesign;
struct SScriptAction;

// Every script run and every action answers 0, 1 or this.
constexpr int32_t SCRIPT_NO_VALUE = static_cast<int32_t>(0x8FFFFFFFu);

using ScriptActionHandler = int32_t (*)(CGameDesign& design, const SDesignStatement& statement, CActorBase* actor,
                                        const SScriptAction& action);

struct SScriptAction {
  int32_t m_nId;
  ScriptActionHandler m_pHandler;
  // What the action reports when it succeeds, when it fails, and in the
  // one other case some actions have; each may be null.
  const char* m_szTrace;
  const char* m_szFailTrace;
  const char* m_szOtherTrace;
};

// Argument readers: false for a missing argument or one of another type.
// An integer is any of the integer types (0, 3, 4, 5); a float may also be
// given as an integer; a string is a pool string.
bool GetIntArg(const SDesignStatement& statement, int index, int32_t* value);
bool GetFloatArg(const SDesignStatement& statement, int index, float* value);
bool GetStringArg(const SDesignStatement& statement, int index, const char** text);
