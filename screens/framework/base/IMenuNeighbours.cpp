/*
 * Keeps one global pointer, null until it is set, so callers test it.
 */
#include "screens/framework/base/IMenuNeighbours.h"

namespace {
IMenuNeighbours* g_pMenuNeighbours = nullptr;
}

void SetMenuNeighbours(IMenuNeighbours* neighbours) { g_pMenuNeighbours = neighbours; }
IMenuNeighbours* GetMenuNeighbours() { return g_pMenuNeighbours; }
