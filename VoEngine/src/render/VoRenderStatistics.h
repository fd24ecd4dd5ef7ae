#pragma once
// Draw calls and faces drawn since the last reset; the game resets them once
// per frame and shows them in its debug overlay.
#include <cstdint>

namespace Engine {

struct SRenderStatistics {
  int32_t m_nDrawCalls = 0;
  int32_t m_nFaces = 0;

  // One draw of `elementCount` vertices or indices: count / 3 faces whatever
  // the primitive mode. A negative count (which GL refuses) adds no faces.
  void AddDraw(int32_t elementCount) {
    ++m_nDrawCalls;
    if (elementCount > 0) m_nFaces += elementCount / 3;
  }
  void Reset() {
    m_nDrawCalls = 0;
    m_nFaces = 0;
  }
};

}  // namespace Engine
