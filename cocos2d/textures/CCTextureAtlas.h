#pragma once
// An array of textured, coloured quads sharing one texture, drawn a
// contiguous run at a time with one indexed draw call from GL buffers. The
// owner chooses the program and blend function before drawing. Buffers are
// made again on "event_come_to_foreground". Main thread only.
#include <GLES2/gl2.h>

#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/ccTypes.h"

namespace cocos2d {

class CCTexture2D;

class CCTextureAtlas : public CCObject {
 public:
  // 16-bit indices address 65536 vertices: 16384 quads.
  static constexpr unsigned int kMaxCapacity = 16384;

  CCTextureAtlas();
  ~CCTextureAtlas() override;

  virtual unsigned int getTotalQuads() { return m_uTotalQuads; }
  virtual unsigned int getCapacity() { return m_uCapacity; }
  virtual CCTexture2D* getTexture() { return m_pTexture; }
  virtual void setTexture(CCTexture2D* texture);
  // The caller may write through the array, so every quad counts as changed.
  virtual ccV3F_C4B_T2F_Quad* getQuads();
  // Takes the array over (malloc'ed, capacity quads): the atlas frees it
  // when destroyed. The previous array is left to the caller.
  virtual void setQuads(ccV3F_C4B_T2F_Quad* quads);

  // Texture from the texture cache. False, with no texture and no arrays,
  // when the picture cannot be loaded.
  bool initWithFile(const char* file, unsigned int capacity);
  // False when the arrays cannot be allocated or the capacity is above
  // kMaxCapacity.
  bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

  // Index below capacity; total quads grows to index + 1 when needed.
  void updateQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index);
  // Index at most total quads, and total quads below capacity.
  void insertQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index);
  void removeQuadAtIndex(unsigned int index);
  // Keeps the memory.
  void removeAllQuads() { m_uTotalQuads = 0; }
  // Keeps the first quads, zeroes new ones. An allocation failure leaves
  // the atlas empty (capacity 0); a capacity above kMaxCapacity is refused
  // with the atlas unchanged.
  bool resizeCapacity(unsigned int newCapacity);

  void drawQuads() { drawNumberOfQuads(m_uTotalQuads, 0); }
  void drawNumberOfQuads(unsigned int n, unsigned int start);

  // Observer of "event_come_to_foreground": new buffers, everything uploaded
  // again.
  void listenBackToForeground(CCObject* object);

  // Whether some quads have changed since they were last uploaded.
  bool isDirty() const { return m_uDirtyBegin < m_uDirtyEnd; }

 private:
  void setupIndices();
  void mapBuffers();
  void deleteBuffers();
  void markDirty(unsigned int begin, unsigned int end);

  GLushort* m_pIndices = nullptr;
  GLuint m_pBuffersVBO[2] = {0, 0};
  // The GL context the buffers were made in: names are only deleted there,
  // never in a recreated context, where the same numbers may be someone
  // else's buffers.
  const void* m_pBuffersContext = nullptr;
  // Quads [begin, end) changed since their last upload; drawing uploads the
  // part it draws and keeps the rest for later draws.
  unsigned int m_uDirtyBegin = 0;
  unsigned int m_uDirtyEnd = 0;
  unsigned int m_uTotalQuads = 0;
  unsigned int m_uCapacity = 0;
  CCTexture2D* m_pTexture = nullptr;
  ccV3F_C4B_T2F_Quad* m_pQuads = nullptr;
};

}  // namespace cocos2d
