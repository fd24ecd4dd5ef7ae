/*
 * Builds a modal box step by step and turns a button, key, touch or countdown into a single
 * result. initBase must come first: it lays out the panel and leaves the free area in
 * m_fContentLeft and m_fContentTop for the initContent functions. An initButton function follows,
 * fills m_pButtons and calls ShowStep, which reveals the panel and starts listening for keys.
 * Whatever the answer, it ends in Close, which removes the box, tells the delegate and may then
 * follow the jump target.
 */
#include "screens/framework/boxes/CGameUI_messagebox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/boxes/CMsgBoxDelegate.h"
#include "screens/framework/util/items/ItemImageSize.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/rewards/ComJumpToUI.h"

using namespace cocos2d;
using cocos2d::extension::CCControlButton;
using cocos2d::extension::CCNotificationCenter;

namespace {

// Maps a result to its slot in m_pButtons. AddButton uses the slot without testing it, so it must
// be given one of the four results listed; GetButton accepts others and returns null.
int IndexOfResult(int result) {
  switch (result) {
    case 1:
      return 0;
    case 0:
      return 1;
    case -1:
      return 2;
    case 2:
      return 3;
    default:
      return -1;
  }
}

// The inverse of IndexOfResult, used by OnButton. Both must keep the same order, or a button would
// report another one's result.
constexpr int kResults[4] = {1, 0, -1, 2};

// Fades two levels, the children and their children, but not the node itself. It reaches only what
// has been added so far, so content belongs in the panel before the buttons, whose last step calls
// this.
void FadeInTree(CCNode* node) {
  CCArray* children = node->getChildren();
  if (children == nullptr) return;
  for (unsigned int i = 0; i < children->count(); ++i) {
    CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
    child->runAction(CCFadeIn::create(0.35f));
    if (CCArray* grand = child->getChildren()) {
      for (unsigned int j = 0; j < grand->count(); ++j) {
        static_cast<CCNode*>(grand->objectAtIndex(j))->runAction(CCFadeIn::create(0.35f));
      }
    }
  }
}

}  // namespace

CGameUI_messagebox::CGameUI_messagebox() { m_fLastFrameTime = GetGameTime(); }

CMsgBoxDelegate::~CMsgBoxDelegate() { CDelegateSlot<CMsgBoxDelegate>::Forget(this); }

CGameUI_messagebox* CGameUI_messagebox::CreateOn(CCNode* parent) {
  CGameUI_messagebox* box = new CGameUI_messagebox();
  box->init();
  box->autorelease();
  // If no scene is running either, the box has no parent and lives only as long as the autorelease
  // pool holds it.
  if (parent == nullptr) parent = CCDirector::sharedDirector()->getRunningScene();
  if (parent != nullptr) parent->addChild(box, kZOrder);
  return box;
}

bool CGameUI_messagebox::RequireBase(const char* set) const {
  if (m_bBaseBuilt) return true;
  GameLog("Error! CGameUI_messagebox::%s(), MUST call initBase() first!!!", set);
  return false;
}

// The common start of the initButton functions. The type is checked against the range only when a
// kind name is given; callers that pass none have their type taken as it is.
bool CGameUI_messagebox::BeginButtons(const char* set, int type, const char* kind, int lowest, int highest) {
  bool usable = RequireBase(set);
  if (usable && kind != nullptr && (type < lowest || type > highest)) {
    GameLog("Error! CGameUI_messagebox::%s(eBtnType=%d) eBtnType must be %s Type!!!", set, type, kind);
    usable = false;
  }
  if (!usable) {
    // A refused call still reveals the panel, so the box appears without the buttons that were
    // asked for.
    ShowStep();
    return false;
  }
  m_eBtnType = type;
  // ccTouchEnded waits for this flag before a touch may close a guide box.
  m_bButtonsBuilt = true;
  return true;
}

void CGameUI_messagebox::initBase(int tag, int guideKind, CMsgBoxDelegate* delegate, const char* title, bool portrait,
                                  int align, int variant) {
  const float s = GetUIScale();
  const CCSize win = GetLandscapeWinSize();
  m_nMsgTag = tag;
  m_pDelegate = delegate;
  m_eGuideCtrlID = guideKind;
  m_bWithPortrait = portrait;
  m_nAlign = align;
  setContentSize(win);
  setAnchorPoint(CCPoint(0, 0));
  setPosition(CCPoint(0, 0));

  // The dimming picture is left out in battle. It is scaled to twice the window's height from the
  // lower left corner, so it reaches beyond the top.
  if (!IsInBattle()) {
    if (CCSprite* dim = CreateUIPicture("bg", "GameUI_bg_shell.png")) {
      ScaleNodeToSize(dim, CCSize(win.width, win.height * 2));
      dim->setAnchorPoint(CCPoint(0, 0));
      dim->setPosition(CCPoint(0, 0));
      addChild(dim, 1);
    }
  }

  // Before scaling, a guide panel is 640 wide and 170 high, or 230 with a portrait and variant 0.
  // A portrait box is 660 by 330, or 600 by 280 as variant 1, and a plain one 440 by 280.
  CCSize panelSize;
  if (guideKind != GUIDE_CTRL_ID_NONE) {
    panelSize = CCSize(640 * s, (variant == 0 && portrait ? 230 : 170) * s);
  } else if (portrait) {
    panelSize = variant == 1 ? CCSize(600 * s, 280 * s) : CCSize(660 * s, 330 * s);
  } else {
    panelSize = CCSize(440 * s, 280 * s);
  }
  m_pPanel = CCLayer::create();
  m_pPanel->setContentSize(panelSize);
  m_pPanel->ignoreAnchorPointForPosition(false);
  m_pPanel->setAnchorPoint(CCPoint(0, 0));
  m_pPanel->setPosition(CCPoint((win.width - panelSize.width) / 2, (win.height - panelSize.height) / 2));
  // Stays hidden until ShowPanel. OnKeyDown uses this visibility as its sign that the box may be
  // answered.
  m_pPanel->setVisible(false);
  addChild(m_pPanel, 3);
  if (CCSprite* frame = CreateUIPicture("frame", "GameUI_frame_mssagebox.png")) {
    ScaleNodeToSize(frame, panelSize);
    frame->setAnchorPoint(CCPoint(0, 0));
    frame->setPosition(CCPoint(0, 0));
    m_pPanel->addChild(frame, 3);
  }

  // A guide box gets the face and the 240 unit indent even when no portrait was asked for.
  if (guideKind != GUIDE_CTRL_ID_NONE || portrait) {
    const bool hollow = variant == 1;
    CCSprite* face = CreateUIPicture("frame", hollow ? "GameUI_frame_mssagebox_portrait_hollow.png"
                                                     : "GameUI_frame_mssagebox_portrait_scrounger.png");
    if (face != nullptr) {
      ScaleNodeToSize(face, CCSize(240 * s, 282 * s));
      face->setAnchorPoint(CCPoint(0, 0));
      const float y = guideKind != GUIDE_CTRL_ID_NONE ? 0.0f : (hollow ? 50 * s : 70 * s);
      face->setPosition(CCPoint(0, y));
      m_pPanel->addChild(face, 5);
    }
    m_fContentLeft = 240 * s;
  }
  // The content starts 10 scaled units below the panel's upper edge, and a title pushes it further
  // down. At scale 1 a plain panel gives 270; a title of font size 24 lowers that by 26.5 to
  // 243.5.
  m_fContentTop = panelSize.height - 10 * s;

  // A guide box ignores its title, so SetTitleColor has no effect on it.
  if (guideKind == GUIDE_CTRL_ID_NONE && title != nullptr) {
    const float size = GetUIFontSize(2);
    m_pTitleLabel = CCLabelTTF::create(title, CCSize(0, 0), 1, GetUIFontName(2), size);
    m_pTitleLabel->setAnchorPoint(CCPoint(0.5f, 1.0f));
    m_pTitleLabel->setPosition(
        CCPoint(m_fContentLeft + (panelSize.width - m_fContentLeft) / 2, panelSize.height - 10 * s));
    m_pPanel->addChild(m_pTitleLabel, 10);
    m_fContentTop -= size + 2.5f * s;
  }
  m_bBaseBuilt = true;
}

void CGameUI_messagebox::initContent_Text(const char* text) {
  if (!RequireBase("initContent_Text") || m_pPanel == nullptr || text == nullptr) return;
  const float s = GetUIScale();
  const CCSize panel = m_pPanel->getContentSize();
  const CCSize box(panel.width - m_fContentLeft - 20 * s, panel.height);
  m_pTextLabel = CCLabelTTF::create(text, box, m_nAlign, 1, GetUIFontName(0), GetUIFontSize(0));
  m_pTextLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // Centred between the top of the button row at 54 and the top of the content. In a plain panel
  // without a title at scale 1 that is 54 + (270 - 54) / 2 = 162.
  m_pTextLabel->setPosition(CCPoint(m_fContentLeft + box.width / 2, 54 * s + (m_fContentTop - 54 * s) / 2));
  m_pPanel->addChild(m_pTextLabel, 10);
}

void CGameUI_messagebox::initContent_TwoTexts(const char* text, const char* secondText) {
  // With one text missing, the other gets the single-text layout, which wraps at the panel's
  // width. With both missing nothing is added.
  if (text == nullptr || secondText == nullptr) {
    initContent_Text(text != nullptr ? text : secondText);
    return;
  }
  if (!RequireBase("initContent_TwoTexts") || m_pPanel == nullptr) return;
  const float s = GetUIScale();
  const float size = GetUIFontSize(0);
  // Centred over the content area, which keeps both inside the panel.
  const float x0 = m_fContentLeft + (m_pPanel->getContentSize().width - m_fContentLeft) / 2;
  CCLabelTTF* first = CCLabelTTF::create(text, CCSize(0, 0), m_nAlign, GetUIFontName(0), size);
  first->setAnchorPoint(CCPoint(0.5f, 1.0f));
  first->setPosition(CCPoint(x0, m_fContentTop));
  m_pPanel->addChild(first, 10);
  CCLabelTTF* second = CCLabelTTF::create(secondText, CCSize(0, 0), m_nAlign, GetUIFontName(0), size);
  second->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // The middle of what remains above the button row once one line has been taken off for the first
  // text.
  second->setPosition(CCPoint(x0, 54 * s + (m_fContentTop - size - 54 * s) / 2));
  m_pPanel->addChild(second, 10);
  m_pTextLabel = first;
}

void CGameUI_messagebox::initContent_Picture(const char* picture, const char* caption, const char* secondText,
                                             int arrangement, int kind) {
  if (!RequireBase("initContent_Picture") || m_pPanel == nullptr || picture == nullptr) return;
  const float s = GetUIScale();
  CCSprite* sprite = CreateUIPicture("icon", picture);
  if (sprite == nullptr) return;
  CCSize size = sprite->getContentSize();
  // Picks the size the picture is scaled from, not its final size: -1 keeps the picture's own, 2
  // looks it up by name, and unlisted kinds count as 360 by 160.
  switch (kind) {
    case -1:
      break;
    case 0:
    case 4:
      size = CCSize(256, 256);
      break;
    case 1:
    case 3:
      size = CCSize(88, 88);
      break;
    case 2:
      size = GetItemImageSize(picture);
      break;
    default:
      size = CCSize(360, 160);
      break;
  }
  // For kind 0 with arrangement 1 at scale 1, a 256 square is drawn 166.4 wide and high; another
  // arrangement makes it 102.4.
  const float factor = (arrangement == 1 ? 0.65f : 0.4f) * s;
  ScaleNodeToSize(sprite, CCSize(size.width * factor, size.height * factor));
  const float x0 = m_fContentLeft + (m_pPanel->getContentSize().width - m_fContentLeft) / 2;
  sprite->setAnchorPoint(CCPoint(0.5f, 1.0f));
  sprite->setPosition(CCPoint(x0, m_fContentTop));
  m_pPanel->addChild(sprite, 13);
  // The captions start 4 scaled units below the picture, each one a font size and 2 units under
  // the last. A null caption takes up no line, so the second moves up into its place.
  float y = m_fContentTop - size.height * factor - 4 * s;
  for (const char* text : {caption, secondText}) {
    if (text == nullptr) continue;
    CCLabelTTF* label = CCLabelTTF::create(text, CCSize(0, 0), m_nAlign, GetUIFontName(0), GetUIFontSize(0));
    label->setAnchorPoint(CCPoint(0.5f, 1.0f));
    label->setPosition(CCPoint(x0, y));
    m_pPanel->addChild(label, 10);
    if (m_pTextLabel == nullptr) m_pTextLabel = label;
    y -= GetUIFontSize(0) + 2 * s;
  }
}

// A point for the button's upper right corner. At scale 1 a button 50 high under a top edge at 54
// keeps 4 points free below it.
CCPoint CGameUI_messagebox::BottomRight() const {
  return CCPoint(m_pPanel->getContentSize().width - 4, 54 * GetUIScale());
}
CCPoint CGameUI_messagebox::BottomLeft() const { return CCPoint(4, 54 * GetUIScale()); }
CCPoint CGameUI_messagebox::Beside() const {
  // Left of the first button as wide as it really is: a kit button may grow
  // with a long label, and a fixed width would lay the second over it.
  float width = 130 * GetUIScale();
  // The first button has to be added before this is asked, or the default width of 130 is used.
  // With that width in a panel 440 wide, the second button's right edge is at 440 - 4 - 130 - 4 =
  // 302.
  if (const CCControlButton* first = m_pButtons[IndexOfResult(1)]) {
    width = std::max(width, first->getContentSize().width * first->getScaleX());
  }
  return CCPoint(m_pPanel->getContentSize().width - 4 - width - 4, 54 * GetUIScale());
}

CCControlButton* CGameUI_messagebox::AddButton(const char* label, bool primary, const CCSize& size,
                                               const CCPoint& anchor, const CCPoint& position, int result) {
  IUIKit* kit = GetUIKit();
  // Without a kit the box still opens, but with no buttons. Callers must expect null.
  if (kit == nullptr || m_pPanel == nullptr) {
    GameLog("Error! CGameUI_messagebox: no UI kit to build its buttons");
    return nullptr;
  }
  CCControlButton* button = kit->CreateCustomButton(
      label, primary ? "GameUI_components_primaryBtn_0.png" : "GameUI_components_normalBtn_0.png",
      primary ? "GameUI_components_primaryBtn_1.png" : "GameUI_components_normalBtn_1.png", this,
      cccontrol_selector(CGameUI_messagebox::OnButton), size, GetUIFontName(2), GetUIFontSize(2));
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(anchor);
  button->setPosition(position);
  m_pPanel->addChild(button, 12);
  m_pButtons[IndexOfResult(result)] = button;
  // A box already on stage has had its onEnter, so a button added now has to be put ahead of it
  // here. For a box not yet running, onEnter does this for all of them.
  if (isRunning()) RaiseButtonTouches();
  return button;
}

void CGameUI_messagebox::RaiseButtonTouches() {
  // At the box's own priority, registered after the box, each button is
  // asked before the box, which swallows every touch the buttons leave.
  CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
  for (CCControlButton* button : m_pButtons) {
    if (button == nullptr) continue;
    // Removed first because this runs again for each button added to a running box, and a button
    // must not be registered twice.
    dispatcher->removeDelegate(button);
    dispatcher->addTargetedDelegate(button, m_nTouchPriority, true);
  }
}

// The type decides the set: 0 and 1 have the first button only, 2 adds a cancel, 3 a second button
// beside the first, and 4 has all three. Type 3 without texts gives Yes with result 1 at the
// bottom right and No with result 0 to its left.
void CGameUI_messagebox::initButton_Common(int type, const char* secondText, const char* firstText) {
  if (!BeginButtons("initButton_Common", type, "COMMON", 0, 4)) return;
  const float s = GetUIScale();
  const CCSize size(130 * s, 50 * s);
  const std::string first = firstText != nullptr
                                ? std::string(firstText)
                                : GetUITextByKey(type >= 3 ? "GAME_UI_GLOBAL_LAB_YES" : "GAME_UI_GLOBAL_LAB_OK");
  AddButton(first.c_str(), false, size, CCPoint(1, 1), BottomRight(), 1);
  // Kept so that RelabelCountDown can rebuild the label with the seconds behind it.
  m_strFirstTitle = first;
  m_bHasFirstTitle = true;
  if (type >= 3) {
    const std::string no = secondText != nullptr ? std::string(secondText) : GetUITextByKey("GAME_UI_GLOBAL_LAB_NO");
    AddButton(no.c_str(), false, size, CCPoint(1, 1), Beside(), 0);
  }
  if (type == 2 || type == 4) {
    const std::string cancel =
        secondText != nullptr ? std::string(secondText) : GetUITextByKey("GAME_UI_GLOBAL_LAB_CANCEL");
    AddButton(cancel.c_str(), false, size, CCPoint(0, 1), BottomLeft(), -1);
  }
  ShowStep();
}

// A guide box has no buttons. A key, or for kind 1 a touch as well, closes it with result 1.
void CGameUI_messagebox::initButton_Guide() {
  if (!BeginButtons("initButton_Guide", 0)) return;
  // Only logged; the panel is still shown.
  if (m_eGuideCtrlID == GUIDE_CTRL_ID_NONE) {
    GameLog("Error! CGameUI_messagebox::initButton_Guide(), m_eGuideCtrlID cannot be GUIDE_CTRL_ID_NONE!");
  }
  // Kind 1 is the one that a touch anywhere closes, and it alone gets the arrow with the pulsing
  // key icon.
  if (m_eGuideCtrlID == 1 && m_pPanel != nullptr) {
    if (CCSprite* down = CreateUIPicture("icon", "GameUI_icon_down.png")) {
      ScaleNodeToSize(down, CCSize(20, 20));
      down->setAnchorPoint(CCPoint(1, 0));
      down->setPosition(CCPoint(m_pPanel->getContentSize().width - 10, 10));
      m_pPanel->addChild(down, 13);
      if (IUIKit* kit = GetUIKit()) {
        const float side = 32 * GetUIScale();
        const CCSize own = down->getContentSize();
        CCNode* hint = kit->CreateGamepadKeyIcon(9010, down, CCPoint(own.width / 2, own.height / 2),
                                                 CCPoint(0.5f, 0.5f), CCSize(side, side), 0, nullptr);
        if (hint != nullptr) hint->runAction(PulseActionLarge());
      }
    }
  }
  ShowStep();
}

void CGameUI_messagebox::initButton_Buy(int type, int price) {
  if (!BeginButtons("initButton_Buy", type, "Buy", 6, 8)) return;
  const float s = GetUIScale();
  const CCSize size(130 * s, 50 * s);
  char text[32];
  std::snprintf(text, sizeof(text), "%d", price);
  // The price is the label, so a countdown on a price of 500 reads 500(3s).
  m_strFirstTitle = text;
  m_bHasFirstTitle = true;
  if (CCControlButton* buy = AddButton(text, true, size, CCPoint(1, 1), BottomRight(), 1)) {
    // The type also picks the currency icon: 6 credit, 7 coin, 8 pop.
    const char* icon = type == 6   ? "GameUI_icon_credit.png"
                       : type == 7 ? "GameUI_icon_coin.png"
                                   : "GameUI_icon_pop.png";
    if (CCSprite* currency = CreateUIPicture("icon", icon)) {
      ScaleNodeToSize(currency, CCSize(22 * s, 22 * s));
      currency->setAnchorPoint(CCPoint(1, 0.5f));
      const CCSize own = buy->getContentSize();
      currency->setPosition(CCPoint(own.width - 4, own.height / 2));
      buy->addChild(currency, 3);
    }
  }
  const std::string cancel = GetUITextByKey("GAME_UI_GLOBAL_LAB_CANCEL");
  AddButton(cancel.c_str(), false, size, CCPoint(0, 1), BottomLeft(), -1);
  ShowStep();
}

void CGameUI_messagebox::initButton_Jump(const char* label, int jumpTarget, bool withNo) {
  if (!BeginButtons("initButton_Jump", 5)) return;
  // Close hands this to the delegate with any result, but follows it only for result 1.
  m_nJumpTarget = jumpTarget;
  const float s = GetUIScale();
  const char* text = label != nullptr ? label : "unknow text";
  m_strFirstTitle = text;
  m_bHasFirstTitle = true;
  AddButton(text, true, CCSize(208 * s, 50 * s), CCPoint(1, 1), BottomRight(), 1);
  if (withNo) {
    const std::string no = GetUITextByKey("GAME_UI_GLOBAL_LAB_NO");
    // This No reports -1, not 0, so it takes the third slot and answers to the keys of a cancel
    // button.
    AddButton(no.c_str(), false, CCSize(130 * s, 50 * s), CCPoint(0, 1), BottomLeft(), -1);
  }
  ShowStep();
}

void CGameUI_messagebox::initButton_Custom(const char* thirdText, const char* secondText, const char* firstText,
                                           bool vertical) {
  if (!BeginButtons("initButton_Custom", 9)) return;
  const float s = GetUIScale();
  const CCSize size(7 * GetUIFontSize(2), 50 * s);
  // BeginButtons succeeded, so initBase has run and the panel exists.
  const float width = m_pPanel->getContentSize().width;
  const char* texts[3] = {firstText, secondText, thirdText};
  const int results[3] = {1, 0, -1};
  for (int i = 0; i < 3; ++i) {
    // A missing text leaves its place empty; the other buttons do not move up.
    if (texts[i] == nullptr) continue;
    CCPoint at;
    if (vertical) {
      const float x = 240 * s + (width - 240 * s) / 2;
      at = CCPoint(x, i == 0 ? 140 * s + 4 : i == 1 ? 70 * s + 4 : 4);
    } else {
      // In a row the second button is on the left, the third in the middle and the first on the
      // right. For a panel 660 wide with buttons 140 wide at scale 1, their centres are at 155,
      // 330 and 505.
      const float x = i == 2 ? width / 2 : i == 1 ? width / 2 - size.width - 35 * s : width / 2 + size.width + 35 * s;
      at = CCPoint(x, 4);
    }
    AddButton(texts[i], false, size, CCPoint(0.5f, 0), at, results[i]);
  }
  if (thirdText != nullptr) {
    m_strFirstTitle = thirdText;
    m_bHasFirstTitle = true;
  }
  ShowStep();
}

void CGameUI_messagebox::initButton_Primary(int type, const char* label) {
  if (!BeginButtons("initButton_Primary", type)) return;
  const float s = GetUIScale();
  const char* text = label != nullptr ? label : "";
  m_strFirstTitle = text;
  m_bHasFirstTitle = true;
  AddButton(text, true, CCSize(130 * s, 50 * s), CCPoint(1, 1), BottomRight(), 1);
  ShowStep();
}

// The last step of each initButton function. The panel appears after 0.05 seconds, when its fade
// in has begun, and the key events are observed from here until Close or onExit.
void CGameUI_messagebox::ShowStep() {
  if (m_pPanel != nullptr) {
    if (m_pPanel->isVisible()) m_pPanel->setVisible(false);
    m_pPanel->runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(0.05f), CCCallFunc::create(this, callfunc_selector(CGameUI_messagebox::ShowPanel))));
    FadeInTree(m_pPanel);
  }
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(CGameUI_messagebox::OnKeyDownEvent), kUIKeyDownEvent, nullptr);
  centre->addObserver(this, callfuncO_selector(CGameUI_messagebox::OnKeyUpEvent), kUIKeyUpEvent, nullptr);
  IUIKit* kit = GetUIKit();
  if (kit == nullptr) return;
  const float side = 32 * GetUIScale();
  // The icons have to match OnKeyDown. A third button shows 9020 when there is a second one, which
  // then has 9011; without a second button it shows 9011 itself.
  const int keys[3] = {9010, 9011, m_pButtons[1] != nullptr ? 9020 : 9011};
  for (int i = 0; i < 3; ++i) {
    CCControlButton* button = m_pButtons[i];
    if (button == nullptr) continue;
    CCNode* hint =
        kit->CreateGamepadKeyIcon(keys[i], button, CCPoint(4 * side / 32, button->getContentSize().height / 2),
                                  CCPoint(0, 0.5f), CCSize(side, side), 0, nullptr);
    if (hint != nullptr && i == 0) hint->runAction(PulseActionLarge());
  }
}

void CGameUI_messagebox::ShowPanel() {
  if (m_pPanel != nullptr) m_pPanel->setVisible(true);
}

// A count of 3.0 gives ceil(2.999) = 3; a good second later 1.98 gives ceil(1.979) = 2. Without a
// first button nothing is written, though the count still runs.
void CGameUI_messagebox::RelabelCountDown() {
  CCControlButton* first = m_pButtons[0];
  if (first == nullptr) return;
  // Whole seconds still to wait: a count started at 3 reads 3, 2, 1, 0 at
  // one-second steps although each step finds a little less than a whole.
  const int whole = std::max(0, static_cast<int>(std::ceil(m_fCountDownLeft - 0.001f)));
  char text[256];
  if (m_bHasFirstTitle) {
    std::snprintf(text, sizeof(text), "%s(%ds)", m_strFirstTitle.c_str(), whole);
  } else {
    std::snprintf(text, sizeof(text), "(%ds)", whole);
  }
  first->setTitleForState(CCString::create(text), extension::CCControlStateNormal);
}

// Started with 0 seconds, the count writes no label, and draw closes the box once the remainder
// has dropped below zero. Switching it off leaves the last label on the button.
void CGameUI_messagebox::SetCountDown(bool on, float seconds) {
  m_bCountDown = on;
  m_fCountDownLeft = seconds;
  if (seconds > 0.0f && on) {
    RelabelCountDown();
    m_fCountDownLabelTime = GetGameTime();
  }
}

void CGameUI_messagebox::SetTitleColor(const ccColor3B& colour) {
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setColor(colour);
}

// Used as the box's clock: each frame takes the time since the last one off the countdown.
void CGameUI_messagebox::draw() {
  const float now = GetGameTime();
  if (m_bCountDown && !m_bClosing) {
    // Tested before the subtraction, so the box closes one frame after the remainder falls below
    // zero. The result is 1, as if the first button had been pressed.
    if (m_fCountDownLeft < 0.0f) {
      Close(1);
      return;
    }
    m_fCountDownLeft -= now - m_fLastFrameTime;
    if (now - m_fCountDownLabelTime >= 1.0f) {
      RelabelCountDown();
      m_fCountDownLabelTime = now;
    }
  }
  // Kept up to date without a countdown too, so that one started later is not charged for the time
  // before it.
  m_fLastFrameTime = now;
}

void CGameUI_messagebox::onEnter() {
  CCLayer::onEnter();
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
  // Has to follow the box's own registration above, or the box would be asked first and swallow
  // the buttons' touches.
  RaiseButtonTouches();
  // Time spent off the stage is not taken off the countdown.
  m_fLastFrameTime = GetGameTime();
  // Paired with the call in onExit; IsMessageBoxOpen depends on both being made.
  OnMessageBoxEntered();
}

void CGameUI_messagebox::onExit() {
  OnMessageBoxExited();
  // A box taken away with its parent hears no more keys either.
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  // After an answer Close has already removed both observers, and removing them again does
  // nothing.
  centre->removeObserver(this, kUIKeyDownEvent);
  centre->removeObserver(this, kUIKeyUpEvent);
  CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
  CCLayer::onExit();
}

// The buttons take their own touches before the box (RaiseButtonTouches):
// what reaches the box touched none of them.
bool CGameUI_messagebox::ccTouchBegan(CCTouch*, CCEvent*) { return true; }

// In other boxes a touch beside the buttons is swallowed and has no effect.
void CGameUI_messagebox::ccTouchEnded(CCTouch*, CCEvent*) {
  if (m_eGuideCtrlID == 1 && m_bButtonsBuilt) Close(1);
}

CCControlButton* CGameUI_messagebox::GetButton(int result) {
  const int index = IndexOfResult(result);
  return index >= 0 ? m_pButtons[index] : nullptr;
}

void CGameUI_messagebox::OnButton(CCObject* sender, unsigned int) {
  for (int i = 0; i < 4; ++i) {
    if (sender == m_pButtons[i]) {
      Close(kResults[i]);
      return;
    }
  }
}

void CGameUI_messagebox::OnKeyDownEvent(CCObject* object) {
  // A toast on screen keeps the keys from the box.
  if (IsToastOpen()) return;
  if (CUIKeyEvent* event = dynamic_cast<CUIKeyEvent*>(object)) OnKeyDown(event);
}

void CGameUI_messagebox::OnKeyUpEvent(CCObject* object) {
  if (IsToastOpen()) return;
  if (CUIKeyEvent* event = dynamic_cast<CUIKeyEvent*>(object)) OnKeyUp(event);
}

bool CGameUI_messagebox::OnKeyUp(CUIKeyEvent*) { return false; }

// The way for key presses, which play the click sound here; OnButton goes straight to Close.
void CGameUI_messagebox::Click(int result) {
  PlayUISound("ui_click.ogg");
  Close(result);
}

// Keys are refused until the panel has been revealed, so a press still on its way from the screen
// before cannot answer a box nobody has seen.
bool CGameUI_messagebox::OnKeyDown(CUIKeyEvent* event) {
  if (m_pPanel == nullptr || !m_pPanel->isVisible() || m_bClosing) return false;
  const int code = event->GetKeyCode();
  if (m_eGuideCtrlID != GUIDE_CTRL_ID_NONE) {
    if (code == 9010 || code == 9011 || code == 9020 || code == 9021 || code == 9060) {
      Click(1);
      return true;
    }
    return false;
  }
  auto usable = [](CCControlButton* button) { return button != nullptr && button->isEnabled(); };
  switch (code) {
    case 9020:
    case 9021:
      if (!usable(m_pButtons[2])) return false;
      Click(-1);
      return true;
    case 9000:
    case 9002:
    case 9004:
    case 9006:
      // These keys are not claimed. They play the click and, if the input field is being edited,
      // attach the keyboard to it again.
      PlayUISound("ui_click.ogg");
      if (m_pInputField != nullptr) {
        IUIKit* kit = GetUIKit();
        if (kit != nullptr && kit->IsTextBoxEditing(m_pInputField)) kit->AttachTextBoxKeyboard(m_pInputField);
      }
      return false;
    case 9010:
      if (!usable(m_pButtons[0])) return false;
      Click(1);
      return true;
    case 9011: {
      // Types 4, 9 and 12 give 9011 to the second button, leaving the third to 9020 and 9021. In
      // the other types 9011 means the third button if it is usable, and the second only after
      // that.
      const bool secondFirst = m_eBtnType == 4 || m_eBtnType == 9 || m_eBtnType == 12;
      if (!secondFirst && usable(m_pButtons[2])) {
        Click(-1);
        return true;
      }
      if (usable(m_pButtons[1])) {
        Click(0);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// The single way out, whoever answers. The flag makes a second call, such as a key in the same
// frame as the countdown's end, do nothing.
void CGameUI_messagebox::Close(int result) {
  if (m_bClosing) return;
  m_bClosing = true;
  // The parent's reference goes with the removal; the delegate and the jump
  // still need the box, and a draw may be running in it.
  retain();
  CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
  centre->removeObserver(this, kUIKeyDownEvent);
  centre->removeObserver(this, kUIKeyUpEvent);
  // On a running box this calls onExit, which lowers the open-box count, so the delegate below no
  // longer finds this box counted by IsMessageBoxOpen.
  removeFromParentAndCleanup(true);
  if (m_pDelegate != nullptr) m_pDelegate->OnMsgBoxResult(this, result, m_nMsgTag, m_nJumpTarget);
  // The jump comes after the delegate has heard the result. A box tagged kOwnJumpTag only reports
  // its target and does not jump here.
  if (result == 1 && m_nJumpTarget != 0 && m_nMsgTag != kOwnJumpTag) Com_JumpToUI(m_nJumpTarget, -1);
  // Balances the retain above but releases later, so a draw or a button callback that led here can
  // still return into a living box.
  autorelease();
}
