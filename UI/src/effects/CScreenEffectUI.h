#pragma once
// The screen effect element ("ScreenEffectUI"): blood splashed on the
// screen when a monster dies in front of the local player and close
// enough. Each splash (an effect) is a group of square splats at random
// places and sizes, cut from the blood texture, that stay opaque until the
// fade start and then fade out by their lifetime. The deaths come as the
// HUD registry's blood-soak requests, read and emptied each step; the gore
// option gates new splashes, running ones finish.
//
// Random numbers come from an injectable source scaled by its own range,
// so tests can be deterministic. At most one effect, and one splat per
// effect, is removed per frame. Main thread only.
#include <cstdint>
#include <utility>
#include <vector>

#include "UI/src/hud/CBaseUI.h"

namespace Engine {
class CUIEntityTexRect;
class CUIManager;
class IRandomSource;
}  // namespace Engine
struct SBloodSoakRequest;

struct SBloodSoakSplat {
  float m_fLeft = 0.0f;
  float m_fTop = 0.0f;
  float m_fRight = 0.0f;
  float m_fBottom = 0.0f;
  float m_fTexLeft = 0.0f;
  float m_fTexTop = 0.0f;
  float m_fTexRight = 0.0f;
  float m_fTexBottom = 0.0f;
  float m_fElapsed = 0.0f;
  float m_fFadeStart = 0.0f;
  float m_fLifetime = 0.0f;
  float m_fBaseAlpha = 1.0f;
  int32_t m_bAlive = 1;
  Engine::CUIEntityTexRect* m_pSprite = nullptr;
  int32_t m_nUIManagerId = -1;

  // The base alpha times the fade, within 0..1: full before the fade
  // start, 0 at the lifetime; a lifetime not above the fade start is
  // faded at once.
  float Alpha() const;
};

struct SBloodSoakEffect {
  int32_t m_nId = 0;
  int32_t m_nUIManagerId = -1;
  int32_t m_bAlive = 1;
  // By splat index from 1, in index order: a map kept as a sorted vector,
  // since every frame walks it twice and rarely removes from it.
  std::vector<std::pair<int32_t, SBloodSoakSplat>> m_Splats;
};

class CScreenEffectUI : public CBaseUI {
 public:
  static constexpr float kSpriteDepth = -10.0f;
  // Beyond a right angle the monster is behind the player.
  static constexpr float kMaxAngle = 1.5707964f;

  CScreenEffectUI();
  // Every splat's entity goes back to its UI manager.
  ~CScreenEffectUI() override;

  const char* GetName() const override { return "ScreenEffectUI"; }
  void BuildKeys() override { SetVisible(1); }
  void UpdateNormal(float) override {}
  void UpdateCustomise(float) override {}
  // The effects age, the registry's requests start new ones, then the base.
  void Step(float step) override;
  // The splats are placed, then the base draws.
  void Draw(uint32_t renderId, float time) override;

  virtual void UpdateEffects(float step);
  virtual void SpawnEffects();
  virtual void PlaceSplats();

  // Not owned; null draws from the engine-wide source.
  void SetRandomSource(Engine::IRandomSource* source) { m_pRandom = source; }
  // Whether the request starts an effect now (gore, angle, distance, count).
  bool Accepts(const SBloodSoakRequest& request) const;
  // By id, in id order.
  const std::vector<std::pair<int32_t, SBloodSoakEffect>>& GetEffects() const { return m_Effects; }
  size_t CountLiveEffects() const;

 private:
  void StartEffect();
  void ReleaseSplat(SBloodSoakSplat* splat);
  Engine::CUIManager* Layer() const;
  int32_t LayerId() const;
  // Uniform in [0, 1) by the source's own range.
  float Fraction();
  // Uniform over the integers from `low` to `high`.
  int RandomInt(int low, int high);
  void ScreenSize(float* width, float* height) const;

  // Ids only grow, so appending keeps the order.
  std::vector<std::pair<int32_t, SBloodSoakEffect>> m_Effects;
  int32_t m_nCounter = 1;
  Engine::IRandomSource* m_pRandom = nullptr;
};
