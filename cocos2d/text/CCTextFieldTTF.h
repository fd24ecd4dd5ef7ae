#pragma once
// An editable TTF label: shows a placeholder in its own colour while empty,
// takes UTF-8 text from the IME dispatcher while attached, deletes whole
// characters and asks its optional delegate before every change. A line
// feed ends the input and closes the keyboard unless the delegate takes it.
#include <string>

#include "cocos2d/core/ccTypes.h"
#include "cocos2d/text/CCIMEDelegate.h"
#include "cocos2d/text/CCLabelTTF.h"

namespace cocos2d {

class CCTextFieldDelegate;

class CCTextFieldTTF : public CCLabelTTF, public CCIMEDelegate {
 public:
  CCTextFieldTTF();
  ~CCTextFieldTTF() override;

  // Empty, showing `placeholder`; autoreleased, null when the label cannot
  // be made.
  static CCTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);

  // On success the keyboard opens (attach) or closes (detach).
  bool attachWithIME() override;
  bool detachWithIME() override;
  // Without a delegate always; otherwise unless it refuses.
  bool canAttachWithIME() override;
  bool canDetachWithIME() override;
  void insertText(const char* text, int len) override;
  void deleteBackward() override;
  const char* getContentText() override { return m_pInputText.c_str(); }

  // Not retained.
  CCTextFieldDelegate* getDelegate() const { return m_pDelegate; }
  void setDelegate(CCTextFieldDelegate* delegate) { m_pDelegate = delegate; }
  // UTF-8 characters typed.
  int getCharCount() const { return m_nCharCount; }
  const ccColor3B& getColorSpaceHolder() const { return m_ColorSpaceHolder; }
  void setColorSpaceHolder(const ccColor3B& colour) { m_ColorSpaceHolder = colour; }
  // Null counts as empty; shown while the input is empty.
  void setPlaceHolder(const char* text);
  const char* getPlaceHolder() const { return m_pPlaceHolder.c_str(); }

  // The input text (never the placeholder); null counts as empty.
  void setString(const char* text) override;
  const char* getString() override { return m_pInputText.c_str(); }

  void draw() override;

 private:
  CCTextFieldDelegate* m_pDelegate = nullptr;
  int m_nCharCount = 0;
  ccColor3B m_ColorSpaceHolder = {127, 127, 127};
  std::string m_pInputText;
  std::string m_pPlaceHolder;
};

}  // namespace cocos2d
