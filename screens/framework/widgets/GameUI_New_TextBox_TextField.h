#pragma once
// The word-wrapped text field of the framed text box: a TTF text field fed
// by the IME dispatcher that keeps its own text up to a byte limit (a piece
// that does not fit whole is dropped), stores Return as a line feed, and
// tells its box to update the scroll bar after every change. It never
// takes a touch itself: the box decides when the keyboard opens.
#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/input/CCTouchDelegate.h"
#include "cocos2d/text/CCTextFieldDelegate.h"
#include "cocos2d/text/CCTextFieldTTF.h"

class GameUI_New_TextBox;

class GameUI_New_TextBox_TextField : public cocos2d::CCTextFieldTTF,
                                     public cocos2d::CCTouchDelegate,
                                     public cocos2d::CCTextFieldDelegate {
 public:
  static constexpr int kTouchPriority = -1000;

  // Autoreleased; null when the label cannot be made. `maxLength` counts
  // bytes of UTF-8 text; the box sets the wrapping width itself.
  static GameUI_New_TextBox_TextField* create(const char* placeholder, const char* fontName, float fontSize,
                                              int maxLength);

  // The box whose scroll bar follows the text; not retained.
  void SetBox(GameUI_New_TextBox* box) { m_pBox = box; }
  int GetMaxLength() const { return m_nMaxLength; }

  void onEnter() override;
  void onExit() override;

  bool onTextFieldAttachWithIME(cocos2d::CCTextFieldTTF*) override { return false; }
  bool onTextFieldDetachWithIME(cocos2d::CCTextFieldTTF* sender) override;
  bool onTextFieldInsertText(cocos2d::CCTextFieldTTF* sender, const char* text, int len) override;
  bool onTextFieldDeleteBackward(cocos2d::CCTextFieldTTF* sender, const char* delText, int len) override;
  bool onDraw(cocos2d::CCTextFieldTTF*) override { return false; }

 private:
  void ShowStored(const std::string& stored);

  int m_nMaxLength = 1024;
  GameUI_New_TextBox* m_pBox = nullptr;
};
