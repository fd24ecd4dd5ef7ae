/*
 * Turns queued monster deaths into short-lived blood sprites. A step first ages and removes what
 * is already running, then tests the queued requests and starts an effect for each that passes, so
 * a new splat is first aged on the following step. Limits, times and texture rectangles come from
 * the HUD configuration. The sprites are entities of a UI manager that the splats merely point to,
 * so ReleaseSplat has to hand them back before a splat is erased. Drawing only pushes rectangles
 * and texture coordinates into those sprites.
 */
#include "UI/src/effects/CScreenEffectUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/SBloodSoakRequest.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "VoEngine/src/ui/VoUIEntityTexRect.h"
#include "VoEngine/src/ui/VoUIManager.h"
#include "VoEngine/src/ui/VoUISystem.h"

namespace {

constexpr float kUnitsPerDistance = 64.0f;
constexpr float kTinyComponent = 0.00001f;
constexpr float kShortest = 0.001f;

// Null while the configuration system is absent, so callers check the result before use.
const CUICfgSystem::SBloodSoak* Config() {
  const CUICfgSystem* config = CUICfgSystem::GetSingleton();
  return config != nullptr ? &config->m_BloodSoak : nullptr;
}

}  // namespace

float SBloodSoakSplat::Alpha() const {
  if (m_fLifetime <= m_fFadeStart) return 0.0f;
  // Linear from 1 at the fade start to 0 at the lifetime: with a start of 2 and a lifetime of 3,
  // an elapsed 2.5 gives 1 - 0.5 / 1 = 0.5. Before the start the fade exceeds 1 (an elapsed 1
  // gives 2), which the clamp below brings back to 1.
  const float fade = 1.0f - (m_fElapsed - m_fFadeStart) / (m_fLifetime - m_fFadeStart);
  const float alpha = m_fBaseAlpha * fade;
  if (!(alpha > 0.0f)) return 0.0f;  // also NaN
  return alpha < 1.0f ? alpha : 1.0f;
}

CScreenEffectUI::CScreenEffectUI() = default;

CScreenEffectUI::~CScreenEffectUI() {
  for (auto& effect : m_Effects) {
    for (auto& splat : effect.second.m_Splats) ReleaseSplat(&splat.second);
  }
  m_Effects.clear();
}

void CScreenEffectUI::Step(float step) {
  UpdateEffects(step);
  SpawnEffects();
  CBaseUI::Step(step);
}

void CScreenEffectUI::Draw(uint32_t renderId, float time) {
  PlaceSplats();
  CBaseUI::Draw(renderId, time);
}

Engine::CUIManager* CScreenEffectUI::Layer() const {
  if (Engine::CUIManager* own = Manager()) return own;
  const CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  return registry != nullptr ? registry->GetUIManager() : nullptr;
}

// Has to make the same choice as Layer, so that the id kept in an effect names the manager that
// holds its sprites.
int32_t CScreenEffectUI::LayerId() const {
  return Manager() != nullptr ? GetParent() : static_cast<int32_t>(CUIManagerSystem::kUIManagerId);
}

void CScreenEffectUI::ReleaseSplat(SBloodSoakSplat* splat) {
  if (splat->m_pSprite == nullptr) return;
  splat->m_pSprite->SetVisible(0);
  // The sprite's own manager is asked, not Layer(), because the element's manager may differ by
  // now from the one that made the sprite. Clearing the pointer makes a second release do nothing.
  if (Engine::CUIManager* layer = splat->m_pSprite->GetManager()) layer->DestroyUIEntity(splat->m_pSprite);
  splat->m_pSprite = nullptr;
}

size_t CScreenEffectUI::CountLiveEffects() const {
  size_t live = 0;
  for (const auto& effect : m_Effects) live += effect.second.m_bAlive != 0 ? 1 : 0;
  return live;
}

void CScreenEffectUI::UpdateEffects(float step) {
  for (auto it = m_Effects.begin(); it != m_Effects.end(); ++it) {
    SBloodSoakEffect* effect = &it->second;
    if (effect->m_bAlive == 0) {
      for (auto& splat : effect->m_Splats) ReleaseSplat(&splat.second);
      m_Effects.erase(it);
      // The erase invalidates the loop's iterators, so the walk has to end here; effects behind
      // the erased one are not aged in this step.
      return;  // one effect a frame
    }
    for (auto s = effect->m_Splats.begin(); s != effect->m_Splats.end(); ++s) {
      SBloodSoakSplat* splat = &s->second;
      if (splat->m_bAlive == 0) {
        ReleaseSplat(splat);
        effect->m_Splats.erase(s);
        // Leaving the loop is needed for the same reason. The empty check below still runs, so an
        // effect that loses its last splat here is marked dead now and erased by a later step.
        break;  // one splat of this effect a frame
      }
      splat->m_fElapsed += step;
      if (splat->m_fElapsed < splat->m_fLifetime) {
        if (splat->m_pSprite != nullptr) splat->m_pSprite->SetAlpha(splat->Alpha());
      } else {
        // Only marked here: PlaceSplats hides the sprite at the next draw and a later step
        // releases it.
        splat->m_bAlive = 0;
      }
    }
    if (effect->m_Splats.empty()) effect->m_bAlive = 0;
  }
}

bool CScreenEffectUI::Accepts(const SBloodSoakRequest& request) const {
  const CUICfgSystem::SBloodSoak* config = Config();
  if (config == nullptr || g_GameOption.IsGoreOn() == 0) return false;
  float d[3];
  float n[3];
  for (int i = 0; i < 3; ++i) {
    d[i] = request.m_vMonsterPosition[i] - request.m_vPlayerPosition[i];
    n[i] = std::fabs(d[i]) < kTinyComponent ? 0.0f : d[i];
  }
  const float directionLength = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // A monster at the player's own position has no direction and becomes the zero vector. Its dot
  // is then 0, a right angle, which still passes the angle test.
  for (float& c : n) c = directionLength > kShortest ? c / directionLength : 0.0f;
  const float* view = request.m_vViewDirection;
  // Rounding can push the dot just past 1, where acos would return NaN.
  const float dot = std::max(-1.0f, std::min(1.0f, n[0] * view[0] + n[1] * view[1] + n[2] * view[2]));
  if (std::acos(dot) > kMaxAngle) return false;
  const float distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // The configured distance is scaled by 64, so 10 allows up to 640 units. The negated comparison
  // also refuses a NaN distance.
  if (!(distance <= config->m_fDistance * kUnitsPerDistance)) return false;
  // A negative limit must be refused before the cast, which would turn it into a huge count.
  // Effects marked dead but not yet erased take no place.
  return config->m_nEffectMaxNum > 0 && CountLiveEffects() < static_cast<size_t>(config->m_nEffectMaxNum);
}

void CScreenEffectUI::SpawnEffects() {
  CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  if (registry == nullptr) return;
  std::vector<SBloodSoakRequest>& requests = registry->GetBloodSoakRequests();
  for (const SBloodSoakRequest& request : requests) {
    // Each started effect counts at once, so with one place left only the first acceptable request
    // of the list gets it.
    if (Accepts(request)) StartEffect();
  }
  // Refused requests are dropped too; none waits for a free place or for the gore option.
  requests.clear();
}

float CScreenEffectUI::Fraction() {
  const int32_t most = Engine::RandomMax(m_pRandom);
  const int32_t draw = Engine::NextRandom(m_pRandom);
  if (most <= 0) return 0.0f;
  const double clamped = std::min(std::max(draw, 0), most);
  // Dividing by one more than the maximum keeps the quotient below 1: a maximum of 32767 gives at
  // most 32767 / 32768.
  return static_cast<float>(clamped / (static_cast<double>(most) + 1.0));
}

int CScreenEffectUI::RandomInt(int low, int high) {
  if (high < low) std::swap(low, high);
  const double span = static_cast<double>(high) - static_cast<double>(low) + 1.0;
  // From 1 to 3 the span is 3, and a fraction of 0.7 gives floor(2.1) = 2, hence 3. The cap
  // matters for sources with a wide range, whose largest fraction can round up to 1 as a float and
  // would land one above `high`.
  const double offset = std::min(std::floor(Fraction() * span), span - 1.0);
  return low + static_cast<int>(offset);
}

void CScreenEffectUI::ScreenSize(float* width, float* height) const {
  if (const CGameSystem* system = ActiveGameSystem()) {
    *width = static_cast<float>(system->GetScreenWidth());
    *height = static_cast<float>(system->GetScreenHeight());
    return;
  }
  *width = static_cast<float>(m_nScreenWidth);
  *height = static_cast<float>(m_nScreenHeight);
}

void CScreenEffectUI::StartEffect() {
  const CUICfgSystem::SBloodSoak* config = Config();
  if (config == nullptr) return;
  ++m_nCounter;
  m_Effects.emplace_back(m_nCounter, SBloodSoakEffect());
  SBloodSoakEffect* effect = &m_Effects.back().second;
  effect->m_nId = m_nCounter;
  effect->m_nUIManagerId = LayerId();
  Engine::CUIManager* layer = Layer();
  float width = 0.0f;
  float height = 0.0f;
  ScreenSize(&width, &height);
  const int most = config->m_nMaxNum;
  const int variants = config->m_nEffectMaxNum;
  // The cap keeps the unsigned size within int before the conversion.
  const int texSize = static_cast<int>(std::min<uint32_t>(config->m_uTexSize, 1u << 20));
  const int count = RandomInt(std::min(1, most), std::max(1, most));
  effect->m_Splats.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int index = 1; index <= count; ++index) {
    effect->m_Splats.emplace_back(index, SBloodSoakSplat());
    SBloodSoakSplat* splat = &effect->m_Splats.back().second;
    const int variant = RandomInt(std::min(1, variants), std::max(1, variants));
    auto rect = config->m_Textures.find(variant);
    if (rect != config->m_Textures.end()) {
      splat->m_fTexLeft = rect->second.m_fLeft;
      splat->m_fTexTop = rect->second.m_fTop;
      splat->m_fTexRight = rect->second.m_fRight;
      splat->m_fTexBottom = rect->second.m_fBottom;
    }
    const float x = static_cast<float>(RandomInt(0, static_cast<int>(0.99f * width)));
    const float y = static_cast<float>(RandomInt(0, static_cast<int>(0.99f * height)));
    // The side is between a fifth of the texture size and all of it: 51 to 256 for a size of 256.
    const float side = static_cast<float>(RandomInt(static_cast<int>(0.2f * static_cast<float>(texSize)), texSize));
    splat->m_fLeft = x;
    splat->m_fTop = y;
    splat->m_fRight = x + side;
    splat->m_fBottom = y + side;
    if (layer != nullptr) {
      char name[64];
      std::snprintf(name, sizeof name, "BloodSoakEntity_%d_%d", effect->m_nId, index);
      // Effect ids grow and indices are unique within an effect, so each splat gets its own name,
      // such as BloodSoakEntity_2_1 for the first splat of the first effect.
      const uint32_t hash = Engine::HashName(name);
      Engine::CUIEntity* entity = layer->GetUIEntity(hash);
      if (entity == nullptr) {
        entity = layer->CreateUIEntity(hash, Engine::CUIEntity::kTypeTexRect);
        if (auto* made = dynamic_cast<Engine::CUIEntityTexRect*>(entity)) {
          made->SetDepth(kSpriteDepth);
          made->SetMaterial(config->m_uMaterial, 0);
        }
      }
      // Null when no entity was made or the name belongs to another kind of entity; the splat then
      // ages and expires without being drawn.
      splat->m_pSprite = dynamic_cast<Engine::CUIEntityTexRect*>(entity);
    }
    // Between 1 and 1.5 times the configured total, so a total of 4 lasts from 4 to 6. The fade
    // start is shared, so splats of one effect fade at different speeds.
    splat->m_fLifetime = config->m_fTotalTime * (1.0f + 0.5f * Fraction());
    splat->m_fFadeStart = config->m_fDuration;
    splat->m_nUIManagerId = effect->m_nUIManagerId;
  }
}

void CScreenEffectUI::PlaceSplats() {
  const CUICfgSystem::SBloodSoak* config = Config();
  // A texture without a size would give endless coordinates.
  const float texWidth = config != nullptr && config->m_fTexWidth > 0.0f ? config->m_fTexWidth : 1.0f;
  const float texHeight = config != nullptr && config->m_fTexHeight > 0.0f ? config->m_fTexHeight : 1.0f;
  // Texture rectangles are kept in texels and the sprite takes fractions: a left edge of 128 in a
  // texture 512 wide becomes 0.25.
  const float perWidth = 1.0f / texWidth;
  const float perHeight = 1.0f / texHeight;
  for (auto& entry : m_Effects) {
    SBloodSoakEffect* effect = &entry.second;
    if (effect->m_bAlive == 0) continue;
    for (auto& s : effect->m_Splats) {
      SBloodSoakSplat* splat = &s.second;
      Engine::CUIEntityTexRect* sprite = splat->m_pSprite;
      if (sprite == nullptr) continue;
      if (splat->m_bAlive == 0) {
        sprite->SetVisible(0);
        continue;
      }
      sprite->SetRect(splat->m_fLeft, splat->m_fTop, splat->m_fRight, splat->m_fBottom, splat->m_fTexLeft * perWidth,
                      splat->m_fTexTop * perHeight, splat->m_fTexRight * perWidth, splat->m_fTexBottom * perHeight);
    }
  }
}
