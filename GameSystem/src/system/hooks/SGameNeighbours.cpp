/*
 * Holds the one shared set of neighbour pointers, null until installed.
 */
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

SGameNeighbours g_GameNeighbours;
