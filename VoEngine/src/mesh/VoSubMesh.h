#pragma once
// One part of a mesh: its vertices, triangles, material and optional skin
// weights, and the GL buffers it is drawn from. Built and filled only by the
// mesh reader; its destruction asks the render device to delete both buffers.
//
// The triangles and skin weights are decoded into arrays of the sub-mesh's
// own rather than used in place in the file's bytes, whose blocks need not
// be aligned. The material stays a name hash until materials can be loaded.
#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/mesh/VoSkinWeight.h"

namespace Engine {

class CSubMesh : public CBase {
  VO_DECLARE_CLASS()

  // Key all bits set, everything else empty.
  CSubMesh();
  // Deletes both buffers through the engine's render device (when there is one).
  ~CSubMesh() override;
  CSubMesh(const CSubMesh&) = delete;
  CSubMesh& operator=(const CSubMesh&) = delete;

  const char* GetName() const { return m_strName.c_str(); }
  // HashName of the name as the file gives it; users select sub-meshes by it.
  uint32_t GetKey() const { return m_uKey; }
  int IsSkinned() const { return m_bSkinned; }
  int GetVertexCount() const { return m_nVertexCount; }
  int GetTriangleCount() const { return m_nTriangleCount; }
  // Null unless 0 <= index < vertex count.
  const SRenderVertex* GetVertex(int index) const;
  // Null unless the sub-mesh is skinned and 0 <= index < vertex count.
  const SSkinWeight* GetSkinWeights(int index) const;
  // The triangle's three vertex indices; null unless 0 <= index < triangle count.
  const uint16_t* GetTriangle(int index) const;
  const SRenderVertex* GetVertices() const { return m_Vertices.data(); }
  // The highest bone index that a weight above kSkinWeightThreshold names;
  // -1 when none does. Whoever skins with a bone array checks it against the
  // array's size (an entity may skin with another entity's bones).
  int GetHighestSkinBone() const { return m_nHighestSkinBone; }
  // HashName of the material's name; all bits set for none.
  uint32_t GetMaterialHash() const { return m_uMaterialHash; }
  GLuint GetVertexBuffer() const { return m_uVertexBuffer; }
  GLuint GetIndexBuffer() const { return m_uIndexBuffer; }

 private:
  friend class CMesh;

  std::string m_strName;
  uint32_t m_uKey;
  int m_bSkinned;
  int m_nVertexCount;
  int m_nTriangleCount;
  std::vector<SRenderVertex> m_Vertices;
  std::vector<uint16_t> m_Triangles;
  std::vector<SSkinWeight> m_SkinWeights;
  int m_nHighestSkinBone;
  uint32_t m_uMaterialHash;
  GLuint m_uVertexBuffer;
  GLuint m_uIndexBuffer;
};

}  // namespace Engine
