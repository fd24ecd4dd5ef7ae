/*
 * Keeps a label and a background in step with the button's state and turns the touches it claims
 * into control events. Four tables hold titles, colours, labels and backgrounds by state; their
 * setters change a table and call needsLayout when the changed state is the current one.
 * needsLayout looks up the entries for m_eState, shows the chosen nodes and sizes the button, so
 * m_eState must be set before a call that lays out. The touch handlers keep that order: state
 * first, then setHighlighted, which lays out and zooms, then the event. The tables are created in
 * initWithLabelAndBackgroundSprite, where the other init methods end.
 */
#include "cocos2d/extensions/CCControlButton.h"

#include "cocos2d/actions/CCAction.h"
#include "cocos2d/actions/CCScaleTo.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/extensions/CCColor3bObject.h"
#include "cocos2d/extensions/CCScale9Sprite.h"
#include "cocos2d/text/CCLabelBMFont.h"
#include "cocos2d/text/CCLabelProtocol.h"
#include "cocos2d/text/CCLabelTTF.h"

namespace cocos2d {
namespace extension {

namespace {

// Seconds for one leg of the zoom; growing on press and shrinking on release each take this long.
constexpr float kZoomDuration = 0.05f;
// Measured against a scale of 1: a button 200 wide shows 220 wide while pressed.
constexpr float kZoomScale = 1.1f;

// Runs the given init on a new button and passes ownership to the autorelease pool only when it
// succeeds.
template <typename Init>
CCControlButton* CreateWith(Init init) {
  CCControlButton* button = new CCControlButton();
  if (init(button)) {
    button->autorelease();
    return button;
  }
  // The shared init fails before it adds the label or background, so nothing else holds the button
  // and a plain delete is enough.
  delete button;
  return nullptr;
}

// A missing node counts as an empty box, so needsLayout can measure without testing for null
// first.
CCRect BoxOf(CCNode* node) { return node != nullptr ? node->boundingBox() : CCRectZero; }

}  // namespace

CCControlButton::CCControlButton() = default;

// Only the tables are owned here. m_pTitleLabel, m_pBackgroundSprite and m_currentTitle borrow
// what the tables hold and must not be released.
CCControlButton::~CCControlButton() {
  CC_SAFE_RELEASE(m_backgroundSpriteDispatchTable);
  CC_SAFE_RELEASE(m_titleLabelDispatchTable);
  CC_SAFE_RELEASE(m_titleColorDispatchTable);
  CC_SAFE_RELEASE(m_titleDispatchTable);
}

CCControlButton* CCControlButton::create() {
  return CreateWith([](CCControlButton* button) { return button->init(); });
}

CCControlButton* CCControlButton::create(CCNode* label, CCScale9Sprite* backgroundSprite) {
  return CreateWith(
      [&](CCControlButton* button) { return button->initWithLabelAndBackgroundSprite(label, backgroundSprite); });
}

CCControlButton* CCControlButton::create(const char* title, const char* fontName, float fontSize) {
  return CreateWith(
      [&](CCControlButton* button) { return button->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize); });
}

CCControlButton* CCControlButton::create(CCScale9Sprite* backgroundSprite) {
  return CreateWith([&](CCControlButton* button) { return button->initWithBackgroundSprite(backgroundSprite); });
}

bool CCControlButton::init() {
  return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Helvetica", 12), CCScale9Sprite::create());
}

bool CCControlButton::initWithTitleAndFontNameAndFontSize(const char* title, const char* fontName, float fontSize) {
  return initWithLabelAndBackgroundSprite(CCLabelTTF::create(title, fontName, fontSize), CCScale9Sprite::create());
}

bool CCControlButton::initWithBackgroundSprite(CCScale9Sprite* backgroundSprite) {
  return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Arial", 30), backgroundSprite);
}

// The null test also catches a label or nine-slice that the callers failed to create, since they
// pass the results on unchecked. A label without the text or colour protocol is still accepted; it
// then starts with an empty title and white in the tables.
bool CCControlButton::initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite) {
  if (!CCControl::init()) return false;
  if (label == nullptr || backgroundSprite == nullptr) {
    CCLOG("CCControlButton: a button needs a label and a background");
    return false;
  }
  auto* text = dynamic_cast<CCLabelProtocol*>(label);
  auto* rgba = dynamic_cast<CCRGBAProtocol*>(label);

  setTouchEnabled(true);
  m_isPushed = false;
  // Per-state setters skip the layout while the button is being set up.
  m_eState = CCControlStateSelected;
  m_currentTitle = nullptr;
  m_pTitleLabel = nullptr;
  m_pBackgroundSprite = nullptr;
  m_adjustBackgroundImage = true;
  m_zoomOnTouchDown = true;
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pTitleLabel = label;
  m_pBackgroundSprite = backgroundSprite;

  CC_SAFE_RELEASE(m_titleDispatchTable);
  CC_SAFE_RELEASE(m_titleColorDispatchTable);
  CC_SAFE_RELEASE(m_titleLabelDispatchTable);
  CC_SAFE_RELEASE(m_backgroundSpriteDispatchTable);
  m_titleDispatchTable = new CCDictionary();
  m_titleColorDispatchTable = new CCDictionary();
  m_titleLabelDispatchTable = new CCDictionary();
  m_backgroundSpriteDispatchTable = new CCDictionary();

  // These run before the label becomes a child. setColor passes its colour on to the children, so
  // calling it later would turn the label white before its own colour is read for the table below.
  setColor(ccWHITE);
  setOpacity(255);
  setOpacityModifyRGB(true);

  // The label's own text and colour become the normal entries, because needsLayout writes the
  // table values back into the label and would otherwise wipe them.
  setTitleForState(CCString::create(text != nullptr && text->getString() != nullptr ? text->getString() : ""),
                   CCControlStateNormal);
  setTitleColorForState(rgba != nullptr ? rgba->getColor() : ccWHITE, CCControlStateNormal);
  setTitleLabelForState(label, CCControlStateNormal);
  setBackgroundSpriteForState(backgroundSprite, CCControlStateNormal);

  // From here the state matches the entries just stored, and the single needsLayout below does the
  // work the setters skipped.
  m_eState = CCControlStateNormal;
  m_marginV = 12;
  m_marginH = 24;
  setLabelAnchorPoint(CCPoint(0.5f, 0.5f));
  needsLayout();
  return true;
}

// A state is one exact key, not a set of bits: with entries under 1 and 2 only, a look-up of 3
// gives the entry under 1. The null test lets the getters run before the tables exist.
CCObject* CCControlButton::lookUp(CCDictionary* table, int state) {
  if (table == nullptr) return nullptr;
  if (CCObject* entry = table->objectForKey(state)) return entry;
  return table->objectForKey(static_cast<int>(CCControlStateNormal));
}

// Hides the outgoing nodes first, as the look-ups below may replace both fields and the old nodes
// would then stay on screen. Safe to repeat with the same state: the same nodes are hidden,
// measured and shown again.
void CCControlButton::needsLayout() {
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setVisible(false);
  if (m_pBackgroundSprite != nullptr) m_pBackgroundSprite->setVisible(false);
  setLabelAnchorPoint(m_labelAnchorPoint);

  m_currentTitle = getTitleForState(m_eState);
  m_currentTitleColor = getTitleColorForState(m_eState);

  m_pTitleLabel = getTitleLabelForState(m_eState);
  const CCSize size = getContentSize();
  const CCPoint centre(size.width / 2, size.height / 2);
  if (m_pTitleLabel != nullptr) {
    if (auto* text = dynamic_cast<CCLabelProtocol*>(m_pTitleLabel)) {
      // With no title for the state or for normal, the label keeps the text it has.
      if (m_currentTitle != nullptr) text->setString(m_currentTitle->getCString());
    }
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pTitleLabel)) rgba->setColor(m_currentTitleColor);
    // Label and background are put on one common point before they are measured; left apart, their
    // union would be too large. The point comes from the old size, which does no harm because only
    // the size of the union is used.
    m_pTitleLabel->setPosition(centre);
  }

  m_pBackgroundSprite = getBackgroundSpriteForState(m_eState);
  if (m_pBackgroundSprite != nullptr) m_pBackgroundSprite->setPosition(centre);

  // Measured after setString, so the box fits the new text.
  const CCSize titleSize = BoxOf(m_pTitleLabel).size;
  if (m_pBackgroundSprite != nullptr) {
    if (m_adjustBackgroundImage) {
      // The margins count on both sides: a title of 100 by 20 with margins 24 and 12 gives a
      // background of 148 by 44.
      m_pBackgroundSprite->setContentSize(
          CCSize(titleSize.width + 2 * m_marginH, titleSize.height + 2 * m_marginV));
    } else {
      // The margins play no part here. A preferred size of 200 by 0 over a title of 100 by 20
      // gives 200 by 20.
      CCSize preferred = m_pBackgroundSprite->getPreferredSize();
      if (preferred.width <= 0) preferred.width = titleSize.width;
      if (preferred.height <= 0) preferred.height = titleSize.height;
      m_pBackgroundSprite->setContentSize(preferred);
    }
  }

  CCRect both;
  if (m_pTitleLabel != nullptr && m_pBackgroundSprite != nullptr) {
    both = CCRectUnion(m_pTitleLabel->boundingBox(), m_pBackgroundSprite->boundingBox());
  } else {
    // With neither node the box is empty and the button shrinks to zero size.
    both = m_pTitleLabel != nullptr ? BoxOf(m_pTitleLabel) : BoxOf(m_pBackgroundSprite);
  }
  setContentSize(both.size);

  // The button's size may have changed, so both nodes move to the new centre; for 148 by 44 that
  // is (74, 22).
  const CCPoint newCentre(both.size.width / 2, both.size.height / 2);
  if (m_pTitleLabel != nullptr) {
    m_pTitleLabel->setPosition(newCentre);
    m_pTitleLabel->setVisible(true);
  }
  if (m_pBackgroundSprite != nullptr) {
    m_pBackgroundSprite->setPosition(newCentre);
    m_pBackgroundSprite->setVisible(true);
  }
}

void CCControlButton::setAdjustBackgroundImage(bool adjust) {
  m_adjustBackgroundImage = adjust;
  needsLayout();
}

void CCControlButton::setPreferredSize(const CCSize& size) {
  // Both sides must be 0 to return to automatic sizing; (200, 0) is a preferred size whose height
  // follows the title.
  if (size.width == 0 && size.height == 0) {
    m_adjustBackgroundImage = true;
  } else {
    m_adjustBackgroundImage = false;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_backgroundSpriteDispatchTable, element) {
      static_cast<CCScale9Sprite*>(element->getObject())->setPreferredSize(size);
    }
    // Kept so that setBackgroundSpriteForState can give the same size to backgrounds added later.
    m_preferredSize = size;
  }
  needsLayout();
}

void CCControlButton::setLabelAnchorPoint(const CCPoint& point) {
  m_labelAnchorPoint = point;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setAnchorPoint(point);
}

// The margins show only while the background is sized by the title; with a preferred size they are
// stored but change nothing.
void CCControlButton::setMargins(int marginH, int marginV) {
  m_marginV = marginV;
  m_marginH = marginH;
  needsLayout();
}

CCString* CCControlButton::getTitleForState(int state) {
  return static_cast<CCString*>(lookUp(m_titleDispatchTable, state));
}

void CCControlButton::setTitleForState(CCString* title, int state) {
  if (m_titleDispatchTable == nullptr) return;
  // Removing first is what lets a null title clear the entry, after which look-ups for this state
  // fall back to normal.
  m_titleDispatchTable->removeObjectForKey(state);
  if (title != nullptr) m_titleDispatchTable->setObject(title, state);
  // An entry for another state waits in the table until a layout runs in that state.
  if (state == m_eState) needsLayout();
}

ccColor3B CCControlButton::getTitleColorForState(int state) {
  auto* colour = static_cast<CCColor3bObject*>(lookUp(m_titleColorDispatchTable, state));
  // White stands in when neither the state nor normal has a colour, so callers need no null test.
  return colour != nullptr ? colour->value : ccWHITE;
}

void CCControlButton::setTitleColorForState(const ccColor3B& colour, int state) {
  if (m_titleColorDispatchTable == nullptr) return;
  m_titleColorDispatchTable->removeObjectForKey(state);
  // The dictionary holds objects only, hence the wrapper around the plain colour value.
  m_titleColorDispatchTable->setObject(CCColor3bObject::create(colour), state);
  if (state == m_eState) needsLayout();
}

CCNode* CCControlButton::getTitleLabelForState(int state) {
  return static_cast<CCNode*>(lookUp(m_titleLabelDispatchTable, state));
}

void CCControlButton::replaceStateNode(CCDictionary* table, CCNode* node, int state, int zOrder) {
  if (auto* previous = static_cast<CCNode*>(table->objectForKey(state))) {
    // The fields only borrow what the tables hold.
    if (previous == m_pTitleLabel) m_pTitleLabel = nullptr;
    // Cleared before the node is let go, or the next needsLayout would call setVisible on a node
    // that may be gone.
    if (previous == m_pBackgroundSprite) m_pBackgroundSprite = nullptr;
    // Leaving the table and the children can drop the last references; this one keeps the pointer
    // valid until both steps are done.
    previous->retain();
    table->removeObjectForKey(state);
    // A node shown for another state as well stays a child.
    if (table->allKeysForObject(previous) == nullptr) removeChild(previous, true);
    previous->release();
  }
  if (node == nullptr) return;
  table->setObject(node, state);
  // Stays hidden until needsLayout picks it, so nodes of other states do not draw over the current
  // one.
  node->setVisible(false);
  node->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // One node may serve several states; the second time it already has a parent and must not be
  // added again.
  if (node->getParent() == nullptr) addChild(node, zOrder);
}

void CCControlButton::setTitleLabelForState(CCNode* label, int state) {
  if (m_titleLabelDispatchTable == nullptr) return;
  replaceStateNode(m_titleLabelDispatchTable, label, state, 1);
  if (state == m_eState) needsLayout();
}

// The label is new and starts at size 12, so set the font before calling setTitleTTFSizeForState;
// a size set earlier does not carry over.
void CCControlButton::setTitleTTFForState(const char* fontName, int state) {
  CCString* title = getTitleForState(state);
  CCLabelTTF* label = CCLabelTTF::create(title != nullptr ? title->getCString() : "", fontName, 12);
  if (label != nullptr) setTitleLabelForState(label, state);
}

const char* CCControlButton::getTitleTTFForState(int state) {
  auto* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
  return label != nullptr ? label->getFontName() : "";
}

// The look-up falls back, so for a state without its own label this resizes the normal state's
// label.
void CCControlButton::setTitleTTFSizeForState(float size, int state) {
  if (auto* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state))) label->setFontSize(size);
}

float CCControlButton::getTitleTTFSizeForState(int state) {
  auto* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
  return label != nullptr ? label->getFontSize() : 0.0f;
}

void CCControlButton::setTitleBMFontForState(const char* fntFile, int state) {
  CCString* title = getTitleForState(state);
  CCLabelBMFont* label = CCLabelBMFont::create(title != nullptr ? title->getCString() : "", fntFile, -1,
                                               kCCBMTextAlignmentLeft, CCPoint());
  if (label != nullptr) setTitleLabelForState(label, state);
}

const char* CCControlButton::getTitleBMFontForState(int state) {
  auto* label = dynamic_cast<CCLabelBMFont*>(getTitleLabelForState(state));
  return label != nullptr ? label->getFntFile() : "";
}

CCScale9Sprite* CCControlButton::getBackgroundSpriteForState(int state) {
  return static_cast<CCScale9Sprite*>(lookUp(m_backgroundSpriteDispatchTable, state));
}

void CCControlButton::setBackgroundSpriteForState(CCScale9Sprite* sprite, int state) {
  if (m_backgroundSpriteDispatchTable == nullptr) return;
  // The background keeps its own z order; it has to stay below 1, the order given to labels, to be
  // drawn behind the title.
  replaceStateNode(m_backgroundSpriteDispatchTable, sprite, state, sprite != nullptr ? sprite->getZOrder() : 0);
  if (sprite != nullptr && (m_preferredSize.width != 0 || m_preferredSize.height != 0)) {
    sprite->setPreferredSize(m_preferredSize);
  }
  if (state == m_eState) needsLayout();
}

void CCControlButton::setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, int state) {
  if (CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrame(spriteFrame)) {
    setBackgroundSpriteForState(sprite, state);
  }
}

// Returning false leaves the touch to others; returning true claims it, and the later move, end or
// cancel calls belong to this touch.
bool CCControlButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
  if (!isTouchInside(touch) || !isEnabled()) return false;
  m_eState = CCControlStateHighlighted;
  m_isPushed = true;
  setHighlighted(true);
  // Sent last, so handlers see the button already pushed, highlighted and laid out.
  sendActionsForControlEvents(CCControlEventTouchDown);
  return true;
}

// m_bHighlighted doubles as the memory of whether the last move was inside, which tells crossing
// the edge from staying on one side. A finger that slides out, moves on and comes back gives drag
// exit, drag outside, then drag enter.
void CCControlButton::ccTouchMoved(CCTouch* touch, CCEvent*) {
  if (!m_bEnabled || !m_isPushed || m_bSelected) {
    // A button disabled or selected in mid-drag drops its highlight once and sends no more drag
    // events.
    if (m_bHighlighted) setHighlighted(false);
    return;
  }
  const bool inside = isTouchInside(touch);
  if (inside && !m_bHighlighted) {
    m_eState = CCControlStateHighlighted;
    setHighlighted(true);
    sendActionsForControlEvents(CCControlEventTouchDragEnter);
  } else if (inside) {
    sendActionsForControlEvents(CCControlEventTouchDragInside);
  } else if (m_bHighlighted) {
    m_eState = CCControlStateNormal;
    setHighlighted(false);
    sendActionsForControlEvents(CCControlEventTouchDragExit);
  } else {
    sendActionsForControlEvents(CCControlEventTouchDragOutside);
  }
}

void CCControlButton::ccTouchEnded(CCTouch* touch, CCEvent*) {
  m_eState = CCControlStateNormal;
  // Cleared before the event goes out, so isPushed() is already false inside the handlers.
  m_isPushed = false;
  setHighlighted(false);
  sendActionsForControlEvents(isTouchInside(touch) ? CCControlEventTouchUpInside : CCControlEventTouchUpOutside);
}

// Sends neither touch-up event, so an action tied to touch-up inside does not run when the system
// takes the touch away.
void CCControlButton::ccTouchCancelled(CCTouch*, CCEvent*) {
  m_eState = CCControlStateNormal;
  m_isPushed = false;
  setHighlighted(false);
  sendActionsForControlEvents(CCControlEventTouchCancel);
}

// Stores the value in the button's own field, the one getOpacity reads, and leaves the base
// class's opacity field unchanged. Labels receive it through the loop over the children.
void CCControlButton::setOpacity(GLubyte opacity) {
  m_cButtonOpacity = opacity;
  CCObject* child = nullptr;
  CCARRAY_FOREACH(m_pChildren, child) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setOpacity(opacity);
  }
  CCDictElement* element = nullptr;
  CCDICT_FOREACH(m_backgroundSpriteDispatchTable, element) {
    static_cast<CCScale9Sprite*>(element->getObject())->setOpacity(opacity);
  }
}

void CCControlButton::setEnabled(bool enabled) {
  CCControl::setEnabled(enabled);
  needsLayout();
}

void CCControlButton::setSelected(bool selected) {
  CCControl::setSelected(selected);
  // Set before needsLayout, which chooses the nodes by m_eState and not by the selected flag.
  m_eState = selected ? CCControlStateSelected : CCControlStateNormal;
  needsLayout();
}

void CCControlButton::setHighlighted(bool highlighted) {
  CCControl::setHighlighted(highlighted);
  // The constant is too large for an int and turns negative in the cast; looking up and tagging
  // must use the same converted value or the old zoom is not found.
  const int tag = static_cast<int>(kZoomActionTag);
  // A zoom still running would fight the new one over the scale, as when a quick tap ends before
  // the growth does.
  if (CCAction* zoom = getActionByTag(tag)) stopAction(zoom);
  needsLayout();
  if (!m_zoomOnTouchDown) return;
  // The target is an absolute scale, so repeated presses do not add up: a release at 1.05 runs
  // from there back to 1.0.
  const float scale = isHighlighted() && isEnabled() && !isSelected() ? kZoomScale : 1.0f;
  CCAction* zoom = CCScaleTo::create(kZoomDuration, scale);
  zoom->setTag(tag);
  runAction(zoom);
}

}  // namespace extension
}  // namespace cocos2d
