#pragma once
// Writes battle maps (".bmap3d") from a description in memory, for tests and
// demo content, and their lightmap pictures (24-bit bitmaps, the form the
// engine decodes lightmaps in). Only the layout is checked (whole triangles);
// counts may be overridden and indices are written as given, so damaged
// maps can be written on purpose.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "VoEngine/src/render/VoRenderVertex.h"

namespace tools {

class CBspMapWriter {
 public:
  using Bytes = std::vector<uint8_t>;
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  // The header as stored: colours packed with red in the low byte.
  struct SHeader {
    int32_t fogEnabled = 0;
    float fogStart = 1600.0f;
    float fogEnd = 16000.0f;
    float fogDensity = 1.0f;  // stored, ignored by the reader
    uint32_t fogColour = 0x00FFFFFFu;
    uint32_t ambient = 0x00808080u;
    uint32_t diffuse = 0x00B3B3B3u;
    uint32_t specular = 0x00B3B3B3u;
    float lightDirection[3] = {-0.57735f, -0.57735f, -0.57735f};
    uint32_t reservedWord = 0xFFFFFFFFu;
    float reserved[5] = {0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    uint32_t overlayColour = 0x00FFFFFFu;
    float overlayStrength = 0.0f;
    float reserved76 = 0.0f;
    float luminanceThreshold = 0.08f;
    float reserved84 = 0.64f;
    float reserved88 = 64000.0f;
  };

  struct SSurface {
    int32_t flags = 0;
    uint32_t material = kNone;  // HashName of the material's name
    std::vector<Engine::SRenderVertex> vertices;
    std::vector<uint16_t> indices;  // three per triangle
    // Written instead of the real counts when set (the blocks stay as given).
    std::optional<int32_t> triangleCount;
    std::optional<int32_t> vertexCount;
  };

  // A node record; the description lists them in file order (pre-order:
  // an inner node, its front subtree, then its back subtree).
  struct SNode {
    int32_t leaf = 0;
    int32_t hasSurfaces = 0;  // leaves only: whether the count and surfaces follow
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float minimum[3] = {0.0f, 0.0f, 0.0f};
    float maximum[3] = {0.0f, 0.0f, 0.0f};
    float planePoint[3] = {0.0f, 0.0f, 0.0f};
    float planeNormal[3] = {0.0f, 0.0f, 0.0f};
    std::vector<SSurface> surfaces;
    std::optional<int32_t> surfaceCount;
  };

  // A geometry or a volume.
  struct SGroup {
    uint32_t key = 0;
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float minimum[3] = {0.0f, 0.0f, 0.0f};
    float maximum[3] = {0.0f, 0.0f, 0.0f};
    std::vector<SSurface> surfaces;
  };

  struct SEntity {
    uint32_t key = 0;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float orientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    uint32_t mesh = kNone;
    uint32_t animation = kNone;
    uint32_t effect = kNone;
    // Written only with a mesh.
    uint32_t renderSubMesh = kNone;
    uint32_t collisionSubMesh = kNone;
    uint32_t lightmap = kNone;
  };

  struct SLight {
    uint32_t key = 0;
    int32_t type = 0;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, 0.0f, -1.0f};
    float ambient[3] = {0.0f, 0.0f, 0.0f};
    float diffuse[3] = {1.0f, 1.0f, 1.0f};
    float specular[3] = {0.0f, 0.0f, 0.0f};
    float reserved[2] = {0.0f, 0.0f};
    float range = 1000.0f;
    float attenuation[3] = {1.0f, 0.0f, 0.0f};
  };

  struct SPvs {
    int32_t reserved[2] = {0, 0};
    Bytes bits;                    // see MakePvs
    std::optional<int32_t> length;  // written instead of the bits' size when set
  };

  struct SMap {
    SHeader header;
    std::vector<SNode> nodes;
    std::vector<SGroup> geometries;
    std::vector<SGroup> volumes;
    std::vector<SEntity> entities;
    std::vector<SLight> lights;
    SPvs pvs;
    uint32_t lightmap = kNone;  // HashName of the lightmap texture's name
  };

  // Where each section starts in the written bytes; `end` is the file size.
  struct SOffsets {
    size_t header = 0, nodes = 0, geometries = 0, volumes = 0, entities = 0, lights = 0, pvs = 0, lightmap = 0,
           end = 0;
  };

  // A leaf or an inner node over the box, its centre between the corners.
  static SNode MakeLeaf(const float minimum[3], const float maximum[3]);
  static SNode MakeSplit(const float minimum[3], const float maximum[3], const float planePoint[3],
                         const float planeNormal[3]);
  // The bit matrix for `leafCount` leaves: visible(i, j) says whether leaf j
  // may be seen from leaf i. Rows of whole 32-bit words, the last leaf's first;
  // leaf j is bit 0x80 >> (j % 8) of byte j / 8.
  template <typename Visible>
  static Bytes MakePvs(int leafCount, Visible visible) {
    size_t row = size_t((leafCount + 31) / 32) * 4;
    Bytes bits(row * size_t(leafCount), 0);
    for (int i = 0; i < leafCount; ++i) {
      for (int j = 0; j < leafCount; ++j) {
        if (visible(i, j)) bits[size_t(leafCount - 1 - i) * row + size_t(j / 8)] |= uint8_t(0x80u >> (j % 8));
      }
    }
    return bits;
  }

  // The map's plain (unscrambled) bytes; false (error kept) for a layout error.
  bool GetBytes(const SMap& map, Bytes* bytes, SOffsets* offsets = nullptr);
  // Writes the map scrambled as the engine's resource files are.
  bool Write(const SMap& map, const std::string& path);

  // A 24-bit bitmap of one level; rgb holds width × height pixels, top row
  // first, red first.
  bool MakeLightmap(int width, int height, const Bytes& rgb, Bytes* out);
  bool WriteLightmap(int width, int height, const Bytes& rgb, const std::string& path);

  const std::string& GetError() const { return m_sError; }

 private:
  bool PutSurfaces(const std::vector<SSurface>& surfaces, std::optional<int32_t> count, Bytes* bytes);
  bool PutSurface(const SSurface& surface, Bytes* bytes);
  bool Fail(const std::string& message);

  std::string m_sError;
};

}  // namespace tools
