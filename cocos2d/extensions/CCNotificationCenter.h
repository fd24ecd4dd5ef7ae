#pragma once
// The one process-wide channel of named notifications. Observers are called
// synchronously, in order of registration, on the posting thread (the main
// thread only). Handlers may add and remove observers and post again.
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCObject.h"

namespace cocos2d {
namespace extension {

class CCNotificationCenter : public CCObject {
 public:
  CCNotificationCenter();
  ~CCNotificationCenter() override;

  static CCNotificationCenter* sharedNotificationCenter();
  // The next sharedNotificationCenter creates a new, empty centre.
  static void purgeNotificationCenter();

  // A target already registered under the name keeps its first registration.
  void addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* object);
  void removeObserver(CCObject* target, const char* name);
  // The object is handed to every observer of the name, whatever object it
  // registered with.
  void postNotification(const char* name, CCObject* object);
  void postNotification(const char* name);

  bool observerExisted(CCObject* target, const char* name) const;

  unsigned int observerCount() const { return m_observers->count(); }
  // A name the target is registered under, or null.
  const char* nameObservedBy(const CCObject* target) const;

 private:
  // Position of a post in progress; removals keep every live one pointing at
  // the record it has to visit next.
  struct Walk {
    unsigned int index;
    bool currentRemoved;
    Walk* outer;
  };

  CCArray* m_observers;
  Walk* m_walks = nullptr;
};

}  // namespace extension
}  // namespace cocos2d
