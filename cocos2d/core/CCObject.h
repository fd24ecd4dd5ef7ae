#pragma once
// Root of every object of the 2D framework: a reference count guarded by the
// object's own lock, a process-wide id, copying through zones and deferred
// release through autorelease pools.
#include <cstdint>
#include <mutex>

namespace cocos2d {

class CCNode;
class CCObject;
class CCZone;

// Copy protocol: copyWithZone fills the zone's object (or a new one).
class CCCopying {
 public:
  virtual ~CCCopying() = default;
  virtual CCObject* copyWithZone(CCZone* zone);
};

// Object-type codes used by the JSON conversion to tell containers apart.
enum {
  kCCObjectTypePlain = 0,
  kCCObjectTypeString = 1,
  kCCObjectTypeArray = 2,
  kCCObjectTypeDictionary = 3,
};

class CCObject : public CCCopying {
 public:
  CCObject();
  ~CCObject() override;

  CCObject(const CCObject&) = delete;
  CCObject& operator=(const CCObject&) = delete;

  void retain();
  // The release that brings the count to 0 destroys the object.
  void release();
  CCObject* autorelease();
  CCObject* copy();
  unsigned int retainCount() const;
  bool isSingleReference() const { return retainCount() == 1; }

  virtual int getObjectType() const { return kCCObjectTypePlain; }
  virtual bool isEqual(const CCObject* object) const { return this == object; }
  virtual void update(float dt) { (void)dt; }

  uint32_t m_uID;
  int32_t m_nLuaID = 0;

  // Registries that keep plain pointers to objects (notification observers)
  // install a check here; debug builds run every check when an object dies,
  // so a target destroyed while still registered is caught where it happens.
  typedef void (*DestructionCheck)(const CCObject* dying);
  static void addDestructionCheck(DestructionCheck check);

 protected:
  friend class CCAutoreleasePool;
  mutable std::mutex m_lock;
  uint32_t m_uReference = 1;
  bool m_bManaged = false;
};

// Member-function selectors. Targets are not retained by whoever stores them.
typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);

#define schedule_selector(_SELECTOR) static_cast<cocos2d::SEL_SCHEDULE>(&_SELECTOR)
#define callfunc_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncN>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncO>(&_SELECTOR)

}  // namespace cocos2d
