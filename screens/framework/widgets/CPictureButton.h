#pragma once
// What the three picture buttons share: a click sound on touch-down (played
// even when the touch then leaves the button), leaving the touch dispatcher
// on exit, re-registration at a stronger priority for buttons inside modal
// layers, and the show/enable switches. Main thread only.
#include <string>

#include "cocos2d/core/CCRect.h"
#include "cocos2d/extensions/CCControlButton.h"

namespace cocos2d {
namespace extension {
class CCScale9Sprite;
}
}  // namespace cocos2d

// The interface's click, shared by the buttons and the check box.
extern const char* const kUIClickSound;

class CPictureButton : public cocos2d::extension::CCControlButton {
 public:
  // Removes the button from the touch dispatcher and adds it again,
  // swallowing, at the priority (lower numbers are asked first).
  void SetTouchPriority(int priority);
  // Hidden buttons are disabled too.
  void SetActive(bool on);
  // Normal or disabled state (the disabled picture shows when given).
  void SetEnabled(bool on);
  void onExit() override;

  // Touch-down handler registered by every create.
  void PlayClickSound(cocos2d::CCObject* sender, unsigned int event);
  // Null: no sound.
  const char* GetClickSound() const { return m_pClickSound; }
  void SetClickSound(const char* name) { m_pClickSound = name; }

  // The picture's file: the localised form "<name>_<language>.png" when
  // `localised`, else through the picture check in the folder
  // ("components" when null). Never empty: a missing picture resolves to
  // the default picture.
  static std::string ResolvePicture(const char* name, const char* folder, bool localised);
  // A nine-slice background of the file: with `sideCaps` a left and right
  // cap of one sixth of the picture's width, else stretched as one piece.
  // Null when the file cannot be loaded.
  static cocos2d::extension::CCScale9Sprite* MakeBackground(const std::string& file, bool sideCaps);

 protected:
  // Click sound on touch-down, the caller's action on touch-up-inside, no
  // zoom.
  void WireActions(cocos2d::CCObject* target, cocos2d::extension::SEL_CCControlHandler action);
  // Sets the state's background from the picture; nothing for a null name.
  void SetStatePicture(const char* name, const char* folder, bool localised, bool sideCaps, int state);

 private:
  const char* m_pClickSound = kUIClickSound;
};

// Allocates T, initialises it with the caption and background; autoreleased,
// or null (the half-built button deleted) when that fails.
template <class T>
T* CreatePictureButton(cocos2d::CCNode* caption, cocos2d::extension::CCScale9Sprite* background) {
  T* button = new T();
  if (caption == nullptr || background == nullptr || !button->initWithLabelAndBackgroundSprite(caption, background)) {
    delete button;
    return nullptr;
  }
  button->autorelease();
  return button;
}
