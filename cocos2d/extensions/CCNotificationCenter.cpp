/*
 * Keeps the registrations in one array and delivers a posted name by walking it from front to
 * back, calling the matching observers. Posts may nest: each keeps a Walk on its own stack, linked
 * through m_walks, and removeObserver corrects those positions so that no remaining record is
 * skipped or called twice. A destruction check looks up a dying object among the shared centre's
 * targets.
 */
#include "cocos2d/extensions/CCNotificationCenter.h"

#include <cstring>

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/extensions/CCNotificationObserver.h"

namespace cocos2d {
namespace extension {

namespace {
CCNotificationCenter* g_sharedNotificationCenter = nullptr;

bool Matches(const CCNotificationObserver* observer, const char* name) {
  return std::strcmp(observer->getName(), name) == 0;
}

// Observers do not retain their targets: a target must remove itself before
// it dies, or a later post calls into freed memory.
void CheckNoObserverTarget(const CCObject* dying) {
  if (g_sharedNotificationCenter == nullptr) return;
  const char* name = g_sharedNotificationCenter->nameObservedBy(dying);
  if (name != nullptr) {
    CCLOG("Error! an object (id %u) was destroyed while observing \"%s\"", dying->m_uID, name);
    CCAssert(false, "notification target destroyed while registered");
  }
}
}  // namespace

CCNotificationCenter::CCNotificationCenter() : m_observers(new CCArray(1)) {
  CCObject::addDestructionCheck(CheckNoObserverTarget);
}

// The result points into the observer's own buffer, so it is good only while that registration
// lasts.
const char* CCNotificationCenter::nameObservedBy(const CCObject* target) const {
  for (unsigned int i = 0; i < m_observers->count(); ++i) {
    CCObject* entry = m_observers->objectAtIndex(i);
    // A record being released is still listed while its destructor runs.
    if (entry == nullptr || entry == target) continue;
    auto* observer = static_cast<CCNotificationObserver*>(entry);
    if (observer->getTarget() == target) return observer->getName();
  }
  return nullptr;
}

CCNotificationCenter::~CCNotificationCenter() {
  if (g_sharedNotificationCenter == this) g_sharedNotificationCenter = nullptr;
  m_observers->release();
}

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter() {
  if (g_sharedNotificationCenter == nullptr) g_sharedNotificationCenter = new CCNotificationCenter();
  return g_sharedNotificationCenter;
}

void CCNotificationCenter::purgeNotificationCenter() {
  CCNotificationCenter* centre = g_sharedNotificationCenter;
  // Cleared before the release, so that code running during the teardown which asks for the shared
  // centre gets a new one and not the dying one.
  g_sharedNotificationCenter = nullptr;
  CC_SAFE_RELEASE(centre);
}

bool CCNotificationCenter::observerExisted(CCObject* target, const char* name) const {
  if (name == nullptr) return false;
  for (unsigned int i = 0; i < m_observers->count(); ++i) {
    auto* observer = static_cast<CCNotificationObserver*>(m_observers->objectAtIndex(i));
    if (observer && observer->getTarget() == target && Matches(observer, name)) return true;
  }
  return false;
}

void CCNotificationCenter::addObserver(CCObject* target, SEL_CallFuncO selector, const char* name,
                                       CCObject* object) {
  if (name == nullptr || observerExisted(target, name)) return;
  auto* observer = new CCNotificationObserver(target, selector, name, object);
  m_observers->addObject(observer);
  // The array holds the only reference.
  observer->release();
}

void CCNotificationCenter::removeObserver(CCObject* target, const char* name) {
  if (name == nullptr) return;
  for (unsigned int i = 0; i < m_observers->count(); ++i) {
    auto* observer = static_cast<CCNotificationObserver*>(m_observers->objectAtIndex(i));
    if (observer && observer->getTarget() == target && Matches(observer, name)) {
      // Every post in progress is corrected, outer ones too. While a post is calling record 2,
      // removing record 0 moves its index to 1, where record 2 now sits. Removing record 2 itself
      // only sets the flag, because the next record slides into position 2.
      for (Walk* walk = m_walks; walk != nullptr; walk = walk->outer) {
        if (i < walk->index) {
          walk->index--;
        } else if (i == walk->index) {
          walk->currentRemoved = true;
        }
      }
      m_observers->removeObjectAtIndex(i, true);
      return;
    }
  }
}

void CCNotificationCenter::postNotification(const char* name, CCObject* object) {
  if (name == nullptr || m_observers->count() == 0) return;
  // A handler may purge the centre; it lives until this post is done.
  retain();
  Walk walk{0, false, m_walks};
  m_walks = &walk;
  // The count is read again on each pass, so a record that a handler adds at the end is still
  // reached by this same post.
  while (walk.index < m_observers->count()) {
    auto* observer = static_cast<CCNotificationObserver*>(m_observers->objectAtIndex(walk.index));
    walk.currentRemoved = false;
    if (observer && Matches(observer, name)) {
      // A handler may remove its own registration, which drops the array's reference; this one
      // keeps the observer alive until its call returns.
      observer->retain();
      observer->performSelector(object);
      observer->release();
    }
    // A record removed during its own call leaves its successor at the same position.
    if (!walk.currentRemoved) walk.index++;
  }
  // The walk lives on this stack frame and must be unlinked before returning. It also has to come
  // before release(), which may destroy the centre.
  m_walks = walk.outer;
  release();
}

void CCNotificationCenter::postNotification(const char* name) { postNotification(name, nullptr); }

}  // namespace extension
}  // namespace cocos2d
