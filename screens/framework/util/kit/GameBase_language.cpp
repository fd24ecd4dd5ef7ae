/*
 * Keeps the current language of the menus: its index, its code, and a name and size for each font
 * slot. SetLanguage does the work for both GetInstance and Init: it records the index in the game
 * options, reads the code from the active game system and rebuilds the font slots, which the
 * getters then read.
 */
#include "screens/framework/util/kit/GameBase_language.h"

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "cocos2d/core/CCString.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {

constexpr int kFirstLanguage = 1;

}  // namespace

GameBase_language* GameBase_language::GetInstance() {
  // Making the object goes through SetLanguage, so the first call also writes language 1 into the
  // option record.
  static GameBase_language* language = [] {
    auto* made = new GameBase_language();
    made->SetLanguage(kFirstLanguage);
    return made;
  }();
  return language;
}

GameBase_language::GameBase_language() = default;

GameBase_language::~GameBase_language() {
  for (cocos2d::CCString*& name : m_pNames) {
    if (name != nullptr) name->release();
    name = nullptr;
  }
}

bool GameBase_language::Init() {
  SetLanguage(kFirstLanguage);
  return true;
}

void GameBase_language::SetLanguage(int index) { SetLanguage(index, GetUIScale()); }

void GameBase_language::SetLanguage(int index, float uiScale) {
  m_nIndex = index;
  // Compared before the option is overwritten; afterwards the two would be equal and the HUD would
  // not get its new font.
  const bool changed = g_GameOption.GetLanguage() != index;
  g_GameOption.SetLanguage(index);
  CGameSystem* system = ActiveGameSystem();
  const char* code = system != nullptr ? system->GetLanguageCode() : nullptr;
  m_szCode = code != nullptr ? code : "en_US";
  if (changed && system != nullptr) {
    if (CUIManagerSystem* hud = CUIManagerSystem::GetSingleton()) hud->ApplyHudFont(system->GetSmallFontName(m_szCode));
  }
  for (int slot = 0; slot < kLanguageFontCount; ++slot) {
    // Gives up this object's reference to the old name, so a pointer from GetFontName must not be
    // kept across SetLanguage. At scale 1.125 slot 1 gets 18 * 1.125 = 20.25, stored as 20.
    if (m_pNames[slot] != nullptr) m_pNames[slot]->release();
    m_pNames[slot] = new cocos2d::CCString("Helvetica");
    m_Sizes[slot] = LanguageFontSize(slot + 1, uiScale);
  }
}

const char* GameBase_language::GetFontName(int slot) const {
  return slot >= 1 && slot <= kLanguageFontCount && m_pNames[slot - 1] != nullptr ? m_pNames[slot - 1]->getCString()
                                                                                  : nullptr;
}

int GameBase_language::GetFontSize(int slot) const {
  return slot >= 1 && slot <= kLanguageFontCount ? m_Sizes[slot - 1] : 0;
}
