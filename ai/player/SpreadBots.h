#pragma once
// Bots for a test battle on the depot level: the local record's loadout
// under their own user ids, spread over the depot's rooms, half of them on
// the local fighter's team. Used by the headless battle and the benches.
#include <cstdint>

class CActorPlayer;
class CBattleNeighbours;
class CGameSystem;

// The first bot's user id and net id unless the caller gives others; the
// others count up from them.
constexpr int64_t kFirstSpreadBotUid = 5000;
constexpr int32_t kFirstSpreadBotNetId = 40;

// Makes up to `count` bots beside the fighter through the neighbours; the
// number made (0 without a battle state, a record or a fighter; a net id
// already taken makes none).
int AddSpreadBots(CGameSystem* system, CBattleNeighbours* neighbours, CActorPlayer* fighter, int count,
                  int64_t firstUid = kFirstSpreadBotUid, int32_t firstNetId = kFirstSpreadBotNetId);
// A point of the depot's rooms (x 1 to 29 m, z -3 to 3 m, height y) for the
// i-th of n.
void SpreadPoint(int i, int n, float y, float* out);
