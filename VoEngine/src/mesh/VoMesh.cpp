/*
 * Reads a mesh in one forward pass over its stream: bounds, sub-mesh count, the sub-mesh records,
 * then the hash of a skeleton. LoadFromStream drives the pass and hands each record to
 * ReadSubMesh, which also makes the GL buffers, so the engine's render system must exist by then.
 * Sizes are checked before the bytes they cover are read. The skeleton comes last in the file, so
 * the bones named by skin weights can only be checked once all sub-meshes are in. Any failure
 * after the old contents are dropped unloads the mesh again.
 */
#include "VoEngine/src/mesh/VoMesh.h"

#include <cmath>
#include <cstring>
#include <string>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"

namespace Engine {

namespace {

constexpr const char* kSourceFile = "VoMesh.cpp";
// As a skeleton hash in the file, this value means the mesh has no skeleton.
constexpr uint32_t kNone = 0xFFFFFFFFu;

// File sizes: a vertex (position, normal and binormal as 16-bit integers,
// two texture coordinates), a triangle, a skin weight.
constexpr uint64_t kFileVertexBytes = 40;
constexpr uint64_t kFileTriangleBytes = 6;
// Four bone bytes and four float weights: 4 + 16 = 20.
constexpr uint64_t kFileSkinWeightBytes = 20;

// Compares with the bytes left instead of adding to the position, so a huge request cannot wrap
// round and pass. The position must not lie beyond the size.
bool HasBytes(const CStream& stream, uint64_t bytes) {
  return bytes <= static_cast<uint64_t>(stream.GetSize()) - stream.GetPosition();
}

// Three signed 16-bit integers as a unit direction; all zero stays zero.
void ReadDirection(CStream& stream, float* out) {
  // The cast keeps the sign (0xFFFF is -1, not 65535), and only the ratio of the three counts: (0,
  // 0, 16384) reads as (0, 0, 1).
  double v[3];
  for (double& value : v) value = static_cast<int16_t>(stream.ReadU16());
  double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int i = 0; i < 3; ++i) out[i] = length > 0.0 ? static_cast<float>(v[i] / length) : 0.0f;
}

// Consumes 12 + 6 + 6 + 8 + 8 = 40 bytes, which must stay equal to kFileVertexBytes, as
// ReadSubMesh checks the room for all vertices by that constant. The colour is not in the file and
// starts as white.
void ReadVertex(CStream& stream, SRenderVertex* vertex) {
  for (float& value : vertex->m_Position) value = stream.ReadFloat();
  ReadDirection(stream, vertex->m_Normal);
  ReadDirection(stream, vertex->m_Binormal);
  for (float& value : vertex->m_Colour) value = 1.0f;
  for (float& value : vertex->m_TexCoord0) value = stream.ReadFloat();
  for (float& value : vertex->m_TexCoord1) value = stream.ReadFloat();
}

}  // namespace

VO_IMPLEMENT_CLASS(CMesh, CResource)

CMesh::CMesh(CResourceManager* manager) : CResource(manager) { CMesh::Reset(); }

CMesh::~CMesh() { CMesh::Unload(); }

int CMesh::IsValid() const { return m_SubMeshes.empty() ? 0 : 1; }

void CMesh::Reset() {
  std::memset(m_Bounds, 0, sizeof(m_Bounds));
  m_SubMeshes.clear();
}

void CMesh::Unload() {
  m_SubMeshes.clear();
  m_Skeleton.Release();
  CMesh::Reset();
}

int CMesh::Save(FILE*) { return 1; }

const CSubMesh* CMesh::GetSubMesh(uint32_t key) const {
  auto found = m_SubMeshes.find(key);
  return found != m_SubMeshes.end() ? found->second.get() : nullptr;
}

// The record is two sizes, the name, five 4-byte fields, vertices, triangles, an extra block and,
// when skinned, the weights. On an error the sub-mesh may be partly filled; the caller still owns
// it and discards it.
const char* CMesh::ReadSubMesh(CSubMesh* subMesh, CRenderSystem* device) {
  CStream& stream = m_Stream;
  if (!HasBytes(stream, 8)) return "Sub-mesh record past the end.";
  const int32_t extraSize = stream.ReadInt();
  const int32_t nameLength = stream.ReadInt();
  // Must come before the sizes are made unsigned: a name length of -1 plus 20 would wrap to 19 and
  // pass the check below.
  if (extraSize < 0 || nameLength < 0) return "Negative sub-mesh size.";
  // The name, then key, material, skinned flag and the two counts.
  if (!HasBytes(stream, static_cast<uint64_t>(nameLength) + 20)) return "Sub-mesh name past the end.";
  // The name ends at its zero, or with the field when it holds none.
  subMesh->m_strName.assign(static_cast<size_t>(nameLength), '\0');
  if (nameLength > 0) stream.Read(&subMesh->m_strName[0], 1, static_cast<uint32_t>(nameLength));
  // Cuts the field at its first zero: the six bytes "abc", 0, "xy" leave "abc".
  subMesh->m_strName.resize(std::strlen(subMesh->m_strName.c_str()));

  subMesh->m_uKey = static_cast<uint32_t>(stream.ReadInt());
  subMesh->m_uMaterialHash = static_cast<uint32_t>(stream.ReadInt());
  const int32_t skinned = stream.ReadInt();
  const int32_t vertexCount = stream.ReadInt();
  const int32_t triangleCount = stream.ReadInt();
  if (vertexCount < 0 || triangleCount < 0) return "Negative vertex or triangle count.";
  if (vertexCount > kMaxVertices) return "Too many vertices for 16-bit indices.";
  // Computed in 64 bits, since a triangle count near the 32-bit limit times 6 does not fit in 32.
  const uint64_t vertexBytes = kFileVertexBytes * static_cast<uint64_t>(vertexCount);
  const uint64_t triangleBytes = kFileTriangleBytes * static_cast<uint64_t>(triangleCount);
  const uint64_t skinBytes = skinned != 0 ? kFileSkinWeightBytes * static_cast<uint64_t>(vertexCount) : 0;
  // One check covers the rest of the record and comes before the resizes, so a false count cannot
  // ask for memory out of proportion to the file.
  if (!HasBytes(stream, vertexBytes + triangleBytes + static_cast<uint64_t>(extraSize) + skinBytes)) {
    return "Sub-mesh data past the end.";
  }

  subMesh->m_bSkinned = skinned != 0 ? 1 : 0;
  subMesh->m_nVertexCount = vertexCount;
  subMesh->m_nTriangleCount = triangleCount;
  subMesh->m_Vertices.resize(static_cast<size_t>(vertexCount));
  for (SRenderVertex& vertex : subMesh->m_Vertices) ReadVertex(stream, &vertex);
  subMesh->m_Triangles.resize(static_cast<size_t>(triangleCount) * 3);
  for (uint16_t& index : subMesh->m_Triangles) {
    index = stream.ReadU16();
    // An index beyond the vertices would make a draw read outside the vertex buffer; with 4
    // vertices only 0 to 3 pass.
    if (index >= vertexCount) return "Triangle index out of range.";
  }
  // The extra block is not used, but it lies between the triangles and the skin weights, so it has
  // to be stepped over for the weights to be read from the right place.
  stream.Seek(static_cast<uint32_t>(extraSize), 1);
  if (skinned != 0) {
    subMesh->m_SkinWeights.resize(static_cast<size_t>(vertexCount));
    for (SSkinWeight& weight : subMesh->m_SkinWeights) {
      stream.Read(weight.m_Bones, 1, 4);
      for (float& value : weight.m_Weights) value = stream.ReadFloat();
      for (int i = 0; i < 4; ++i) {
        // Only bones with a weight above the threshold count, so a leftover bone number in an
        // unused slot does not make the mesh fail. With bones 3, 7, 200 and 0, the last two
        // weighted 0, the 200 is passed over.
        if (weight.m_Weights[i] > kSkinWeightThreshold && weight.m_Bones[i] > subMesh->m_nHighestSkinBone) {
          subMesh->m_nHighestSkinBone = weight.m_Bones[i];
        }
      }
    }
  }

  // The device refuses empty buffers; without one nothing can be drawn.
  if (device == nullptr || vertexCount == 0 ||
      !device->CreateBuffer(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount) * kRenderVertexStride,
                            subMesh->m_Vertices.data(), GL_STATIC_DRAW, &subMesh->m_uVertexBuffer)) {
    return "Build vertex buffer fail.";
  }
  // The size from the file also fits the array in memory, as both hold three 16-bit indices per
  // triangle: 2 triangles are 12 bytes.
  if (triangleCount == 0 ||
      !device->CreateBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangleBytes),
                            subMesh->m_Triangles.data(), GL_STATIC_DRAW, &subMesh->m_uIndexBuffer)) {
    return "Build index buffer fail.";
  }
  return nullptr;
}

const char* CMesh::CheckSkinBones() const {
  const CSkeleton* skeleton = m_Skeleton.Get();
  if (skeleton == nullptr || !skeleton->IsValid()) return nullptr;
  for (const auto& entry : m_SubMeshes) {
    // The highest bone noted while reading stands for all weights of the sub-mesh, so they need no
    // second scan. Bones count from 0: a skeleton of 30 accepts up to 29.
    if (entry.second->GetHighestSkinBone() >= skeleton->GetBoneCount()) {
      return "Skin weight names a bone the skeleton does not have.";
    }
  }
  return nullptr;
}

// The failed load keeps nothing: the sub-meshes read so far and their
// buffers go at once rather than with the caller's Unload.
#define VO_MESH_FAIL(message)                                                              \
  do {                                                                                     \
    LogMessage("CMesh::LoadFromStream Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    CMesh::Unload();                                                                       \
    return 0;                                                                              \
  } while (0)

int CMesh::LoadFromStream() {
  if (!m_Stream.IsValid()) return 0;
  // Comes after the data test, so a call without data leaves the loaded mesh alone, and before any
  // reading, so a reload does not mix old sub-meshes with new ones.
  Unload();
  CStream& stream = m_Stream;
  // An earlier load leaves the position further on, so reading the same bytes again needs the
  // rewind.
  stream.Seek(0, 0);

  // Nine floats and the count: 36 + 4 = 40 bytes.
  if (!HasBytes(stream, sizeof(m_Bounds) + 4)) VO_MESH_FAIL("Mesh header cut short.");
  for (float& value : m_Bounds) value = stream.ReadFloat();
  const int32_t subMeshCount = stream.ReadInt();
  if (subMeshCount < 0) VO_MESH_FAIL("Negative sub-mesh count.");

  CRenderSystem* device = GetEngine()->GetRenderSystem();
  // The count needs no upper limit of its own: a count larger than the file holds ends at the
  // first record that runs out of bytes.
  for (int32_t i = 0; i < subMeshCount; ++i) {
    std::unique_ptr<CSubMesh> subMesh(new CSubMesh());
    if (const char* error = ReadSubMesh(subMesh.get(), device)) VO_MESH_FAIL(error);
    // A later record with the same key replaces (and frees) the earlier one.
    const uint32_t key = subMesh->GetKey();
    m_SubMeshes[key] = std::move(subMesh);
  }

  if (!HasBytes(stream, 4)) VO_MESH_FAIL("Skeleton field past the end.");
  const uint32_t skeletonHash = static_cast<uint32_t>(stream.ReadInt());
  if (skeletonHash != kNone) {
    CResourceManager* skeletons = GetEngine()->GetResourceManager(kManagerSkeleton);
    // A hash the manager does not know is no error here; the mesh loads without a skeleton.
    if (skeletons != nullptr) m_Skeleton = skeletons->GetResource(skeletonHash);
  }
  // Runs after the buffers are made, so a bad bone costs a full load, which the failure path then
  // undoes.
  if (const char* error = CheckSkinBones()) VO_MESH_FAIL(error);
  return 1;
}

#undef VO_MESH_FAIL

}  // namespace Engine
