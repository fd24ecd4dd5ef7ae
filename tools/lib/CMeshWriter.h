#pragma once
// Writes ".mesh" files from a description in memory, for tests and demo
// content. Only the layout is checked (whole triangles, one skin weight per
// vertex, names without NUL); indices and bone numbers are written as given,
// so damaged meshes can be written too.
#include <cstdint>
#include <string>
#include <vector>

#include "VoEngine/src/mesh/VoSkinWeight.h"

namespace tools {

class CMeshWriter {
 public:
  // A vertex as the file stores it: normal and binormal as directions in
  // signed 16-bit integers (the reader normalises them).
  struct SVertex {
    float position[3] = {0.0f, 0.0f, 0.0f};
    int16_t normal[3] = {0, 0, 0};
    int16_t binormal[3] = {0, 0, 0};
    float texCoord0[2] = {0.0f, 0.0f};
    float texCoord1[2] = {0.0f, 0.0f};
  };
  struct SSubMesh {
    std::string name;
    uint32_t key = 0;  // normally HashName(name)
    uint32_t material = 0xFFFFFFFFu;  // HashName of the material's name, or none
    std::vector<SVertex> vertices;
    std::vector<uint16_t> indices;  // three per triangle
    std::vector<uint8_t> extra;  // a block the reader skips
    // Empty for a sub-mesh without skin; else one per vertex.
    std::vector<Engine::SSkinWeight> skinWeights;
  };

  // Centre, minimum corner, maximum corner.
  void SetBounds(const float bounds[9]);
  // The bounds of the corners, with the centre between them.
  void SetBounds(const float minimum[3], const float maximum[3]);
  void AddSubMesh(const SSubMesh& subMesh) { m_SubMeshes.push_back(subMesh); }
  // HashName of the skeleton's name; all bits set (the default) for none.
  void SetSkeleton(uint32_t skeletonHash) { m_uSkeleton = skeletonHash; }

  // A sub-mesh keyed by HashName of its name, without material.
  static SSubMesh MakeSubMesh(const std::string& name);

  // The file's plain (unscrambled) bytes; false (error kept) for a layout error.
  bool GetBytes(std::vector<uint8_t>* bytes) const;
  // Writes the file scrambled; false on a layout or I/O error.
  bool Write(const std::string& path) const;
  const std::string& GetError() const { return m_sError; }

 private:
  float m_Bounds[9] = {};
  std::vector<SSubMesh> m_SubMeshes;
  uint32_t m_uSkeleton = 0xFFFFFFFFu;
  mutable std::string m_sError;
};

}  // namespace tools
