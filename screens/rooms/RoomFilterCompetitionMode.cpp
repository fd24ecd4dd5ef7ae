/*
 * Gives the shared filter variable its single definition, starting unfiltered.
 */
#include "screens/rooms/RoomFilterCompetitionMode.h"

int RoomFilterCompetitionMode = -1;
