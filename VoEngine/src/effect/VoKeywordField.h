#pragma once
// One keyword of a particle property set as a table row: its declaration
// (type, name, description) with the functions that set and read the field
// of a record of class T in text form. Each property class keeps a table of
// its own keywords and hands the others on to its parent set.
#include <cstddef>
#include <cstring>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/core/VoKeywordSet.h"

namespace Engine {

template <class T>
struct SKeywordField {
  int m_nType;
  const char* m_szName;
  const char* m_szDescription;
  // 1 when the value was stored.
  int (*m_pSet)(T* target, const char* text);
  // The buffer with the text, or null when it does not fit.
  char* (*m_pGet)(const T* target, char* buffer, int capacity);
};

// Declares the rows' keywords in the set, in table order.
template <class T, size_t N>
void AddKeywordFields(CKeywordSet* set, const SKeywordField<T> (&fields)[N]) {
  for (const SKeywordField<T>& field : fields) set->AddKeyword(field.m_nType, field.m_szName, field.m_szDescription);
}

template <class T, size_t N>
const SKeywordField<T>* FindKeywordField(const SKeywordField<T> (&fields)[N], const char* name) {
  if (name == nullptr) return nullptr;
  for (const SKeywordField<T>& field : fields) {
    if (std::strcmp(field.m_szName, name) == 0) return &field;
  }
  return nullptr;
}

// The row's setter result; -1 when the name is no row of the table or the
// target is no T (the caller then asks its parent set).
template <class T, size_t N>
int SetKeywordField(const SKeywordField<T> (&fields)[N], CBase* target, const char* name, const char* text) {
  const SKeywordField<T>* field = FindKeywordField(fields, name);
  if (field == nullptr || text == nullptr || !IsKindOf(target, &T::s_ClassInfo)) return -1;
  return field->m_pSet(static_cast<T*>(target), text);
}

// The row's text; null with *found false when the name is no row of the
// table or the target is no T.
template <class T, size_t N>
char* GetKeywordField(const SKeywordField<T> (&fields)[N], CBase* target, const char* name, char* buffer, int capacity,
                      bool* found) {
  const SKeywordField<T>* field = FindKeywordField(fields, name);
  *found = field != nullptr && buffer != nullptr && capacity > 0 && IsKindOf(target, &T::s_ClassInfo);
  if (!*found) return nullptr;
  buffer[0] = '\0';
  return field->m_pGet(static_cast<const T*>(target), buffer, capacity);
}

// A derived set's SetValue and GetValue: its own rows first, then the parent
// set's (called as that class, not through the virtual).
template <class Parent, class T, size_t N>
int SetFieldOrParent(Parent* set, const SKeywordField<T> (&fields)[N], CBase* target, const char* name,
                     const char* text) {
  const int result = SetKeywordField(fields, target, name, text);
  return result >= 0 ? result : set->Parent::SetValue(target, name, text);
}

template <class Parent, class T, size_t N>
char* GetFieldOrParent(Parent* set, const SKeywordField<T> (&fields)[N], CBase* target, const char* name, char* buffer,
                       int capacity) {
  bool found = false;
  char* text = GetKeywordField(fields, target, name, buffer, capacity, &found);
  return found ? text : set->Parent::GetValue(target, name, buffer, capacity);
}

}  // namespace Engine

// In a property class derived from a keyword set: the one instance (made on
// first use and kept until exit, as objects may ask for it from static
// destructors) and the two value operations. Leaves the class public.
#define VO_DECLARE_FIELD_PROPERTY(cls)                                                            \
  VO_DECLARE_CLASS()                                                                              \
  static cls* GetInstance();                                                                      \
  int SetValue(::Engine::CBase* target, const char* name, const char* text) override;             \
  char* GetValue(::Engine::CBase* target, const char* name, char* buffer, int capacity) override; \
                                                                                                  \
 protected:                                                                                       \
  cls();                                                                                          \
                                                                                                  \
 public:

// In its source file, inside namespace Engine, after the table kFields of
// its own rows: the rows first, then the parent set.
#define VO_IMPLEMENT_FIELD_PROPERTY(cls, parent)                                     \
  VO_IMPLEMENT_CLASS(cls, parent)                                                    \
  cls::cls() { AddKeywordFields(this, kFields); }                                    \
  cls* cls::GetInstance() {                                                          \
    static cls* const s_pInstance = new cls();                                       \
    return s_pInstance;                                                              \
  }                                                                                  \
  int cls::SetValue(CBase* target, const char* name, const char* text) {             \
    return SetFieldOrParent<parent>(this, kFields, target, name, text);              \
  }                                                                                  \
  char* cls::GetValue(CBase* target, const char* name, char* buffer, int capacity) { \
    return GetFieldOrParent<parent>(this, kFields, target, name, buffer, capacity);  \
  }
