/*
 * Holds one unsynchronised process-wide flag, false until something sets it.
 */
#include "GameSystem/src/system/functions/FastJoin.h"

namespace {
bool g_bFastJoin = false;
}  // namespace

void SetFastJoin(bool on) { g_bFastJoin = on; }

bool IsFastJoin() { return g_bFastJoin; }
