/*
 * Defines the one g_GameSettings object, starting with its header's defaults.
 */
#include "GameSystem/src/config/SGameSettings.h"

SGameSettings g_GameSettings;
