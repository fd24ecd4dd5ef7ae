/*
 * Turns a run of the living particle list into quads and draws them in one call. PrepareFrame
 * computes a single facing matrix from the camera; Render then counts the quads, fills temporary
 * vertex and index blocks through BuildQuad, draws and gives the blocks back. Camera-facing quads
 * depend on PrepareFrame having run for the current camera, whereas quads turned by their
 * particles take their axes from each particle's orientation and never read that matrix.
 */
#include "VoEngine/src/effect/VoGfxBillboard.h"

#include <GLES2/gl2.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/effect/VoEffectText.h"
#include "VoEngine/src/effect/VoEmitterBase.h"
#include "VoEngine/src/effect/VoGfxBillboardProperty.h"
#include "VoEngine/src/effect/VoParticle.h"
#include "VoEngine/src/gl/VoMatrixMath.h"
#include "VoEngine/src/gl/VoVectorMath.h"
#include "VoEngine/src/mesh/VoBoneMath.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/render/VoRenderVertex.h"
#include "VoEngine/src/scene/VoBoundingBox.h"
#include "VoEngine/src/scene/VoCamera.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CGfxBillboard, CGfxBase)

namespace {

// Position, normal, colour and first texture coordinates.
constexpr uint32_t kQuadAttributes = kVertexPosition | kVertexNormal | kVertexColour | kVertexTexCoord0;

// Only grows the box, so the caller must set its minimum and maximum before the first corner
// arrives.
void Widen(SBoundingBox* box, const float* point) {
  for (int i = 0; i < 3; ++i) {
    box->m_Min[i] = std::min(box->m_Min[i], point[i]);
    box->m_Max[i] = std::max(box->m_Max[i], point[i]);
  }
}

// The rows of a quad's matrix: side (x), up (y), normal (z) and position.
struct SQuadRows {
  float sideX, sideY, sideZ;
  float upX, upY, upZ;
  float normalX, normalY, normalZ;
  float x, y, z;
};

// One corner at (across, along) on the quad's side and up axes.
inline void PutVertex(SRenderVertex& vertex, const SQuadRows& rows, float across, float along, const float* colour,
                      float u, float v, SBoundingBox* box) {
  vertex.m_Position[0] = across * rows.sideX + along * rows.upX + rows.x;
  vertex.m_Position[1] = across * rows.sideY + along * rows.upY + rows.y;
  vertex.m_Position[2] = across * rows.sideZ + along * rows.upZ + rows.z;
  vertex.m_Normal[0] = rows.normalX;
  vertex.m_Normal[1] = rows.normalY;
  vertex.m_Normal[2] = rows.normalZ;
  vertex.m_Binormal[0] = vertex.m_Binormal[1] = vertex.m_Binormal[2] = 0.0f;
  vertex.m_Colour[0] = colour[0];
  vertex.m_Colour[1] = colour[1];
  vertex.m_Colour[2] = colour[2];
  vertex.m_Colour[3] = colour[3];
  vertex.m_TexCoord0[0] = u;
  vertex.m_TexCoord0[1] = v;
  vertex.m_TexCoord1[0] = vertex.m_TexCoord1[1] = 0.0f;
  if (box != nullptr) Widen(box, vertex.m_Position);
}

}  // namespace

// Until the first PrepareFrame, camera-facing quads lie in the XY plane with their normal along
// +Z.
CGfxBillboard::CGfxBillboard() { MatrixIdentity(m_FaceMatrix); }

CGfxBaseProperty* CGfxBillboard::GetProperty() const { return CGfxBillboardProperty::GetInstance(); }

int CGfxBillboard::LoadFromXml(const TiXmlElement* element) {
  if (element == nullptr) return 1;
  for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    if (IsElement(child, "DirectionType")) {
      m_nDirectionType = IntAttribute(child, "value");
    } else if (IsElement(child, "Offset")) {
      m_fOffset = FloatAttribute(child, "value");
    }
  }
  return 1;
}

int CGfxBillboard::Save(FILE* file, const char* indent) const {
  if (file == nullptr || indent == nullptr) return 0;
  // Values at their defaults are left out; a newly made billboard already holds them when it loads
  // the element.
  if (m_nDirectionType != 0) std::fprintf(file, "%s<DirectionType value=\"%d\" />\n", indent, m_nDirectionType);
  if (m_fOffset != 0.0f) std::fprintf(file, "%s<Offset value=\"%f\" />\n", indent, m_fOffset);
  return 1;
}

void CGfxBillboard::PrepareFrame(CCamera* camera) {
  if (camera == nullptr || IsTurnedByParticle()) return;
  const float eye[3] = {0.0f, 0.0f, 0.0f};
  const float up[3] = {0.0f, 1.0f, 0.0f};
  const float* direction = camera->GetDirection();
  // The target is the reversed view direction, which makes the normal row point back at the
  // viewer. Only the direction counts, not the camera's position, so all camera-facing quads are
  // parallel.
  const float target[3] = {-direction[0], -direction[1], -direction[2]};
  MatrixLookAt(m_FaceMatrix, eye, up, target);
  // Looking straight up or down, +Y gives no side axis and every quad would
  // be a line: the camera's own up serves then.
  if (m_FaceMatrix[0] == 0.0f && m_FaceMatrix[1] == 0.0f && m_FaceMatrix[2] == 0.0f) {
    MatrixLookAt(m_FaceMatrix, eye, camera->GetUp(), target);
  }
}

void CGfxBillboard::Render(CCamera* camera, CParticle* first, int count, SBoundingBox* box) {
  CRenderSystem* device = GetEngine()->GetRenderSystem();
  if (camera == nullptr || first == nullptr || count < 1 || device == nullptr) return;
  // Never more quads than the list holds, so no vertex is left unwritten.
  int quads = 0;
  for (const CParticle* particle = first; particle != nullptr && quads < count && quads < kMaxQuads;
       particle = particle->m_pNext) {
    ++quads;
  }

  device->PushModelMatrix();
  SRenderVertex* vertices = device->AllocVertices(quads * 4);
  uint16_t* indices = device->AllocIndices(quads * 6);
  if (vertices != nullptr && indices != nullptr) {
    const CParticle* particle = first;
    for (int quad = 0; quad < quads; ++quad, particle = particle->m_pNext) {
      BuildQuad(camera, *particle, vertices + 4 * quad, box);
      // At the limit of 16384 quads the last base is 65532 and its highest index 65535, the
      // largest a 16-bit index can hold.
      const uint16_t base = static_cast<uint16_t>(4 * quad);
      uint16_t* triangle = indices + 6 * quad;
      // Quad 1, for example, gets 4, 5, 6 and 6, 7, 4: both triangles wind the same way and share
      // the diagonal from 4 to 6.
      triangle[0] = base;
      triangle[1] = static_cast<uint16_t>(base + 1);
      triangle[2] = static_cast<uint16_t>(base + 2);
      triangle[3] = static_cast<uint16_t>(base + 2);
      triangle[4] = static_cast<uint16_t>(base + 3);
      triangle[5] = base;
    }
    // With no buffer object bound, GL takes the vertex and index pointers as addresses in client
    // memory rather than offsets.
    device->BindBuffer(GL_ARRAY_BUFFER, 0);
    device->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    device->SetVertexArrays(kQuadAttributes, vertices);
    device->DrawElements(quads * 6, GL_UNSIGNED_SHORT, indices);
  }
  // Also reached when just one of the two allocations succeeded, so that block is still given
  // back.
  device->FreeVertices(vertices);
  device->FreeIndices(indices);
  device->PopModelMatrix();
}

void CGfxBillboard::BuildQuad(const CCamera* camera, const CParticle& particle, SRenderVertex* vertices,
                              SBoundingBox* box) const {
  // The local orientation is filled only when this is true, so nothing may read it otherwise.
  const bool turned = IsTurnedByParticle();
  float position[3];
  float orientation[4];
  if (particle.m_bKeepLocal != 0 && particle.m_pEmitter != nullptr) {
    // Local particles follow their emitter wherever the system is now.
    float origin[3];
    float turn[4];
    particle.m_pEmitter->GetWorldPlacement(origin, turn);
    QuatRotate(position, turn, particle.m_Position);
    for (int i = 0; i < 3; ++i) position[i] += origin[i];
    if (turned) QuatMultiply(orientation, turn, particle.m_Orientation);
  } else {
    std::memcpy(position, particle.m_Position, sizeof(position));
    if (turned) std::memcpy(orientation, particle.m_Orientation, sizeof(orientation));
  }

  // X: the facing rows (quad x, quad y, normal), 4 floats apart.
  float turnMatrix[16];
  const float* x = m_FaceMatrix;
  if (turned) {
    QuatToMatrix(turnMatrix, orientation);
    x = turnMatrix;
    // Here the offset follows the quad's own normal, made unit length so that the particle's scale
    // has no effect on the distance.
    if (std::fabs(m_fOffset) > 0.001f) {
      float along[3] = {x[8], x[9], x[10]};
      Vec3CleanNormalise(along);
      for (int i = 0; i < 3; ++i) position[i] += m_fOffset * along[i];
    }
  } else if (m_fOffset < -0.001f || m_fOffset > 0.001f) {
    const float* eye = camera->GetPosition();
    // Camera-facing quads move along the line to the eye instead: with the particle at the origin,
    // the eye at (0, 0, 10) and an offset of 2, the quad lands at (0, 0, 2). A negative offset
    // pushes it away.
    float toward[3] = {eye[0] - position[0], eye[1] - position[1], eye[2] - position[2]};
    Vec3CleanNormalise(toward);
    for (int i = 0; i < 3; ++i) position[i] += m_fOffset * toward[i];
  }

  // W = S x R x X x T in closed form: R spins the quad's x and y rows, S
  // scales each row, T adds the position as the fourth row. Kept in scalars:
  // rows stored to memory and read back whole would stall the stores.
  const float c = std::cos(particle.m_fRotation);
  const float s = std::sin(particle.m_fRotation);
  const float sx = particle.m_Scale[0], sy = particle.m_Scale[1], sz = particle.m_Scale[2];
  // With identity facing, scale (2, 1, 1) and a rotation of a quarter turn, c is 0 and s is 1: the
  // side row becomes (0, 2, 0) and the up row (-1, 0, 0), so corner (1, 1) lies at (-1, 2, 0) from
  // the position. The spin comes after the scale, so width and height turn with the quad.
  const SQuadRows rows = {sx * (c * x[0] + s * x[4]),
                          sx * (c * x[1] + s * x[5]),
                          sx * (c * x[2] + s * x[6]),
                          sy * (-s * x[0] + c * x[4]),
                          sy * (-s * x[1] + c * x[5]),
                          sy * (-s * x[2] + c * x[6]),
                          sz * x[8],
                          sz * x[9],
                          sz * x[10],
                          position[0],
                          position[1],
                          position[2]};

  // Corners (-1, 1), (-1, -1), (1, -1), (1, 1) with their texture corners.
  const float u = particle.m_UVOffset[0];
  const float v = particle.m_UVOffset[1];
  // v grows downward, so the upper corners take the plain offset and the lower ones v + 1; every
  // quad spans one full texture unit.
  PutVertex(vertices[0], rows, -1.0f, 1.0f, particle.m_Colour, u, v, box);
  PutVertex(vertices[1], rows, -1.0f, -1.0f, particle.m_Colour, u, v + 1.0f, box);
  PutVertex(vertices[2], rows, 1.0f, -1.0f, particle.m_Colour, u + 1.0f, v + 1.0f, box);
  PutVertex(vertices[3], rows, 1.0f, 1.0f, particle.m_Colour, u + 1.0f, v, box);
}

}  // namespace Engine
