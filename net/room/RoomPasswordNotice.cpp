/*
 * Starts as shown, so nothing is told before a first refusal.
 */
#include "net/room/RoomPasswordNotice.h"

bool s_bRoomPasswordNoticeShown = true;
