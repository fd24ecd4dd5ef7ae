/*
 * Has no fields to move, so Serialize touches no bytes and only passes on the serializer's state.
 */
#include "net/room/gamemessages/SSyncRoomLoadLevelMsg.h"

#include "net/CSerializer.h"
#include "net/room/gamemessages/RoomMessageBodies.h"

SSyncRoomLoadLevelMsg::SSyncRoomLoadLevelMsg() : SSyncMsgBase(kMsgSyncRoomLoadLevel) {}

bool SSyncRoomLoadLevelMsg::Serialize(CSerializer& serializer) { return !serializer.IsFailed(); }
