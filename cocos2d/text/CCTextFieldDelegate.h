#pragma once
// What a game text box decides for its field; each answer true refuses the
// change (or, for onDraw, says the delegate has drawn the field).
namespace cocos2d {

class CCTextFieldTTF;

class CCTextFieldDelegate {
 public:
  virtual ~CCTextFieldDelegate() = default;
  virtual bool onTextFieldAttachWithIME(CCTextFieldTTF* /*sender*/) { return false; }
  virtual bool onTextFieldDetachWithIME(CCTextFieldTTF* /*sender*/) { return false; }
  virtual bool onTextFieldInsertText(CCTextFieldTTF* /*sender*/, const char* /*text*/, int /*len*/) { return false; }
  // The bytes of the last character, about to be deleted.
  virtual bool onTextFieldDeleteBackward(CCTextFieldTTF* /*sender*/, const char* /*delText*/, int /*len*/) {
    return false;
  }
  virtual bool onDraw(CCTextFieldTTF* /*sender*/) { return false; }
};

}  // namespace cocos2d
