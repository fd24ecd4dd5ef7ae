/*
 * Keeps a hash table with one entry per target, each holding the list of that target's actions.
 * addAction creates the entry when needed and starts the action; update walks the entries, steps
 * their actions and removes those that are done. Removals may arrive from inside a step, so update
 * records the entry and the action it is working on, and the removal methods use that record and
 * two salvaged flags to postpone freeing them. An entry whose list becomes empty is deleted at
 * once or, if it is the one being updated, after its steps.
 */
#include "cocos2d/actions/CCActionManager.h"

#include <cstdlib>
#include <new>

#include "cocos2d/actions/CCAction.h"
#include "cocos2d/core/ccCArray.h"
#include "cocos2d/scene/CCNode.h"

#include "cocos2d/core/ccUthash.h"

namespace cocos2d {

// One per target with actions; a plain record, allocated zero-filled.
struct tHashElement {
  ccArray* actions;
  CCObject* target;  // retained while the entry exists
  unsigned int actionIndex;  // wraps below 0 on purpose, see removeActionAtIndex
  // Set while update steps or stops this action, otherwise null.
  CCAction* currentAction;
  // True when the current action was removed during its step and an extra reference is held for
  // it, which update releases.
  bool currentActionSalvaged;
  bool paused;
  UT_hash_handle hh;
};

CCActionManager::~CCActionManager() {
  tHashElement* element = nullptr;
  tHashElement* next = nullptr;
  // HASH_ITER reads the following entry before the body runs, because the body frees the current
  // one.
  HASH_ITER(hh, m_pTargets, element, next) { removeAllActionsFromTarget(element->target); }
}

tHashElement* CCActionManager::findElement(CCObject* target) {
  tHashElement* element = nullptr;
  // The key is the pointer value itself, so the macro is given the address of the variable that
  // holds it.
  HASH_FIND_PTR(m_pTargets, &target, element);
  return element;
}

void CCActionManager::deleteHashElement(tHashElement* element) {
  // Out of the table before anything is released: an action's or the
  // target's destructor may call back into the manager.
  HASH_DEL(m_pTargets, element);
  ccArrayFree(element->actions);
  // Saved here because the entry is freed before the target is released.
  CCObject* target = element->target;
  free(element);
  target->release();
}

// Makes room for one more action: 4 places at first, doubled when full, so the fifth action grows
// the list to 8.
void CCActionManager::actionAllocWithHashElement(tHashElement* element) {
  if (element->actions == nullptr) {
    element->actions = ccArrayNew(4);
  } else if (element->actions->num == element->actions->max) {
    ccArrayDoubleCapacity(element->actions);
  }
}

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
  if (action == nullptr || target == nullptr) return;
  // Converted to CCObject* first, so that the stored key has the same pointer value that later
  // look-ups hash.
  CCObject* key = target;
  tHashElement* element = findElement(key);
  if (element == nullptr) {
    element = static_cast<tHashElement*>(calloc(1, sizeof(tHashElement)));
    if (element == nullptr) std::exit(-1);
    element->paused = paused;
    key->retain();
    // Has to be set before HASH_ADD_PTR, which reads the key from this field.
    element->target = key;
    HASH_ADD_PTR(m_pTargets, target, element);
  }
  actionAllocWithHashElement(element);
  ccArrayAppendObject(element->actions, action);
  action->startWithTarget(target);
}

void CCActionManager::removeActionAtIndex(unsigned int index, tHashElement* element) {
  CCAction* action = static_cast<CCAction*>(element->actions->arr[index]);
  if (action == element->currentAction && !element->currentActionSalvaged) {
    // It is in its own step: keep it alive until the step returns.
    element->currentAction->retain();
    element->currentActionSalvaged = true;
  }
  // With actions A, B and C and B in its step at index 1, removing B moves C to index 1 and sets
  // actionIndex to 0, so the loop's increment reaches C. At index 0 the decrement wraps and the
  // increment brings it back to 0. Outside update the value does not matter, as each pass starts
  // again from 0.
  ccArrayRemoveObjectAtIndex(element->actions, index, true);
  // Keep the running loop on the action that moved into the freed place.
  if (element->actionIndex >= index) element->actionIndex--;

  if (element->actions->num == 0) {
    // update still reads this entry, so it is only marked here and deleted after the steps.
    if (m_pCurrentTarget == element) {
      m_bCurrentTargetSalvaged = true;
    } else {
      deleteHashElement(element);
    }
  }
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target) {
  if (target == nullptr) return;
  tHashElement* element = findElement(target);
  if (element == nullptr) return;
  // Emptying the list drops its references, so an action that is in its own step is retained
  // first, and only once.
  if (ccArrayContainsObject(element->actions, element->currentAction) && !element->currentActionSalvaged) {
    element->currentAction->retain();
    element->currentActionSalvaged = true;
  }
  ccArrayRemoveAllObjects(element->actions);
  if (m_pCurrentTarget == element) {
    m_bCurrentTargetSalvaged = true;
  } else {
    deleteHashElement(element);
  }
}

void CCActionManager::removeAction(CCAction* action) {
  if (action == nullptr) return;
  tHashElement* element = findElement(action->getOriginalTarget());
  if (element == nullptr) return;
  unsigned int index = ccArrayGetIndexOfObject(element->actions, action);
  // An action that is not in the list is left alone.
  if (index != CC_INVALID_INDEX) removeActionAtIndex(index, element);
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* target) {
  tHashElement* element = findElement(target);
  if (element == nullptr) return;
  for (unsigned int i = 0; i < element->actions->num; ++i) {
    CCAction* action = static_cast<CCAction*>(element->actions->arr[i]);
    if (action->getTag() == static_cast<int>(tag) && action->getOriginalTarget() == target) {
      removeActionAtIndex(i, element);
      // Has to return here: the removal may have freed the element that the loop condition reads.
      return;
    }
  }
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* target) {
  tHashElement* element = findElement(target);
  if (element == nullptr || element->actions == nullptr) return nullptr;
  for (unsigned int i = 0; i < element->actions->num; ++i) {
    CCAction* action = static_cast<CCAction*>(element->actions->arr[i]);
    // The cast compares the tags as signed values, so 4294967295 matches an action tagged -1.
    if (action->getTag() == static_cast<int>(tag)) return action;
  }
  return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* target) {
  tHashElement* element = findElement(target);
  if (element == nullptr || element->actions == nullptr) return 0;
  return element->actions->num;
}

void CCActionManager::pauseTarget(CCObject* target) {
  tHashElement* element = findElement(target);
  if (element != nullptr) element->paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
  tHashElement* element = findElement(target);
  if (element != nullptr) element->paused = false;
}

void CCActionManager::update(float dt) {
  for (tHashElement* element = m_pTargets; element != nullptr;) {
    m_pCurrentTarget = element;
    m_bCurrentTargetSalvaged = false;

    // Tested once per frame: when an action pauses its own target, the rest of that target's list
    // is still stepped in this frame.
    if (!element->paused) {
      // The count is re-read each pass: actions added by a step run this frame.
      for (element->actionIndex = 0; element->actionIndex < element->actions->num; ++element->actionIndex) {
        element->currentAction = static_cast<CCAction*>(element->actions->arr[element->actionIndex]);
        if (element->currentAction == nullptr) continue;

        element->currentActionSalvaged = false;
        element->currentAction->step(dt);

        if (element->currentActionSalvaged) {
          // Removed during its own step; this drops the reference the removal kept.
          element->currentAction->release();
        } else if (element->currentAction->isDone()) {
          element->currentAction->stop();
          CCAction* action = element->currentAction;
          // Cleared first, so the removal does not keep it alive.
          element->currentAction = nullptr;
          removeAction(action);
        }
        element->currentAction = nullptr;
      }
    }

    // Read after the steps: they may have removed the entry that followed.
    tHashElement* next = static_cast<tHashElement*>(element->hh.next);
    // The flag alone is not enough: a step may empty the list and then add a new action, in which
    // case the entry has to stay.
    if (m_bCurrentTargetSalvaged && element->actions->num == 0) deleteHashElement(element);
    element = next;
  }
  // With no current entry, later removals delete an emptied entry at once.
  m_pCurrentTarget = nullptr;
}

}  // namespace cocos2d
