/*
 * Holds the single shared match-end request, which starts out unset.
 */
#include "GameSystem/src/system/functions/SMatchEndRequest.h"

SMatchEndRequest g_MatchEndRequest;
