/*
 * Checks the quads CGfxBillboard makes from particles: where the corners land, their normals and
 * texture coordinates, the buffer calls around a draw, and the settings read from XML and
 * keywords. Draw hands the camera to PrepareFrame and then calls Render. The recorder m_pQuads,
 * which comes from the base fixture, keeps the vertices, indices and call names that the
 * expectations read. Its draw count runs on within a test, so a test that calls Draw twice sets it
 * back to zero in between.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <string>
#include <vector>

#include "VoEngine/effect/EffectTestEngine.h"
#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/effect/VoEmitterPoint.h"
#include "VoEngine/src/effect/VoGfxBillboard.h"
#include "VoEngine/src/effect/VoGfxBillboardProperty.h"
#include "VoEngine/src/effect/VoGfxDebug.h"
#include "VoEngine/src/effect/VoGfxFactory.h"
#include "VoEngine/src/effect/VoParticleSystem.h"
#include "VoEngine/src/scene/VoBoundingBox.h"
#include "VoEngine/src/scene/VoCamera3D.h"

namespace {

using Engine::CGfxBillboard;
using Engine::CParticle;
using Engine::SRenderVertex;

constexpr float kHalfPi = 1.5707964f;

// Googletest builds a new fixture object for each test, so an offset, direction type or camera
// direction set in one test does not reach the next.
class BillboardTest : public EffectTestEngine {
 protected:
  void SetUp() override {
    EffectTestEngine::SetUp();
    // The default camera: at (0, 0, 1) looking along -Z, +Y up.
    m_camera.SetPosition(0.0f, 0.0f, 1.0f);
  }

  // Prepares and draws one particle; the four corners drawn.
  std::vector<SRenderVertex> Draw(CParticle* particle, Engine::SBoundingBox* box = nullptr) {
    m_billboard.PrepareFrame(&m_camera);
    m_billboard.Render(&m_camera, particle, 1, box);
    // Holds only if no draw was counted before, so a test must zero m_nDraws before calling this
    // again.
    EXPECT_EQ(m_pQuads->m_nDraws, 1);
    return m_pQuads->m_drawnVertices;
  }

  // The tolerance leaves room for float rounding in turned corners: kHalfPi, for one, cannot be
  // exactly a quarter turn.
  static void ExpectAt(const SRenderVertex& vertex, float x, float y, float z) {
    EXPECT_NEAR(vertex.m_Position[0], x, 1e-5f);
    EXPECT_NEAR(vertex.m_Position[1], y, 1e-5f);
    EXPECT_NEAR(vertex.m_Position[2], z, 1e-5f);
  }

  Engine::CCamera3D m_camera;
  CGfxBillboard m_billboard;
  CParticle m_particle;
};

TEST_F(BillboardTest, AFacingQuadOfScaleOneIsTwoUnitsSquareAroundItsParticle) {
  // The minimum starts huge and the maximum hugely negative, so the first corner replaces both.
  // Starting from zeros would keep the origin in the box even for a quad far away from it.
  Engine::SBoundingBox box = {{0, 0, 0}, {1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
  m_particle.m_Colour[1] = 0.25f;
  m_particle.m_UVOffset[0] = 0.5f;
  std::vector<SRenderVertex> quad = Draw(&m_particle, &box);
  ASSERT_EQ(quad.size(), 4u);
  // Seen from the camera the corners run counter-clockwise from the top left. A scale of one is
  // the half side, which gives the two units.
  const float corners[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
  // The particle's offset of 0.5 is added to the 0 and 1 of the corners, and the sum is not
  // wrapped: the right side gets 1.5.
  const float texCoords[4][2] = {{0.5f, 0}, {0.5f, 1}, {1.5f, 1}, {1.5f, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ExpectAt(quad[i], corners[i][0], corners[i][1], 0.0f);
    EXPECT_NEAR(quad[i].m_Normal[2], 1.0f, 1e-6f);
    EXPECT_NEAR(quad[i].m_Normal[0], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(quad[i].m_TexCoord0[0], texCoords[i][0]);
    EXPECT_FLOAT_EQ(quad[i].m_TexCoord0[1], texCoords[i][1]);
    EXPECT_FLOAT_EQ(quad[i].m_Colour[1], 0.25f);
  }
  // Two triangles that share the diagonal between corners 2 and 0.
  EXPECT_EQ(m_pQuads->m_drawnIndices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
  // The whole list is compared, so an added, missing or reordered call fails. The buffers are
  // freed only after the draw, and the matrix push has its matching pop.
  EXPECT_EQ(m_pQuads->m_calls,
            (std::vector<std::string>{"PushModelMatrix", "AllocVertices 4", "AllocIndices 6", "BindBuffer vertices 0",
                                      "BindBuffer indices 0", "SetVertexArrays 27", "DrawElements 6 short",
                                      "FreeVertices", "FreeIndices", "PopModelMatrix"}));
  // Only the minimum and maximum grow; the centre is left alone.
  EXPECT_FLOAT_EQ(box.m_Min[0], -1.0f);
  EXPECT_FLOAT_EQ(box.m_Max[1], 1.0f);
  EXPECT_FLOAT_EQ(box.m_Min[2], 0.0f);
  EXPECT_FLOAT_EQ(box.m_Center[0], 0.0f);
}

TEST_F(BillboardTest, ScaleStretchesAndRotationTurnsTheQuadWithItsTextureCoordinates) {
  m_particle.m_Scale[0] = 2.0f;
  m_particle.m_Scale[1] = 0.5f;
  std::vector<SRenderVertex> wide = Draw(&m_particle);
  ExpectAt(wide[0], -2.0f, 0.5f, 0.0f);
  ExpectAt(wide[2], 2.0f, -0.5f, 0.0f);  // four units wide, one high

  m_pQuads->m_nDraws = 0;
  CParticle turned;
  turned.m_fRotation = kHalfPi;
  std::vector<SRenderVertex> quad = Draw(&turned);
  // A quarter turn about the normal: the corner with (0, 0) moves from the
  // top left to the bottom left.
  ExpectAt(quad[0], -1.0f, -1.0f, 0.0f);
  // The turn takes (x, y) to (-y, x), so the second corner goes from (-1, -1) to (1, -1).
  ExpectAt(quad[1], 1.0f, -1.0f, 0.0f);
  EXPECT_FLOAT_EQ(quad[0].m_TexCoord0[0], 0.0f);
  EXPECT_FLOAT_EQ(quad[0].m_TexCoord0[1], 0.0f);
}

TEST_F(BillboardTest, AnOffsetMovesTheQuadTowardTheCameraOrAway) {
  // Each pair is an offset and the z it should give. The last one shows that a tiny offset is
  // dropped: had 0.0005 been applied, it would miss the 1e-5 tolerance of ExpectAt.
  const float cases[][2] = {{0.5f, 0.5f}, {-0.5f, -0.5f}, {0.0005f, 0.0f}};
  for (const auto& item : cases) {
    SCOPED_TRACE(item[0]);
    m_pQuads->m_nDraws = 0;
    m_billboard.SetOffset(item[0]);
    std::vector<SRenderVertex> quad = Draw(&m_particle);
    ExpectAt(quad[0], -1.0f, 1.0f, item[1]);
  }
}

TEST_F(BillboardTest, ParticleTurnedQuadsFollowTheirOrientationAndOffsetAlongTheirZ) {
  m_billboard.SetDirectionType(1);
  m_billboard.SetOffset(0.5f);
  // A quarter turn about +Y: the quad's +Z becomes +X.
  const float half = std::sqrt(0.5f);
  // A quaternion in the order x, y, z, w. A quarter turn has a half angle of 45 degrees, whose
  // sine and cosine are both the square root of 0.5.
  const float turn[4] = {0.0f, half, 0.0f, half};
  std::copy(turn, turn + 4, m_particle.m_Orientation);
  std::vector<SRenderVertex> quad = Draw(&m_particle);
  EXPECT_NEAR(quad[0].m_Normal[0], 1.0f, 1e-5f);
  ExpectAt(quad[0], 0.5f, 1.0f, 1.0f);  // x onto -Z, moved half a unit along +X
}

TEST_F(BillboardTest, DirectionTypesOtherThanOneFaceTheCamera) {
  m_billboard.SetDirectionType(7);
  m_camera.SetDirection(1.0f, 0.0f, 0.0f);  // looking along +X
  std::vector<SRenderVertex> quad = Draw(&m_particle);
  EXPECT_NEAR(quad[0].m_Normal[0], -1.0f, 1e-5f);  // toward the viewer
  // The quad stands across the view, in the plane x = 0, so a corner keeps the particle's own x.
  EXPECT_NEAR(quad[0].m_Position[0], 0.0f, 1e-5f);
}

TEST_F(BillboardTest, LookingStraightDownStillDrawsSquareQuads) {
  m_camera.SetDirection(0.0f, -1.0f, 0.0f);
  // Looking along -Y with the default +Y as up would leave the two parallel, and no sideways axis
  // follows from parallel vectors.
  m_camera.SetUp(0.0f, 0.0f, -1.0f);
  std::vector<SRenderVertex> quad = Draw(&m_particle);
  const float* a = quad[0].m_Position;
  const float* c = quad[2].m_Position;
  // Corners 0 and 2 are opposite ends of the diagonal, which is the square root of 2² + 2² for a
  // square of two units. This holds whichever way the quad is turned about the view.
  EXPECT_NEAR(std::hypot(c[0] - a[0], c[2] - a[2]), std::sqrt(8.0f), 1e-5f);
  EXPECT_NEAR(quad[0].m_Normal[1], 1.0f, 1e-5f);
}

TEST_F(BillboardTest, AKeepLocalParticleFollowsItsEmitter) {
  Engine::CParticleSystem system;
  Engine::CEmitterPoint emitter(&system);
  emitter.SetPosition(1.0f, 0.0f, 0.0f);
  // The particle's own position, here the origin, counts from where its emitter stands at the time
  // of drawing. The emitter is at (1, 0, 0) within the system, so moving the system to (5, 2, 0)
  // puts the particle at (6, 2, 0).
  m_particle.m_bKeepLocal = 1;
  m_particle.m_pEmitter = &emitter;
  const float moved[3] = {5.0f, 2.0f, 0.0f};
  system.SetPosition(moved);
  std::vector<SRenderVertex> quad = Draw(&m_particle);
  ExpectAt(quad[0], 5.0f, 3.0f, 0.0f);  // (6, 2, 0) plus the corner (-1, 1)
}

TEST_F(BillboardTest, NothingLivingAllocatesAndDrawsNothing) {
  // Each call lacks one thing: the particle list, a count above zero, then the camera. Not even
  // the matrix push may be recorded.
  m_billboard.Render(&m_camera, nullptr, 3, nullptr);
  m_billboard.Render(&m_camera, &m_particle, 0, nullptr);
  m_billboard.Render(nullptr, &m_particle, 1, nullptr);
  Engine::CParticleSystem system;  // a full pool, nothing living
  system.PrepareFrame(&m_camera);
  system.Render(&m_camera, nullptr);
  EXPECT_TRUE(m_pQuads->m_calls.empty());
}

TEST_F(BillboardTest, AListShorterThanTheCountDrawsOnlyItsParticles) {
  CParticle second;
  m_particle.m_pNext = &second;
  second.m_Position[0] = 4.0f;
  m_billboard.PrepareFrame(&m_camera);
  // The count of 5 is only an upper limit. The list ends after two particles, and the allocation
  // is sized by those: 2 × 4 = 8 vertices.
  m_billboard.Render(&m_camera, &m_particle, 5, nullptr);
  EXPECT_EQ(m_pQuads->m_calls[1], "AllocVertices 8");
  // The second quad repeats the pattern of the first with 4 added to each index.
  EXPECT_EQ(m_pQuads->m_drawnIndices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
  ExpectAt(m_pQuads->m_drawnVertices[4], 3.0f, 1.0f, 0.0f);
}

TEST_F(BillboardTest, TheGfxElementAndKeywordsSetTypeAndOffset) {
  TiXmlDocument document;
  // Element names are matched without regard to case, and an element that is not known is skipped
  // without failing the load. Saving writes the names in their mixed-case form.
  document.Parse("<Gfx><directiontype value=\"1\" /><Offset value=\"0.25\" /><Other /></Gfx>");
  EXPECT_EQ(m_billboard.LoadFromXml(document.RootElement()), 1);
  EXPECT_EQ(m_billboard.GetDirectionType(), 1);
  EXPECT_FLOAT_EQ(m_billboard.GetOffset(), 0.25f);
  EXPECT_EQ(Written([&](FILE* file) { return m_billboard.Save(file, "\t"); }),
            "\t<DirectionType value=\"1\" />\n\t<Offset value=\"0.250000\" />\n");

  Engine::CGfxBaseProperty* keywords = m_billboard.GetProperty();
  char text[Engine::kMaxValueText];
  // The keyword is "Direction", although the XML element for the same setting is "DirectionType".
  EXPECT_EQ(keywords->SetValue(&m_billboard, "Direction", "0"), 1);
  EXPECT_EQ(keywords->SetValue(&m_billboard, "Offset", "-1.5"), 1);
  EXPECT_STREQ(keywords->GetValue(&m_billboard, "Offset", text, sizeof text), "-1.500000");
  EXPECT_STREQ(keywords->GetValue(&m_billboard, "Direction", text, sizeof text), "0");
  EXPECT_EQ(keywords->SetValue(&m_billboard, "Unknown", "1"), 0);

  Engine::CGfxBase* debug = Engine::CGfxFactory::Create(0);
  ASSERT_NE(debug, nullptr);
  // Type 0 has no "Offset" keyword, so the call that a billboard answers with 1 gives 0 here. It
  // also saves no text and draws nothing.
  EXPECT_EQ(debug->GetProperty()->SetValue(debug, "Offset", "1"), 0);
  EXPECT_EQ(Written([&](FILE* file) { return debug->Save(file, "\t"); }), "");
  debug->Render(&m_camera, &m_particle, 1, nullptr);
  EXPECT_TRUE(m_pQuads->m_calls.empty());
  Engine::CGfxFactory::Destroy(debug);
  // A type number that the factory does not know gives null, so callers have to check the result.
  EXPECT_EQ(Engine::CGfxFactory::Create(2), nullptr);
}

}  // namespace
