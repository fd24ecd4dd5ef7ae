/*
 * Turns a map description in memory into the byte layout of a battle map, and raw pixels into
 * lightmap bitmaps. GetBytes appends the sections to a local buffer in a fixed order, passing
 * surfaces through PutSurfaces and PutSurface, and Write scrambles the result into a file. Words
 * are stored low byte first by PutU32. Failures keep their reason in m_sError for GetError.
 */
#include "tools/lib/CBspMapWriter.h"

#include <cstring>

#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CTextureFileWriter.h"

namespace tools {

namespace {

// Shifting instead of copying memory fixes the byte order on any host: 0x00B3B3B3 is written as B3
// B3 B3 00.
void PutU32(CBspMapWriter::Bytes* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes->push_back(uint8_t(value >> (8 * i)));
}

void PutInt(CBspMapWriter::Bytes* bytes, int32_t value) { PutU32(bytes, static_cast<uint32_t>(value)); }

// Stores each float's bit pattern without conversion: 1.0f is the word 0x3F800000, written as 00
// 00 80 3F.
void PutFloats(CBspMapWriter::Bytes* bytes, const float* values, int count) {
  for (int i = 0; i < count; ++i) {
    uint32_t word;
    std::memcpy(&word, &values[i], sizeof(word));
    PutU32(bytes, word);
  }
}

void PutBox(CBspMapWriter::Bytes* bytes, const float* centre, const float* minimum, const float* maximum) {
  PutFloats(bytes, centre, 3);
  PutFloats(bytes, minimum, 3);
  PutFloats(bytes, maximum, 3);
}

// The centre is the midpoint on each axis, so -10 and 30 give 10. The corners are copied as given
// and not put in order.
void SetBox(const float minimum[3], const float maximum[3], float* centre, float* outMin, float* outMax) {
  for (int i = 0; i < 3; ++i) {
    outMin[i] = minimum[i];
    outMax[i] = maximum[i];
    centre[i] = (minimum[i] + maximum[i]) * 0.5f;
  }
}

}  // namespace

// hasSurfaces stays 0 here; a caller that adds surfaces must set it too, or GetBytes leaves them
// out.
CBspMapWriter::SNode CBspMapWriter::MakeLeaf(const float minimum[3], const float maximum[3]) {
  SNode node;
  node.leaf = 1;
  SetBox(minimum, maximum, node.centre, node.minimum, node.maximum);
  return node;
}

CBspMapWriter::SNode CBspMapWriter::MakeSplit(const float minimum[3], const float maximum[3],
                                              const float planePoint[3], const float planeNormal[3]) {
  SNode node;
  SetBox(minimum, maximum, node.centre, node.minimum, node.maximum);
  // sizeof is taken of the node's arrays, since the parameters are plain pointers and would give a
  // pointer's size.
  std::memcpy(node.planePoint, planePoint, sizeof(node.planePoint));
  std::memcpy(node.planeNormal, planeNormal, sizeof(node.planeNormal));
  return node;
}

// Builds everything in a local buffer, so on failure the caller's bytes and offsets keep their
// earlier contents.
bool CBspMapWriter::GetBytes(const SMap& map, Bytes* bytes, SOffsets* offsets) {
  m_sError.clear();
  SOffsets at;
  Bytes out;
  const SHeader& h = map.header;
  // Fields follow each other without gaps or tags, so their order is the format. The header comes
  // to 92 bytes, and at.header keeps its 0.
  PutInt(&out, h.fogEnabled);
  PutFloats(&out, &h.fogStart, 1);
  PutFloats(&out, &h.fogEnd, 1);
  PutFloats(&out, &h.fogDensity, 1);
  PutU32(&out, h.fogColour);
  PutU32(&out, h.ambient);
  PutU32(&out, h.diffuse);
  PutU32(&out, h.specular);
  PutFloats(&out, h.lightDirection, 3);
  PutU32(&out, h.reservedWord);
  PutFloats(&out, h.reserved, 5);
  PutU32(&out, h.overlayColour);
  PutFloats(&out, &h.overlayStrength, 1);
  PutFloats(&out, &h.reserved76, 1);
  PutFloats(&out, &h.luminanceThreshold, 1);
  PutFloats(&out, &h.reserved84, 1);
  PutFloats(&out, &h.reserved88, 1);

  at.nodes = out.size();
  // No node count is written, so the tree's end has to follow from the leaf flags and the
  // pre-order. Surfaces of an inner node are skipped even when hasSurfaces is set.
  for (const SNode& node : map.nodes) {
    PutInt(&out, node.leaf);
    PutInt(&out, node.hasSurfaces);
    PutBox(&out, node.centre, node.minimum, node.maximum);
    PutFloats(&out, node.planePoint, 3);
    PutFloats(&out, node.planeNormal, 3);
    if (node.leaf != 0 && node.hasSurfaces != 0 && !PutSurfaces(node.surfaces, node.surfaceCount, &out)) return false;
  }

  // Geometries and volumes share one record layout, and each list starts with its count even when
  // that is 0.
  const std::vector<SGroup>* groups[2] = {&map.geometries, &map.volumes};
  for (int g = 0; g < 2; ++g) {
    (g == 0 ? at.geometries : at.volumes) = out.size();
    PutInt(&out, static_cast<int32_t>(groups[g]->size()));
    for (const SGroup& group : *groups[g]) {
      PutU32(&out, group.key);
      PutBox(&out, group.centre, group.minimum, group.maximum);
      if (!PutSurfaces(group.surfaces, std::nullopt, &out)) return false;
    }
  }

  at.entities = out.size();
  PutInt(&out, static_cast<int32_t>(map.entities.size()));
  for (const SEntity& entity : map.entities) {
    PutU32(&out, entity.key);
    PutFloats(&out, entity.position, 3);
    PutFloats(&out, entity.scale, 3);
    PutFloats(&out, entity.orientation, 4);
    PutU32(&out, entity.mesh);
    PutU32(&out, entity.animation);
    PutU32(&out, entity.effect);
    // The record's length depends on the mesh: 56 bytes without one, 68 with these three words.
    if (entity.mesh != kNone) {
      PutU32(&out, entity.renderSubMesh);
      PutU32(&out, entity.collisionSubMesh);
      PutU32(&out, entity.lightmap);
    }
  }

  at.lights = out.size();
  PutInt(&out, static_cast<int32_t>(map.lights.size()));
  for (const SLight& light : map.lights) {
    PutU32(&out, light.key);
    PutInt(&out, light.type);
    PutFloats(&out, light.position, 3);
    PutFloats(&out, light.direction, 3);
    PutFloats(&out, light.ambient, 3);
    PutFloats(&out, light.diffuse, 3);
    PutFloats(&out, light.specular, 3);
    PutFloats(&out, light.reserved, 2);
    PutFloats(&out, &light.range, 1);
    PutFloats(&out, light.attenuation, 3);
  }

  at.pvs = out.size();
  PutInt(&out, map.pvs.reserved[0]);
  PutInt(&out, map.pvs.reserved[1]);
  // An override changes only the stored length; the bits are still written in full.
  PutInt(&out, map.pvs.length.value_or(static_cast<int32_t>(map.pvs.bits.size())));
  out.insert(out.end(), map.pvs.bits.begin(), map.pvs.bits.end());

  at.lightmap = out.size();
  PutU32(&out, map.lightmap);
  at.end = out.size();

  bytes->swap(out);
  if (offsets != nullptr) *offsets = at;
  return true;
}

// The stored count may differ from what follows: an override of 5 with two surfaces writes 5 and
// then the two.
bool CBspMapWriter::PutSurfaces(const std::vector<SSurface>& surfaces, std::optional<int32_t> count, Bytes* bytes) {
  PutInt(bytes, count.value_or(static_cast<int32_t>(surfaces.size())));
  for (const SSurface& surface : surfaces) {
    if (!PutSurface(surface, bytes)) return false;
  }
  return true;
}

bool CBspMapWriter::PutSurface(const SSurface& surface, Bytes* bytes) {
  // This is the one layout error GetBytes reports. An empty index list passes and stores a
  // triangle count of 0 unless overridden.
  if (surface.indices.size() % 3 != 0) return Fail("surface indices must come in whole triangles");
  PutInt(bytes, surface.flags);
  PutU32(bytes, surface.material);
  PutInt(bytes, surface.triangleCount.value_or(static_cast<int32_t>(surface.indices.size() / 3)));
  PutInt(bytes, surface.vertexCount.value_or(static_cast<int32_t>(surface.vertices.size())));
  // A vertex takes 17 floats, 68 bytes. Writing member by member keeps the stored layout
  // independent of the struct's own order and padding.
  for (const Engine::SRenderVertex& v : surface.vertices) {
    PutFloats(bytes, v.m_Position, 3);
    PutFloats(bytes, v.m_Normal, 3);
    PutFloats(bytes, v.m_Binormal, 3);
    PutFloats(bytes, v.m_Colour, 4);
    PutFloats(bytes, v.m_TexCoord0, 2);
    PutFloats(bytes, v.m_TexCoord1, 2);
  }
  // One triangle gives 6 index bytes and then 2 zero bytes, so the next record starts on a
  // multiple of 4. Testing the whole buffer's size works because everything before the indices is
  // made of whole words.
  for (uint16_t index : surface.indices) {
    bytes->push_back(uint8_t(index));
    bytes->push_back(uint8_t(index >> 8));
  }
  while (bytes->size() % 4 != 0) bytes->push_back(0);
  return true;
}

bool CBspMapWriter::Write(const SMap& map, const std::string& path) {
  Bytes bytes;
  // The reason is already in m_sError, and the file has not been touched.
  if (!GetBytes(map, &bytes)) return false;
  return CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size(), &m_sError);
}

bool CBspMapWriter::MakeLightmap(int width, int height, const Bytes& rgb, Bytes* out) {
  CTextureFileWriter writer;
  if (!writer.MakeBitmap(width, height, 24, 1, rgb, out)) return Fail(writer.GetError());
  return true;
}

// The bitmap is finished in memory before the path is used, so an encoding error creates no file.
bool CBspMapWriter::WriteLightmap(int width, int height, const Bytes& rgb, const std::string& path) {
  CTextureFileWriter writer;
  Bytes bytes;
  if (!writer.MakeBitmap(width, height, 24, 1, rgb, &bytes)) return Fail(writer.GetError());
  if (!writer.Write(path, bytes)) return Fail(writer.GetError());
  return true;
}

bool CBspMapWriter::Fail(const std::string& message) {
  m_sError = message;
  return false;
}

}  // namespace tools
