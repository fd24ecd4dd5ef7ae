/*
 * Delivers control events to registered target and action pairs, and passes colour and opacity
 * changes on to child nodes. Each registration is a CCInvocation in an array, and a dictionary
 * holds one such array per event bit. Adding, removing and sending all split their mask into bits
 * and reach the arrays through dispatchListforControlEvent. Without NDEBUG, a locked table also
 * counts the records that name each target, so that destroying a target still in use is logged.
 */
#include "cocos2d/extensions/CCControl.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/input/CCTouch.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"

namespace cocos2d {
namespace extension {

namespace {

// Each of the nine event bits set in `events`, lowest first.
template <typename Fn>
void ForEachEvent(CCControlEvent events, Fn fn) {
  // A mask of 5 calls fn with 1 and then with 4; bits above the total are ignored.
  for (int i = 0; i < kControlEventTotalNumber; ++i) {
    const CCControlEvent event = 1u << i;
    if (events & event) fn(event);
  }
}

// Reaches direct children only and skips those without the colour interface.
template <typename Fn>
void ForEachRGBAChild(CCArray* children, Fn fn) {
  CCObject* child = nullptr;
  CCARRAY_FOREACH(children, child) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) fn(rgba);
  }
}

#ifndef NDEBUG
// How many records of live controls name each target. Objects die on worker
// threads too, so the check takes the lock.
std::mutex g_namedTargetsLock;
// Created when the first target is noted and kept from then on; null means none has been noted
// yet.
std::unordered_map<const CCObject*, unsigned int>* g_namedTargets = nullptr;

// Only reports: the entry stays in the table and the destruction goes on.
void CheckNoControlTarget(const CCObject* dying) {
  std::lock_guard<std::mutex> guard(g_namedTargetsLock);
  if (g_namedTargets == nullptr) return;
  auto found = g_namedTargets->find(dying);
  if (found != g_namedTargets->end()) {
    CCLOG("Error! an object (id %u) was destroyed while %u control record(s) name it as target", dying->m_uID,
          found->second);
  }
}

void NoteTarget(const CCObject* target, bool named) {
  if (target == nullptr) return;
  std::lock_guard<std::mutex> guard(g_namedTargetsLock);
  if (g_namedTargets == nullptr) {
    g_namedTargets = new std::unordered_map<const CCObject*, unsigned int>();
    // Registered together with the table's creation, so the check is added once however many
    // targets follow.
    CCObject::addDestructionCheck(CheckNoControlTarget);
  }
  if (named) {
    // A new entry starts at 0, so its first record makes it 1. A target named by three records
    // needs three removals before its entry goes.
    ++(*g_namedTargets)[target];
    return;
  }
  auto found = g_namedTargets->find(target);
  if (found == g_namedTargets->end()) return;
  // Erased at zero, so an object later allocated at the same address doesn't inherit a count.
  if (--found->second == 0) g_namedTargets->erase(found);
}
#else
void NoteTarget(const CCObject*, bool) {}
#endif

}  // namespace

CCControl::CCControl() = default;

CCControl::~CCControl() {
#ifndef NDEBUG
  // Records still registered disappear with the control, so their counts are given back first.
  // Otherwise a target destroyed later would be reported on behalf of a control that no longer
  // exists.
  if (m_pDispatchTable != nullptr) {
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pDispatchTable, element) {
      CCObject* record = nullptr;
      CCARRAY_FOREACH(static_cast<CCArray*>(element->getObject()), record) {
        NoteTarget(static_cast<CCInvocation*>(record)->getTarget(), false);
      }
    }
  }
#endif
  CC_SAFE_RELEASE(m_pDispatchTable);
}

// Autoreleases only after init succeeds; a control that fails is deleted directly and the caller
// gets null.
CCControl* CCControl::create() {
  CCControl* control = new CCControl();
  if (control->init()) {
    control->autorelease();
    return control;
  }
  delete control;
  return nullptr;
}

bool CCControl::init() {
  if (!CCLayer::init()) return false;
  m_eState = CCControlStateNormal;
  m_bEnabled = true;
  m_bSelected = false;
  m_bHighlighted = false;
  m_nDefaultTouchPriority = 1;
  setDefaultTouchPriority(1);
  // Drops any table made before init, along with its records, so targets have to be added after
  // init.
  CC_SAFE_RELEASE(m_pDispatchTable);
  m_pDispatchTable = new CCDictionary();
  return true;
}

void CCControl::onEnter() { CCLayer::onEnter(); }

void CCControl::onExit() { CCLayer::onExit(); }

void CCControl::registerWithTouchDispatcher() {
  // The final true asks the dispatcher to swallow the touches this control claims.
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kCCControlTouchPriority, true);
}

void CCControl::setOpacity(GLubyte opacity) {
  m_cOpacity = opacity;
  // Children get the same value as the control, not one scaled by their own opacity.
  ForEachRGBAChild(m_pChildren, [opacity](CCRGBAProtocol* child) { child->setOpacity(opacity); });
}

void CCControl::setColor(const ccColor3B& color) {
  m_tColor = color;
  ForEachRGBAChild(m_pChildren, [&color](CCRGBAProtocol* child) { child->setColor(color); });
}

void CCControl::setOpacityModifyRGB(bool value) {
  m_bIsOpacityModifyRGB = value;
  ForEachRGBAChild(m_pChildren, [value](CCRGBAProtocol* child) { child->setOpacityModifyRGB(value); });
}

void CCControl::sendActionsForControlEvents(CCControlEvent controlEvents) {
  // A handler may release the control or change its records.
  retain();
  // A retained snapshot of one event's records. A record removed by a handler is still invoked in
  // this round, and one added for the same event waits for the next send. The list of a later bit
  // in the mask is read only when its turn comes, so changes to it do take effect.
  std::vector<CCInvocation*> records;
  ForEachEvent(controlEvents, [this, &records](CCControlEvent event) {
    records.clear();
    CCObject* object = nullptr;
    CCARRAY_FOREACH(dispatchListforControlEvent(event), object) {
      object->retain();
      records.push_back(static_cast<CCInvocation*>(object));
    }
    for (CCInvocation* record : records) record->invoke(this);
    // Released only after all the invocations, so each pointer in the snapshot stays valid
    // throughout.
    for (CCInvocation* record : records) record->release();
  });
  release();
}

void CCControl::addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                    CCControlEvent controlEvents) {
  // One record per set bit, so a mask of two events can later be removed one event at a time.
  ForEachEvent(controlEvents,
               [&](CCControlEvent event) { addTargetWithActionForControlEvent(target, action, event); });
}

void CCControl::addTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action,
                                                   CCControlEvent controlEvent) {
  // Not autoreleased: the list holds the only reference, so a removed
  // record is gone at once.
  CCInvocation* record = new CCInvocation(target, action, controlEvent);
  dispatchListforControlEvent(controlEvent)->addObject(record);
  record->release();
  NoteTarget(target, true);
}

void CCControl::removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                       CCControlEvent controlEvents) {
  ForEachEvent(controlEvents,
               [&](CCControlEvent event) { removeTargetWithActionForControlEvent(target, action, event); });
}

// A null target or action matches everything, so passing null for both empties the event's list.
// Every matching record goes, duplicates included.
void CCControl::removeTargetWithActionForControlEvent(CCObject* target, SEL_CCControlHandler action,
                                                      CCControlEvent controlEvent) {
  CCArray* list = dispatchListforControlEvent(controlEvent);
  // From the end, so that removing keeps the indexes still to visit.
  for (unsigned int i = list->count(); i-- > 0;) {
    auto* record = static_cast<CCInvocation*>(list->objectAtIndex(i));
    const bool matches = (target == nullptr || record->getTarget() == target) &&
                         (action == nullptr || record->getAction() == action);
    if (!matches) continue;
    // Has to come before the removal, which may destroy the record that supplies the target.
    NoteTarget(record->getTarget(), false);
    list->removeObjectAtIndex(i);
  }
}

// Expects a single event bit, whose value is the key: the third event is stored under 4. A missing
// list is created, so callers always get one to walk or add to; it belongs to the table and is not
// retained for them.
CCArray* CCControl::dispatchListforControlEvent(CCControlEvent controlEvent) {
  if (m_pDispatchTable == nullptr) m_pDispatchTable = new CCDictionary();
  const int key = static_cast<int>(controlEvent);
  auto* list = static_cast<CCArray*>(m_pDispatchTable->objectForKey(key));
  if (list == nullptr) {
    list = new CCArray(1);
    m_pDispatchTable->setObject(list, key);
    // Gives up the creation reference and leaves the table as the owner.
    list->release();
  }
  return list;
}

CCPoint CCControl::getTouchLocation(CCTouch* touch) {
  // Goes from view to GL coordinates and then into the parent's space, the space boundingBox uses,
  // so isTouchInside compares like with like. Without a parent the GL location is used as it is.
  const CCPoint location = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  return m_pParent != nullptr ? m_pParent->convertToNodeSpace(location) : location;
}

bool CCControl::isTouchInside(CCTouch* touch) { return boundingBox().containsPoint(getTouchLocation(touch)); }

}  // namespace extension
}  // namespace cocos2d
