#pragma once
// The one language object of the menus, dialogs and overlays: the current
// language index and code, and the seven font names and sizes every label is
// made with. The sizes are the design sizes 18, 20, 24, 35, 28, 30 and 40
// times the UI scale, truncated; the names are "Helvetica" in every
// language. Main thread only.
#include "cocos2d/core/CCObject.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"

namespace cocos2d {
class CCString;
}

class GameBase_language : public cocos2d::CCObject {
 public:
  // The first call sets language 1 ("zh_CN") at the UI scale.
  static GameBase_language* GetInstance();

  GameBase_language();
  ~GameBase_language() override;
  GameBase_language(const GameBase_language&) = delete;
  GameBase_language& operator=(const GameBase_language&) = delete;

  // Index, code ("en_US" when the game system has none for it), names and
  // sizes at GetUIScale. A changed index becomes the option record's, and
  // the battle HUD takes the language's small font.
  void SetLanguage(int index);
  // The same at a given UI scale.
  void SetLanguage(int index, float uiScale);
  bool Init();

  int GetLanguageIndex() const { return m_nIndex; }
  const char* GetLanguageCode() const { return m_szCode; }
  // Slots 1 to 7; null or 0 outside.
  const char* GetFontName(int slot) const;
  int GetFontSize(int slot) const;

 private:
  int m_nIndex = 0;
  const char* m_szCode = "en_US";
  cocos2d::CCString* m_pNames[kLanguageFontCount] = {};
  int m_Sizes[kLanguageFontCount] = {};
};
