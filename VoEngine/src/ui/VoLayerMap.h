#pragma once
// Tile layers under a UI manager's entities: each layer is a grid of 16-bit
// cells naming tiles of its material's texture, drawn where the manager's 2D
// camera looks. Nothing in the engine's files describes layers, so layers
// come only through AddLayer.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace Engine {

class CUIManager;

// One layer. A cell's high byte is the tile's index in the texture, counted
// row by row from the top-left (0xFF: an empty cell); bit 0 of the low byte
// mirrors the tile horizontally, bit 1 vertically.
struct SUILayer {
  int m_bEnabled = 1;
  float m_Colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float m_fDepth = -99.0f;
  int m_nColumns = 0;
  int m_nRows = 0;
  int m_nTileWidth = 0;  // pixels
  int m_nTileHeight = 0;
  std::vector<uint16_t> m_Cells;  // row by row, columns × rows
  CMaterialPtr m_Material;
};

class CLayerMap : public CBase {
  VO_DECLARE_CLASS()

  enum ECell : uint16_t { kEmptyTile = 0xFF, kMirrorH = 0x01, kMirrorV = 0x02 };
  // Quads one draw call holds: their vertices must stay within 16-bit indices.
  static constexpr int kMaxQuadsPerDraw = 16383;

  CLayerMap();
  ~CLayerMap() override;
  CLayerMap(const CLayerMap&) = delete;
  CLayerMap& operator=(const CLayerMap&) = delete;

  // Adds the layer under the key, replacing the one there; 0 (nothing
  // changed) unless columns, rows and the tile sides are positive and the
  // cells number columns × rows.
  int AddLayer(uint32_t key, const SUILayer& layer);
  // Null for an unknown key.
  SUILayer* GetLayer(uint32_t key) const;
  int GetLayerCount() const { return static_cast<int>(m_Layers.size()); }
  // Releases every layer's material and deletes the layers.
  void DestroyAll();
  void SetManager(CUIManager* manager) { m_pManager = manager; }

  // Draws the cells of every enabled layer in ascending key order that the
  // manager's camera sees, with each pass of the layer material's pass group
  // (solution, passGroup) whose render id lies within [begin, end].
  void Draw(uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId, int endRenderId);

 private:
  std::map<uint32_t, std::unique_ptr<SUILayer>> m_Layers;
  CUIManager* m_pManager;
};

}  // namespace Engine
