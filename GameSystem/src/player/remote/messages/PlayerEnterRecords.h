#pragma once
// A player's introduction to the other devices (6 when it enters, 202 as
// the answer of every participant to a newcomer) and the init record of
// the mirror a receiver builds from it. Main thread only.
#include <cstdint>

#include "GameSystem/src/player/remote/messages/SRequirePlayerAddPlayerMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerEnterGameMsg.h"

class CActorPlayer;
struct SPlayerInit;

// The 6 of a player made from that init record: its uid, equipment, pack
// and weapon position, the init record's start point and facing.
void MakeEnterGameMsg(const CActorPlayer& player, const SPlayerInit& init, SSyncPlayerEnterGameMsg* out);
// The 202 describing the player (uid, equipment, statistics, pack,
// position, VIP flag).
void MakeAddPlayerMsg(const CActorPlayer& player, SRequirePlayerAddPlayerMsg* out);
// The init record of the mirror of the player a 6 or a 202 describes;
// session is the sender's session id (PSID). The pack is not part of an
// init record: the maker of the mirror sets it (CActorPlayer::SetPack).
void FillPlayerInit(const SSyncPlayerEnterGameMsg& msg, int32_t session, SPlayerInit* out);
void FillPlayerInit(const SRequirePlayerAddPlayerMsg& msg, int32_t session, SPlayerInit* out);
