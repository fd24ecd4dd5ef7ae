#pragma once
// The three full-screen effects the battle HUD and the dialogs read every
// frame for their post-processing: the rage effect level, the scene overlay
// of the current battle map (colour, factor, bloom luminance) and the
// screen flash (colour, intensity). The rage system moves the rage level and
// the overlay together; a flash bomb the local player sees starts the
// flash. The game system owns one and steps it every frame.
//
// The overlay values live in the battle map's header: the effects read
// them from there and write them back while a transition runs. Without a
// battle map (the lobby) the getters answer 0, 0 and 0.08 and a running
// transition writes nothing. Colours are packed with red in bits 0-7.
// Main thread only.
#include <cstdint>

namespace Engine {
struct SBspHeader;
}

class CScreenEffects {
 public:
  static constexpr float kDefaultBloomLuminance = 0.08f;

  // The battle map whose header the effects read and write; null in the
  // lobby. Asked afresh on every call.
  using MapHeaderSource = Engine::SBspHeader* (*)();
  explicit CScreenEffects(MapHeaderSource source = nullptr) : m_pSource(source) {}

  float GetRageEffectLevel() const { return m_fRageEffect; }
  uint32_t GetFlashColor() const { return m_dwFlashColor; }
  float GetFlashIntensity() const { return m_fFlashIntensity; }
  int GetFlashState() const { return m_nFlashState; }

  uint32_t GetSceneOverlayColor() const;
  float GetSceneOverlayFactor() const;
  float GetSceneBloomLuminance() const;
  void SetSceneOverlayColor(uint8_t red, uint8_t green, uint8_t blue);
  void SetSceneOverlayFactor(float factor);
  void SetSceneBloomLuminance(float luminance);

  // The target is clamped to 0..1.
  void StartRageEffectRamp(float target, float seconds);
  void StartOverlayFadeToRage(float seconds);
  void StartOverlayFadeToLevel(float seconds);
  // Restarts the flash at rising from any state, from the intensity now.
  void StartScreenFlash();
  // A battle map was loaded: its own overlay values are what the level fade
  // returns to.
  void SaveLevelOverlay(const Engine::SBspHeader& header);

  // Rage level, overlay transition, flash, in that order.
  void Update(float dt);

  // One step of a linear ramp from `from` to `to` over `time` seconds: true
  // when it ended, *value then exactly at the target (or back at the start
  // when it passed beyond it).
  static bool RampStep(float* value, float from, float to, float time, float dt);

 private:
  Engine::SBspHeader* Header() const { return m_pSource != nullptr ? m_pSource() : nullptr; }
  void StartOverlayFade(uint32_t toColor, float toFactor, float toLuminance, float seconds);
  void UpdateOverlay(float dt);
  void UpdateFlash(float dt);

  MapHeaderSource m_pSource;

  float m_fRageEffect = 0.0f;
  int32_t m_bRageEffectRamp = 0;
  float m_fRageEffectFrom = 0.0f;
  float m_fRageEffectTo = 0.0f;
  float m_fRageEffectTime = 0.0f;

  int32_t m_bOverlayRamp = 0;
  float m_fOverlayTime = 0.0f;
  uint32_t m_dwLevelOverlayColor = 0x00FFFFFFu;
  float m_fLevelOverlayFactor = 0.0f;
  float m_fLevelBloomLuminance = kDefaultBloomLuminance;
  uint32_t m_dwOverlayFromColor = 0;
  uint32_t m_dwOverlayToColor = 0;
  float m_afOverlayColor[3] = {1.0f, 1.0f, 1.0f};
  float m_fOverlayFromFactor = 0.0f;
  float m_fOverlayToFactor = 0.0f;
  float m_fOverlayFactor = 0.0f;
  float m_fBloomFrom = 0.0f;
  float m_fBloomTo = 0.0f;
  float m_fBloom = 0.0f;
  bool m_abOverlayDone[5] = {};

  uint32_t m_dwFlashColor = 0;
  float m_fFlashIntensity = 0.0f;
  int32_t m_nFlashState = 0;
  float m_fFlashRamp = 0.0f;
  float m_fFlashStart = 0.0f;
  float m_fFlashTimer = 0.0f;
};
