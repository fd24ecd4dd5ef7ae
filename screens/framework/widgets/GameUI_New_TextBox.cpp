/*
 * Scrolls a tall text field behind a fixed window. The field hangs from its top edge, so its y
 * position is the scroll offset: y equal to the box height shows the start, y equal to the text
 * height shows the end. Touches move the field and, in the opposite direction, the thumb;
 * UpdateScrollBar refits the thumb when the text changes, and visit cuts off what lies outside the
 * box.
 */
#include "screens/framework/widgets/GameUI_New_TextBox.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>

#include "cocos2d/core/CCSet.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_New_TextBox_TextField.h"

using namespace cocos2d;

GameUI_New_TextBox* GameUI_New_TextBox::create(const char* text, const CCSize& size, int ownerValue,
                                               const char* fontName, float fontSize) {
  auto* box = new GameUI_New_TextBox();
  if (!box->initBox(text, size, ownerValue, fontName, fontSize)) {
    delete box;
    return nullptr;
  }
  box->autorelease();
  return box;
}

bool GameUI_New_TextBox::initBox(const char* text, const CCSize& size, int ownerValue, const char* fontName,
                                 float fontSize) {
  if (!CCLayer::init()) return false;
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pBackground = CreateUIPicture("bg", "GameUI_bg_textBox.png");
  // The frame is optional, but the track and thumb are not: SetSize and UpdateScrollBar use them
  // without a null check.
  if (m_pBackground != nullptr) {
    m_pBackground->setAnchorPoint(CCPoint(0, 0));
    m_pBackground->setPosition(CCPoint(0, 0));
    addChild(m_pBackground);
  }
  m_pTrack = CreateUIPicture("bg", "GameUI_bg_shell.png");
  m_pThumb = CreateUIPicture("components", "GameUI_components_cooldown_progress_fs.png");
  if (m_pTrack == nullptr || m_pThumb == nullptr) return false;
  // Anchored at the top-right corner, a bar that is made shorter keeps its top edge in place.
  m_pTrack->setAnchorPoint(CCPoint(1, 1));
  m_pThumb->setAnchorPoint(CCPoint(1, 1));
  addChild(m_pTrack, 4);
  addChild(m_pThumb, 5);
  m_pTextField = GameUI_New_TextBox_TextField::create("", fontName, fontSize, kMaxLength);
  if (m_pTextField == nullptr) return false;
  m_pTextField->SetBox(this);
  m_pTextField->setAnchorPoint(CCPoint(0, 1));
  m_pTextField->setHorizontalAlignment(kCCTextAlignmentLeft);
  m_pTextField->setVerticalAlignment(kCCVerticalTextAlignmentTop);
  // The width leaves room for the bar; a height of 0 lets the label grow with its wrapped lines,
  // which is the height the scrolling measures.
  m_pTextField->setDimensions(CCSize(size.width - kBarWidth, 0));
  addChild(m_pTextField, 1);
  // Needs the bars and the field to exist, and must come before UpdateScrollBar, which compares
  // the text with the box height set here.
  SetSize(size);
  m_nOwnerValue = ownerValue;
  m_pTextField->setString(text);
  UpdateScrollBar();
  setTouchEnabled(true);
  return true;
}

void GameUI_New_TextBox::SetSize(const CCSize& size) {
  setContentSize(size);
  const float frame = 3.0f * GetUIScale();
  if (m_pBackground != nullptr) ScaleNodeToSize(m_pBackground, CCSize(size.width + frame, size.height + frame));
  // Both bars start at the full height; UpdateScrollBar later shortens the thumb alone.
  for (CCSprite* bar : {m_pTrack, m_pThumb}) {
    ScaleNodeToSize(bar, CCSize(kBarWidth, size.height));
    bar->setPosition(CCPoint(size.width, size.height));
  }
  m_pTextField->setPosition(CCPoint(0, size.height));
}

void GameUI_New_TextBox::setString(const char* text) {
  m_pTextField->setString(text);
  UpdateScrollBar();
}

void GameUI_New_TextBox::StartEdit() {
  m_bEditing = true;
  m_pTextField->attachWithIME();
}

void GameUI_New_TextBox::StopEdit() {
  m_bEditing = false;
  m_pTextField->detachWithIME();
}

void GameUI_New_TextBox::UpdateScrollBar() {
  const float t = m_pTextField->getContentSize().height;
  const float h = getContentSize().height;
  if (t > h) {
    // The thumb takes the same share of the box as the box takes of the text: with h 200 and t 500
    // it is 200 * 200 / 500 = 80 high.
    ScaleNodeToSize(m_pThumb, CCSize(kBarWidth, h * h / t));
    m_pTrack->setVisible(true);
    m_pThumb->setVisible(true);
    m_bScrollBarShown = true;
    return;
  }
  m_pTrack->setVisible(false);
  m_pThumb->setVisible(false);
  m_bScrollBarShown = false;
  // Text that now fits may still be scrolled from when it was longer, so its top goes back to the
  // top of the box.
  m_pTextField->setPosition(CCPoint(m_pTextField->getPosition().x, h));
}

void GameUI_New_TextBox::onExit() { CCLayer::onExit(); }

void GameUI_New_TextBox::visit() {
  CCDirector* director = CCDirector::sharedDirector();
  CCEGLViewProtocol* view = director->getOpenGLView();
  CCNode* parent = getParent();
  // Without a view or a parent there is nothing to clip with or convert by, so the box is drawn
  // unclipped.
  if (view == nullptr || parent == nullptr) {
    CCNode::visit();
    return;
  }
  const float s = director->getContentScaleFactor();
  const float widen = 5.0f * GetUIScale();
  const CCPoint p = parent->convertToWorldSpace(getPosition());
  const CCSize content = getContentSize();
  // In points: the view turns them into pixels (times s) itself.
  const float clipWidth = (content.width * s + widen) / s;
  const float clipHeight = (content.height * s + widen) / s;
  const CCPoint anchor = getAnchorPoint();
  glEnable(GL_SCISSOR_TEST);
  // The position marks the anchor point, so subtracting the anchor's share of the widened size
  // finds the lower-left corner; at an anchor of 0.5 the extra width is split evenly between both
  // sides.
  view->setScissorInPoints(p.x - anchor.x * clipWidth, p.y - anchor.y * clipHeight, clipWidth, clipHeight);
  CCNode::visit();
  // Left on, the scissor would also clip whatever is drawn after this box.
  glDisable(GL_SCISSOR_TEST);
}

CCRect GameUI_New_TextBox::GetScreenRect() {
  const CCSize size = getContentSize();
  const CCPoint corners[2] = {convertToWorldSpace(CCPoint(0, 0)), convertToWorldSpace(CCPoint(size.width, size.height))};
  // Taking the smaller coordinate and the absolute difference keeps the rectangle's size positive
  // even when a parent mirrors the box.
  const float left = std::min(corners[0].x, corners[1].x);
  const float bottom = std::min(corners[0].y, corners[1].y);
  return CCRect(left, bottom, std::abs(corners[1].x - corners[0].x), std::abs(corners[1].y - corners[0].y));
}

CCPoint GameUI_New_TextBox::TouchPoint(CCSet* touches) {
  auto* touch = touches != nullptr ? static_cast<CCTouch*>(touches->anyObject()) : nullptr;
  if (touch == nullptr) return CCPoint(-1, -1);
  return CCDirector::sharedDirector()->convertToGL(touch->locationInView());
}

void GameUI_New_TextBox::ccTouchesBegan(CCSet* touches, CCEvent*) {
  m_LastTouch = TouchPoint(touches);
  m_TouchBegin = m_LastTouch;
}

void GameUI_New_TextBox::ccTouchesMoved(CCSet* touches, CCEvent*) {
  // With no bar shown the text fits, so there is nothing to scroll.
  if (!m_bScrollBarShown) return;
  const CCPoint c = TouchPoint(touches);
  const float t = m_pTextField->getContentSize().height;
  const float h = getContentSize().height;
  const float dy = c.y - m_LastTouch.y;
  // The starting point decides, so a drag begun inside goes on scrolling after the finger leaves
  // the box.
  if (GetScreenRect().containsPoint(m_TouchBegin)) {
    m_pTextField->setPositionY(m_pTextField->getPositionY() + dy);
    // The thumb moves the other way, scaled down: with h 200 and t 500, dragging the text up by
    // 100 lowers the thumb by 40.
    m_pThumb->setPositionY(m_pThumb->getPositionY() - dy * (h / t));
  }
  // Keeps the field's y between h and t. At the far end the thumb's top sits at h * h / t, its own
  // height, so its lower edge rests on the bottom of the box.
  if (m_pTextField->getPositionY() < h) {
    m_pTextField->setPositionY(h);
    m_pThumb->setPositionY(h);
  } else if (m_pTextField->getPositionY() - t > 0) {
    m_pTextField->setPositionY(t);
    m_pThumb->setPositionY(h * h / t);
  }
  m_LastTouch = c;
}

void GameUI_New_TextBox::ccTouchesEnded(CCSet* touches, CCEvent*) {
  const CCPoint end = TouchPoint(touches);
  // Either axis alone can turn the touch into a drag. The cast drops fractions, so a movement of
  // 20.9 still counts as a tap.
  if (std::abs(static_cast<int>(end.x - m_TouchBegin.x)) > kTapSlop ||
      std::abs(static_cast<int>(end.y - m_TouchBegin.y)) > kTapSlop) {
    m_TouchBegin = CCPoint(-1, -1);
    return;
  }
  if (!m_bEditable) return;
  if (GetScreenRect().containsPoint(end)) {
    StartEdit();
  } else {
    StopEdit();
  }
}
