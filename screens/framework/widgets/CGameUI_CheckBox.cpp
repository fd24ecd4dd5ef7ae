/*
 * Builds a switch out of one touch control and two stacked pictures. The create method wires the
 * control's touch-up-inside event to OnTapped, which flips the state through SetChecked and then
 * informs the delegate. SetChecked is the one place that writes the state after construction, so
 * the flag and the visible picture stay in step.
 */
#include "screens/framework/widgets/CGameUI_CheckBox.h"

#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CCheckBoxDelegate.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/framework/widgets/GameUI_control.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Loads one picture, scales it to the box and pins its lower-left corner to the box's origin, so
// both pictures cover the same area. A failed load gives null, which the callers accept.
CCSprite* Picture(const char* folder, const char* name, const CCSize& size) {
  CCSprite* picture = CCSprite::create(CheckImageFile(folder, name).c_str());
  if (picture == nullptr) return nullptr;
  ScaleNodeToSize(picture, size);
  picture->setAnchorPoint(CCPoint(0, 0));
  picture->setPosition(CCPoint(0, 0));
  return picture;
}

}  // namespace

CGameUI_CheckBox* CGameUI_CheckBox::create(const char* checkedPicture, const char* uncheckedPicture,
                                           CCheckBoxDelegate* delegate, int32_t identifier, const CCSize& size,
                                           const char* folder, bool checked) {
  if (checkedPicture == nullptr || uncheckedPicture == nullptr || folder == nullptr) return nullptr;
  auto* box = new CGameUI_CheckBox();
  box->autorelease();
  box->m_pDelegate = delegate;
  box->m_nIdentifier = identifier;
  box->m_pTouchArea = GameUI_control::create();
  // Without a touch area the box is still returned and shows its state, but no tap reaches
  // OnTapped.
  if (box->m_pTouchArea != nullptr) {
    box->m_pTouchArea->setContentSize(size);
    box->m_pTouchArea->setAnchorPoint(CCPoint(0, 0));
    box->m_pTouchArea->setPosition(CCPoint(0, 0));
    box->m_pTouchArea->addTargetWithActionForControlEvents(box, cccontrol_selector(CGameUI_CheckBox::OnTapped),
                                                           CCControlEventTouchUpInside);
    box->m_pTouchArea->setTouchEnabled(true);
    box->addChild(box->m_pTouchArea, 1);
  }
  box->m_pUncheckedPicture = Picture(folder, uncheckedPicture, size);
  if (box->m_pUncheckedPicture != nullptr) box->addChild(box->m_pUncheckedPicture, 3);
  box->m_pCheckedPicture = Picture(folder, checkedPicture, size);
  if (box->m_pCheckedPicture != nullptr) box->addChild(box->m_pCheckedPicture, 5);
  // Must follow the creation of both pictures: until it runs both are visible, the checked one on
  // top.
  box->SetChecked(checked);
  return box;
}

void CGameUI_CheckBox::SetChecked(bool checked) {
  m_bChecked = checked;
  if (m_pCheckedPicture != nullptr) m_pCheckedPicture->setVisible(checked);
  if (m_pUncheckedPicture != nullptr) m_pUncheckedPicture->setVisible(!checked);
}

// The state changes before the delegate is called, so a delegate that asks IsChecked sees the new
// value.
void CGameUI_CheckBox::OnTapped(CCObject*, unsigned int) {
  PlayUISound(kUIClickSound);
  SetChecked(!m_bChecked);
  if (m_pDelegate != nullptr) m_pDelegate->OnCheckBoxChanged(this, m_nIdentifier, m_bChecked);
}
