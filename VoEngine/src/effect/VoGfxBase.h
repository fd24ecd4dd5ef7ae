#pragma once
// Base of the particle graphics: what turns a particle system's living
// particles into triangles each time the scene draws the system's material.
// The material pass in effect (applied by the scene manager) supplies
// texture, blending and texture animation.
#include <cstdio>

#include "VoEngine/src/core/VoBase.h"

class TiXmlElement;

namespace Engine {

class CCamera;
class CGfxBaseProperty;
class CParticle;
struct SBoundingBox;

class CGfxBase : public CBase {
  VO_DECLARE_CLASS()

  CGfxBase() = default;
  ~CGfxBase() override;
  CGfxBase(const CGfxBase&) = delete;
  CGfxBase& operator=(const CGfxBase&) = delete;

  virtual CGfxBaseProperty* GetProperty() const;
  // 0 debug, 1 billboard.
  virtual int GetType() const = 0;
  virtual void Reset() {}
  virtual void Clear() {}
  // Reads the content of a "Gfx" element; 1.
  virtual int LoadFromXml(const TiXmlElement* element);
  // Writes the content of a "Gfx" element, each line prefixed by indent;
  // 0 for a null file or indent.
  virtual int Save(FILE* file, const char* indent) const;
  // Once per update before drawing, with the scene manager's camera.
  virtual void PrepareFrame(CCamera* camera) = 0;
  // Draws `count` particles of the living list that starts at `first`. A
  // given box has its minimum and maximum widened by every corner drawn.
  virtual void Render(CCamera* camera, CParticle* first, int count, SBoundingBox* box) = 0;
};

}  // namespace Engine
