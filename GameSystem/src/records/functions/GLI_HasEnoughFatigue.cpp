/*
 * Answers the room join check by forwarding to the real-time energy test.
 */
#include "GameSystem/src/records/functions/GLI_HasEnoughFatigue.h"

#include "GameSystem/src/records/functions/LevelEntryChecks.h"

bool GLI_HasEnoughFatigue() { return GLI_HasEnergyForRealTime(); }
