/*
 * Holds what the pages of the controller lobby have in common: the click sound, button helpers and
 * the key icon on a button. The helpers accept a null button, so a page whose button could not be
 * created still shows, hides and handles keys.
 */
#include "screens/lobby/gamepad/CLobbyMenuBaseLayer.h"

#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CPictureButton.h"

using namespace cocos2d;

namespace {

constexpr float kPageKeyIconSide = 32.0f;

}  // namespace

bool CLobbyMenuBaseLayer::init() { return CGameUI_SceneBase::init(); }

void CLobbyMenuBaseLayer::onEnterTransitionDidFinish() {
  // The dialog owns the key routing; a page that listened as well would get
  // every key twice.
  CCLayer::onEnterTransitionDidFinish();
}

void CLobbyMenuBaseLayer::PlayClick() { PlayUISound(kUIClickSound); }

bool CLobbyMenuBaseLayer::IsUsable(CPictureButton* button) {
  return button != nullptr && button->isVisible() && button->isEnabled();
}

void CLobbyMenuBaseLayer::SetButtonActive(CPictureButton* button, bool active) {
  if (button != nullptr) button->SetActive(active);
}

void CLobbyMenuBaseLayer::AddKeyIcon(CPictureButton* button, int keyCode, const CCPoint& anchor,
                                     const CCPoint& position) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || button == nullptr) return;
  // The icon grows with the interface scale: 32 points at scale 1, 48 at scale 1.5.
  const float side = kPageKeyIconSide * GetUIScale();
  kit->CreateGamepadKeyIcon(keyCode, button, position, anchor, CCSize(side, side), 0, nullptr);
}
