/*
 * Draws text and reward numbers over the battle and runs the timers of the head-shot and combo
 * rewards. The Set calls store a reward, Update counts its time down and switches the matching
 * hint element, and Draw places the number at that element's coin marker, fading with the time
 * left. DrawText goes another way, through font entities of the UI manager kept by id. Init must
 * run before DrawText can work, and Clear destroys the entities and permits a new Init.
 */
#include "UI/src/effects/CRenderTextSystem.h"

#include <cstring>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/STestSettings.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/effects/CComboHintUI.h"
#include "UI/src/effects/CHeadShotHintUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/HudScales.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/ui/VoUIEntityFont.h"
#include "VoEngine/src/ui/VoUIManager.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/CMonster.h"

namespace {

// Left, top, right and bottom in the atlas, indexed by the digit's value. Widths differ, 13 for
// the 0 and 10 for the 1, so the pen moves on by each glyph's own width.
const CRenderTextSystem::SGlyph kDigits[10] = {
    {821, 162, 834, 179}, {838, 162, 848, 179}, {852, 162, 865, 179}, {867, 162, 880, 179}, {882, 162, 895, 179},
    {898, 162, 911, 179}, {914, 162, 926, 179}, {930, 162, 941, 179}, {944, 162, 957, 179}, {959, 162, 972, 179}};
const CRenderTextSystem::SGlyph kIcons[7] = {{992, 160, 1021, 182}, {974, 161, 989, 180}, {377, 413, 437, 437},
                                             {975, 140, 989, 158},  {444, 413, 504, 437}, {972, 190, 1013, 205},
                                             {954, 189, 966, 202}};
constexpr size_t kTextBufferSize = 1000;
constexpr float kDoubledFactor = 0.7f;
constexpr float kCoinGap = 4.0f;

// Looked up by name on each call, so no element pointer is held between frames. Callers must
// expect null, as the registry or the element may not exist.
template <class Element>
Element* RegistryElement(const char* name, Element* (IHudElement::*as)()) {
  CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  CBaseUI* element = registry != nullptr ? registry->FindUI(name) : nullptr;
  return element != nullptr ? (element->*as)() : nullptr;
}
CHeadShotHintUI* HeadShotHint() { return RegistryElement("HeadShotHintUI", &IHudElement::AsHeadShotHintUI); }
CComboHintUI* ComboHint() { return RegistryElement("ComboHintUI", &IHudElement::AsComboHintUI); }

}  // namespace

CRenderTextSystem* CRenderTextSystem::s_pInstance = nullptr;

CRenderTextSystem::CRenderTextSystem() { s_pInstance = this; }

CRenderTextSystem::~CRenderTextSystem() {
  // Destroys the entities through m_pManager, so the UI manager has to outlive this object.
  Clear();
  // A newer instance may have taken the pointer over; it must not be cleared then.
  if (s_pInstance == this) s_pInstance = nullptr;
}

int32_t CRenderTextSystem::Initialise() {
  Init();
  return 0;
}

void CRenderTextSystem::Init() {
  // Further calls do nothing until Clear resets the flag.
  if (m_bInitialised) return;
  CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  m_pManager = registry != nullptr ? registry->GetUIManager() : nullptr;
  m_Entities.clear();
  m_nDefaultFlags |= 3;
  float x = 0.0f;
  float y = 0.0f;
  if (m_pManager != nullptr) {
    x = m_pManager->GetCamera()->GetPosition()[0];
    y = m_pManager->GetCamera()->GetPosition()[1];
  }
  CGameSystem* system = ActiveGameSystem();
  const int width = system != nullptr ? system->GetScreenWidth() : 0;
  const int height = system != nullptr ? system->GetScreenHeight() : 0;
  // The default text area is the screen moved to the camera's position: a camera at (100, 50) with
  // a screen of 960 by 640 gives 100, 50, 1060, 690. It is worked out here only and does not
  // follow the camera later.
  m_DefaultArea[0] = static_cast<int32_t>(x);
  m_DefaultArea[1] = static_cast<int32_t>(y);
  m_DefaultArea[2] = static_cast<int32_t>(x) + width;
  m_DefaultArea[3] = static_cast<int32_t>(y) + height;
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CResourceManager* materials = engine != nullptr ? engine->GetResourceManager(Engine::kManagerMaterial) : nullptr;
  if (materials != nullptr) m_pMaterial = materials->GetResource(Engine::HashName(kMaterialName));
  m_bInitialised = 1;
}

void CRenderTextSystem::Clear() {
  if (m_pManager != nullptr) {
    // The map holds the entities by plain pointer, so they are destroyed before it is emptied.
    for (const auto& entry : m_Entities) m_pManager->DestroyUIEntity(entry.second);
  }
  m_Entities.clear();
  // A negative time marks a reward as idle; Update and Draw both skip it.
  m_fHeadShotTime = -1.0f;
  m_nHeadShotCoins = 0;
  m_bHeadShotDoubled = 0;
  m_fComboTime = -1.0f;
  m_nComboCoins = 0;
  m_nCombo = 0;
  m_bComboDoubled = 0;
  m_bInitialised = 0;
}

// Replaces a reward that is still running; its time and coins are not added up.
void CRenderTextSystem::SetHeadShotReward(float time, int32_t coins, int32_t doubled) {
  m_fHeadShotTime = time;
  m_nHeadShotCoins = coins;
  m_bHeadShotDoubled = doubled;
}

void CRenderTextSystem::SetComboReward(float time, int32_t coins, int32_t combo, int32_t doubled) {
  m_fComboTime = time;
  m_nComboCoins = coins;
  m_nCombo = combo;
  m_bComboDoubled = doubled;
}

// An index out of range yields an empty rectangle, which has no width and so does not move the
// pen.
CRenderTextSystem::SGlyph CRenderTextSystem::GetGlyph(int kind, int index) {
  if (kind == kDigit && index >= 0 && index < 10) return kDigits[index];
  if (kind == kIcon && index >= 0 && index < 7) return kIcons[index];
  return SGlyph{0, 0, 0, 0};
}

bool CRenderTextSystem::DrawText(uint32_t id, const char* utf8, const char* font, const float* colour, int32_t flags,
                                 const int32_t* area, const int32_t* secondArea, float scale) {
  if (m_pManager == nullptr) return false;
  // Zero-filled, and the conversion below is given one place less, so 999 characters still leave
  // room for a closing zero.
  std::vector<char32_t> text(kTextBufferSize, 0);
  int count = 0;
  if (utf8 != nullptr) {
    count = Engine::Utf8ToWide(utf8, static_cast<int>(std::strlen(utf8)), text.data(),
                               static_cast<int>(kTextBufferSize) - 1);
    if (count < 0) count = 0;
  }
  // A reference into the map: a new id gets a null slot, which is filled below.
  Engine::CUIEntityFont*& entity = m_Entities[id];
  if (entity == nullptr) {
    const std::string name = "RenderText" + std::to_string(id);
    entity = dynamic_cast<Engine::CUIEntityFont*>(m_pManager->CreateUIEntity(name.c_str(), Engine::CUIEntity::kTypeFont));
    if (entity == nullptr) {
      // Takes the null slot out again, so that Clear does not pass it to DestroyUIEntity and a
      // later call can retry. The reference is dead after this.
      m_Entities.erase(id);
      return false;
    }
  }
  entity->SetFont(font != nullptr ? font : kDefaultFont);
  // The entity is reused for its id, so the new text replaces the old instead of being added to
  // it.
  entity->ClearText();
  entity->AddText(text.data(), count, area != nullptr ? area : m_DefaultArea,
                  secondArea != nullptr ? secondArea : m_DefaultArea, 0, 0,
                  colour != nullptr ? colour : m_DefaultColour, scale, flags != 0 ? flags : m_nDefaultFlags);
  return true;
}

void CRenderTextSystem::Update(float step) {
  CHeadShotHintUI* headShot = HeadShotHint();
  if (m_fHeadShotTime > 0.0f) {
    m_fHeadShotTime -= step;
    // A tiny remainder counts as finished, so rounding in the repeated subtraction cannot hold the
    // picture for one more frame.
    if (m_fHeadShotTime < 0.00001f) {
      m_fHeadShotTime = -1.0f;
      if (headShot != nullptr) headShot->SetShown(0);
    } else if (headShot != nullptr) {
      headShot->SetShown(1);
    }
  }
  CComboHintUI* combo = ComboHint();
  // Switched off on every update and on again below only while the time runs and the combo is
  // above 1, so a single kill shows no combo.
  if (combo != nullptr) combo->SetCombo(0, 0);
  if (m_fComboTime > 0.0f) {
    m_fComboTime -= step;
    if (m_fComboTime < 0.001f) {
      m_fComboTime = -1.0f;
    } else if (m_nCombo > 1 && combo != nullptr) {
      combo->SetCombo(1, m_nCombo);
    }
  }
}

// The numbers need their hint element, since its marker gives the position; without the element
// the reward is not drawn.
void CRenderTextSystem::Draw() {
  float x = 0.0f;
  float y = 0.0f;
  CHeadShotHintUI* headShot = HeadShotHint();
  if (m_nHeadShotCoins != 0 && m_fHeadShotTime >= 0.0f && headShot != nullptr) {
    headShot->GetCoinPosition(&x, &y);
    DrawFading(m_nHeadShotCoins, x, y, m_fHeadShotTime, g_FormulaConstants.f_KillShowTime, m_bHeadShotDoubled);
  }
  CComboHintUI* combo = ComboHint();
  if (m_nComboCoins != 0 && m_fComboTime >= 0.0f && combo != nullptr) {
    combo->GetCoinPosition(&x, &y);
    DrawFading(m_nComboCoins, x, y, m_fComboTime, g_FormulaConstants.f_ComboKillShowTime, m_bComboDoubled);
  }
  DrawOverheadMarkers();
}

void CRenderTextSystem::DrawOverheadMarkers() {
  const CGameSystem* system = ActiveGameSystem();
  if (system == nullptr || !system->AreOverheadMarkersOn()) return;
  // Copies: drawing never changes the managers, but the lists are theirs.
  if (CAIManager* monsters = CAIManager::GetSingleton()) {
    // The list is a member, reused from frame to frame, and is emptied first because the pointers
    // in it are from the last drawing.
    m_Living.clear();
    monsters->GetMonsters(&m_Living);
    for (CLivingObj* object : m_Living) {
      // The list holds the general living type, so anything that is not a monster is skipped.
      auto* monster = dynamic_cast<CMonster*>(object);
      if (monster != nullptr && !monster->IsDead() && monster->IsVisible()) monster->DrawOverhead();
    }
  }
  if (const CPlayerManager* players = CPlayerManager::GetSingleton()) {
    m_Fighters.clear();
    players->GetRemotePlayers(&m_Fighters);
    players->GetAIPlayers(&m_Fighters);
    for (CActorPlayer* fighter : m_Fighters) fighter->DrawEnemyMarker();
  }
}

// Centres the icon on x with its bottom edge at y. An icon 30 wide at scale 2 and x 100 starts at
// 70.
void CRenderTextSystem::DrawIconAbove(int kind, int index, float x, float y) {
  if (g_TestSettings.b_HideAllUI) return;
  const SGlyph glyph = GetGlyph(kind, index);
  if (glyph.m_nRight <= glyph.m_nLeft) return;
  const float scale = GetHudSpriteScale();
  const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float pen = x - 0.5f * scale * static_cast<float>(glyph.m_nRight - glyph.m_nLeft);
  DrawGlyph(glyph, glyph, &pen, y, scale, 1.0f, white);
}

// The time left sets the alpha: 1 second left of 2 gives 0.5.
void CRenderTextSystem::DrawFading(int32_t coins, float x, float y, float timeLeft, float showTime, int32_t doubled) {
  // A show time of 0 would make the alpha NaN: the number then stays opaque.
  const float colour[4] = {1.0f, 1.0f, 1.0f, showTime > 0.0f ? timeLeft / showTime : 1.0f};
  DrawRewardNumber(coins, x, y, colour, doubled, 1, 1.0f);
}

// The first glyph chooses the part of the atlas and the second the size of the box, so one picture
// can be drawn at the size of another. The bottom edge is at y, and the pen moves on even when
// there is no device or usable material.
void CRenderTextSystem::DrawGlyph(const SGlyph& glyph, const SGlyph& size, float* pen, float y, float scale,
                                  float factor, const float* colour) {
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CRenderSystem* device = engine != nullptr ? engine->GetRenderSystem() : nullptr;
  const float width = scale * factor * static_cast<float>(size.m_nRight - size.m_nLeft);
  const float height = scale * factor * static_cast<float>(size.m_nBottom - size.m_nTop);
  if (device != nullptr && !m_pMaterial.IsNull() && m_pMaterial->IsValid()) {
    // Hashed once and kept, as this runs for each glyph drawn.
    static const uint32_t solution = Engine::HashName("Default");
    static const uint32_t passGroup = Engine::HashName("UI");
    device->DrawTexturedRect(*pen, y - height, *pen + width, y, colour, glyph.m_nLeft / kAtlasWidth,
                             glyph.m_nTop / kAtlasHeight, glyph.m_nRight / kAtlasWidth, glyph.m_nBottom / kAtlasHeight,
                             m_pMaterial.Get(), solution, passGroup);
  }
  *pen += width;
}

// Draws from left to right: sign, digits, coin, then a times sign and a 2 when doubled. The shared
// pen sets the order, so swapping calls would swap the pictures.
void CRenderTextSystem::DrawRewardNumber(int32_t value, float x, float y, const float* colour, int32_t doubled,
                                         int32_t plus, float size) {
  if (g_TestSettings.b_HideAllUI) return;
  const float scale = size * GetHudSpriteScale();
  // Only three digit places exist, so 1200 is drawn as 999 and a negative value as 0.
  if (value > 999) value = 999;
  if (value < 0) value = 0;
  float pen = x;
  const SGlyph sign = GetGlyph(kIcon, plus ? kPlus : kNoPlus);
  DrawGlyph(sign, sign, &pen, y, scale, 1.0f, colour);
  // Kept for later, because the coin borrows the size of the last digit.
  SGlyph units = GetGlyph(kDigit, value % 10);
  if (value > 99) {
    const SGlyph hundreds = GetGlyph(kDigit, value / 100);
    DrawGlyph(hundreds, hundreds, &pen, y, scale, 1.0f, colour);
  }
  // Tests the whole value, not the tens digit, so 305 keeps its middle 0 while 7 gets no leading
  // one.
  if (value > 9) {
    const SGlyph tens = GetGlyph(kDigit, value / 10 % 10);
    DrawGlyph(tens, tens, &pen, y, scale, 1.0f, colour);
  }
  DrawGlyph(units, units, &pen, y, scale, 1.0f, colour);
  pen += kCoinGap * scale;
  // The coin is squeezed into the last digit's box at 0.7: after a 5, which is 13 by 17, it
  // measures 9.1 by 11.9 before the HUD scale.
  DrawGlyph(GetGlyph(kIcon, kCoin), units, &pen, y, scale, kDoubledFactor, colour);
  if (doubled) {
    const SGlyph times = GetGlyph(kIcon, kTimes);
    DrawGlyph(times, times, &pen, y, scale, kDoubledFactor, colour);
    const SGlyph two = GetGlyph(kDigit, 2);
    DrawGlyph(two, two, &pen, y, scale, kDoubledFactor, colour);
  }
}
