#pragma once
// The engine's shared pointer: every pointer to one object shares one
// counted int (from EngineMalloc), so the registry entry holding a resource
// is just one holder among its users. Main thread only: the count is a plain int.
#include "VoEngine/src/core/VoMemory.h"

namespace Engine {

template <class T>
class CSharedPtr {
 public:
  CSharedPtr() = default;
  // Holds the object; with a count it joins that count's holders, without
  // one it becomes the first holder.
  explicit CSharedPtr(T* object, int* count = nullptr) { Assign(object, count); }
  CSharedPtr(const CSharedPtr& other) { Assign(other.m_pObject, other.m_pCount); }
  CSharedPtr& operator=(const CSharedPtr& other) {
    if (this != &other) Assign(other.m_pObject, other.m_pCount);
    return *this;
  }
  // A derived form that disposes differently releases in its own destructor,
  // where its Dispose is still the one that runs.
  virtual ~CSharedPtr() { Release(); }

  // No change when the object is the one already held; otherwise lets the
  // current object go and holds this one. A null object just releases.
  void Assign(T* object, int* count = nullptr) {
    if (object == m_pObject) return;
    Release();
    if (object == nullptr) return;
    if (count == nullptr) {
      count = static_cast<int*>(EngineMalloc(sizeof(int)));
      if (count == nullptr) {
        // Nothing could ever free the object without a count.
        Dispose(object);
        return;
      }
      *count = 0;
    }
    ++*count;
    m_pObject = object;
    m_pCount = count;
  }

  // Drops this holder; the last one frees the count and disposes of the object.
  void Release() {
    T* object = m_pObject;
    int* count = m_pCount;
    m_pObject = nullptr;
    m_pCount = nullptr;
    if (count == nullptr) return;
    if (--*count == 0) {
      EngineFree(count);
      Dispose(object);
    }
  }

  T* Get() const { return m_pObject; }
  T* operator->() const { return m_pObject; }
  T& operator*() const { return *m_pObject; }
  bool IsNull() const { return m_pObject == nullptr; }
  explicit operator bool() const { return m_pObject != nullptr; }
  // The shared count (null when empty), for forms that share this object.
  int* GetCountPointer() const { return m_pCount; }
  int GetCount() const { return m_pCount != nullptr ? *m_pCount : 0; }

 protected:
  // What happens to the object when its last holder goes.
  virtual void Dispose(T* object) { delete object; }

 private:
  T* m_pObject = nullptr;
  int* m_pCount = nullptr;
};

}  // namespace Engine
