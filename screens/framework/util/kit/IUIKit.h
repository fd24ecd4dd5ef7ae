#pragma once
// What the scene bases, boxes and widgets need of the rest of the UI
// framework: the language's fonts and texts, the UI scale and top-bar
// height, the picture look-up with its fallback, the picture and nine-slice
// buttons, the text boxes' keyboards, the player bar's boxes, the waiting
// overlay, the controller's key hints and the interface sounds. The UI kit
// installs its object with SetUIKit at start-up; until then the widgets
// build nothing and log why. Not owned. Main thread only.
#include <string>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCInvocation.h"

namespace cocos2d {
class CCNode;
class CCObject;
namespace extension {
class CCControl;
class CCControlButton;
}  // namespace extension
}  // namespace cocos2d
class CGameUI_messagebox;

class IUIKit {
 public:
  virtual ~IUIKit() = default;

  // Fonts 0 to 6 of the language object: the name, and the size in points
  // already times the UI scale.
  virtual const char* GetFontName(int number) = 0;
  virtual float GetFontSize(int number) = 0;
  // The current language's text of the key; the key itself without a row.
  virtual std::string GetUIText(const char* key) = 0;
  // The scale to the 960 x 640 design size; the design height of top bars.
  virtual float GetUIScale() = 0;
  virtual float GetTopBarHeight() = 0;
  // The file name of the picture of that kind ("frame", "icon", "bg") when
  // it exists, else the default picture's.
  virtual std::string CheckImageFile(const char* kind, const char* name) = 0;
  // "<base>_<language code>.<extension>" through the same check.
  virtual std::string GetLocalizedImageFile(const char* base, const char* extension) {
    return CheckImageFile("", (std::string(base) + "_zh_CN." + extension).c_str());
  }

  // A nine-slice picture button with a label (touch-up-inside calls the
  // action), of the size; autoreleased, null when it cannot be made.
  virtual cocos2d::extension::CCControlButton* CreateCustomButton(const char* label, const char* normalPicture,
                                                                  const char* pressedPicture, cocos2d::CCObject* target,
                                                                  cocos2d::extension::SEL_CCControlHandler action,
                                                                  const cocos2d::CCSize& size, const char* fontName,
                                                                  float fontSize) = 0;
  // A picture button of the size.
  virtual cocos2d::extension::CCControl* CreateImageButton(const char* normalPicture, const char* pressedPicture,
                                                           cocos2d::CCObject* target,
                                                           cocos2d::extension::SEL_CCControlHandler action,
                                                           const cocos2d::CCSize& size) = 0;

  // A single-line text box (autoreleased, null when it cannot be made); its
  // keyboard opened; whether it is being edited.
  virtual cocos2d::CCNode* CreateTextBox(const char* placeholder, const char* fontName, float fontSize, bool password,
                                         const cocos2d::CCSize& size, int lengthLimit) = 0;
  virtual void AttachTextBoxKeyboard(cocos2d::CCNode* textBox) = 0;
  virtual bool IsTextBoxEditing(cocos2d::CCNode* textBox) = 0;
  // Closes the keyboard of every live text box.
  virtual void DetachAllTextBoxKeyboards() = 0;
  // The player bar's own boxes (tags 3000 to 3003).
  virtual void OnPlayerBarMessageBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) = 0;

  virtual bool IsWaitingShown() = 0;
  virtual void ShowWaiting() = 0;
  virtual void HideWaiting() = 0;

  // The hint picture of a controller key added to the parent, or null (and
  // nothing added) when no controller is attached and `forced` is 0.
  virtual cocos2d::CCNode* CreateGamepadKeyIcon(int keyCode, cocos2d::CCNode* parent, const cocos2d::CCPoint& position,
                                                const cocos2d::CCPoint& anchor, const cocos2d::CCSize& size, int forced,
                                                const char* label) = 0;

  // An interface sound by file name ("ui_click.ogg"), once, in 2D.
  virtual void PlayUISound(const char* name) = 0;
};

void SetUIKit(IUIKit* kit);
IUIKit* GetUIKit();
