/*
 * Defines the one shared set of neighbour pointers; callers null-check them.
 */
#include "GameSystem/src/system/SGameNeighbours.h"

SGameNeighbours g_GameNeighbours;
