#include "GameSystem/src/SGameSettings.h"

SGameSettings g_GameSettings;
