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

void Widen(SBoundingBox* box, const float* point) {
  for (int i = 0; i < 3; ++i) {
    box->m_Min[i] = std::min(box->m_Min[i], point[i]);
    box->m_Max[i] = std::max(box->m_Max[i], point[i]);
  }
}

}  // namespace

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
  if (m_nDirectionType != 0) std::fprintf(file, "%s<DirectionType value=\"%d\" />\n", indent, m_nDirectionType);
  if (m_fOffset != 0.0f) std::fprintf(file, "%s<Offset value=\"%f\" />\n", indent, m_fOffset);
  return 1;
}

void CGfxBillboard::PrepareFrame(CCamera* camera) {
  if (camera == nullptr || IsTurnedByParticle()) return;
  const float eye[3] = {0.0f, 0.0f, 0.0f};
  const float up[3] = {0.0f, 1.0f, 0.0f};
  const float* direction = camera->GetDirection();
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
      const uint16_t base = static_cast<uint16_t>(4 * quad);
      uint16_t* triangle = indices + 6 * quad;
      triangle[0] = base;
      triangle[1] = static_cast<uint16_t>(base + 1);
      triangle[2] = static_cast<uint16_t>(base + 2);
      triangle[3] = static_cast<uint16_t>(base + 2);
      triangle[4] = static_cast<uint16_t>(base + 3);
      triangle[5] = base;
    }
    device->BindBuffer(GL_ARRAY_BUFFER, 0);
    device->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    device->SetVertexArrays(kQuadAttributes, vertices);
    device->DrawElements(quads * 6, GL_UNSIGNED_SHORT, indices);
  }
  device->FreeVertices(vertices);
  device->FreeIndices(indices);
  device->PopModelMatrix();
}

void CGfxBillboard::BuildQuad(const CCamera* camera, const CParticle& particle, SRenderVertex* vertices,
                              SBoundingBox* box) const {
  float position[3];
  float orientation[4];
  if (particle.m_bKeepLocal != 0 && particle.m_pEmitter != nullptr) {
    // Local particles follow their emitter wherever the system is now.
    float origin[3];
    float turn[4];
    particle.m_pEmitter->GetWorldPlacement(origin, turn);
    QuatRotate(position, turn, particle.m_Position);
    for (int i = 0; i < 3; ++i) position[i] += origin[i];
    QuatMultiply(orientation, turn, particle.m_Orientation);
  } else {
    std::memcpy(position, particle.m_Position, sizeof(position));
    std::memcpy(orientation, particle.m_Orientation, sizeof(orientation));
  }

  // X: the facing rows (quad x, quad y, normal).
  float x[3][3];
  if (IsTurnedByParticle()) {
    float turn[16];
    QuatToMatrix(turn, orientation);
    for (int r = 0; r < 3; ++r) std::memcpy(x[r], turn + 4 * r, sizeof(x[r]));
    if (std::fabs(m_fOffset) > 0.001f) {
      float along[3] = {x[2][0], x[2][1], x[2][2]};
      Vec3CleanNormalise(along);
      for (int i = 0; i < 3; ++i) position[i] += m_fOffset * along[i];
    }
  } else {
    for (int r = 0; r < 3; ++r) std::memcpy(x[r], m_FaceMatrix + 4 * r, sizeof(x[r]));
    if (m_fOffset < -0.001f || m_fOffset > 0.001f) {
      const float* eye = camera->GetPosition();
      float toward[3] = {eye[0] - position[0], eye[1] - position[1], eye[2] - position[2]};
      Vec3CleanNormalise(toward);
      for (int i = 0; i < 3; ++i) position[i] += m_fOffset * toward[i];
    }
  }

  // W = S x R x X x T in closed form: R spins the quad's x and y rows, S
  // scales each row, T adds the position as the fourth row.
  const float c = std::cos(particle.m_fRotation);
  const float s = std::sin(particle.m_fRotation);
  float side[3], up[3], normal[3];
  for (int i = 0; i < 3; ++i) {
    side[i] = particle.m_Scale[0] * (c * x[0][i] + s * x[1][i]);
    up[i] = particle.m_Scale[1] * (-s * x[0][i] + c * x[1][i]);
    normal[i] = particle.m_Scale[2] * x[2][i];
  }

  static const float kCorners[4][2] = {{-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}};
  static const float kTexCoords[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
  for (int corner = 0; corner < 4; ++corner) {
    SRenderVertex& vertex = vertices[corner];
    for (int i = 0; i < 3; ++i) {
      vertex.m_Position[i] = kCorners[corner][0] * side[i] + kCorners[corner][1] * up[i] + position[i];
      vertex.m_Normal[i] = normal[i];
      vertex.m_Binormal[i] = 0.0f;
    }
    std::memcpy(vertex.m_Colour, particle.m_Colour, sizeof(vertex.m_Colour));
    vertex.m_TexCoord0[0] = particle.m_UVOffset[0] + kTexCoords[corner][0];
    vertex.m_TexCoord0[1] = particle.m_UVOffset[1] + kTexCoords[corner][1];
    vertex.m_TexCoord1[0] = 0.0f;
    vertex.m_TexCoord1[1] = 0.0f;
    if (box != nullptr) Widen(box, vertex.m_Position);
  }
}

}  // namespace Engine
