#pragma once
// Bots for a test battle on the depot level: the local record's loadout
// under their own user ids, spread over the depot's rooms, half of them on
// the local fighter's team. Used by the headless battle and the benches.
class CActorPlayer;
class CBattleNeighbours;
class CGameSystem;

// Makes up to `count` bots beside the fighter through the neighbours; the
// number made (0 without a battle state, a record or a fighter).
int AddSpreadBots(CGameSystem* system, CBattleNeighbours* neighbours, CActorPlayer* fighter, int count);
// A point of the depot's rooms (x 1 to 29 m, z -3 to 3 m, height y) for the
// i-th of n.
void SpreadPoint(int i, int n, float y, float* out);
