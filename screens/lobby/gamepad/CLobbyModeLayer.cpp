/*
 * Lays out a mode page and turns a press of its next button into a change of screen. A touch
 * arrives at OnNextButton through the control, a key through OnKeyDown, and both end in the
 * subclass's OpenMode. BuildMenu has to run before the page is shown, since it creates the button
 * that the other methods switch on and off.
 */
#include "screens/lobby/gamepad/CLobbyModeLayer.h"

#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using namespace cocos2d;

namespace {

constexpr float kModeFade = 0.5f;
constexpr int kModeConfirmKey = 9010;
constexpr int kModeStartKey = 9060;

}  // namespace

void CLobbyModeLayer::BuildMenu(const CCSize& size, const char* picture, const char* titleKey) {
  setContentSize(size);
  const float s = GetUIScale();
  const CCSize pictureSize(720 * s, 320 * s);
  // The picture's centre: with a height of 640 at scale 1 it is 528 - 160 + 35 = 403, so the
  // picture spans 243 to 563 and the title's top lies at 233.
  const float y0 = 0.825f * size.height - 0.5f * pictureSize.height + 35 * s;
  PlaceUIPicture(this, "icon", picture, pictureSize, CCPoint(0.5f, 0.5f), CCPoint(0.5f * size.width, y0), 1);
  if (CCLabelTTF* title = CCLabelTTF::create(GetUITextByKey(titleKey).c_str(), GetUIFontName(1), GetUIFontSize(1))) {
    title->setHorizontalAlignment(kCCTextAlignmentLeft);
    title->setAnchorPoint(CCPoint(0.5f, 1));
    title->setPosition(CCPoint(0.5f * size.width, y0 - 0.5f * pictureSize.height - 10 * s));
    addChild(title, 3);
  }
  const CCSize buttonSize(180 * s, 70 * s);
  m_pNextBtn = GameUI_customBtn::create(GetUITextByKey("GAME_UI_MAINMENU_NEXT").c_str(),
                                        "GameUI_components_primaryBtn_0.png", "GameUI_components_primaryBtn_1.png",
                                        this, cccontrol_selector(CLobbyModeLayer::OnNextButton), buttonSize,
                                        GetUIFontName(2), GetUIFontSize(2));
  // The member stays null here; showing, hiding and the key check all cope with that.
  if (m_pNextBtn == nullptr) return;
  m_pNextBtn->setAnchorPoint(CCPoint(1, 0));
  m_pNextBtn->setPosition(CCPoint(size.width - 10, 5));
  addChild(m_pNextBtn, 14);
  AddKeyIcon(m_pNextBtn, kModeConfirmKey, CCPoint(0.5f, 1), CCPoint(0.5f * buttonSize.width, 1.2f * buttonSize.height));
}

void CLobbyModeLayer::ShowMenu() {
  setVisible(true);
  SetButtonActive(m_pNextBtn, true);
}

void CLobbyModeLayer::HideMenu() {
  setVisible(false);
  SetButtonActive(m_pNextBtn, false);
}

bool CLobbyModeLayer::OnKeyDown(CUIKeyEvent* event) {
  if (event != nullptr && (event->GetKeyCode() == kModeConfirmKey || event->GetKeyCode() == kModeStartKey)) {
    // The click sounds even when the button is unusable; the key then goes on to the base class.
    PlayClick();
    if (IsUsable(m_pNextBtn)) {
      OnNextButton(m_pNextBtn, 0);
      return true;
    }
  }
  return CLobbyMenuBaseLayer::OnKeyDown(event);
}

void CLobbyModeLayer::OnNextButton(CCObject*, unsigned int) {
  // Deactivated before the change starts, so that a second press during the fade is not taken.
  SetButtonActive(m_pNextBtn, false);
  OpenMode();
}

void CLobbyModeLayer::ReplaceWith(const char* screen) { ReplaceScreen(screen, SScreenArgs(), kModeFade); }
