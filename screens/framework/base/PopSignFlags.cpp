/*
 * Defines three global flags, false at start, with one negated query and a joint reset.
 */
#include "screens/framework/base/PopSignFlags.h"

bool g_bPopSignShown = false;
bool g_bPopSignBuying = false;
bool g_bPopSignBuyBoxOpen = false;

bool IsNoKillerCardShown() { return !g_bPopSignShown; }

void ClearPopSignFlags() {
  g_bPopSignShown = false;
  g_bPopSignBuying = false;
  g_bPopSignBuyBoxOpen = false;
}
