/*
 * Defines the shared room view, which starts with no players and both switches on.
 */
#include "net/room/functions/SRoomView.h"

SRoomView g_RoomView;
