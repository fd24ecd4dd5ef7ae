#pragma once
// The framed multi-line text area of the mail screens: a background frame,
// a word-wrapped text field anchored at the top-left corner that grows
// downward, and a scroll bar down the right edge that shows while the text
// is taller than the box (its thumb h * h / t high). Everything it draws is
// clipped to its rectangle widened by 5 * UI scale pixels. Dragging inside
// scrolls the text between its top and its end; a tap (at most kTapSlop
// points of movement) inside opens the keyboard of an editable box and a
// tap outside closes it. Return adds a line; the text is limited to
// kMaxLength bytes. The tap and drag tests take the box's rectangle in
// screen coordinates, so a box inside a moved or scaled layer works too.
// Main thread only.
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCRect.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCSprite;
}
class GameUI_New_TextBox_TextField;

class GameUI_New_TextBox : public cocos2d::CCLayer {
 public:
  static constexpr int kMaxLength = 1024;
  static constexpr int kTapSlop = 20;
  static constexpr float kBarWidth = 15.0f;

  // Autoreleased; null when a picture or the text field cannot be made.
  // `ownerValue` is kept for the owner and not used by the box.
  static GameUI_New_TextBox* create(const char* text, const cocos2d::CCSize& size, int ownerValue,
                                    const char* fontName, float fontSize);

  void setString(const char* text);
  // The flag and the keyboard, whatever the editable switch says.
  void StartEdit();
  void StopEdit();
  bool IsEditing() const { return m_bEditing; }
  // Whether taps open and close the keyboard.
  void SetEditable(bool editable) { m_bEditable = editable; }
  // After every change of the text: the thumb's height, or back to the top
  // when the text fits.
  void UpdateScrollBar();

  void onExit() override;
  void visit() override;
  void ccTouchesBegan(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
  void ccTouchesMoved(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;
  void ccTouchesEnded(cocos2d::CCSet* touches, cocos2d::CCEvent* event) override;

  GameUI_New_TextBox_TextField* GetTextField() { return m_pTextField; }
  cocos2d::CCSprite* GetBackground() { return m_pBackground; }
  cocos2d::CCSprite* GetTrack() { return m_pTrack; }
  cocos2d::CCSprite* GetThumb() { return m_pThumb; }
  bool IsScrollBarShown() const { return m_bScrollBarShown; }
  int GetOwnerValue() const { return m_nOwnerValue; }
  // The box in screen (GL) points.
  cocos2d::CCRect GetScreenRect();

 private:
  bool initBox(const char* text, const cocos2d::CCSize& size, int ownerValue, const char* fontName, float fontSize);
  void SetSize(const cocos2d::CCSize& size);
  static cocos2d::CCPoint TouchPoint(cocos2d::CCSet* touches);

  bool m_bEditing = false;
  bool m_bScrollBarShown = false;
  int m_nOwnerValue = 0;
  cocos2d::CCSprite* m_pBackground = nullptr;
  GameUI_New_TextBox_TextField* m_pTextField = nullptr;
  cocos2d::CCPoint m_LastTouch;
  cocos2d::CCPoint m_TouchBegin{-1, -1};
  cocos2d::CCSprite* m_pTrack = nullptr;
  cocos2d::CCSprite* m_pThumb = nullptr;
  bool m_bEditable = true;
};
