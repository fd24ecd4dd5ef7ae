/*
 * Calls registered targets once per frame. Per-frame updates live in three priority lists, with a
 * hash from target to list entry; timers hang off a second hash, one element per target. Both
 * kinds of record retain their target, so it stays alive while registered. While update runs,
 * per-frame entries are only marked and are swept at the end, whereas timers leave their array at
 * once, and just the running timer and its element are kept until the call returns. The lock flag
 * and the current-element pointer tell the removal methods which path to take.
 */
#include "cocos2d/scene/CCScheduler.h"

#include <cstdlib>

#include "cocos2d/core/CCArray.h"

#include "cocos2d/core/ccUthash.h"
#include <utlist.h>

namespace cocos2d {

// One per target with a per-frame update, linked into its priority list.
struct tListEntry {
  // The utlist macros need members named prev and next. The head's prev points to the tail, so an
  // append does not walk the list.
  tListEntry* prev;
  tListEntry* next;
  CCObject* target;
  int priority;
  bool paused;
  // Set instead of unlinking while update holds the lock. The entry is then skipped and later
  // swept, unless scheduling the target again clears the mark first.
  bool markedForDeletion;
};

struct tHashUpdateEntry {
  // Address of the scheduler's own head pointer, so that deleting the first entry can move the
  // head.
  tListEntry** list;
  tListEntry* entry;
  CCObject* target;  // retained while registered
  UT_hash_handle hh;
};

// One per target with timers; the hash keeps these in insertion order.
struct tHashSelectorEntry {
  ccArray* timers;
  CCObject* target;  // retained while the element exists
  // A field rather than a local of the walk, so that removeTimerAtIndex can shift it from inside a
  // callback.
  unsigned int timerIndex;
  CCTimer* currentTimer;
  // True once an extra reference to the running timer has been taken; it prevents a second one,
  // and update gives that one back.
  bool currentTimerSalvaged;
  bool paused;
  UT_hash_handle hh;
};

CCScheduler::CCScheduler() = default;

CCScheduler::~CCScheduler() { unscheduleAll(); }

void CCScheduler::removeHashElement(tHashSelectorEntry* element) {
  // Out of the table first: releasing the target may run its destructor,
  // which may call back into the scheduler.
  HASH_DEL(m_pHashForSelectors, element);
  // A timer can outlive its element, as the running one does, so its pointer back to the scheduler
  // is cleared.
  for (unsigned int i = 0; i < element->timers->num; ++i) {
    static_cast<CCTimer*>(element->timers->arr[i])->setScheduler(nullptr);
  }
  ccArrayFree(element->timers);
  // Saved because the element holding the pointer is deleted before the release.
  CCObject* target = element->target;
  delete element;
  target->release();
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused,
                                   unsigned int repeat, float delay) {
  // Without a target or a selector there is nothing to call.
  if (selector == nullptr || target == nullptr) return;

  tHashSelectorEntry* element = nullptr;
  // The macro wants the address of the pointer, because the key is the pointer value and not the
  // object behind it.
  HASH_FIND_PTR(m_pHashForSelectors, &target, element);
  if (element == nullptr) {
    element = new tHashSelectorEntry();
    element->target = target;
    target->retain();
    // Counts for a new element only. A target that already has one keeps its flag, so a timer
    // added to a paused target waits with the others.
    element->paused = paused;
    element->timers = ccArrayNew(10);
    // Here target names the struct field, not the parameter. The table refers to that field as its
    // key, so it is set beforehand and must not change while the element is in the table.
    HASH_ADD_PTR(m_pHashForSelectors, target, element);
  } else {
    for (unsigned int i = 0; i < element->timers->num; ++i) {
      CCTimer* timer = static_cast<CCTimer*>(element->timers->arr[i]);
      if (timer->getSelector() == selector) {
        timer->setInterval(interval);
        return;
      }
    }
  }

  CCTimer* timer = new CCTimer();
  timer->initWithTarget(target, selector, interval, repeat, delay, this);
  ccArrayAppendObjectWithResize(element->timers, timer);
  // The array took its own reference; this drops the one from new, so that removal from the array
  // can free the timer.
  timer->release();
}

// Can be called from the timer being removed. With timers A, B, C and B running at index 1,
// removing B leaves A, C and index 0, and the walk's increment then reaches C at 1. Removing A
// shifts the index the same way; removing C leaves it alone.
void CCScheduler::removeTimerAtIndex(tHashSelectorEntry* element, unsigned int index) {
  CCTimer* timer = static_cast<CCTimer*>(element->timers->arr[index]);
  if (timer == element->currentTimer && !element->currentTimerSalvaged) {
    // It is running its own call: keep it alive until the call returns.
    element->currentTimer->retain();
    element->currentTimerSalvaged = true;
  }
  timer->setScheduler(nullptr);
  ccArrayRemoveObjectAtIndex(element->timers, index, true);
  // Keep the running walk on the timer that followed the removed one
  // (wraps below 0 and comes back on the walk's increment).
  if (element->timerIndex >= index) element->timerIndex--;

  if (element->timers->num == 0) {
    // update still reads this element after the callback returns, so it is only flagged here and
    // removed there.
    if (m_pCurrentTarget == element) {
      m_bCurrentTargetSalvaged = true;
    } else {
      removeHashElement(element);
    }
  }
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
  if (selector == nullptr || target == nullptr) return;
  tHashSelectorEntry* element = nullptr;
  HASH_FIND_PTR(m_pHashForSelectors, &target, element);
  if (element == nullptr) return;
  for (unsigned int i = 0; i < element->timers->num; ++i) {
    if (static_cast<CCTimer*>(element->timers->arr[i])->getSelector() == selector) {
      // This may delete the element, so return without touching it again. One match is enough, as
      // scheduleSelector never adds a selector twice for a target.
      removeTimerAtIndex(element, i);
      return;
    }
  }
}

void CCScheduler::removeAllTimers(tHashSelectorEntry* element) {
  // currentTimer is null unless this element is inside a call, and it is missing from the array if
  // that call already removed it; neither case needs a new reference.
  if (ccArrayContainsObject(element->timers, element->currentTimer) && !element->currentTimerSalvaged) {
    element->currentTimer->retain();
    element->currentTimerSalvaged = true;
  }
  for (unsigned int i = 0; i < element->timers->num; ++i) {
    static_cast<CCTimer*>(element->timers->arr[i])->setScheduler(nullptr);
  }
  ccArrayRemoveAllObjects(element->timers);
  if (m_pCurrentTarget == element) {
    m_bCurrentTargetSalvaged = true;
  } else {
    removeHashElement(element);
  }
}

void CCScheduler::unscheduleAllSelectorsForTarget(CCObject* target) {
  if (target == nullptr) return;
  tHashSelectorEntry* element = nullptr;
  HASH_FIND_PTR(m_pHashForSelectors, &target, element);
  if (element != nullptr) removeAllTimers(element);
  // The pointer serves as a lookup key here and is not read through first, as removing the timers
  // may have given back the last reference.
  unscheduleUpdateForTarget(target);
}

void CCScheduler::priorityIn(tListEntry** list, CCObject* target, int priority, bool paused) {
  tListEntry* entry = new tListEntry();
  entry->target = target;
  entry->priority = priority;
  entry->paused = paused;
  entry->markedForDeletion = false;

  // Before the first entry of greater priority: equal priorities keep the
  // order of registration.
  tListEntry* at = *list;
  while (at != nullptr && at->priority <= priority) at = at->next;
  // Null means that the list is empty or that no entry has a greater priority. In a list of 1, 3,
  // 3, 5 a new 3 goes before the 5, while a new 7 is appended.
  if (at == nullptr) {
    DL_APPEND(*list, entry);
  } else {
    DL_PREPEND_ELEM(*list, at, entry);
  }

  tHashUpdateEntry* hashEntry = new tHashUpdateEntry();
  hashEntry->target = target;
  // Owned by the hash entry and given back in removeUpdateFromHash.
  target->retain();
  hashEntry->list = list;
  hashEntry->entry = entry;
  HASH_ADD_PTR(m_pHashForUpdates, target, hashEntry);
}

// Priorities here are all 0, so a plain append keeps registration order without the search in
// priorityIn.
void CCScheduler::appendIn(tListEntry** list, CCObject* target, bool paused) {
  tListEntry* entry = new tListEntry();
  entry->target = target;
  entry->priority = 0;
  entry->paused = paused;
  entry->markedForDeletion = false;
  DL_APPEND(*list, entry);

  tHashUpdateEntry* hashEntry = new tHashUpdateEntry();
  hashEntry->target = target;
  target->retain();
  hashEntry->list = list;
  hashEntry->entry = entry;
  HASH_ADD_PTR(m_pHashForUpdates, target, hashEntry);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
  if (target == nullptr) return;
  tHashUpdateEntry* hashEntry = nullptr;
  HASH_FIND_PTR(m_pHashForUpdates, &target, hashEntry);
  if (hashEntry != nullptr) {
    hashEntry->entry->markedForDeletion = false;
    return;
  }
  if (priority == 0) {
    appendIn(&m_pUpdates0List, target, paused);
  } else if (priority < 0) {
    priorityIn(&m_pUpdatesNegList, target, priority, paused);
  } else {
    priorityIn(&m_pUpdatesPosList, target, priority, paused);
  }
}

void CCScheduler::removeUpdateFromHash(tListEntry* entry) {
  tHashUpdateEntry* hashEntry = nullptr;
  HASH_FIND_PTR(m_pHashForUpdates, &entry->target, hashEntry);
  if (hashEntry == nullptr) return;
  // Unlink before the deletes below: the macro still reads the entry's neighbours and writes
  // through the head address.
  DL_DELETE(*hashEntry->list, hashEntry->entry);
  HASH_DEL(m_pHashForUpdates, hashEntry);
  CCObject* target = hashEntry->target;
  delete hashEntry->entry;
  delete hashEntry;
  // Last, as the target's destructor may call back into the scheduler.
  target->release();
}

void CCScheduler::unscheduleUpdateForTarget(CCObject* target) {
  if (target == nullptr) return;
  tHashUpdateEntry* hashEntry = nullptr;
  HASH_FIND_PTR(m_pHashForUpdates, &target, hashEntry);
  if (hashEntry == nullptr) return;
  if (m_bUpdateHashLocked) {
    hashEntry->entry->markedForDeletion = true;
  } else {
    removeUpdateFromHash(hashEntry->entry);
  }
}

void CCScheduler::unscheduleAllSelectorsWithMinPriority(int minPriority) {
  // Timers have no priority: all go. Updates go by their priority only.
  tHashSelectorEntry* element = nullptr;
  tHashSelectorEntry* nextElement = nullptr;
  // HASH_ITER reads the following element before the body runs, since removeAllTimers may delete
  // the current one.
  HASH_ITER(hh, m_pHashForSelectors, element, nextElement) { removeAllTimers(element); }

  tListEntry* entry = nullptr;
  tListEntry* tmp = nullptr;
  // With a minimum of -5, updates at -5 to -1 go, as do the zero and positive ones, while -6
  // stays. With 0 or more no negative entry can qualify, so that list is skipped.
  if (minPriority < 0) {
    DL_FOREACH_SAFE(m_pUpdatesNegList, entry, tmp) {
      if (entry->priority >= minPriority) unscheduleUpdateForTarget(entry->target);
    }
  }
  if (minPriority <= 0) {
    DL_FOREACH_SAFE(m_pUpdates0List, entry, tmp) { unscheduleUpdateForTarget(entry->target); }
  }
  DL_FOREACH_SAFE(m_pUpdatesPosList, entry, tmp) {
    if (entry->priority >= minPriority) unscheduleUpdateForTarget(entry->target);
  }
}

// The system priority is INT_MIN, so no entry falls below the minimum.
void CCScheduler::unscheduleAll() { unscheduleAllSelectorsWithMinPriority(kCCPrioritySystem); }

void CCScheduler::pauseTarget(CCObject* target) { setTargetPaused(target, true); }

void CCScheduler::resumeTarget(CCObject* target) { setTargetPaused(target, false); }

// A target may have timers, an update, both or neither, so each table is searched on its own and
// an unknown target changes nothing.
void CCScheduler::setTargetPaused(CCObject* target, bool paused) {
  if (target == nullptr) return;
  tHashSelectorEntry* element = nullptr;
  HASH_FIND_PTR(m_pHashForSelectors, &target, element);
  if (element != nullptr) element->paused = paused;
  tHashUpdateEntry* hashEntry = nullptr;
  HASH_FIND_PTR(m_pHashForUpdates, &target, hashEntry);
  if (hashEntry != nullptr) hashEntry->entry->paused = paused;
}

void CCScheduler::update(float dt) {
  // Held through the timers and the sweep as well, so a target whose update is unscheduled from a
  // timer callback stays retained until its entry is swept.
  m_bUpdateHashLocked = true;
  // A scale of 0.5 turns a frame of 0.1 into 0.05 for updates and timers alike.
  if (m_fTimeScale != 1.0f) dt *= m_fTimeScale;

  // Removals are deferred while locked, so the next entry taken before a
  // call is still valid after it.
  tListEntry* entry = nullptr;
  tListEntry* tmp = nullptr;
  DL_FOREACH_SAFE(m_pUpdatesNegList, entry, tmp) {
    if (!entry->paused && !entry->markedForDeletion) entry->target->update(dt);
  }
  // An entry appended while the last one of this list runs waits for the next frame, as the loop
  // has already read a null next.
  DL_FOREACH_SAFE(m_pUpdates0List, entry, tmp) {
    if (!entry->paused && !entry->markedForDeletion) entry->target->update(dt);
  }
  DL_FOREACH_SAFE(m_pUpdatesPosList, entry, tmp) {
    if (!entry->paused && !entry->markedForDeletion) entry->target->update(dt);
  }

  // New elements join the end of the hash order, so a target first scheduled from a timer callback
  // is still reached in this walk.
  for (tHashSelectorEntry* element = m_pHashForSelectors; element != nullptr;) {
    m_pCurrentTarget = element;
    m_bCurrentTargetSalvaged = false;
    // Tested once per element: a target paused by one of its own timers still runs the rest of
    // them this frame.
    if (!element->paused) {
      for (element->timerIndex = 0; element->timerIndex < element->timers->num; ++element->timerIndex) {
        element->currentTimer = static_cast<CCTimer*>(element->timers->arr[element->timerIndex]);
        element->currentTimerSalvaged = false;
        element->currentTimer->update(dt);
        // Gives back the reference taken when the timer was removed during its own call, which may
        // destroy it.
        if (element->currentTimerSalvaged) element->currentTimer->release();
        element->currentTimer = nullptr;
      }
    }
    // Taken after the timers ran: they may have removed the element that followed.
    tHashSelectorEntry* next = static_cast<tHashSelectorEntry*>(element->hh.next);
    // The count is tested as well as the flag: a callback may remove the last timer and then
    // schedule another, and the element must then stay.
    if (m_bCurrentTargetSalvaged && element->timers->num == 0) removeHashElement(element);
    element = next;
  }

  // Runs after the timers so that removals they asked for are swept too. The lock is still on, so
  // a target's destructor that unschedules others only marks them and cannot free the entry held
  // in tmp.
  DL_FOREACH_SAFE(m_pUpdatesNegList, entry, tmp) {
    if (entry->markedForDeletion) removeUpdateFromHash(entry);
  }
  DL_FOREACH_SAFE(m_pUpdates0List, entry, tmp) {
    if (entry->markedForDeletion) removeUpdateFromHash(entry);
  }
  DL_FOREACH_SAFE(m_pUpdatesPosList, entry, tmp) {
    if (entry->markedForDeletion) removeUpdateFromHash(entry);
  }

  m_bUpdateHashLocked = false;
  m_pCurrentTarget = nullptr;
}

}  // namespace cocos2d
