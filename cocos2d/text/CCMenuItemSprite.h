#pragma once
// A menu item showing one of three images by its state: normal, selected
// (while pressed) and disabled. Each image is a child of the item (tags 1, 2
// and 3); the normal one gives the item its size and must have colour and
// opacity (sprites do). One node cannot serve in two roles.
#include "cocos2d/sprites/CCRGBAProtocol.h"
#include "cocos2d/text/CCMenuItem.h"

namespace cocos2d {

enum {
  kCCMenuItemNormalTag = 1,
  kCCMenuItemSelectedTag = 2,
  kCCMenuItemDisabledTag = 3,
};

class CCMenuItemSprite : public CCMenuItem, public CCRGBAProtocol {
 public:
  CCMenuItemSprite() = default;

  // Autoreleased; null without a normal image.
  static CCMenuItemSprite* create(CCNode* normal, CCNode* selected, CCNode* disabled);
  static CCMenuItemSprite* create(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* target,
                                  SEL_MenuHandler selector);
  bool initWithNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* target,
                            SEL_MenuHandler selector);

  void selected() override;
  void unselected() override;
  // Shows the images of the new state; nothing when unchanged.
  void setEnabled(bool enabled) override;

  CCNode* getNormalImage() const { return m_pNormalImage; }
  void setNormalImage(CCNode* image);
  CCNode* getSelectedImage() const { return m_pSelectedImage; }
  void setSelectedImage(CCNode* image);
  CCNode* getDisabledImage() const { return m_pDisabledImage; }
  void setDisabledImage(CCNode* image);

  // To every image; read from the normal one.
  void setColor(const ccColor3B& color) override;
  const ccColor3B& getColor() override;
  void setOpacity(GLubyte opacity) override;
  GLubyte getOpacity() override;
  void setOpacityModifyRGB(bool) override {}
  bool isOpacityModifyRGB() override { return false; }

  // Enabled: the normal image; disabled: the disabled image, or the normal
  // one when there is none.
  virtual void updateImagesVisibility();

 protected:
  // Replaces the image of one role (a child with that role's tag).
  void replaceImage(CCNode** role, CCNode* image, int tag);

  CCNode* m_pNormalImage = nullptr;
  CCNode* m_pSelectedImage = nullptr;
  CCNode* m_pDisabledImage = nullptr;
};

}  // namespace cocos2d
