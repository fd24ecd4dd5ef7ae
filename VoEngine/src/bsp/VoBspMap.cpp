/*
 * Reads a battle map from a stream in a fixed order of sections and answers leaf visibility from
 * the result. LoadFromStream clears the old map and runs one reader per section; each leaves the
 * stream where the next begins, and the first to return 0 ends the load through Fail. The node
 * tree must come first among the records: geometries and volumes are linked into its leaves, and
 * the PVS row size follows from the leaf count. The PVS stays in the stream's buffer, while
 * surfaces are copied into the map.
 */
#include "VoEngine/src/bsp/VoBspMap.h"

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoStream.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "index blocks are used in place as little-endian words");

namespace Engine {

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr uint64_t kHeaderBytes = 92;
constexpr uint64_t kNodeBytes = 68;  // without the surface count and surfaces
constexpr uint64_t kSurfaceFixedBytes = 16;
constexpr uint64_t kVertexBytes = kRenderVertexStride;
// One triangle over one vertex, its indices padded: the least a surface takes.
constexpr uint64_t kSmallestSurfaceBytes = kSurfaceFixedBytes + kVertexBytes + 8;
// Key, centre, minimum and maximum plus the surface count: 4 + 36 + 4. Unlike kNodeBytes, this
// includes the count that ReadSurfaces reads.
constexpr uint64_t kGeometryFixedBytes = 44;
constexpr uint64_t kEntityBytes = 56;
constexpr uint64_t kEntityMeshBytes = 12;
constexpr uint64_t kLightBytes = 92;
constexpr uint64_t kPvsFixedBytes = 12;

// The position must not lie past the size, since the unsigned difference would wrap to a huge
// value.
uint64_t Left(const CStream* stream) { return uint64_t(stream->GetSize()) - stream->GetPosition(); }

bool Has(const CStream* stream, uint64_t bytes) { return stream->IsValid() && Left(stream) >= bytes; }

void ReadFloats(CStream* stream, float* out, int count) {
  for (int i = 0; i < count; ++i) out[i] = stream->ReadFloat();
}

uint32_t ReadU32(CStream* stream) { return static_cast<uint32_t>(stream->ReadInt()); }

// Red comes from the lowest byte and the top byte is ignored: 0x000080FF gives 1.0, 128/255 (about
// 0.502) and 0.0.
void Unpack(uint32_t packed, float* rgb) {
  for (int i = 0; i < 3; ++i) rgb[i] = float((packed >> (8 * i)) & 0xFFu) / 255.0f;
}

// A count that cannot be negative and whose smallest records must fit in
// what is left.
bool CountFits(const CStream* stream, int32_t count, uint64_t smallestRecord) {
  return count >= 0 && uint64_t(count) * smallestRecord <= Left(stream);
}

// The comparisons are strict, so boxes that only share a face do not overlap: 0 to 1 against 1 to
// 2 on one axis answers false.
bool Overlaps(const float* minA, const float* maxA, const float* minB, const float* maxB) {
  for (int i = 0; i < 3; ++i) {
    if (!(minA[i] < maxB[i] && minB[i] < maxA[i])) return false;
  }
  return true;
}

// Assembles each float from single bytes, so the source needs no alignment, and returns the
// position after the last one. Nothing is bounds-checked here; ReadSurface checks the whole block
// first.
const uint8_t* ReadFloats(const uint8_t* bytes, float* out, int count) {
  for (int i = 0; i < count; ++i, bytes += 4) {
    uint32_t bits = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    std::memcpy(out + i, &bits, 4);
  }
  return bytes;
}

// One 68-byte vertex record, little-endian, field by field.
const uint8_t* ReadVertex(const uint8_t* bytes, SRenderVertex* vertex) {
  bytes = ReadFloats(bytes, vertex->m_Position, 3);
  bytes = ReadFloats(bytes, vertex->m_Normal, 3);
  bytes = ReadFloats(bytes, vertex->m_Binormal, 3);
  bytes = ReadFloats(bytes, vertex->m_Colour, 4);
  bytes = ReadFloats(bytes, vertex->m_TexCoord0, 2);
  return ReadFloats(bytes, vertex->m_TexCoord1, 2);
}

// Takes the plane from the first triangle alone: its first corner is the point, and the cross
// product of its two edges from there is the normal. Needs at least three indices, each already
// checked against the vertex count.
void ComputePlane(SBspSurface* surface) {
  float corner[3][3];
  for (int k = 0; k < 3; ++k) {
    std::memcpy(corner[k], surface->m_Vertices[surface->m_Indices[k]].m_Position, sizeof(corner[k]));
  }
  float e1[3], e2[3], n[3];
  for (int i = 0; i < 3; ++i) {
    e1[i] = corner[1][i] - corner[0][i];
    e2[i] = corner[2][i] - corner[0][i];
  }
  n[0] = e1[1] * e2[2] - e1[2] * e2[1];
  n[1] = e1[2] * e2[0] - e1[0] * e2[2];
  n[2] = e1[0] * e2[1] - e1[1] * e2[0];
  for (float& c : n) {
    if (std::fabs(c) < 0.00001f) c = 0.0f;
  }
  float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int i = 0; i < 3; ++i) {
    // A nearly degenerate triangle gets a zero normal instead of a division by almost nothing.
    // Right-angled legs of 0.03 give a cross product of 0.0009 and so zero; legs of 0.04 give
    // 0.0016 and are normalised.
    surface->m_PlaneNormal[i] = length > 0.001f ? n[i] / length : 0.0f;
    surface->m_PlanePoint[i] = corner[0][i];
  }
}

}  // namespace

int CBspMap::LoadFromStream(CStream* stream) {
  m_pError = nullptr;
  // Returns before Clear, so a null or invalid stream leaves the previously loaded map in place,
  // with its error reset.
  if (stream == nullptr || !stream->IsValid()) return 0;
  Clear();
  if (!ReadHeader(stream)) return Fail(kNodeFail, __LINE__);
  if (!ReadNodeTree(stream)) return Fail(kNodeFail, __LINE__);
  if (!ReadGeometries(stream, &m_Geometries, false)) return Fail(kGeomFail, __LINE__);
  if (!ReadGeometries(stream, &m_Volumes, true)) return Fail(kVolumeFail, __LINE__);
  if (!ReadEntities(stream)) return Fail(kEntityFail, __LINE__);
  if (!ReadLights(stream)) return Fail(kLightFail, __LINE__);
  if (!ReadPvs(stream)) return Fail(kPvsFail, __LINE__);
  if (!ReadLightmap(stream)) return Fail(kLightmapFail, __LINE__);
  // Reached only when all sections have been read, so after a failed load the split list stays
  // empty.
  CountBatchVertices();
  return 1;
}

// Leaves m_pError alone, so GetError still answers after a clear.
void CBspMap::Clear() {
  m_Header = SBspHeader();
  m_pRoot = nullptr;
  m_Leaves.clear();
  m_WorldSurfaces.clear();
  m_Geometries.clear();
  m_Volumes.clear();
  m_Entities.clear();
  m_Lights.clear();
  m_Nodes.clear();
  m_pPvs = nullptr;
  m_uPvsLength = 0;
  m_uPvsRowBytes = 0;
  m_uLightmap = kNone;
  m_SplitMaterials.clear();
}

int CBspMap::IsLeafVisible(int from, int to) const {
  int count = static_cast<int>(m_Leaves.size());
  if (m_pPvs == nullptr || from < 0 || to < 0 || from >= count || to >= count) return 0;
  // Rows are stored last leaf first, and bits run from the high end of each byte. With 40 leaves a
  // row takes 8 bytes, so from 0 to 10 reads byte 39 * 8 + 1 = 313 with mask 0x20.
  uint64_t row = uint64_t(count - 1 - from) * m_uPvsRowBytes;
  return (m_pPvs[row + to / 8] & (0x80u >> (to % 8))) != 0 ? 1 : 0;
}

// Keeps the pointer, not a copy, so the message must outlive the map; the section constants do.
// The line is the caller's, which tells the sections apart in the log.
int CBspMap::Fail(const char* message, int line) {
  m_pError = message;
  LogMessage("CBspSceneManager::LoadFromStream Error: %s %s %d\n", message, __FILE__, line);
  return 0;
}

int CBspMap::ReadHeader(CStream* stream) {
  if (!Has(stream, kHeaderBytes)) return 0;
  SBspHeader& h = m_Header;
  h.m_nFogEnabled = stream->ReadInt();
  h.m_fFogStart = stream->ReadFloat();
  h.m_fFogEnd = stream->ReadFloat();
  // Read only to step over the file's density, keeping the following fields aligned.
  stream->ReadFloat();
  h.m_fFogDensity = 1.0f;
  Unpack(ReadU32(stream), h.m_FogColour);
  h.m_FogColour[3] = 1.0f;
  Unpack(ReadU32(stream), h.m_Ambient);
  Unpack(ReadU32(stream), h.m_Diffuse);
  Unpack(ReadU32(stream), h.m_Specular);
  ReadFloats(stream, h.m_LightDirection, 3);
  h.m_uReserved = ReadU32(stream);
  ReadFloats(stream, h.m_Reserved, 5);
  h.m_uOverlayColour = ReadU32(stream);
  h.m_fOverlayStrength = stream->ReadFloat();
  h.m_fReserved0 = stream->ReadFloat();
  h.m_fLuminanceThreshold = stream->ReadFloat();
  h.m_fReserved1 = stream->ReadFloat();
  h.m_fReserved2 = stream->ReadFloat();
  return 1;
}

int CBspMap::ReadNodeTree(CStream* stream) {
  if (!stream->IsValid()) return 0;
  // Nodes are allocated singly, so the raw parent, child and leaf pointers survive growth of the
  // vector.
  m_Nodes.push_back(std::make_unique<SBspNode>());
  m_pRoot = m_Nodes.back().get();
  return ReadNode(stream, nullptr, m_pRoot, 0);
}

// The file gives the tree in pre-order without child offsets, so it cannot
// hold a cycle; a cut or zeroed file reads as inner nodes without end, which
// the depth bound and the byte checks stop.
int CBspMap::ReadNode(CStream* stream, SBspNode* parent, SBspNode* node, int depth) {
  // The root has depth 0, so a node at depth 1024 is still accepted and one at 1025 fails the
  // load.
  if (depth > kMaxTreeDepth || !Has(stream, kNodeBytes)) return 0;
  int32_t leaf = stream->ReadInt();
  int32_t hasSurfaces = stream->ReadInt();
  node->m_pParent = parent;
  ReadFloats(stream, node->m_Center, 3);
  ReadFloats(stream, node->m_Min, 3);
  ReadFloats(stream, node->m_Max, 3);
  ReadFloats(stream, node->m_PlanePoint, 3);
  ReadFloats(stream, node->m_PlaneNormal, 3);
  if (leaf != 0) {
    // The surface count is present only when this flag is set. For an inner node the flag is read
    // but has no effect.
    if (hasSurfaces != 0) {
      if (!ReadSurfaces(stream, &node->m_Surfaces)) return 0;
      node->m_nSurfaceCount = static_cast<int32_t>(node->m_Surfaces.size());
      // These point into the leaf's own vector, so it must not be resized after this.
      for (SBspSurface& surface : node->m_Surfaces) m_WorldSurfaces.push_back(&surface);
    }
    // Taken before the push, so the number equals the leaf's position in m_Leaves, which
    // IsLeafVisible uses for rows and bits.
    node->m_nIndex = static_cast<int32_t>(m_Leaves.size());
    node->m_nLeaf = 1;
    m_Leaves.push_back(node);
    return 1;
  }
  m_Nodes.push_back(std::make_unique<SBspNode>());
  node->m_pFront = m_Nodes.back().get();
  m_Nodes.push_back(std::make_unique<SBspNode>());
  node->m_pBack = m_Nodes.back().get();
  // The whole front subtree precedes the back one in the stream, so the order of the calls
  // matters; a failure in front skips back.
  return ReadNode(stream, node, node->m_pFront, depth + 1) && ReadNode(stream, node, node->m_pBack, depth + 1);
}

int CBspMap::ReadSurfaces(CStream* stream, std::vector<SBspSurface>* surfaces) {
  if (!Has(stream, 4)) return 0;
  int32_t count = stream->ReadInt();
  // Checked before the resize so that a false count cannot force a huge allocation: 1000 surfaces
  // need at least 92000 remaining bytes.
  if (!CountFits(stream, count, kSmallestSurfaceBytes)) return 0;
  surfaces->resize(size_t(count));
  for (SBspSurface& surface : *surfaces) {
    if (!ReadSurface(stream, &surface)) return 0;
  }
  return 1;
}

int CBspMap::ReadSurface(CStream* stream, SBspSurface* surface) {
  if (!Has(stream, kSurfaceFixedBytes)) return 0;
  surface->m_nFlags = stream->ReadInt();
  surface->m_uMaterial = ReadU32(stream);
  surface->m_nTriangleCount = stream->ReadInt();
  surface->m_nVertexCount = stream->ReadInt();
  surface->m_pNext = nullptr;
  int32_t triangles = surface->m_nTriangleCount;
  int32_t vertices = surface->m_nVertexCount;
  // More vertices than 16-bit indices can name could never be drawn.
  if (triangles < 1 || vertices < 1 || uint32_t(vertices) > kMaxBatchVertices) return 0;
  uint64_t vertexBytes = uint64_t(vertices) * kVertexBytes;
  // Three 2-byte indices per triangle, rounded up to a multiple of 4: one triangle takes 8 bytes,
  // two take 12.
  uint64_t indexBytes = (uint64_t(triangles) * 6 + 3) & ~uint64_t(3);
  if (vertexBytes + indexBytes > Left(stream)) return 0;
  const uint8_t* bytes = static_cast<const uint8_t*>(stream->GetCurrentPointer());
  surface->m_Vertices.resize(size_t(vertices));
  for (SRenderVertex& vertex : surface->m_Vertices) bytes = ReadVertex(bytes, &vertex);
  surface->m_Indices.resize(size_t(triangles) * 3);
  for (uint16_t& index : surface->m_Indices) {
    index = uint16_t(bytes[0] | (bytes[1] << 8));
    bytes += 2;
    // Must hold for each index before ComputePlane uses the first three to look up vertices.
    if (index >= vertices) return 0;
  }
  // The block was read through a raw pointer, which does not move the stream, so it is skipped
  // here, padding included.
  stream->Seek(static_cast<uint32_t>(vertexBytes + indexBytes), 1);
  ComputePlane(surface);
  return 1;
}

int CBspMap::ReadGeometries(CStream* stream, GeometryMap* map, bool volumes) {
  if (!Has(stream, 4)) return 0;
  int32_t count = stream->ReadInt();
  if (!CountFits(stream, count, kGeometryFixedBytes)) return 0;
  for (int32_t i = 0; i < count; ++i) {
    // Checked again per record because surfaces vary in size, and the count test above only
    // covered the smallest case.
    if (!Has(stream, kGeometryFixedBytes)) return 0;
    uint32_t key = ReadU32(stream);
    std::unique_ptr<SBspGeometry>& slot = (*map)[key];
    slot = std::make_unique<SBspGeometry>();  // a repeated key keeps the later record
    SBspGeometry* record = slot.get();
    ReadFloats(stream, record->m_Center, 3);
    ReadFloats(stream, record->m_Min, 3);
    ReadFloats(stream, record->m_Max, 3);
    if (!ReadSurfaces(stream, &record->m_Surfaces)) return 0;
    record->m_nSurfaceCount = static_cast<int32_t>(record->m_Surfaces.size());
  }
  // Linked once all are read, so a record replaced by a repeated key is
  // never left in a leaf.
  for (const auto& entry : *map) {
    SBspGeometry* record = entry.second.get();
    for (SBspNode* leaf : m_Leaves) {
      // Leaves without surfaces of their own get no geometries or volumes, even where the boxes
      // overlap.
      if (leaf->m_nLeaf == 0 || leaf->m_nSurfaceCount < 1) continue;
      if (!Overlaps(leaf->m_Min, leaf->m_Max, record->m_Min, record->m_Max)) continue;
      (volumes ? leaf->m_Volumes : leaf->m_Geometries).push_back(record);
    }
  }
  return 1;
}

int CBspMap::ReadEntities(CStream* stream) {
  if (!Has(stream, 4)) return 0;
  int32_t count = stream->ReadInt();
  if (!CountFits(stream, count, kEntityBytes)) return 0;
  for (int32_t i = 0; i < count; ++i) {
    // Records take 56 bytes, or 68 with a mesh, so the count test alone does not cover them all.
    if (!Has(stream, kEntityBytes)) return 0;
    uint32_t key = ReadU32(stream);
    std::unique_ptr<SBspEntity>& slot = m_Entities[key];
    // Replaces any earlier record with the same key, so the last one in the file wins.
    slot = std::make_unique<SBspEntity>();
    SBspEntity* record = slot.get();
    record->m_uKey = key;
    ReadFloats(stream, record->m_Position, 3);
    ReadFloats(stream, record->m_Scale, 3);
    ReadFloats(stream, record->m_Orientation, 4);
    record->m_uMesh = ReadU32(stream);
    record->m_uAnimation = ReadU32(stream);
    record->m_uEffect = ReadU32(stream);
    if (record->m_uMesh != kNone) {
      if (!Has(stream, kEntityMeshBytes)) return 0;
      record->m_uRenderSubMesh = ReadU32(stream);
      record->m_uCollisionSubMesh = ReadU32(stream);
      record->m_uLightmap = ReadU32(stream);
    }
  }
  return 1;
}

int CBspMap::ReadLights(CStream* stream) {
  if (!Has(stream, 4)) return 0;
  int32_t count = stream->ReadInt();
  if (!CountFits(stream, count, kLightBytes)) return 0;
  // Each light takes exactly kLightBytes, so the count test above already covers every read in
  // this loop.
  for (int32_t i = 0; i < count; ++i) {
    uint32_t key = ReadU32(stream);
    std::unique_ptr<SBspLight>& slot = m_Lights[key];
    slot = std::make_unique<SBspLight>();
    SBspLight* record = slot.get();
    record->m_uKey = key;
    record->m_nType = stream->ReadInt();
    ReadFloats(stream, record->m_Position, 3);
    ReadFloats(stream, record->m_Direction, 3);
    ReadFloats(stream, record->m_Ambient, 3);
    ReadFloats(stream, record->m_Diffuse, 3);
    ReadFloats(stream, record->m_Specular, 3);
    // Two floats are read and dropped to bring the stream to the range.
    stream->ReadFloat();
    stream->ReadFloat();
    record->m_fRange = stream->ReadFloat();
    ReadFloats(stream, record->m_Attenuation, 3);
  }
  return 1;
}

int CBspMap::ReadPvs(CStream* stream) {
  if (!Has(stream, kPvsFixedBytes)) return 0;
  stream->ReadInt();
  stream->ReadInt();
  int32_t length = stream->ReadInt();
  uint64_t leaves = m_Leaves.size();
  // One bit per leaf, rounded up to whole 32-bit words: 32 leaves take 4 bytes a row, 33 take 8.
  uint64_t rowBytes = (leaves + 31) / 32 * 4;
  // Every leaf's row must lie inside the block, and the block inside the file.
  if (length < 0 || uint64_t(length) > Left(stream) || uint64_t(length) < leaves * rowBytes) return 0;
  m_uPvsRowBytes = static_cast<uint32_t>(rowBytes);
  m_uPvsLength = static_cast<uint32_t>(length);
  // Borrowed from the stream's buffer, so it is valid only as long as that buffer is.
  m_pPvs = length > 0 ? stream->GetCurrentPointer() : nullptr;
  if (length > 0 && !stream->Seek(static_cast<uint32_t>(length), 1)) return 0;
  return 1;
}

int CBspMap::ReadLightmap(CStream* stream) {
  if (!Has(stream, 4)) return 0;
  m_uLightmap = ReadU32(stream);
  return 1;
}

// Adds up vertices per material over world surfaces and geometries; volumes are left out. The
// 64-bit totals cannot wrap when many surfaces share a material.
void CBspMap::CountBatchVertices() {
  std::map<uint32_t, uint64_t> totals;
  for (const SBspSurface* surface : m_WorldSurfaces) totals[surface->m_uMaterial] += uint64_t(surface->m_nVertexCount);
  for (const auto& entry : m_Geometries) {
    for (const SBspSurface& surface : entry.second->m_Surfaces) {
      totals[surface.m_uMaterial] += uint64_t(surface.m_nVertexCount);
    }
  }
  for (const auto& total : totals) {
    // Exactly 65536 vertices still fit one draw, while two surfaces of 40000 make 80000 and list
    // the material. Surfaces with the none value as material are not listed.
    if (total.first != kNone && total.second > kMaxBatchVertices) m_SplitMaterials.insert(total.first);
  }
}

}  // namespace Engine
