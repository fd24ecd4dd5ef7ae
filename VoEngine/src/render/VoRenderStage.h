#pragma once
// One step of a render solution: what to clear, which manager draws (scene
// or UI) and with which material solution, pass group and render-id range.
#include <cstdint>

#include "VoEngine/src/core/VoBase.h"

class TiXmlElement;

namespace Engine {

class CRenderStage;

// Called with the stage around its drawing; the result is ignored.
typedef int (*RenderStageCallback)(CRenderStage* stage);

class CRenderStage : public CBase {
  VO_DECLARE_CLASS()

  enum { kTypeScene = 0, kTypeUI = 1 };
  // No material solution or pass group given.
  static constexpr uint32_t kNoName = 0xFFFFFFFFu;

  CRenderStage() = default;
  ~CRenderStage() override;

  // Reads a "RenderStage" element; 1 or 0 (logged). Every field but the
  // callbacks starts again from its default.
  int LoadRenderStage(const TiXmlElement* element);

  int IsEnabled() const { return m_nEnabled; }
  void SetEnabled(int enabled) { m_nEnabled = enabled; }
  int GetType() const { return m_nType; }
  int GetClearFrameBuffer() const { return m_nClearFrameBuffer; }
  int GetClearDepthBuffer() const { return m_nClearDepthBuffer; }
  int GetBeginRenderID() const { return m_nBeginRenderID; }
  int GetEndRenderID() const { return m_nEndRenderID; }
  uint32_t GetSolution() const { return m_uSolution; }
  uint32_t GetPassGroup() const { return m_uPassGroup; }

  // Null removes.
  void SetPreRenderCallback(RenderStageCallback callback) { m_pPreRender = callback; }
  void SetPostRenderCallback(RenderStageCallback callback) { m_pPostRender = callback; }
  RenderStageCallback GetPreRenderCallback() const { return m_pPreRender; }
  RenderStageCallback GetPostRenderCallback() const { return m_pPostRender; }

 private:
  int m_nEnabled = 1;
  int m_nType = kTypeScene;
  int m_nClearFrameBuffer = 0;
  int m_nClearDepthBuffer = 0;
  int m_nBeginRenderID = 0;
  int m_nEndRenderID = 0;
  uint32_t m_uSolution = kNoName;
  uint32_t m_uPassGroup = kNoName;
  RenderStageCallback m_pPreRender = nullptr;
  RenderStageCallback m_pPostRender = nullptr;
};

}  // namespace Engine
