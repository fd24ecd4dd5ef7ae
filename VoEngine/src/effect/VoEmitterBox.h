#pragma once
// The box emitter (kind 2): particles start anywhere in a box around the
// emitter. The extents are turned by the emitter's world orientation before
// the jitter, so the box is aligned with the axes after that turn.
#include "VoEngine/src/effect/VoEmitterBase.h"

namespace Engine {

class CEmitterBox : public CEmitterBase {
  VO_DECLARE_CLASS()

  explicit CEmitterBox(CParticleSystem* system);

  CEmitterBaseProperty* GetProperty() const override;
  int GetType() const override { return 2; }
  void Reset() override;
  int Emit(CParticle* particle) override { return EmitShaped(particle); }

  // Stored as absolute values.
  void SetWidth(float width);
  void SetHeight(float height);
  void SetLength(float length);
  float GetWidth() const { return m_Size[0]; }
  float GetHeight() const { return m_Size[1]; }
  float GetLength() const { return m_Size[2]; }

 protected:
  void AddShapeOffset(float* position, const float* worldOrientation, const float* scale, float largest) override;
  int LoadShapeChild(const TiXmlElement* child) override;
  void SaveShape(FILE* file, const char* indent) const override;

 private:
  float m_Size[3] = {1.0f, 1.0f, 1.0f};  // width, height, length
};

}  // namespace Engine
