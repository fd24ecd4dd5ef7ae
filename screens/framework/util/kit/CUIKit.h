#pragma once
// The UI kit of the running game: fonts from the language object, texts
// from the current language's tables, the UI scale and top-bar height of
// the running window, the picture check over the resource folder, the
// picture buttons, the text boxes, the waiting overlay, and interface
// sounds through the game's sound functions, and the controller's key
// pictures. The player bar's boxes come later: until then that call logs
// that it is not available. Main thread only.
#include <string>

#include "screens/framework/util/kit/IUIKit.h"

class CUIKit : public IUIKit {
 public:
  // Pictures are looked for as named and under `uiFolder` (the resource
  // root when empty).
  explicit CUIKit(std::string uiFolder = std::string());

  const char* GetFontName(int number) override;
  float GetFontSize(int number) override;
  std::string GetUIText(const char* key) override;
  float GetUIScale() override;
  float GetTopBarHeight() override;
  std::string CheckImageFile(const char* kind, const char* name) override;
  std::string GetLocalizedImageFile(const char* base, const char* extension) override;

  cocos2d::extension::CCControlButton* CreateCustomButton(const char* label, const char* normalPicture,
                                                          const char* pressedPicture, cocos2d::CCObject* target,
                                                          cocos2d::extension::SEL_CCControlHandler action,
                                                          const cocos2d::CCSize& size, const char* fontName,
                                                          float fontSize) override;
  cocos2d::extension::CCControl* CreateImageButton(const char* normalPicture, const char* pressedPicture,
                                                   cocos2d::CCObject* target,
                                                   cocos2d::extension::SEL_CCControlHandler action,
                                                   const cocos2d::CCSize& size) override;

  cocos2d::CCNode* CreateTextBox(const char* placeholder, const char* fontName, float fontSize, bool password,
                                 const cocos2d::CCSize& size, int lengthLimit) override;
  void AttachTextBoxKeyboard(cocos2d::CCNode* textBox) override;
  bool IsTextBoxEditing(cocos2d::CCNode* textBox) override;
  void DetachAllTextBoxKeyboards() override;
  void OnPlayerBarMessageBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  bool IsWaitingShown() override;
  void ShowWaiting() override;
  void HideWaiting() override;
  cocos2d::CCNode* CreateGamepadKeyIcon(int keyCode, cocos2d::CCNode* parent, const cocos2d::CCPoint& position,
                                        const cocos2d::CCPoint& anchor, const cocos2d::CCSize& size, int forced,
                                        const char* label) override;

  void PlayUISound(const char* name) override;

 private:
  std::string Folder() const;
  // Logs once per kind that it is not available yet.
  void NotYet(const char* what);

  std::string m_UIFolder;
  std::string m_Said;
};
