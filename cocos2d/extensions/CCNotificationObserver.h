#pragma once
// One registration with the notification centre: a target's member function
// called for every post of one name.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {
namespace extension {

class CCNotificationObserver : public CCObject {
 public:
  // Keeps its own copy of the name; neither target nor object is retained.
  CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* object);
  ~CCNotificationObserver() override;

  // Calls the selector with the posted object; a null target is never called.
  void performSelector(CCObject* object);

  virtual CCObject* getTarget() const { return m_target; }
  virtual SEL_CallFuncO getSelector() const { return m_selector; }
  virtual const char* getName() const { return m_name; }
  virtual CCObject* getObject() const { return m_object; }

 private:
  CCObject* m_target;
  SEL_CallFuncO m_selector;
  char* m_name;
  CCObject* m_object;
};

}  // namespace extension
}  // namespace cocos2d
