#pragma once
// A widget's training bubble: a picture with the touch player's hint on it,
// or, for a controller, a hint text over a black shadow without the
// picture. The widget makes the nodes; the bubble switches them.
#include <string>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

class CTrainingBubble {
 public:
  // Takes the nodes (any may be null), blackens the shadow and hides all.
  void Set(cocos2d::CCSprite* background, cocos2d::CCLabelTTF* label, cocos2d::CCLabelTTF* padLabel,
           cocos2d::CCLabelTTF* padShadow);
  void Hide();
  // The picture with the text on it.
  void ShowTouchText(const char* text);
  // The text over its shadow, no picture.
  void ShowPadText(const std::string& text);

  cocos2d::CCSprite* GetBackground() const { return m_pBackground; }
  cocos2d::CCLabelTTF* GetLabel() const { return m_pLabel; }
  cocos2d::CCLabelTTF* GetPadLabel() const { return m_pPadLabel; }
  cocos2d::CCLabelTTF* GetPadShadow() const { return m_pPadShadow; }

 private:
  cocos2d::CCSprite* m_pBackground = nullptr;
  cocos2d::CCLabelTTF* m_pLabel = nullptr;
  cocos2d::CCLabelTTF* m_pPadLabel = nullptr;
  cocos2d::CCLabelTTF* m_pPadShadow = nullptr;
};
