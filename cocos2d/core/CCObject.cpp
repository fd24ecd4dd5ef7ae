/*
 * Implements the life cycle of framework objects: each starts with one reference and a new id, and
 * retain and release change the count under the object's own lock. autorelease lists the object in
 * the current pool and marks it managed, so that its destructor knows to remove the listing.
 */
#include "cocos2d/core/CCObject.h"

#include <atomic>

#include "cocos2d/core/CCAutoreleasePool.h"

namespace cocos2d {

namespace {
// Objects are created on worker threads too (HTTP replies), so ids are atomic.
std::atomic<uint32_t> g_uObjectCount{0};

constexpr int kMaxDestructionChecks = 4;
CCObject::DestructionCheck g_destructionChecks[kMaxDestructionChecks] = {};
}  // namespace

void CCObject::addDestructionCheck(DestructionCheck check) {
  for (DestructionCheck& slot : g_destructionChecks) {
    // Slots fill from the front, so a repeated check is found before a free slot; once all slots
    // are taken, a new check is ignored.
    if (slot == check) return;
    if (slot == nullptr) {
      slot = check;
      return;
    }
  }
}

// Null means the object cannot be copied; the array and dictionary copies test for it.
CCObject* CCCopying::copyWithZone(CCZone*) { return nullptr; }

CCObject::CCObject() : m_uID(++g_uObjectCount) {}

CCObject::~CCObject() {
#ifndef NDEBUG
  for (DestructionCheck check : g_destructionChecks) {
    if (check) check(this);
  }
#endif
  if (m_bManaged) {
    CCPoolManager::sharedPoolManager()->removeObject(this);
  }
}

void CCObject::retain() {
  std::lock_guard<std::mutex> guard(m_lock);
  ++m_uReference;
}

void CCObject::release() {
  bool last;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    last = (--m_uReference == 0);
  }
  // Deletion waits until the guard is gone, because the mutex is a member of the object being
  // destroyed.
  if (last) delete this;
}

CCObject* CCObject::autorelease() {
  CCPoolManager::sharedPoolManager()->addObject(this);
  m_bManaged = true;
  return this;
}

CCObject* CCObject::copy() { return copyWithZone(nullptr); }

unsigned int CCObject::retainCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_uReference;
}

}  // namespace cocos2d
