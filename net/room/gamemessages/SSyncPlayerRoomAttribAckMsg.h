#pragma once
// 407: the answer to a 402, the answerer's own room record to the PSID
// that sent the 402; the body is a 402's.
#include "net/room/gamemessages/SSyncPlayerRoomAttribMsg.h"

struct SSyncPlayerRoomAttribAckMsg : SSyncPlayerRoomAttribMsg {
  SSyncPlayerRoomAttribAckMsg();
};
