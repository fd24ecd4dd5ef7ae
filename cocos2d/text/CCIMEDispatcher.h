#pragma once
// The one road of keyboard text: knows every input delegate (newest first)
// and which one, if any, is attached and receives the text. The GL view
// hands it committed text, delete-backward presses and the keyboard's show
// and hide notices. Main thread only.
#include <vector>

namespace cocos2d {

class CCIMEDelegate;
struct CCIMEKeyboardNotificationInfo;

class CCIMEDispatcher {
 public:
  static CCIMEDispatcher* sharedDispatcher();

  // At the front, unless null or listed already.
  void addDelegate(CCIMEDelegate* delegate);
  // When it was attached, none is attached afterwards (it is not told) and
  // the keyboard closes, so that keys stop going to text input.
  void removeDelegate(CCIMEDelegate* delegate);
  bool isListed(const CCIMEDelegate* delegate) const;

  // True when the delegate is attached afterwards. Attaching another one
  // needs the attached one's consent to detach.
  bool attachDelegateWithIME(CCIMEDelegate* delegate);
  // True when the delegate was attached and agreed to detach.
  bool detachDelegateWithIME(CCIMEDelegate* delegate);
  CCIMEDelegate* getAttachedDelegate() const { return m_pAttached; }
  bool hasAttachedDelegate() const { return m_pAttached != nullptr; }

  // To the attached delegate; text that is null or empty is ignored.
  void dispatchInsertText(const char* text, int len);
  void dispatchDeleteBackward();

  // To every listed delegate, newest first, attached or not.
  void dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info);
  void dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info);
  void dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info);
  void dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info);

 private:
  CCIMEDispatcher() = default;
  template <typename Notice>
  void toEveryDelegate(Notice notice, CCIMEKeyboardNotificationInfo& info);

  std::vector<CCIMEDelegate*> m_delegates;
  CCIMEDelegate* m_pAttached = nullptr;
};

}  // namespace cocos2d
