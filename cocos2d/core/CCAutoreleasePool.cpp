/*
 * Defers releases by listing objects in a stack of pools until a pool is cleared.
 * CCObject::autorelease goes through the shared manager to the current pool, creating the first
 * pool on demand. m_pCurReleasePool is a plain pointer to a pool that the stack keeps alive.
 */
#include "cocos2d/core/CCAutoreleasePool.h"

namespace cocos2d {

namespace {
CCPoolManager* s_pPoolManager = nullptr;
}

CCAutoreleasePool::CCAutoreleasePool() : m_pManagedObjectArray(new CCArray(1)) {}

CCAutoreleasePool::~CCAutoreleasePool() { m_pManagedObjectArray->release(); }

void CCAutoreleasePool::addObject(CCObject* object) {
  m_pManagedObjectArray->addObject(object);
  // The array has just retained the object, so this turns the caller's reference into the pool's:
  // a new object goes from 1 to 2 and back to 1. Releasing first could destroy it.
  object->release();
}

// False skips the release, because the call comes from the destructor of an object that is already
// dying.
void CCAutoreleasePool::removeObject(CCObject* object) { m_pManagedObjectArray->removeObject(object, false); }

void CCAutoreleasePool::clear() {
  ccArray* listed = m_pManagedObjectArray->data;
  if (listed->num == 0) return;
  // Unmark first, so destructors running during the release below do not
  // try to remove themselves from this pool.
  for (unsigned int i = listed->num; i-- > 0;) listed->arr[i]->m_bManaged = false;
  m_pManagedObjectArray->removeAllObjects();
}

CCPoolManager* CCPoolManager::sharedPoolManager() {
  if (s_pPoolManager == nullptr) s_pPoolManager = new CCPoolManager();
  return s_pPoolManager;
}

void CCPoolManager::purgePoolManager() {
  delete s_pPoolManager;
  // Lets a later sharedPoolManager call build a new manager instead of returning the deleted one.
  s_pPoolManager = nullptr;
}

CCPoolManager::CCPoolManager() : m_pReleasePoolStack(new CCArray(1)) {}

CCPoolManager::~CCPoolManager() {
  // Clearing runs destructors that may call back into this manager, so it happens while the
  // current pool is still valid.
  finalize();
  m_pCurReleasePool = nullptr;
  if (m_pReleasePoolStack->count() > 0) m_pReleasePoolStack->removeObjectAtIndex(0);
  m_pReleasePoolStack->release();
}

void CCPoolManager::finalize() {
  for (unsigned int i = 0; i < m_pReleasePoolStack->count(); ++i) {
    static_cast<CCAutoreleasePool*>(m_pReleasePoolStack->objectAtIndex(i))->clear();
  }
}

void CCPoolManager::push() {
  CCAutoreleasePool* pool = new CCAutoreleasePool();
  m_pCurReleasePool = pool;
  m_pReleasePoolStack->addObject(pool);
  pool->release();  // the stack holds the only reference
}

void CCPoolManager::pop() {
  if (m_pCurReleasePool == nullptr) return;
  unsigned int pools = m_pReleasePoolStack->count();
  m_pCurReleasePool->clear();
  // The bottom pool is cleared but stays on the stack. With 3 pools, index 2 is removed and index
  // 1 becomes current.
  if (pools > 1) {
    m_pReleasePoolStack->removeObjectAtIndex(pools - 1);
    m_pCurReleasePool = static_cast<CCAutoreleasePool*>(m_pReleasePoolStack->objectAtIndex(pools - 2));
  }
}

void CCPoolManager::removeObject(CCObject* object) {
  if (m_pCurReleasePool) m_pCurReleasePool->removeObject(object);
}

void CCPoolManager::addObject(CCObject* object) {
  if (m_pCurReleasePool == nullptr) push();
  m_pCurReleasePool->addObject(object);
}

}  // namespace cocos2d
