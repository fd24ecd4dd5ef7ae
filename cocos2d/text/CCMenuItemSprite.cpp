/*
 * Shows a menu item through up to three child images, for the normal, selected and disabled looks.
 * The image setters swap a child through replaceImage and then let updateImagesVisibility choose
 * what to show from the enabled state alone; selected and unselected switch the images directly.
 * Colour and opacity are written to each image that supports them but read back from the normal
 * one.
 */
#include "cocos2d/text/CCMenuItemSprite.h"

namespace cocos2d {

namespace {

void Show(CCNode* image, bool visible) {
  if (image != nullptr) image->setVisible(visible);
}

CCRGBAProtocol* Colours(CCNode* image) { return dynamic_cast<CCRGBAProtocol*>(image); }

// Lives at namespace scope because getColor returns a reference, which has to stay valid after the
// call.
const ccColor3B kWhite = {255, 255, 255};

}  // namespace

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normal, CCNode* selected, CCNode* disabled) {
  return create(normal, selected, disabled, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* target,
                                           SEL_MenuHandler selector) {
  CCMenuItemSprite* item = new CCMenuItemSprite();
  if (!item->initWithNormalSprite(normal, selected, disabled, target, selector)) {
    delete item;
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* target,
                                            SEL_MenuHandler selector) {
  // Colour, opacity and size are read from the normal image.
  if (normal == nullptr) return false;
  // Goes first since it sets m_bEnabled, which the image setters below read to choose what is
  // visible.
  initWithTarget(target, selector);
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  // setNormalImage returns early for an image it already holds, so a repeated init with that image
  // sets the size here.
  if (m_pNormalImage != nullptr) setContentSize(m_pNormalImage->getContentSize());
  return true;
}

void CCMenuItemSprite::replaceImage(CCNode** role, CCNode* image, int tag) {
  // Going on with the same node would end in removing it, leaving the role pointing at a removed
  // child.
  if (image == *role) return;
  if (image != nullptr) {
    addChild(image, 0, tag);
    image->setAnchorPoint(CCPoint(0.0f, 0.0f));
  }
  if (*role != nullptr) removeChild(*role, true);
  *role = image;
}

void CCMenuItemSprite::setNormalImage(CCNode* image) {
  if (image == m_pNormalImage) return;
  replaceImage(&m_pNormalImage, image, kCCMenuItemNormalTag);
  // The item takes the size of its new normal image; clearing the image keeps the last size.
  if (image != nullptr) setContentSize(image->getContentSize());
  updateImagesVisibility();
}

void CCMenuItemSprite::setSelectedImage(CCNode* image) {
  if (image == m_pSelectedImage) return;
  replaceImage(&m_pSelectedImage, image, kCCMenuItemSelectedTag);
  updateImagesVisibility();
}

void CCMenuItemSprite::setDisabledImage(CCNode* image) {
  if (image == m_pDisabledImage) return;
  replaceImage(&m_pDisabledImage, image, kCCMenuItemDisabledTag);
  updateImagesVisibility();
}

void CCMenuItemSprite::updateImagesVisibility() {
  if (m_bEnabled) {
    Show(m_pNormalImage, true);
    Show(m_pSelectedImage, false);
    Show(m_pDisabledImage, false);
  } else if (m_pDisabledImage != nullptr) {
    Show(m_pNormalImage, false);
    Show(m_pSelectedImage, false);
    Show(m_pDisabledImage, true);
  } else {
    // With no disabled image the normal one stands in, so a disabled item does not vanish.
    Show(m_pNormalImage, true);
    Show(m_pSelectedImage, false);
  }
}

void CCMenuItemSprite::selected() {
  CCMenuItem::selected();
  if (m_pNormalImage == nullptr) return;
  Show(m_pDisabledImage, false);
  if (m_pSelectedImage != nullptr) {
    Show(m_pNormalImage, false);
    Show(m_pSelectedImage, true);
  } else {
    Show(m_pNormalImage, true);
  }
}

void CCMenuItemSprite::unselected() {
  CCMenuItem::unselected();
  if (m_pNormalImage == nullptr) return;
  Show(m_pNormalImage, true);
  Show(m_pSelectedImage, false);
  Show(m_pDisabledImage, false);
}

void CCMenuItemSprite::setEnabled(bool enabled) {
  // Stopping here on an unchanged value keeps a selected item's image up; updateImagesVisibility
  // would put the normal one back.
  if (enabled == m_bEnabled) return;
  CCMenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void CCMenuItemSprite::setColor(const ccColor3B& color) {
  for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage}) {
    // Colours gives null both for an absent image and for one without the colour interface, so
    // either is skipped.
    if (CCRGBAProtocol* colours = Colours(image)) colours->setColor(color);
  }
}

const ccColor3B& CCMenuItemSprite::getColor() {
  CCRGBAProtocol* colours = Colours(m_pNormalImage);
  return colours != nullptr ? colours->getColor() : kWhite;
}

void CCMenuItemSprite::setOpacity(GLubyte opacity) {
  for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage}) {
    if (CCRGBAProtocol* colours = Colours(image)) colours->setOpacity(opacity);
  }
}

GLubyte CCMenuItemSprite::getOpacity() {
  CCRGBAProtocol* colours = Colours(m_pNormalImage);
  return colours != nullptr ? colours->getOpacity() : 255;
}

}  // namespace cocos2d
