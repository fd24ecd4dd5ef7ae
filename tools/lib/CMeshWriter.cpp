/*
 * Serialises a mesh description held in memory into one byte vector and saves it scrambled.
 * GetBytes checks the whole description first, then appends bounds, sub-meshes and the skeleton
 * hash in a fixed order through the little-endian Put helpers. Write builds on it and hands the
 * bytes to CResourceScrambler; both leave the reason of a failure in the same error string.
 */
#include "tools/lib/CMeshWriter.h"

#include <cstring>

#include "VoEngine/src/core/VoHashName.h"
#include "tools/lib/CResourceScrambler.h"

namespace tools {

namespace {

void PutInt(std::vector<uint8_t>* bytes, uint32_t value) {
  // Lowest byte first whatever the host's byte order: 0x11223344 is appended as 44 33 22 11.
  for (int shift = 0; shift < 32; shift += 8) bytes->push_back(static_cast<uint8_t>(value >> shift));
}

void PutShort(std::vector<uint8_t>* bytes, uint16_t value) {
  bytes->push_back(static_cast<uint8_t>(value));
  bytes->push_back(static_cast<uint8_t>(value >> 8));
}

void PutFloat(std::vector<uint8_t>* bytes, float value) {
  uint32_t bits;
  // Copies the bit pattern, because a cast would convert the number: 1.0f goes out as 0x3F800000.
  std::memcpy(&bits, &value, sizeof(bits));
  PutInt(bytes, bits);
}

}  // namespace

void CMeshWriter::SetBounds(const float bounds[9]) { std::memcpy(m_Bounds, bounds, sizeof(m_Bounds)); }

void CMeshWriter::SetBounds(const float minimum[3], const float maximum[3]) {
  for (int i = 0; i < 3; ++i) {
    m_Bounds[i] = (minimum[i] + maximum[i]) * 0.5f;
    m_Bounds[3 + i] = minimum[i];
    m_Bounds[6 + i] = maximum[i];
  }
}

CMeshWriter::SSubMesh CMeshWriter::MakeSubMesh(const std::string& name) {
  SSubMesh subMesh;
  subMesh.name = name;
  subMesh.key = Engine::HashName(name.c_str());
  return subMesh;
}

bool CMeshWriter::GetBytes(std::vector<uint8_t>* bytes) const {
  // All checks run before the output is touched, so a layout error leaves the caller's bytes as
  // they were.
  for (const SSubMesh& subMesh : m_SubMeshes) {
    if (subMesh.indices.size() % 3 != 0) {
      m_sError = "sub-mesh " + subMesh.name + ": indices do not make whole triangles";
      return false;
    }
    if (!subMesh.skinWeights.empty() && subMesh.skinWeights.size() != subMesh.vertices.size()) {
      m_sError = "sub-mesh " + subMesh.name + ": skin weights do not match the vertices";
      return false;
    }
    if (subMesh.name.find('\0') != std::string::npos) {
      m_sError = "sub-mesh name with a NUL character";
      return false;
    }
  }
  bytes->clear();
  for (float value : m_Bounds) PutFloat(bytes, value);
  PutInt(bytes, static_cast<uint32_t>(m_SubMeshes.size()));
  for (const SSubMesh& subMesh : m_SubMeshes) {
    // The size of the extra block goes first, though its bytes only follow after the indices.
    PutInt(bytes, static_cast<uint32_t>(subMesh.extra.size()));
    // The length counts the terminating zero: "body" gives 5.
    PutInt(bytes, static_cast<uint32_t>(subMesh.name.size() + 1));
    bytes->insert(bytes->end(), subMesh.name.begin(), subMesh.name.end());
    bytes->push_back(0);
    PutInt(bytes, subMesh.key);
    PutInt(bytes, subMesh.material);
    // Tells whether weights follow the extra block; no count is written for them, as it equals the
    // vertex count.
    PutInt(bytes, subMesh.skinWeights.empty() ? 0u : 1u);
    PutInt(bytes, static_cast<uint32_t>(subMesh.vertices.size()));
    PutInt(bytes, static_cast<uint32_t>(subMesh.indices.size() / 3));
    for (const SVertex& vertex : subMesh.vertices) {
      for (float value : vertex.position) PutFloat(bytes, value);
      // The cast keeps the bits of negative values: -1 becomes 0xFFFF.
      for (int16_t value : vertex.normal) PutShort(bytes, static_cast<uint16_t>(value));
      for (int16_t value : vertex.binormal) PutShort(bytes, static_cast<uint16_t>(value));
      for (float value : vertex.texCoord0) PutFloat(bytes, value);
      for (float value : vertex.texCoord1) PutFloat(bytes, value);
    }
    for (uint16_t index : subMesh.indices) PutShort(bytes, index);
    bytes->insert(bytes->end(), subMesh.extra.begin(), subMesh.extra.end());
    for (const Engine::SSkinWeight& weight : subMesh.skinWeights) {
      bytes->insert(bytes->end(), weight.m_Bones, weight.m_Bones + 4);
      for (float value : weight.m_Weights) PutFloat(bytes, value);
    }
  }
  PutInt(bytes, m_uSkeleton);
  return true;
}

bool CMeshWriter::Write(const std::string& path) const {
  std::vector<uint8_t> bytes;
  if (!GetBytes(&bytes)) return false;
  return CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size(), &m_sError);
}

}  // namespace tools
