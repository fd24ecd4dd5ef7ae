#pragma once
// Deferred release: a pool lists objects and releases each listing when it is
// cleared. The director drains the current pool after every drawn frame.
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCAutoreleasePool : public CCObject {
 public:
  CCAutoreleasePool();
  ~CCAutoreleasePool() override;

  // Takes over one reference the caller held.
  void addObject(CCObject* object);
  // Forgets the first listing without releasing it.
  void removeObject(CCObject* object);
  void clear();

  unsigned int count() const { return m_pManagedObjectArray->count(); }

 private:
  CCArray* m_pManagedObjectArray;
};

// Main thread only.
class CCPoolManager {
 public:
  static CCPoolManager* sharedPoolManager();
  static void purgePoolManager();

  CCPoolManager();
  ~CCPoolManager();

  void finalize();
  void push();
  void pop();
  void removeObject(CCObject* object);
  void addObject(CCObject* object);

  CCAutoreleasePool* getCurReleasePool() const { return m_pCurReleasePool; }
  unsigned int poolCount() const { return m_pReleasePoolStack->count(); }

 private:
  CCArray* m_pReleasePoolStack;
  CCAutoreleasePool* m_pCurReleasePool = nullptr;
};

}  // namespace cocos2d
