#pragma once
// A free textured quadrilateral: four corners placed one by one (corners 0,
// 1, 2 make the first triangle, 2, 3, 0 the second), drawn with a material
// of its own or a private copy of one, so the game can change it for this
// entity alone (radar marks, full-screen tints).
#include <cstdint>

#include "VoEngine/src/ui/VoUIEntity.h"

namespace Engine {

class CUIEntityTexRect : public CUIEntity {
  VO_DECLARE_CLASS()

  struct SCorner {
    float m_Position[3];
    float m_TexCoord[2];
  };

  CUIEntityTexRect(uint32_t nameHash, CUIManager* manager);
  ~CUIEntityTexRect() override;

  // The material of the hash from the material manager; with `clone`, a
  // private copy of it ("<name>.Clone<n>"). Without `clone` a material that
  // does not exist empties the pointer; with it, nothing changes then. 1
  // when the entity holds a material afterwards.
  int SetMaterial(uint32_t nameHash, int clone);
  // Corner 0 to 3 at (x, y, the entity's depth) with texture coordinates
  // (u, v); other indices change nothing.
  void SetCorner(int index, float x, float y, float u, float v);
  const SCorner& GetCorner(int index) const { return m_Corners[index & 3]; }
  // An upright rectangle at the entity's depth, every frame for many
  // entities: corners (left, top), (left, bottom), (right, bottom),
  // (right, top) with (u0, v0) to (u1, v1) likewise.
  void SetRect(float left, float top, float right, float bottom, float u0, float v0, float u1, float v1) {
    const float corners[4][4] = {{left, top, u0, v0}, {left, bottom, u0, v1}, {right, bottom, u1, v1},
                                 {right, top, u1, v0}};
    for (int i = 0; i < 4; ++i) {
      m_Corners[i].m_Position[0] = corners[i][0];
      m_Corners[i].m_Position[1] = corners[i][1];
      m_Corners[i].m_Position[2] = m_fDepth;
      m_Corners[i].m_TexCoord[0] = corners[i][2];
      m_Corners[i].m_TexCoord[1] = corners[i][3];
    }
  }

  const CMaterialPtr& GetMaterial() const override { return m_Material; }
  int GetVertexCount() const override { return 4; }
  int GetIndexCount() const override { return 6; }
  int IsDrawable() const override { return m_bVisible; }
  void Update() override;
  void Fill(SRenderVertex* vertices, uint16_t* indices, int base) override;

 private:
  SCorner m_Corners[4];
  CMaterialPtr m_Material;
};

}  // namespace Engine
