#pragma once
// A named state of an actor's state machine; states of the current list are
// chained through their own "next" pointer.
class CFSMState {
 public:
  virtual ~CFSMState() = default;
  virtual void OnEnter() {}

  CFSMState* GetNext() const { return m_pNext; }
  void SetNext(CFSMState* next) { m_pNext = next; }

 private:
  CFSMState* m_pNext = nullptr;
};
