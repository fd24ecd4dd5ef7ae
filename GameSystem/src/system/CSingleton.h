#pragma once
// The one instance of a class that exists at most once at a time: the
// derived class hands itself to the constructor, and the pointer is cleared
// again when that instance goes. A later instance takes the place of an
// earlier one still alive; the earlier one then no longer clears it.
template <class T>
class CSingleton {
 public:
  // Null while no instance lives.
  static T* GetSingleton() { return s_pInstance; }

  CSingleton(const CSingleton&) = delete;
  CSingleton& operator=(const CSingleton&) = delete;

 protected:
  explicit CSingleton(T* self) : m_pSelf(self) { s_pInstance = self; }
  virtual ~CSingleton() {
    if (s_pInstance == m_pSelf) s_pInstance = nullptr;
  }

 private:
  T* m_pSelf;
  static inline T* s_pInstance = nullptr;
};
