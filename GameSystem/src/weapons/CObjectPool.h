#pragma once
// A free list of objects that are made once and used again: Alloc takes
// the most recently freed one, else makes a new one. Counts what it made
// and destroyed, and the most alive at once.
#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

template <class T>
class CObjectPool {
 public:
  CObjectPool() = default;
  CObjectPool(const CObjectPool&) = delete;
  CObjectPool& operator=(const CObjectPool&) = delete;
  virtual ~CObjectPool() { DeleteFree(); }

  // Null only when making a new object failed.
  virtual T* Alloc() {
    if (!m_Free.empty()) {
      T* object = m_Free.back();
      m_Free.pop_back();
      return object;
    }
    return Create();
  }
  // Null is ignored.
  virtual void Free(T* object) {
    if (object != nullptr) m_Free.push_back(object);
  }
  virtual T* Create() {
    T* object = new (std::nothrow) T();
    if (object == nullptr) return nullptr;
    ++m_nCreated;
    m_nPeak = std::max(m_nPeak, m_nCreated - m_nDeleted);
    return object;
  }
  virtual void Delete(T* object) {
    if (object == nullptr) return;
    delete object;
    ++m_nDeleted;
  }
  // Destroys every pooled object.
  void DeleteFree() {
    for (T* object : m_Free) Delete(object);
    m_Free.clear();
  }

  int64_t GetCreated() const { return m_nCreated; }
  int64_t GetDeleted() const { return m_nDeleted; }
  int64_t GetPeak() const { return m_nPeak; }
  size_t GetFreeCount() const { return m_Free.size(); }

 private:
  std::vector<T*> m_Free;
  int64_t m_nCreated = 0;
  int64_t m_nDeleted = 0;
  int64_t m_nPeak = 0;
};
