/*
 * Defines the one settings object that its header declares extern.
 */
#include "GameSystem/src/config/STestSettings.h"

STestSettings g_TestSettings;
