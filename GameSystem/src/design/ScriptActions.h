#pragma once
// The script actions a level design registers, in tables of (id, handler,
// trace texts) by group: game state (100xx), device, render solution and
// fog (200xx), triggers (201xx), waypoints (202xx), the scene and HUD
// (203xx), design actors and monsters (204xx), the local player (205xx),
// the camera (206xx), virtual buttons (208xx), rage (209xx), waves and match
// questions (210xx), input capture (211xx), sounds, pause, drops and task
// objects (212xx), the tutorial (213xx) and video (214xx). Handlers check
// their arguments' count and types and the objects they name: a malformed
// statement, or one whose object is missing, reports its "Fail" text (or a
// generic one) and gives no value.
#include <cstddef>
#include <cstdint>

#include "GameSystem/src/design/SScriptAction.h"

class CGameDesign;
class CGameStateBase;

// Every table below.
void RegisterScriptActions(CGameDesign* design);

const SScriptAction* GetGameActions(size_t* count);
const SScriptAction* GetSceneActions(size_t* count);
const SScriptAction* GetHudActions(size_t* count);
const SScriptAction* GetActorActions(size_t* count);
const SScriptAction* GetPlayerActions(size_t* count);
const SScriptAction* GetWaveActions(size_t* count);
const SScriptAction* GetBattleActions(size_t* count);

// Shared by the tables: the state the game system's state manager holds as
// current (null without), microseconds since a reading of the clock, and
// "TRUE" or "FALSE".
CGameStateBase* GetScriptState();
int ScriptMicroseconds(uint32_t begin);
const char* ScriptYesNo(bool value);
// The statement's malformed or its object is missing: its Fail text (with
// the statement's op when it has none) as an error.
void TraceScriptFail(CGameDesign& design, const SDesignStatement& statement, const SScriptAction& action);
