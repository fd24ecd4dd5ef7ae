/*
 * Builds a two-page demo of the 2D framework out of a tinted background, a nine-slice panel, two
 * push buttons and a press counter. create makes a scene for one page and initWithPage fills it,
 * taking texts and colour from kPages and both buttons from MakeButton. The buttons call back into
 * the scene: one replaces it with a newly created scene for the other page through a fade, the
 * other raises the count and rewrites the label.
 */
#include "ios/CUIDemoScene.h"

#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/extensions/CCScale9Sprite.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/text/CCLabelTTF.h"

using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;
using cocos2d::ccColor3B;
using cocos2d::extension::CCControlButton;
using cocos2d::extension::CCScale9Sprite;

const char* const CUIDemoScene::kButtonPicture = "GameUI_components_button_0.png";
const char* const CUIDemoScene::kButtonPressedPicture = "GameUI_components_button_1.png";
const char* const CUIDemoScene::kPanelPicture = "GameUI_frame_panel_0.png";

namespace {

const char kFont[] = "Arial";
// The pictures' cap insets: their frames keep their size.
const CCRect kButtonCaps(12, 12, 24, 24);
const CCRect kPanelCaps(8, 8, 16, 16);

// What differs between the two pages; initWithPage uses the entry at page - 1.
struct SPageLook {
  const char* title;
  const char* navigation;
  cocos2d::ccColor4B background;
};
const SPageLook kPages[2] = {{"Page 1", "Next page", {24, 30, 44, 255}}, {"Page 2", "Back", {22, 46, 38, 255}}};

}  // namespace

// A scene that fails to initialise is deleted here, before it enters the autorelease pool. A
// caller that wants to keep the result must retain it or hand it to the director.
CUIDemoScene* CUIDemoScene::create(int page) {
  CUIDemoScene* scene = new CUIDemoScene();
  if (scene->initWithPage(page)) {
    scene->autorelease();
    return scene;
  }
  delete scene;
  return nullptr;
}

// Returns null when the control itself cannot be made. A missing pressed picture is tolerated: the
// button then simply has no background of its own for the highlighted state, only the title
// colour.
CCControlButton* CUIDemoScene::MakeButton(const char* title) {
  cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create(title, kFont, 26);
  CCScale9Sprite* normal = CCScale9Sprite::create(kButtonPicture, CCRect(), kButtonCaps);
  CCControlButton* button = CCControlButton::create(label, normal);
  if (button == nullptr) return nullptr;
  if (CCScale9Sprite* pressed = CCScale9Sprite::create(kButtonPressedPicture, CCRect(), kButtonCaps)) {
    button->setBackgroundSpriteForState(pressed, cocos2d::extension::CCControlStateHighlighted);
  }
  button->setTitleColorForState(ccColor3B{255, 236, 160}, cocos2d::extension::CCControlStateHighlighted);
  return button;
}

// The page number is checked first, because it indexes kPages below. A child that cannot be
// created is left out and the page still counts as initialised.
bool CUIDemoScene::initWithPage(int page) {
  if (page != 1 && page != 2) return false;
  if (!CCScene::init()) return false;
  m_nPage = page;
  const SPageLook& look = kPages[page - 1];
  // Read after CCScene::init, which gives the scene the window's size.
  const CCSize window = getContentSize();

  if (cocos2d::CCLayerColor* background = cocos2d::CCLayerColor::create(look.background)) addChild(background, -1);

  // All positions derive from the window. At 480 x 320 the panel is 288 x 211.2, so the title sits
  // about 67.6 above the centre and the counter button about 33.8 below it.
  const CCSize panelSize(window.width * 0.6f, window.height * 0.66f);
  const CCPoint centre(window.width / 2, window.height / 2);
  if (CCScale9Sprite* panel = CCScale9Sprite::create(kPanelPicture, CCRect(), kPanelCaps)) {
    panel->setPreferredSize(panelSize);
    panel->setPosition(centre);
    addChild(panel, 0);
  }
  if (cocos2d::CCLabelTTF* title = cocos2d::CCLabelTTF::create(look.title, kFont, 40)) {
    title->setPosition(CCPoint(centre.x, centre.y + panelSize.height * 0.32f));
    addChild(title, 1);
  }

  // The member is a plain pointer without a retain; addChild is what keeps the button alive as
  // long as the scene holds it.
  m_pNavigation = MakeButton(look.navigation);
  if (m_pNavigation != nullptr) {
    m_pNavigation->setPosition(CCPoint(centre.x, centre.y + panelSize.height * 0.08f));
    m_pNavigation->addTargetWithActionForControlEvent(this, cccontrol_selector(CUIDemoScene::OnNavigate),
                                                      cocos2d::extension::CCControlEventTouchUpInside);
    addChild(m_pNavigation, 1);
  }

  m_pCounter = MakeButton("Press me");
  if (m_pCounter != nullptr) {
    // A wide, low button: the same picture stretched.
    m_pCounter->setPreferredSize(CCSize(panelSize.width * 0.7f, 52));
    m_pCounter->setPosition(CCPoint(centre.x, centre.y - panelSize.height * 0.16f));
    m_pCounter->addTargetWithActionForControlEvent(this, cccontrol_selector(CUIDemoScene::OnCount),
                                                   cocos2d::extension::CCControlEventTouchUpInside);
    addChild(m_pCounter, 1);
  }
  m_pCount = cocos2d::CCLabelTTF::create("Pressed 0 times", kFont, 22);
  if (m_pCount != nullptr) {
    m_pCount->setPosition(CCPoint(centre.x, centre.y - panelSize.height * 0.36f));
    addChild(m_pCount, 1);
  }
  return true;
}

// The other page is built anew on each visit, so its press count starts at 0 again. If the page or
// the fade cannot be made, the current page stays.
void CUIDemoScene::OnNavigate(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  CUIDemoScene* next = create(m_nPage == 1 ? 2 : 1);
  if (next == nullptr) return;
  if (cocos2d::CCTransitionFade* fade = cocos2d::CCTransitionFade::create(kFadeSeconds, next)) {
    cocos2d::CCDirector::sharedDirector()->replaceScene(fade);
  }
}

// The press is counted even when the label could not be created, so GetPresses stays right.
void CUIDemoScene::OnCount(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  ++m_nPresses;
  if (m_pCount == nullptr) return;
  const std::string text =
      "Pressed " + std::to_string(m_nPresses) + (m_nPresses == 1 ? " time" : " times");
  m_pCount->setString(text.c_str());
}
