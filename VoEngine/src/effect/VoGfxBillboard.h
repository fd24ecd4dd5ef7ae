#pragma once
// The billboard gfx (kind 1): every particle a textured, coloured quad two
// units wide at scale 1, facing the camera (direction type 0, and any type
// other than 1) or turned by the particle's own orientation (type 1), spun
// by its rotation, moved by Offset along its facing. All quads of a system
// go into one vertex and one index block and one indexed draw.
#include "VoEngine/src/effect/VoGfxBase.h"

namespace Engine {

struct SRenderVertex;

class CGfxBillboard : public CGfxBase {
  VO_DECLARE_CLASS()

  // Quads one draw holds: four vertices each must stay within 16-bit indices.
  static constexpr int kMaxQuads = 16384;

  CGfxBillboard();

  CGfxBaseProperty* GetProperty() const override;
  int GetType() const override { return 1; }
  // Reads "DirectionType" and "Offset".
  int LoadFromXml(const TiXmlElement* element) override;
  int Save(FILE* file, const char* indent) const override;
  // The face matrix for camera-facing quads.
  void PrepareFrame(CCamera* camera) override;
  void Render(CCamera* camera, CParticle* first, int count, SBoundingBox* box) override;

  void SetDirectionType(int type) { m_nDirectionType = type; }
  int GetDirectionType() const { return m_nDirectionType; }
  void SetOffset(float offset) { m_fOffset = offset; }
  float GetOffset() const { return m_fOffset; }
  // 16 floats, rows s, u, f: quad x onto s, y onto u, +Z onto f (toward the viewer).
  const float* GetFaceMatrix() const { return m_FaceMatrix; }

 private:
  // Type 1 turns quads by the particles; every other type faces the camera.
  bool IsTurnedByParticle() const { return m_nDirectionType == 1; }
  // The four vertices of one particle, widening the box when given.
  void BuildQuad(const CCamera* camera, const CParticle& particle, SRenderVertex* vertices, SBoundingBox* box) const;

  int m_nDirectionType = 0;
  float m_fOffset = 0.0f;
  float m_FaceMatrix[16];
};

}  // namespace Engine
