#pragma once
// A battle map (".bmap3d") read from a stream: header, BSP tree, world
// surfaces, named geometries and volumes, entity and light records, the PVS
// bit matrix and the lightmap's name hash. Vertex, index and PVS blocks are
// used in place, so the stream must stay loaded while the map is in use.
//
// Maps arrive as downloaded updates, so nothing in the file is trusted:
// every count, length and index is checked against the bytes left and the
// vertex counts before use, and the tree's depth is bounded. A file that
// does not fit fails with the message of the section where it stopped; what
// was read so far stays until Clear or the next load.
//
// Draw batches: a material chain is drawn with 16-bit indices, so one draw
// may hold at most kMaxBatchVertices vertices. Each surface fits on its own
// (larger ones are refused); materials whose surfaces together may exceed it
// are listed by GetSplitMaterials and their chains must be split by the
// scene manager between surfaces.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "VoEngine/src/bsp/VoBspEntity.h"
#include "VoEngine/src/bsp/VoBspGeometry.h"
#include "VoEngine/src/bsp/VoBspHeader.h"
#include "VoEngine/src/bsp/VoBspLight.h"
#include "VoEngine/src/bsp/VoBspNode.h"
#include "VoEngine/src/bsp/VoBspSurface.h"

namespace Engine {

class CStream;

class CBspMap {
 public:
  // Vertices one 16-bit indexed draw can address.
  static constexpr uint32_t kMaxBatchVertices = 65536;
  // Deepest node accepted; the scene code walks the tree recursively.
  static constexpr int kMaxTreeDepth = 1024;

  // Section messages.
  static constexpr const char* kNodeFail = "Load node fail.";
  static constexpr const char* kGeomFail = "Load geom fail.";
  static constexpr const char* kVolumeFail = "Load volume fail.";
  static constexpr const char* kEntityFail = "Load entity fail.";
  static constexpr const char* kLightFail = "Load light fail.";
  static constexpr const char* kPvsFail = "Load pvs fail.";
  static constexpr const char* kLightmapFail = "Load lightmap fail.";

  using GeometryMap = std::map<uint32_t, std::unique_ptr<SBspGeometry>>;
  using EntityMap = std::map<uint32_t, std::unique_ptr<SBspEntity>>;
  using LightMap = std::map<uint32_t, std::unique_ptr<SBspLight>>;

  CBspMap() = default;
  CBspMap(const CBspMap&) = delete;
  CBspMap& operator=(const CBspMap&) = delete;

  // Clears, then reads the map at the stream's position; 1 or 0. An empty
  // stream fails without a message; a section that does not fit logs its
  // message with the source location (also kept for GetError).
  int LoadFromStream(CStream* stream);
  // Frees every record; the header goes back to its defaults.
  void Clear();

  // The section message of the last failed load, or null.
  const char* GetError() const { return m_pError; }

  SBspHeader& GetHeader() { return m_Header; }
  const SBspHeader& GetHeader() const { return m_Header; }
  SBspNode* GetRoot() const { return m_pRoot; }
  // Every node in file order.
  const std::vector<std::unique_ptr<SBspNode>>& GetNodes() const { return m_Nodes; }
  // Leaves in file order; a leaf's position is its PVS index.
  const std::vector<SBspNode*>& GetLeaves() const { return m_Leaves; }
  // Every leaf surface in file order (owned by the leaves).
  const std::vector<SBspSurface*>& GetWorldSurfaces() const { return m_WorldSurfaces; }
  const GeometryMap& GetGeometries() const { return m_Geometries; }
  const GeometryMap& GetVolumes() const { return m_Volumes; }
  const EntityMap& GetEntities() const { return m_Entities; }
  const LightMap& GetLights() const { return m_Lights; }
  // The bit matrix inside the stream's buffer, at least leaves × row bytes.
  const uint8_t* GetPvs() const { return m_pPvs; }
  uint32_t GetPvsLength() const { return m_uPvsLength; }
  uint32_t GetPvsRowBytes() const { return m_uPvsRowBytes; }
  // 1 when leaf `to` may be seen from leaf `from`; 0 also for leaves out of
  // range or without a PVS.
  int IsLeafVisible(int from, int to) const;
  // HashName of the lightmap texture's name (all bits set for none).
  uint32_t GetLightmap() const { return m_uLightmap; }
  // Material hashes whose drawable surfaces (world and geometries) hold more
  // than kMaxBatchVertices vertices together.
  const std::set<uint32_t>& GetSplitMaterials() const { return m_SplitMaterials; }

 private:
  int ReadHeader(CStream* stream);
  int ReadNodeTree(CStream* stream);
  int ReadNode(CStream* stream, SBspNode* parent, SBspNode* node, int depth);
  int ReadSurface(CStream* stream, SBspSurface* surface);
  int ReadSurfaces(CStream* stream, std::vector<SBspSurface>* surfaces);
  int ReadGeometries(CStream* stream, GeometryMap* map, bool volumes);
  int ReadEntities(CStream* stream);
  int ReadLights(CStream* stream);
  int ReadPvs(CStream* stream);
  int ReadLightmap(CStream* stream);
  void CountBatchVertices();
  int Fail(const char* message, int line);

  SBspHeader m_Header;
  SBspNode* m_pRoot = nullptr;
  std::vector<std::unique_ptr<SBspNode>> m_Nodes;
  std::vector<SBspNode*> m_Leaves;
  std::vector<SBspSurface*> m_WorldSurfaces;
  GeometryMap m_Geometries;
  GeometryMap m_Volumes;
  EntityMap m_Entities;
  LightMap m_Lights;
  const uint8_t* m_pPvs = nullptr;
  uint32_t m_uPvsLength = 0;
  uint32_t m_uPvsRowBytes = 0;
  uint32_t m_uLightmap = 0xFFFFFFFFu;
  std::set<uint32_t> m_SplitMaterials;
  const char* m_pError = nullptr;
};

}  // namespace Engine
