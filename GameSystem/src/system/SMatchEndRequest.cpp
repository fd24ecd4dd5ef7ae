/*
 * Holds the match-end request that the debug commands fill in.
 */
#include "GameSystem/src/system/SMatchEndRequest.h"

SMatchEndRequest g_MatchEndRequest;
