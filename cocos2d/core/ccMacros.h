/*
 * Wraps assertion, deletion and reference counting in macros that act as single statements, so
 * they fit an unbraced if/else.
 */
#pragma once
// Small helpers shared by the whole 2D framework.
#include <cassert>

#include "cocos2d/core/CCCommon.h"

// Under NDEBUG neither argument is evaluated, so the condition must have no side effects.
#define CCAssert(cond, msg) assert((cond) && (msg))

// Evaluates p twice and assigns to it, so pass a plain variable.
#define CC_SAFE_DELETE(p) \
  do {                    \
    delete (p);           \
    (p) = nullptr;        \
  } while (0)
#define CC_SAFE_DELETE_ARRAY(p) \
  do {                          \
    delete[] (p);               \
    (p) = nullptr;              \
  } while (0)
// Leaves the pointer value as it was, unlike the _NULL form.
#define CC_SAFE_RELEASE(p)       \
  do {                           \
    if (p) (p)->release();       \
  } while (0)
#define CC_SAFE_RELEASE_NULL(p) \
  do {                          \
    if (p) {                    \
      (p)->release();           \
      (p) = nullptr;            \
    }                           \
  } while (0)
#define CC_SAFE_RETAIN(p)  \
  do {                     \
    if (p) (p)->retain();  \
  } while (0)
