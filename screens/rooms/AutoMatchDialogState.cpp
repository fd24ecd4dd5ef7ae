/*
 * Keeps one flag for the whole process, false until it is first set.
 */
#include "screens/rooms/AutoMatchDialogState.h"

namespace {
bool g_bAutoMatchDialogOpen = false;
}  // namespace

void SetAutoMatchDialogOpen(bool open) { g_bAutoMatchDialogOpen = open; }

bool IsAutoMatchDialogOpen() { return g_bAutoMatchDialogOpen; }
