/*
 * Returns a constant, so a caller's check finds social networks disabled every time.
 */
#include "screens/rooms/SnsSwitch.h"

bool IsSnsDisabled() { return true; }
