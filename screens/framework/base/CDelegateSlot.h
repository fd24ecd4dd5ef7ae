#pragma once
// A node's delegate pointer that lets go when the delegate goes first: the
// delegate's destructor calls Forget, and every live slot holding it is
// cleared, so the node then tells nobody. Main thread only.
#include <algorithm>
#include <vector>

template <class TDelegate>
class CDelegateSlot {
 public:
  CDelegateSlot() { Slots().push_back(this); }
  ~CDelegateSlot() {
    std::vector<CDelegateSlot*>& slots = Slots();
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
  }
  CDelegateSlot(const CDelegateSlot&) = delete;
  CDelegateSlot& operator=(const CDelegateSlot&) = delete;

  CDelegateSlot& operator=(TDelegate* delegate) {
    m_pDelegate = delegate;
    return *this;
  }
  operator TDelegate*() const { return m_pDelegate; }
  TDelegate* operator->() const { return m_pDelegate; }

  static void Forget(const TDelegate* delegate) {
    for (CDelegateSlot* slot : Slots()) {
      if (slot->m_pDelegate == delegate) slot->m_pDelegate = nullptr;
    }
  }

 private:
  static std::vector<CDelegateSlot*>& Slots() {
    // Never freed: delegates may go during the exit of the process.
    static auto* slots = new std::vector<CDelegateSlot*>();
    return *slots;
  }

  TDelegate* m_pDelegate = nullptr;
};
