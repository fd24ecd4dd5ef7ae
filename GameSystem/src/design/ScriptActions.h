#pragma once
// The script actions a level design registers, in tables of (id, handler,
// trace texts) by group: game state (100xx), device, render solution and
// fog (200xx), triggers (201xx), waypoints (202xx), and the battle map and
// design actors of the scene group (20301, 20302). Handlers check their
// arguments' count and types and the objects they name: a malformed
// statement reports its "Fail" text and gives no value.
#include <cstddef>

#include "GameSystem/src/design/SScriptAction.h"

class CGameDesign;

// Every table below.
void RegisterScriptActions(CGameDesign* design);

const SScriptAction* GetGameActions(size_t* count);
const SScriptAction* GetSceneActions(size_t* count);
