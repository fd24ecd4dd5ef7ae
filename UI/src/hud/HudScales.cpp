/*
 * Fills two float caches on demand from the device record. A negative number marks a cache as
 * empty, and both getters and their GLI_ twins go through Scale.
 */
#include "UI/src/hud/HudScales.h"

#include "GameSystem/src/config/SDevParams.h"
#include "GameSystem/src/system/CGameSystem.h"

namespace {

float g_fSpriteScale = -1.0f;
float g_fSizeScale = -1.0f;

// The kept value, else the device record's (kept once found), else 1.
float Scale(float* kept, float SDevParams::*field) {
  // A stored 0 counts as found, while a record value below 0 still reads as empty and is fetched
  // again on the next call.
  if (*kept >= 0.0f) return *kept;
  CGameSystem* system = ActiveGameSystem();
  const SDevParams* device = system != nullptr ? system->GetDevParams() : nullptr;
  if (device == nullptr) return 1.0f;
  *kept = device->*field;
  return *kept;
}

}  // namespace

float GetHudSpriteScale() { return Scale(&g_fSpriteScale, &SDevParams::spriteScale); }

float GetHudSizeScale() { return Scale(&g_fSizeScale, &SDevParams::sizeScale); }

float GLI_GetSpriteScale() { return GetHudSpriteScale(); }

float GLI_GetSizeScale() { return GetHudSizeScale(); }

void ResetHudScales() { g_fSpriteScale = g_fSizeScale = -1.0f; }
