/*
 * Animates three independent screen effects over time: a rage effect strength, a fade of the
 * scene's overlay and bloom, and a flash. The Start methods record start, target and duration, and
 * Update then moves the values on by the frame time. Rage and overlay use linear ramps that end
 * themselves, while the flash runs through timed phases. The overlay and bloom values live in the
 * BSP scene header, which fades read at their start and write on each step. SaveLevelOverlay has
 * to store the level's own look before StartOverlayFadeToLevel can return to it.
 */
#include "GameSystem/src/system/CScreenEffects.h"

#include <algorithm>

#include "GameSystem/src/config/SGameSettings.h"
#include "VoEngine/src/bsp/VoBspHeader.h"

namespace {

// Index 0 is the lowest byte, which PackColor fills with red: for 0x00112233 it gives 0x33, index
// 1 gives 0x22 and index 2 gives 0x11.
uint8_t ColorByte(uint32_t color, int index) { return static_cast<uint8_t>((color >> (8 * index)) & 0xFFu); }

// Clamps each channel so that none spills into its neighbour, and leaves the top byte 0. For
// example, (300, 16, -5) becomes 255, 16 and 0, packed as 0x000010FF.
uint32_t PackColor(int red, int green, int blue) {
  auto byte = [](int value) { return static_cast<uint32_t>(std::min(std::max(value, 0), 255)); };
  return byte(red) | byte(green) << 8 | byte(blue) << 16;
}

enum { kFlashIdle = 0, kFlashRising = 1, kFlashHolding = 2, kFlashFalling = 3 };

// Values within 0.001 outside the range pass unchanged, so 1.0005 stays as it is while 1.2 becomes
// 1.
float ClampFlash(float intensity) {
  if (intensity < -0.001f) return 0.0f;
  if (intensity > 1.001f) return 1.0f;
  return intensity;
}

}  // namespace

// Moves the value by a share of the whole distance and returns true once the ramp is over. From 10
// to 4 in 2 seconds with a dt of 0.5, each step is 0.25 * -6 = -1.5, giving 8.5, 7, 5.5 and 4,
// where it ends. The value must persist between calls, as each step adds to it.
bool CScreenEffects::RampStep(float* value, float from, float to, float time, float dt) {
  // A duration of zero or less jumps straight to the target and avoids a division by zero. The
  // negated test catches NaN as well.
  if (from == to || !(time > 0.0f)) {
    *value = to;
    return true;
  }
  *value += dt / time * (to - from);
  const bool rising = to > from;
  if (rising ? *value >= to : *value <= to) {
    *value = to;
    return true;
  }
  if (rising ? *value < from : *value > from) {
    *value = from;
    return true;
  }
  return false;
}

uint32_t CScreenEffects::GetSceneOverlayColor() const {
  const Engine::SBspHeader* header = Header();
  return header != nullptr ? header->m_uOverlayColour : 0u;
}

float CScreenEffects::GetSceneOverlayFactor() const {
  const Engine::SBspHeader* header = Header();
  return header != nullptr ? header->m_fOverlayStrength : 0.0f;
}

// Without a scene header the getters fall back to fixed values: a default threshold here, 0 for
// overlay colour and factor. The setters then do nothing.
float CScreenEffects::GetSceneBloomLuminance() const {
  const Engine::SBspHeader* header = Header();
  return header != nullptr ? header->m_fLuminanceThreshold : kDefaultBloomLuminance;
}

void CScreenEffects::SetSceneOverlayColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (Engine::SBspHeader* header = Header()) header->m_uOverlayColour = PackColor(red, green, blue);
}

void CScreenEffects::SetSceneOverlayFactor(float factor) {
  if (Engine::SBspHeader* header = Header()) header->m_fOverlayStrength = factor;
}

void CScreenEffects::SetSceneBloomLuminance(float luminance) {
  if (Engine::SBspHeader* header = Header()) header->m_fLuminanceThreshold = luminance;
}

// Starts from the present strength, so a new ramp can interrupt a running one without a jump. The
// target is held between 0 and 1.
void CScreenEffects::StartRageEffectRamp(float target, float seconds) {
  m_fRageEffectFrom = m_fRageEffect;
  m_fRageEffectTo = std::min(std::max(target, 0.0f), 1.0f);
  m_fRageEffectTime = seconds;
  m_bRageEffectRamp = 1;
}

// Takes its start values from the scene header, so a fade begun during another continues from what
// is on screen. All five done flags are cleared: the factor, three colour channels and the bloom.
void CScreenEffects::StartOverlayFade(uint32_t toColor, float toFactor, float toLuminance, float seconds) {
  m_dwOverlayFromColor = GetSceneOverlayColor();
  m_fOverlayFromFactor = m_fOverlayFactor = GetSceneOverlayFactor();
  m_fBloomFrom = m_fBloom = GetSceneBloomLuminance();
  for (int i = 0; i < 3; ++i) m_afOverlayColor[i] = ColorByte(m_dwOverlayFromColor, i);
  m_dwOverlayToColor = toColor;
  m_fOverlayToFactor = toFactor;
  m_fBloomTo = toLuminance;
  m_fOverlayTime = seconds;
  for (bool& done : m_abOverlayDone) done = false;
  m_bOverlayRamp = 1;
}

void CScreenEffects::StartOverlayFadeToRage(float seconds) {
  const SGameSettings& settings = g_GameSettings;
  StartOverlayFade(PackColor(settings.n_RageOverlayColorR, settings.n_RageOverlayColorG, settings.n_RageOverlayColorB),
                   settings.f_RageOverlayFactor, settings.f_RageBloomBrightLuminance, seconds);
}

void CScreenEffects::StartOverlayFadeToLevel(float seconds) {
  StartOverlayFade(m_dwLevelOverlayColor, m_fLevelOverlayFactor, m_fLevelBloomLuminance, seconds);
}

void CScreenEffects::StartScreenFlash() {
  const SGameSettings& settings = g_GameSettings;
  // The conversion truncates: 0.5 gives 127.5 and so 127. Settings outside 0 to 1 are clamped
  // later by PackColor.
  auto byte = [](float value) { return static_cast<int>(value * 255.0f); };
  m_dwFlashColor = PackColor(byte(settings.f_FlashBomb_FlashColor_R), byte(settings.f_FlashBomb_FlashColor_G),
                             byte(settings.f_FlashBomb_FlashColor_B));
  m_nFlashState = kFlashRising;
  m_fFlashRamp = 0.0f;
  // A flash started during another rises from the present intensity instead of from dark. From
  // 0.6, a ramp of 0.25 gives 0.85, and a ramp of 0.5 gives 1.1, which is clamped to 1.
  m_fFlashStart = m_fFlashIntensity;
  m_fFlashTimer = 0.0f;
}

// Call this while the header still holds the level's own values; after a fade has written to it,
// the faded look would be stored as the level's.
void CScreenEffects::SaveLevelOverlay(const Engine::SBspHeader& header) {
  m_dwLevelOverlayColor = header.m_uOverlayColour;
  m_fLevelOverlayFactor = header.m_fOverlayStrength;
  m_fLevelBloomLuminance = header.m_fLuminanceThreshold;
}

void CScreenEffects::Update(float dt) {
  if (m_bRageEffectRamp &&
      RampStep(&m_fRageEffect, m_fRageEffectFrom, m_fRageEffectTo, m_fRageEffectTime, dt)) {
    m_bRageEffectRamp = 0;
  }
  if (m_bOverlayRamp) UpdateOverlay(dt);
  UpdateFlash(dt);
}

// Steps the factor, each colour channel and the bloom separately, then writes them all to the
// header. A part whose start equals its target is done at once, while the others run on.
void CScreenEffects::UpdateOverlay(float dt) {
  if (!m_abOverlayDone[0]) {
    m_abOverlayDone[0] = RampStep(&m_fOverlayFactor, m_fOverlayFromFactor, m_fOverlayToFactor, m_fOverlayTime, dt);
  }
  for (int i = 0; i < 3; ++i) {
    if (m_abOverlayDone[1 + i]) continue;
    m_abOverlayDone[1 + i] = RampStep(&m_afOverlayColor[i], ColorByte(m_dwOverlayFromColor, i),
                                      ColorByte(m_dwOverlayToColor, i), m_fOverlayTime, dt);
  }
  if (!m_abOverlayDone[4]) m_abOverlayDone[4] = RampStep(&m_fBloom, m_fBloomFrom, m_fBloomTo, m_fOverlayTime, dt);
  if (Engine::SBspHeader* header = Header()) {
    // The channels are kept as floats and truncated only here, so slow fades are not lost. At 0.5
    // per update, red goes 0.5, 1.0, 1.5 and is written as 0, 1, 1.
    header->m_uOverlayColour = PackColor(static_cast<int>(m_afOverlayColor[0]), static_cast<int>(m_afOverlayColor[1]),
                                         static_cast<int>(m_afOverlayColor[2]));
    header->m_fOverlayStrength = m_fOverlayFactor;
    header->m_fLuminanceThreshold = m_fBloom;
  }
  if (std::all_of(std::begin(m_abOverlayDone), std::end(m_abOverlayDone), [](bool done) { return done; })) {
    m_bOverlayRamp = 0;
  }
}

// Runs the flash through rising, holding and falling, with the timer restarted for each phase. The
// update that changes phase leaves the intensity alone; the next one sets it for the new phase,
// and idle keeps it at 0.
void CScreenEffects::UpdateFlash(float dt) {
  const SGameSettings& settings = g_GameSettings;
  const float enter = settings.f_FlashBomb_EnterFlashTime;
  const float leave = settings.f_FlashBomb_LeaveFlashTime;
  const float total = settings.f_FlashBomb_TotalFlashTime;
  switch (m_nFlashState) {
    case kFlashRising:
      m_fFlashTimer += dt;
      if (m_fFlashTimer > enter) {
        m_nFlashState = kFlashHolding;
        m_fFlashTimer = 0.0f;
      } else {
        RampStep(&m_fFlashRamp, 0.0f, 1.0f, enter, dt);
        m_fFlashIntensity = ClampFlash(m_fFlashStart + m_fFlashRamp);
      }
      break;
    case kFlashHolding:
      m_fFlashTimer += dt;
      // Holding fills what the other phases leave of the total: with 0.5 to enter, 1 to leave and
      // 4 in total, it lasts 2.5 seconds. If nothing is left, the first update with a positive dt
      // moves on to falling.
      if (m_fFlashTimer <= total - (enter + leave)) {
        m_fFlashIntensity = 1.0f;
      } else {
        m_nFlashState = kFlashFalling;
        m_fFlashTimer = 0.0f;
        m_fFlashRamp = 1.0f;
      }
      break;
    case kFlashFalling:
      m_fFlashTimer += dt;
      if (m_fFlashTimer > leave) {
        m_nFlashState = kFlashIdle;
        m_fFlashTimer = 0.0f;
      } else {
        RampStep(&m_fFlashRamp, 1.0f, 0.0f, leave, dt);
        m_fFlashIntensity = ClampFlash(m_fFlashRamp);
      }
      break;
    default:
      m_fFlashIntensity = 0.0f;
      m_fFlashRamp = 0.0f;
      break;
  }
}
