/*
 * Holds one shared pointer, null until the setter runs; the getter hands it back unchanged.
 */
#include "screens/lobby/menu/IMainMenuNeighbours.h"

namespace {

IMainMenuNeighbours* g_pMainMenuNeighbours = nullptr;

}  // namespace

void SetMainMenuNeighbours(IMainMenuNeighbours* neighbours) { g_pMainMenuNeighbours = neighbours; }

IMainMenuNeighbours* GetMainMenuNeighbours() { return g_pMainMenuNeighbours; }
