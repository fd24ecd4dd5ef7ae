/*
 * Holds one process-wide starter pointer; installing another replaces it, and null uninstalls it.
 */
#include "screens/shell/ICoverUpdateLayer.h"

namespace {
CoverUpdateStarter g_CoverUpdateStarter = nullptr;
}  // namespace

void SetCoverUpdateStarter(CoverUpdateStarter starter) { g_CoverUpdateStarter = starter; }
CoverUpdateStarter GetCoverUpdateStarter() { return g_CoverUpdateStarter; }
