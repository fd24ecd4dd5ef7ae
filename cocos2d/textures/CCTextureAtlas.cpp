/*
 * Batches textured quads so that many can be drawn with one GL call. The quads live in a
 * client-side array, and the editing methods change that array and widen one dirty range instead
 * of calling GL. drawNumberOfQuads uploads the dirty quads it is about to show, then draws them as
 * indexed triangles. The index buffer depends on the capacity alone and is rebuilt when that
 * changes. Because the client arrays hold the full content, the GL buffers can be recreated from
 * them after a return to the foreground. An init must succeed before quads can be added.
 */
#include "cocos2d/textures/CCTextureAtlas.h"

#include <EGL/egl.h>
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "cocos2d/core/ccMacros.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/gl/ccGLStateCache.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"

namespace cocos2d {

namespace {

const char* const kComeToForeground = "event_come_to_foreground";

// The context current on this thread: EGL's when the context came from EGL
// (SDL's own EGL windows, headless runs), else SDL's (GLX windows).
const void* CurrentGLContext() {
  EGLContext context = eglGetCurrentContext();
  if (context != EGL_NO_CONTEXT) return context;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return SDL_GL_GetCurrentContext();
  return nullptr;
}

}  // namespace

CCTextureAtlas::CCTextureAtlas() = default;

CCTextureAtlas::~CCTextureAtlas() {
  std::free(m_pQuads);
  std::free(m_pIndices);
  // The names are passed to GL only if the context that made them is current; otherwise they are
  // just forgotten.
  deleteBuffers();
  CC_SAFE_RELEASE(m_pTexture);
  extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kComeToForeground);
}

void CCTextureAtlas::setTexture(CCTexture2D* texture) {
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pTexture);
  m_pTexture = texture;
}

ccV3F_C4B_T2F_Quad* CCTextureAtlas::getQuads() {
  // The caller may write through the returned pointer, so the whole array counts as changed. A
  // draw clears that mark, so fetch the pointer again before writing after a draw.
  markDirty(0, m_uCapacity);
  return m_pQuads;
}

void CCTextureAtlas::setQuads(ccV3F_C4B_T2F_Quad* quads) {
  // The atlas later passes this pointer to std::realloc and std::free, so it must come from the
  // malloc family and have room for m_uCapacity quads.
  m_pQuads = quads;
  markDirty(0, m_uCapacity);
}

bool CCTextureAtlas::initWithFile(const char* file, unsigned int capacity) {
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
  if (texture == nullptr) {
    CCLOG("CCTextureAtlas: no texture from %s", file ? file : "(null)");
    return false;
  }
  return initWithTexture(texture, capacity);
}

bool CCTextureAtlas::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
  // Indices are 16-bit and a quad has 4 vertices, so at most 65536 / 4 = 16384 quads can be
  // addressed.
  if (capacity > kMaxCapacity) {
    CCLOG("CCTextureAtlas: capacity %u is above %u quads", capacity, kMaxCapacity);
    return false;
  }
  m_uTotalQuads = 0;
  m_uCapacity = capacity;
  setTexture(texture);
  m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(std::calloc(capacity, sizeof(ccV3F_C4B_T2F_Quad)));
  m_pIndices = static_cast<GLushort*>(std::calloc(capacity, 6 * sizeof(GLushort)));
  // calloc may return null for 0 elements, so null counts as a failure only when some capacity was
  // asked for.
  if (capacity != 0 && (m_pQuads == nullptr || m_pIndices == nullptr)) {
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = nullptr;
    m_pIndices = nullptr;
    m_uCapacity = 0;
    CC_SAFE_RELEASE_NULL(m_pTexture);
    return false;
  }

  extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(CCTextureAtlas::listenBackToForeground), kComeToForeground, nullptr);
  // The indices must be filled in before mapBuffers, which copies both arrays into GL.
  setupIndices();
  glGenBuffers(2, m_pBuffersVBO);
  m_pBuffersContext = CurrentGLContext();
  mapBuffers();
  markDirty(0, m_uCapacity);
  return true;
}

void CCTextureAtlas::listenBackToForeground(CCObject* object) {
  (void)object;
  // The context usually survives a trip to the background; then the old
  // buffers are still alive and must go, or every return leaks two.
  deleteBuffers();
  glGenBuffers(2, m_pBuffersVBO);
  m_pBuffersContext = CurrentGLContext();
  mapBuffers();
  markDirty(0, m_uCapacity);
}

void CCTextureAtlas::setupIndices() {
  for (unsigned int i = 0; i < m_uCapacity; ++i) {
    // Two triangles share the edge between v + 1 and v + 2. Quad 2 starts at vertex 8 and yields
    // 8, 9, 10 and 11, 10, 9.
    const GLushort v = static_cast<GLushort>(i * 4);
    GLushort* out = m_pIndices + i * 6;
    out[0] = v;
    out[1] = static_cast<GLushort>(v + 1);
    out[2] = static_cast<GLushort>(v + 2);
    out[3] = static_cast<GLushort>(v + 3);
    out[4] = static_cast<GLushort>(v + 2);
    out[5] = static_cast<GLushort>(v + 1);
  }
}

void CCTextureAtlas::mapBuffers() {
  glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
  // Allocates the GL storage anew at the current capacity as well as filling it, so this has to
  // follow any change of capacity.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_uCapacity * sizeof(ccV3F_C4B_T2F_Quad)), m_pQuads,
               GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_uCapacity * 6 * sizeof(GLushort)), m_pIndices,
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void CCTextureAtlas::deleteBuffers() {
  // Buffer names mean something only in the context that made them; in another context the same
  // numbers could belong to someone else's buffers.
  if ((m_pBuffersVBO[0] != 0 || m_pBuffersVBO[1] != 0) && m_pBuffersContext != nullptr &&
      m_pBuffersContext == CurrentGLContext()) {
    glDeleteBuffers(2, m_pBuffersVBO);
  }
  m_pBuffersVBO[0] = 0;
  m_pBuffersVBO[1] = 0;
  m_pBuffersContext = nullptr;
}

void CCTextureAtlas::markDirty(unsigned int begin, unsigned int end) {
  // The range is half-open and clamped to the capacity, and an empty one is dropped before it can
  // stretch the stored range. One range covers all changes: marking [2, 3) and then [10, 11)
  // leaves [2, 11).
  end = std::min(end, m_uCapacity);
  if (begin >= end) return;
  if (!isDirty()) {
    m_uDirtyBegin = begin;
    m_uDirtyEnd = end;
  } else {
    m_uDirtyBegin = std::min(m_uDirtyBegin, begin);
    m_uDirtyEnd = std::max(m_uDirtyEnd, end);
  }
}

void CCTextureAtlas::updateQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index) {
  if (quad == nullptr || m_pQuads == nullptr || index >= m_uCapacity) {
    CCLOG("CCTextureAtlas: update of quad %u refused (capacity %u)", index, m_uCapacity);
    return;
  }
  m_pQuads[index] = *quad;
  // Writing past the current total raises it: index 5 with 2 quads makes the total 6, and slots 2
  // to 4 count with whatever they hold.
  m_uTotalQuads = std::max(m_uTotalQuads, index + 1);
  markDirty(index, index + 1);
}

void CCTextureAtlas::insertQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index) {
  if (quad == nullptr || m_pQuads == nullptr || index > m_uTotalQuads || m_uTotalQuads >= m_uCapacity) {
    CCLOG("CCTextureAtlas: insert at %u refused (%u of %u quads)", index, m_uTotalQuads, m_uCapacity);
    return;
  }
  const unsigned int oldTotal = m_uTotalQuads;
  ++m_uTotalQuads;
  if (index != oldTotal) {
    // The regions overlap, which memmove allows and memcpy does not. Inserting at 1 among 4 quads
    // shifts 3 of them up by one.
    std::memmove(m_pQuads + index + 1, m_pQuads + index, (oldTotal - index) * sizeof(ccV3F_C4B_T2F_Quad));
  }
  m_pQuads[index] = *quad;
  markDirty(index, m_uTotalQuads);
}

void CCTextureAtlas::removeQuadAtIndex(unsigned int index) {
  if (index >= m_uTotalQuads) {
    CCLOG("CCTextureAtlas: removal of quad %u refused (%u quads)", index, m_uTotalQuads);
    return;
  }
  const unsigned int following = m_uTotalQuads - index - 1;
  if (following != 0) {
    std::memmove(m_pQuads + index, m_pQuads + index + 1, following * sizeof(ccV3F_C4B_T2F_Quad));
  }
  --m_uTotalQuads;
  // The quads that moved down need a new upload. Removing the last quad gives an empty range, so
  // nothing is marked.
  markDirty(index, m_uTotalQuads);
}

bool CCTextureAtlas::resizeCapacity(unsigned int newCapacity) {
  if (newCapacity == m_uCapacity) return true;
  if (newCapacity > kMaxCapacity) {
    CCLOG("CCTextureAtlas: capacity %u is above %u quads", newCapacity, kMaxCapacity);
    return false;
  }
  const unsigned int oldCapacity = m_uCapacity;
  // Shrinking drops the quads beyond the new capacity.
  m_uTotalQuads = std::min(m_uTotalQuads, newCapacity);
  m_uCapacity = newCapacity;

  if (newCapacity == 0) {
    // realloc to 0 bytes may free and still return null: do it plainly.
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = nullptr;
    m_pIndices = nullptr;
  } else {
    void* quads = std::realloc(m_pQuads, newCapacity * sizeof(ccV3F_C4B_T2F_Quad));
    void* indices = std::realloc(m_pIndices, newCapacity * 6 * sizeof(GLushort));
    if (quads == nullptr || indices == nullptr) {
      // A failed realloc leaves the old block owned by us; free each once.
      std::free(quads != nullptr ? quads : m_pQuads);
      std::free(indices != nullptr ? indices : m_pIndices);
      m_pQuads = nullptr;
      m_pIndices = nullptr;
      // After a failed resize the atlas is empty with capacity 0, so draws return early and edits
      // are refused.
      m_uCapacity = 0;
      m_uTotalQuads = 0;
      m_uDirtyBegin = m_uDirtyEnd = 0;
      return false;
    }
    m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(quads);
    m_pIndices = static_cast<GLushort*>(indices);
    if (newCapacity > oldCapacity) {
      // realloc leaves the added part uninitialised, so the new slots are zeroed as calloc does in
      // the init.
      std::memset(m_pQuads + oldCapacity, 0, (newCapacity - oldCapacity) * sizeof(ccV3F_C4B_T2F_Quad));
    }
  }
  setupIndices();
  mapBuffers();
  // The old range may reach past a smaller capacity, so it is discarded before everything is
  // marked again.
  m_uDirtyBegin = m_uDirtyEnd = 0;
  markDirty(0, m_uCapacity);
  return true;
}

void CCTextureAtlas::drawNumberOfQuads(unsigned int n, unsigned int start) {
  if (n == 0 || m_pQuads == nullptr || start >= m_uCapacity) return;
  // The buffers hold capacity quads; drawing past them would read garbage.
  n = std::min(n, m_uCapacity - start);
  const unsigned int end = start + n;

  ccGLBindTexture2D(m_pTexture != nullptr ? m_pTexture->getName() : 0);
  glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
  if (isDirty()) {
    // Uploads just the overlap of the drawn and the dirty quads.
    const unsigned int lo = std::max(start, m_uDirtyBegin);
    const unsigned int hi = std::min(end, m_uDirtyEnd);
    if (lo < hi) {
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(lo * sizeof(ccV3F_C4B_T2F_Quad)),
                      static_cast<GLsizeiptr>((hi - lo) * sizeof(ccV3F_C4B_T2F_Quad)), m_pQuads + lo);
    }
    // Only the drawn part is clean now; changes outside it wait for the
    // draw that shows them.
    if (m_uDirtyBegin >= start && m_uDirtyEnd <= end) {
      m_uDirtyBegin = m_uDirtyEnd = 0;
    } else if (m_uDirtyBegin >= start && m_uDirtyBegin < end) {
      // Dirty [2, 11) with a draw of [0, 5) uploads 2 to 4 and leaves [5, 11). A draw of [4, 6)
      // falls strictly inside, and one range cannot have a hole, so it stays whole and those quads
      // are uploaded again later.
      m_uDirtyBegin = end;
    } else if (m_uDirtyEnd > start && m_uDirtyEnd <= end) {
      m_uDirtyEnd = start;
    }
  }

  ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
  const GLsizei stride = sizeof(ccV3F_C4B_T2F);
  // With a buffer bound, the last argument is a byte offset into it rather than an address.
  // Colours are normalised, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const GLvoid*>(offsetof(ccV3F_C4B_T2F, vertices)));
  glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const GLvoid*>(offsetof(ccV3F_C4B_T2F, colors)));
  glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const GLvoid*>(offsetof(ccV3F_C4B_T2F, texCoords)));

  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
  // The start is a byte offset into the index buffer: quad 10 begins at 10 * 6 * 2 = 120.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT,
                 reinterpret_cast<const GLvoid*>(static_cast<uintptr_t>(start) * 6 * sizeof(GLushort)));
  // Left bound, these buffers would turn later client-side array pointers into offsets.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  ++g_uNumberOfDraws;
}

}  // namespace cocos2d
