/*
 * Gives each keyword its own heap copies of its two texts, made on construction and freed on
 * destruction.
 */
#include "VoEngine/src/core/VoKeyword.h"

#include <cstring>
#include <new>

#include "VoEngine/src/core/VoMemory.h"

namespace Engine {

namespace {

char* CopyText(const char* text) {
  if (text == nullptr) text = "";
  size_t length = std::strlen(text) + 1;
  char* copy = static_cast<char*>(EngineMalloc(length));
  if (copy == nullptr) throw std::bad_alloc();
  std::memcpy(copy, text, length);
  return copy;
}

}  // namespace

VO_IMPLEMENT_CLASS(CKeyword, CBase)

CKeyword::CKeyword(int type, const char* name, const char* description)
    : m_nType(type), m_szName(CopyText(name)), m_szDescription(nullptr) {
  // A constructor that throws never gets its destructor run, so the name copied above must be
  // freed here if the second copy fails.
  try {
    m_szDescription = CopyText(description);
  } catch (...) {
    EngineFree(m_szName);
    throw;
  }
}

CKeyword::~CKeyword() {
  EngineFree(m_szName);
  EngineFree(m_szDescription);
}

}  // namespace Engine
