/*
 * Supplies the shared behaviour of picture buttons in two stages. ResolvePicture turns a name into
 * a file and MakeBackground turns the file into a stretchable sprite, which SetStatePicture
 * assigns to one control state. WireActions then connects the touch events: touch-down plays the
 * sound held by the button, touch-up-inside runs the caller's action.
 */
#include "screens/framework/widgets/CPictureButton.h"

#include "cocos2d/extensions/CCScale9Sprite.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;
using namespace cocos2d::extension;

const char* const kUIClickSound = "ui_click.ogg";

void CPictureButton::SetTouchPriority(int priority) {
  CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
  // The old registration goes first, so that the button is held once, at the new priority only.
  dispatcher->removeDelegate(this);
  dispatcher->addTargetedDelegate(this, priority, true);
}

// Unlike SetEnabled, this does not itself write m_eState.
void CPictureButton::SetActive(bool on) {
  setVisible(on);
  setEnabled(on);
}

void CPictureButton::SetEnabled(bool on) {
  m_eState = on ? CCControlStateNormal : CCControlStateDisabled;
  setEnabled(on);
}

void CPictureButton::onExit() {
  // A button re-registered at another priority is not the layer's own
  // registration: take it out here, whatever registered it.
  CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
  CCControlButton::onExit();
}

// The sound is taken from the sender, not from this object; a sender that is not a CPictureButton
// stays silent.
void CPictureButton::PlayClickSound(CCObject* sender, unsigned int) {
  auto* button = dynamic_cast<CPictureButton*>(sender);
  if (button != nullptr && button->m_pClickSound != nullptr) PlayUISound(button->m_pClickSound);
}

// A localised name ignores the folder, and a null one is looked up as an empty name.
std::string CPictureButton::ResolvePicture(const char* name, const char* folder, bool localised) {
  if (localised) return GetLocalizedImageFile(name != nullptr ? name : "", "png");
  return CheckImageFile(folder != nullptr ? folder : "components", name);
}

CCScale9Sprite* CPictureButton::MakeBackground(const std::string& file, bool sideCaps) {
  // Loaded once as a plain sprite only for its size.
  CCSprite* probe = CCSprite::create(file.c_str());
  if (probe == nullptr) return nullptr;
  const CCSize size = probe->getContentSize();
  const CCRect full(0, 0, size.width, size.height);
  // The middle part starts at one sixth and spans four sixths: a picture 60 wide keeps caps of 10
  // on each side and stretches the 40 between them. The caps run the full height, so no top or
  // bottom edge is preserved.
  const CCRect caps = sideCaps ? CCRect(size.width / 6, 0, 4 * size.width / 6, size.height) : full;
  return CCScale9Sprite::create(file.c_str(), full, caps);
}

void CPictureButton::WireActions(CCObject* target, SEL_CCControlHandler action) {
  addTargetWithActionForControlEvents(this, cccontrol_selector(CPictureButton::PlayClickSound),
                                      CCControlEventTouchDown);
  if (target != nullptr && action != nullptr) {
    addTargetWithActionForControlEvents(target, action, CCControlEventTouchUpInside);
  }
  setZoomOnTouchDown(false);
  // Resets the sound to the default, so a SetClickSound made before WireActions is lost; call it
  // afterwards.
  m_pClickSound = kUIClickSound;
}

// When the picture cannot be loaded, the state keeps whatever background it had.
void CPictureButton::SetStatePicture(const char* name, const char* folder, bool localised, bool sideCaps,
                                     int state) {
  if (name == nullptr) return;
  if (CCScale9Sprite* background = MakeBackground(ResolvePicture(name, folder, localised), sideCaps)) {
    setBackgroundSpriteForState(background, state);
  }
}
