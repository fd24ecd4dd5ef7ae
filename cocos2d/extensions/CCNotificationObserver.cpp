/*
 * Binds a target to a member function and a name, and makes the call on request.
 */
#include "cocos2d/extensions/CCNotificationObserver.h"

#include <cstring>

namespace cocos2d {
namespace extension {

CCNotificationObserver::CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name,
                                               CCObject* object)
    : m_target(target), m_selector(selector), m_name(nullptr), m_object(object) {
  // Posters often pass temporary strings.
  const size_t length = name ? std::strlen(name) : 0;
  // The trailing parentheses zero the buffer, which supplies the terminator that memcpy leaves
  // out. A null name becomes an empty string.
  m_name = new char[length + 1]();
  if (name) std::memcpy(m_name, name, length);
}

CCNotificationObserver::~CCNotificationObserver() { delete[] m_name; }

void CCNotificationObserver::performSelector(CCObject* object) {
  if (m_target && m_selector) (m_target->*m_selector)(object);
}

}  // namespace extension
}  // namespace cocos2d
