#pragma once
// Base of everything that takes keyboard text: listed with the IME
// dispatcher from construction to destruction. The base refuses attaching
// and detaching and ignores text and keyboard notices; text fields override.
namespace cocos2d {

struct CCIMEKeyboardNotificationInfo;

class CCIMEDelegate {
 public:
  virtual ~CCIMEDelegate();

  CCIMEDelegate(const CCIMEDelegate&) = delete;
  CCIMEDelegate& operator=(const CCIMEDelegate&) = delete;

  // Through the dispatcher; true when this delegate owns the keyboard
  // (attach) or gave it up (detach) afterwards.
  virtual bool attachWithIME();
  virtual bool detachWithIME();

  virtual bool canAttachWithIME() { return false; }
  virtual void didAttachWithIME() {}
  virtual bool canDetachWithIME() { return false; }
  virtual void didDetachWithIME() {}

  // UTF-8 bytes and their count.
  virtual void insertText(const char* /*text*/, int /*len*/) {}
  virtual void deleteBackward() {}
  virtual const char* getContentText() { return nullptr; }

  virtual void keyboardWillShow(CCIMEKeyboardNotificationInfo& /*info*/) {}
  virtual void keyboardDidShow(CCIMEKeyboardNotificationInfo& /*info*/) {}
  virtual void keyboardWillHide(CCIMEKeyboardNotificationInfo& /*info*/) {}
  virtual void keyboardDidHide(CCIMEKeyboardNotificationInfo& /*info*/) {}

 protected:
  CCIMEDelegate();
};

}  // namespace cocos2d
