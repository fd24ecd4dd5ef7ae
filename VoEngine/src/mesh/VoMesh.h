#pragma once
// The static geometry resource (".mesh"): a bounding box, sub-meshes by key
// (each with vertices, triangles, material and optional skin weights, drawn
// from GL buffers made through the render device) and an optional skeleton.
//
// Mesh files arrive with downloaded updates, so the reader trusts none of
// their counts: every count and size is checked against the bytes left,
// every triangle index against the vertex count, and every bone a skin
// weight names against the mesh's skeleton. A sub-mesh of more than
// kMaxVertices vertices is refused: its triangles hold 16-bit indices, which
// cannot reach the vertices beyond, and the file gives no way to split it.
#include <cstdint>
#include <map>
#include <memory>

#include "VoEngine/src/resource/VoResource.h"
#include "VoEngine/src/mesh/VoSkeleton.h"
#include "VoEngine/src/mesh/VoSubMesh.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace Engine {

class CRenderSystem;

class CMesh : public CResource {
  VO_DECLARE_CLASS()

  // Vertices a 16-bit index can reach.
  static constexpr int kMaxVertices = 65536;

  explicit CMesh(CResourceManager* manager);
  ~CMesh() override;

  // At least one sub-mesh.
  int IsValid() const override;
  // Bounds 0 and no sub-meshes (deleting any still held); the stream and
  // the skeleton are left alone.
  void Reset() override;
  // Deletes the sub-meshes with their buffers and lets the skeleton go,
  // then Reset; the stream keeps its bytes for Reload.
  void Unload() override;
  uint32_t GetType() const override { return kResourceMesh; }
  // 1 when the whole file was read and every buffer made; 0 (logged, with
  // nothing kept) otherwise. Without data: 0 and nothing changes.
  int LoadFromStream() override;
  // Writes nothing.
  int Save(FILE* file) override;

  // Centre x, y, z, minimum corner x, y, z, maximum corner x, y, z.
  const float* GetBounds() const { return m_Bounds; }
  // Null when no sub-mesh has the key.
  const CSubMesh* GetSubMesh(uint32_t key) const;
  int GetSubMeshCount() const { return static_cast<int>(m_SubMeshes.size()); }
  // In ascending key order.
  const std::map<uint32_t, std::unique_ptr<CSubMesh>>& GetSubMeshes() const { return m_SubMeshes; }
  // Empty when the mesh has none or it names no registered skeleton.
  const CSkeletonPtr& GetSkeleton() const { return m_Skeleton; }

 private:
  // Reads one sub-mesh record into `subMesh` and makes its buffers; null on
  // success, else the failure message.
  const char* ReadSubMesh(CSubMesh* subMesh, CRenderSystem* device);
  // Null when every weighted bone of every skinned sub-mesh is one of the
  // skeleton's (or there is no loaded skeleton to check against).
  const char* CheckSkinBones() const;

  float m_Bounds[9];
  std::map<uint32_t, std::unique_ptr<CSubMesh>> m_SubMeshes;
  CSkeletonPtr m_Skeleton;
};

}  // namespace Engine
