/*
 * Reuses the 402 record's body unchanged; only the id handed to the base differs.
 */
#include "net/room/gamemessages/SSyncPlayerRoomAttribAckMsg.h"

#include "net/room/gamemessages/RoomMessageBodies.h"

SSyncPlayerRoomAttribAckMsg::SSyncPlayerRoomAttribAckMsg() : SSyncPlayerRoomAttribMsg(kMsgSyncPlayerRoomAttribAck) {}
