/*
 * Draws grids of texture tiles where a 2D camera looks. AddLayer stores a checked copy of each
 * layer under a key, and Draw later walks those copies, works out the range of cells in view and
 * writes one quad per non-empty cell. Quads gather in a CQuadBatch made for one material pass,
 * which sends them to the render system when full and when it is destroyed. Draw needs a manager
 * set beforehand, since the camera comes from it.
 */
#include "VoEngine/src/ui/VoLayerMap.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/material/VoTexture.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/scene/VoCamera2D.h"
#include "VoEngine/src/ui/VoUIEntity.h"
#include "VoEngine/src/ui/VoUIManager.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CLayerMap, CBase)

namespace {

// The quotient cut toward zero, kept within what a cell index needs (a NaN
// camera position counts as 0).
int64_t CellIndex(float position, int tile) {
  // A position of 130 with 32-pixel tiles gives 4.0625, so cell 4; -10 gives cell 0, not -1.
  const double quotient = static_cast<double>(position) / tile;
  // Written as a negated test so that a NaN, which fails every comparison, also enters this
  // branch.
  if (!(quotient > -1e12)) return quotient != quotient ? 0 : -1000000000000;
  // Converting a floating-point value outside the int64_t range is undefined, hence the limits
  // before the cast.
  return quotient < 1e12 ? static_cast<int64_t>(quotient) : 1000000000000;
}

// Vertices and indices of up to kMaxQuadsPerDraw quads, drawn when full and
// at the end.
class CQuadBatch {
 public:
  // With the largest capacity, 16383 quads, there are 65532 vertices and the highest index is
  // 65531, which still fits 16 bits.
  CQuadBatch(CRenderSystem* device, int quads)
      : m_pDevice(device),
        m_nCapacity(quads),
        m_pVertices(device->AllocVertices(4 * quads)),
        m_pIndices(device->AllocIndices(6 * quads)) {}
  // The last, partly filled batch is drawn here, so the object must go out of scope while its pass
  // is still applied.
  ~CQuadBatch() {
    Flush();
    m_pDevice->FreeVertices(m_pVertices);
    m_pDevice->FreeIndices(m_pIndices);
  }
  // Must be checked before Next, which does not test the vertex pointer.
  bool IsReady() const { return m_pVertices != nullptr && m_pIndices != nullptr; }
  // The next quad's four vertices.
  SRenderVertex* Next() {
    // The quad is counted before the caller writes it, so all four vertices must be filled before
    // the next call, which may draw them.
    if (m_nCount == m_nCapacity) Flush();
    return m_pVertices + 4 * m_nCount++;
  }

 private:
  void Flush() {
    if (m_nCount == 0 || !IsReady()) return;
    CUIEntity::WriteQuadIndices(m_pIndices, m_nCount, 0);
    // With buffer 0 bound, GLES2 takes the pointers below as client memory and not as offsets into
    // a buffer object.
    m_pDevice->BindBuffer(GL_ARRAY_BUFFER, 0);
    m_pDevice->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_pDevice->SetVertexArrays(kVertexPosition | kVertexColour | kVertexTexCoord0, m_pVertices);
    m_pDevice->DrawElements(6 * m_nCount, GL_UNSIGNED_SHORT, m_pIndices);
    m_nCount = 0;
  }

  CRenderSystem* m_pDevice;
  int m_nCapacity;
  int m_nCount = 0;
  SRenderVertex* m_pVertices;
  uint16_t* m_pIndices;
};

}  // namespace

CLayerMap::CLayerMap() : m_pManager(nullptr) {}

CLayerMap::~CLayerMap() { DestroyAll(); }

int CLayerMap::AddLayer(uint32_t key, const SUILayer& layer) {
  // Draw divides by the tile sides and indexes m_Cells without a bounds check, so it relies on
  // these two tests. Code that changes a layer through GetLayer must keep them true.
  if (layer.m_nColumns <= 0 || layer.m_nRows <= 0 || layer.m_nTileWidth <= 0 || layer.m_nTileHeight <= 0) return 0;
  if (layer.m_Cells.size() != static_cast<size_t>(layer.m_nColumns) * static_cast<size_t>(layer.m_nRows)) return 0;
  // Replacing a key deletes the earlier layer, so pointers GetLayer returned for it dangle.
  m_Layers[key] = std::make_unique<SUILayer>(layer);
  return 1;
}

SUILayer* CLayerMap::GetLayer(uint32_t key) const {
  auto found = m_Layers.find(key);
  return found != m_Layers.end() ? found->second.get() : nullptr;
}

void CLayerMap::DestroyAll() {
  for (auto& entry : m_Layers) entry.second->m_Material.Release();
  m_Layers.clear();
}

void CLayerMap::Draw(uint32_t solutionHash, uint32_t passGroupHash, int beginRenderId, int endRenderId) {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  if (device == nullptr || m_pManager == nullptr) return;
  device->PushModelMatrix();
  const CCamera2D* camera = m_pManager->GetCamera();
  const float x = camera->GetPosition()[0];
  const float y = camera->GetPosition()[1];
  const float width = static_cast<float>(camera->GetViewportWidth());
  const float height = static_cast<float>(camera->GetViewportHeight());

  for (auto& entry : m_Layers) {
    const SUILayer& layer = *entry.second;
    if (layer.m_bEnabled == 0 || layer.m_Material.IsNull() || layer.m_Material->IsValid() == 0) continue;
    const CMatSolution* solution = layer.m_Material->GetSolution(solutionHash);
    const CMatPassGroup* group = solution != nullptr ? solution->GetPassGroup(passGroupHash) : nullptr;
    if (group == nullptr) continue;
    // With the camera at x 100, a viewport 320 wide, 32-pixel tiles and 10 columns, the first
    // column is 3 and the last is 13 cut to 9.
    const int64_t firstColumn = std::max<int64_t>(0, CellIndex(x, layer.m_nTileWidth));
    const int64_t lastColumn = std::min<int64_t>(layer.m_nColumns - 1, CellIndex(x + width, layer.m_nTileWidth));
    const int64_t firstRow = std::max<int64_t>(0, CellIndex(y, layer.m_nTileHeight));
    const int64_t lastRow = std::min<int64_t>(layer.m_nRows - 1, CellIndex(y + height, layer.m_nTileHeight));
    // A view wholly beside the grid leaves an empty range: a right edge at -50 gives last column
    // -1.
    if (lastColumn < firstColumn || lastRow < firstRow) continue;
    // An upper bound on the quads, as empty cells are counted too; it keeps the batch small for
    // small views.
    const int64_t budget = (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1);

    for (CMatPass* pass : group->GetPasses()) {
      if (pass->GetRenderID() < beginRenderId || pass->GetRenderID() > endRenderId) continue;
      if (device->ApplyPass(pass) == 0) continue;
      const CTexturePtr& texture = pass->GetTexture(0);
      const int textureWidth = texture.IsNull() ? 0 : texture->GetWidth();
      const int textureHeight = texture.IsNull() ? 0 : texture->GetHeight();
      // Whole tiles only: a 256-pixel texture with 32-pixel tiles has 8 per row, and a narrower
      // strip left at the right edge is not addressed.
      const int perRow = textureWidth / layer.m_nTileWidth;
      // A texture narrower than a tile holds no tile to draw.
      if (perRow <= 0 || textureHeight <= 0) continue;
      const float tileU = static_cast<float>(layer.m_nTileWidth) / textureWidth;
      const float tileV = static_cast<float>(layer.m_nTileHeight) / textureHeight;
      // Made anew for each pass, so its destructor draws the remaining quads before the next
      // ApplyPass.
      CQuadBatch batch(device, static_cast<int>(std::min<int64_t>(budget, kMaxQuadsPerDraw)));
      if (!batch.IsReady()) continue;
      for (int64_t row = firstRow; row <= lastRow; ++row) {
        for (int64_t column = firstColumn; column <= lastColumn; ++column) {
          const uint16_t cell = layer.m_Cells[static_cast<size_t>(row * layer.m_nColumns + column)];
          // Cell 0x1303 is tile 19 with both mirror bits set; at 8 tiles per row it lies in row 2,
          // column 3, so u runs from 0.375 to 0.5 before mirroring.
          const int tile = cell >> 8;
          if (tile == kEmptyTile) continue;
          const int tileRow = tile / perRow;
          const int tileColumn = tile % perRow;
          float u[2] = {tileColumn * tileU, (tileColumn + 1) * tileU};
          float v[2] = {tileRow * tileV, (tileRow + 1) * tileV};
          if ((cell & kMirrorH) != 0) std::swap(u[0], u[1]);
          if ((cell & kMirrorV) != 0) std::swap(v[0], v[1]);
          const float texCoords[4][2] = {{u[0], v[0]}, {u[0], v[1]}, {u[1], v[1]}, {u[1], v[0]}};
          // Positions count from the grid's own corner at (0, 0); the camera position is not
          // subtracted here.
          const float left = static_cast<float>(column * layer.m_nTileWidth);
          const float top = static_cast<float>(row * layer.m_nTileHeight);
          CUIEntity::WriteQuad(batch.Next(), left, top, left + layer.m_nTileWidth, top + layer.m_nTileHeight,
                               layer.m_fDepth, layer.m_Colour, texCoords);
        }
      }
    }
  }
  device->PopModelMatrix();
}

}  // namespace Engine
