#pragma once
// A drawable thing of the engine's 2D layer: a text block, an animated
// sprite or a free textured quadrilateral. It lives in one UI manager under
// a name hash, made by the UI system's entity factory; once per engine frame
// it offers itself to its manager's draw map under its material when it has
// something to draw, and it writes its own quads (four 68-byte vertices in
// the corner order top-left, bottom-left, bottom-right, top-right, and six
// 16-bit indices base + 4q + 0, 1, 2, 2, 3, 0) into the manager's shared
// batch buffers. Every vertex and index it reports is written: slots it has
// nothing for become degenerate quads that cover no pixel.
#include <cstdint>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace Engine {

class CUIManager;
struct SRenderVertex;

class CUIEntity : public CBase {
  VO_DECLARE_CLASS()

  // Kinds of CUIEntityFactory::CreateUIEntity and CUIManager::CreateUIEntity.
  enum EType { kTypeFont = 0, kTypeSprite = 1, kTypeTexRect = 2 };
  // The depth given to new entities.
  static constexpr float kDefaultDepth = -99.0f;

  CUIEntity(uint32_t nameHash, CUIManager* manager);
  ~CUIEntity() override;
  CUIEntity(const CUIEntity&) = delete;
  CUIEntity& operator=(const CUIEntity&) = delete;

  // The material the entity draws with (may be empty).
  virtual const CMaterialPtr& GetMaterial() const = 0;
  virtual int GetVertexCount() const { return 0; }
  virtual int GetIndexCount() const { return 0; }
  virtual int IsDrawable() const = 0;
  // The per-frame step: offers the entity to its manager's draw map.
  virtual void Update() {}
  // Writes GetVertexCount vertices and GetIndexCount indices, the indices
  // counted from `base`.
  virtual void Fill(SRenderVertex* vertices, uint16_t* indices, int base) {
    (void)vertices;
    (void)indices;
    (void)base;
  }
  // Draws the entity alone with the render device's current pass: its own
  // vertex and index blocks, position, colour and first texture coordinates.
  void Draw();

  uint32_t GetNameHash() const { return m_uNameHash; }
  CUIManager* GetManager() const { return m_pManager; }
  void SetVisible(int visible) { m_bVisible = visible; }
  int IsVisible() const { return m_bVisible; }
  // Also moves z to the depth.
  void SetPosition(float x, float y);
  const float* GetPosition() const { return m_Position; }
  void SetDepth(float depth) { m_fDepth = depth; }
  float GetDepth() const { return m_fDepth; }
  void SetColor(float red, float green, float blue, float alpha);
  const float* GetColor() const { return m_Colour; }
  // The other channels stay.
  void SetAlpha(float alpha) { m_Colour[3] = alpha; }

  // Offers the entity under the material when the material is valid and the
  // entity is drawable.
  void Collect(const CMaterialPtr& material);
  // Update once per engine frame.
  void UpdateOncePerFrame();

  // The next entity of the same material in the manager's draw map.
  CUIEntity* GetDrawLink() const { return m_pDrawLink; }
  void SetDrawLink(CUIEntity* next) { m_pDrawLink = next; }
  // The manager's draw-map stamp when the entity joined a chain, and that
  // chain's material hash.
  uint32_t GetDrawStamp() const { return m_uDrawStamp; }
  uint32_t GetDrawMaterial() const { return m_uDrawMaterial; }
  void SetDrawStamp(uint32_t stamp, uint32_t materialHash) {
    m_uDrawStamp = stamp;
    m_uDrawMaterial = materialHash;
  }

  // Writes one quad of the corners (left, top) to (right, bottom) at depth
  // z in the colour; texCoords are the (u, v) pairs of the four corners.
  static void WriteQuad(SRenderVertex* quad, float left, float top, float right, float bottom, float z,
                        const float* colour, const float (*texCoords)[2]);
  // Four vertices at one point with no colour: a quad that covers nothing.
  static void WriteEmptyQuad(SRenderVertex* quad);
  // The six indices of `quads` quads from quad 0, counted from base.
  static void WriteQuadIndices(uint16_t* indices, int quads, int base);
  // The empty pointer, for kinds that have no material to show.
  static const CMaterialPtr& NoMaterial();

 protected:
  uint32_t m_uNameHash;
  int m_bVisible;
  float m_Position[3];
  float m_Colour[4];
  float m_fDepth;
  int m_nUpdateFrame;
  CUIEntity* m_pDrawLink;
  uint32_t m_uDrawStamp;
  uint32_t m_uDrawMaterial;
  CUIManager* m_pManager;
};

}  // namespace Engine
