/*
 * These tests drive a sprite entity through loading, playing, stepping and filling, and check
 * frame timing, quad geometry, visibility and what a reload leaves behind. SpriteBytes builds a
 * small sprite file in memory. WriteSprite puts it on disk, registers it and hands it to a fresh
 * entity, which must happen before a test uses m_pSprite. Play then chooses an animation by name
 * hash, Frames steps it, and Filled reads the quad of the current frame back as vertices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoEngine/src/ui/VoUIEntitySprite.h"
#include "VoEngine/ui/UITestEngine.h"

namespace {

using Engine::CUIEntitySprite;
using Engine::HashName;
using Engine::SRenderVertex;
using tools::CSpriteWriter;

class UIEntitySpriteTest : public UITestEngine {
 protected:
  // Frames of the durations, one 4x2 quad each at (1, 2) from the anchor
  // (10, 20); "still" has one frame without quads.
  static std::vector<uint8_t> SpriteBytes(const std::vector<int>& durations, int frameFlags = 0,
                                          int quadFlags = 0) {
    CSpriteWriter writer;
    writer.SetMaterial("sheet.material");
    writer.SetSheet(kAtlasWidth, kAtlasHeight);
    CSpriteWriter::SAnimation play;
    play.nameHash = HashName("play");
    for (int duration : durations) {
      CSpriteWriter::SFrame frame;
      frame.anchorX = 10;
      frame.anchorY = 20;
      frame.duration = duration;
      frame.flags = frameFlags;
      CSpriteWriter::SQuad quad;
      quad.x = 1;
      quad.y = 2;
      quad.width = 4;
      quad.height = 2;
      quad.flags = quadFlags;
      for (int corner = 0; corner < 4; ++corner) {
        // The eight values all differ and u never overlaps v, so a swapped corner or a u used as v
        // shows up as a wrong number. Corner 2, for example, has u 0.3 and v 0.8.
        quad.u[corner] = 0.1f * (corner + 1);  // U0..U3 = 0.1 .. 0.4
        quad.v[corner] = 0.5f + 0.1f * (corner + 1);  // V0..V3 = 0.6 .. 0.9
      }
      frame.quads.push_back(quad);
      play.frames.push_back(frame);
    }
    CSpriteWriter::SAnimation still;
    still.nameHash = HashName("still");
    still.frames.resize(1);
    writer.Animations() = {play, still};
    return writer.GetBytes();
  }
  // The sprite entity showing a sprite of those frames.
  void WriteSprite(const std::vector<int>& durations, int frameFlags = 0, int quadFlags = 0) {
    // The file must exist and be registered before SetSprite asks for it by name. The assertion on
    // the entity only leaves this helper, not the test that called it.
    WriteBytes("test.bsprite", SpriteBytes(durations, frameFlags, quadFlags));
    Register();
    m_pSprite = static_cast<CUIEntitySprite*>(m_pUI->CreateUIEntity("sprite", Engine::CUIEntity::kTypeSprite));
    ASSERT_NE(m_pSprite, nullptr);
    Quietly([&] { EXPECT_EQ(m_pSprite->SetSprite("test.bsprite"), 1); });
  }

  std::vector<SRenderVertex> Filled() {
    // The buffers are sized from the entity's own counts, which are 0 when there is nothing to
    // show. The base index 8 is not zero on purpose: the expected indices 8 to 11 prove that Fill
    // adds it.
    std::vector<SRenderVertex> vertices(static_cast<size_t>(m_pSprite->GetVertexCount()));
    std::vector<uint16_t> indices(static_cast<size_t>(m_pSprite->GetIndexCount()));
    m_pSprite->Fill(vertices.data(), indices.data(), 8);
    if (!indices.empty()) {
      EXPECT_EQ(indices, (std::vector<uint16_t>{8, 9, 10, 10, 11, 8}));
    }
    return vertices;
  }
  // The frame index after each of `steps` steps.
  std::vector<int> Frames(int steps) {
    std::vector<int> frames;
    for (int i = 0; i < steps; ++i) {
      // The step comes before the reading, so the first entry is the frame after one step and not
      // the one Play set.
      m_pSprite->Step();
      frames.push_back(m_pSprite->GetFrameIndex());
    }
    return frames;
  }

  CUIEntitySprite* m_pSprite = nullptr;
};

TEST_F(UIEntitySpriteTest, AFrameLastsItsDurationAndTwoSteps) {
  WriteSprite({0, 3, 0});
  m_pSprite->Play(HashName("play"), 1);
  ASSERT_EQ(m_pSprite->IsPlaying(), 1);
  // Frame 0 (duration 0): two steps; frame 1 (duration 3): five; then loop.
  EXPECT_EQ(Frames(10), (std::vector<int>{0, 1, 1, 1, 1, 1, 2, 2, 0, 0}));
}

TEST_F(UIEntitySpriteTest, WithoutLoopTheLastFrameStaysAndItStillPlays) {
  WriteSprite({0, 0});
  m_pSprite->Play(HashName("play"), 0);
  EXPECT_EQ(Frames(8), (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(m_pSprite->IsPlaying(), 1);
  // Holding the last frame still counts as playing, so only Stop ends it, and it also puts the
  // frame index back to 0.
  m_pSprite->Stop();
  EXPECT_EQ(m_pSprite->IsPlaying(), 0);
  EXPECT_EQ(m_pSprite->GetFrameIndex(), 0);
  // An unknown animation plays nothing and steps nowhere.
  m_pSprite->Play(HashName("absent"), 1);
  EXPECT_EQ(m_pSprite->IsPlaying(), 0);
  EXPECT_EQ(Frames(3), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(m_pSprite->GetVertexCount(), 0);
}

TEST_F(UIEntitySpriteTest, QuadsFollowTheAnchorScaleAndMirrorsWithTheCornerTable) {
  // Corner sources of u and v per (rotated, mirror h, mirror v).
  struct SCase {
    int frameFlags;
    int quadFlags;
    int u[4];
    int v[4];
  };
  // Flags 1 and 2 of the frame mirror, flag 4 of the quad rotates. In the row {1, 4} corner 0
  // takes source 3 for both, so it expects u 0.4 and v 0.9.
  const SCase cases[] = {
      {0, 0, {0, 1, 2, 3}, {0, 1, 2, 3}},
      {1, 0, {3, 2, 1, 0}, {0, 1, 2, 3}},
      {2, 0, {0, 1, 2, 3}, {1, 0, 3, 2}},
      {3, 0, {3, 2, 1, 0}, {1, 0, 3, 2}},
      {0, 4, {0, 1, 2, 3}, {0, 1, 2, 3}},
      {1, 4, {3, 2, 1, 0}, {3, 2, 1, 0}},
      {2, 4, {2, 3, 0, 1}, {1, 0, 3, 2}},
      {3, 4, {1, 0, 3, 2}, {2, 3, 0, 1}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE("frame flags " + std::to_string(c.frameFlags) + ", quad flags " + std::to_string(c.quadFlags));
    // Every case reuses one file name and one entity name. CreateUIEntity hands back an existing
    // entity of the same name, so the old entity and the loaded sprite are removed first;
    // m_pSprite is stale until WriteSprite sets it again.
    m_pUI->DestroyAll();
    Manager(Engine::kManagerSprite)->UnloadAll();
    WriteSprite({0}, c.frameFlags, c.quadFlags);
    m_pSprite->SetDepth(-5.0f);
    m_pSprite->SetPosition(100.0f, 200.0f);
    m_pSprite->SetScale(2.0f, 3.0f);
    m_pSprite->Play(HashName("play"), 1);
    const std::vector<SRenderVertex> quad = Filled();
    ASSERT_EQ(quad.size(), 4u);
    // left 100 + 2 (10 + 1), or mirrored 100 + 2 (10 - 1 - 4); top 200 + 3 (20 + 2), or 200 + 3 (20 - 2 - 2).
    const float left = (c.frameFlags & 1) != 0 ? 110.0f : 122.0f;
    const float top = (c.frameFlags & 2) != 0 ? 248.0f : 266.0f;
    // Corners run top left, bottom left, bottom right, top right, with y growing downwards. The 4
    // x 2 quad is 8 x 6 after scaling; mirroring moves the rectangle and its texture corners but
    // not this order.
    const float corners[4][2] = {{left, top}, {left, top + 6}, {left + 8, top + 6}, {left + 8, top}};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_FLOAT_EQ(quad[i].m_Position[0], corners[i][0]);
      EXPECT_FLOAT_EQ(quad[i].m_Position[1], corners[i][1]);
      EXPECT_FLOAT_EQ(quad[i].m_Position[2], -5.0f);
      EXPECT_FLOAT_EQ(quad[i].m_TexCoord0[0], 0.1f * (c.u[i] + 1));
      EXPECT_FLOAT_EQ(quad[i].m_TexCoord0[1], 0.5f + 0.1f * (c.v[i] + 1));
    }
    float bounds[4];
    m_pSprite->GetBounds(&bounds[0], &bounds[1], &bounds[2], &bounds[3]);
    EXPECT_FLOAT_EQ(bounds[0], left);
    EXPECT_FLOAT_EQ(bounds[3], top + 6);
  }
}

TEST_F(UIEntitySpriteTest, AFrameWithoutQuadsHasTheEmptyBoundsAndIsNotDrawn) {
  WriteSprite({0});
  m_pSprite->Play(HashName("still"), 1);
  float bounds[4];
  m_pSprite->GetBounds(&bounds[0], &bounds[1], &bounds[2], &bounds[3]);
  // The empty box is inside out: the minimum is the largest float and the maximum its negative.
  EXPECT_EQ(bounds[0], 3.4028235e38f);
  EXPECT_EQ(bounds[2], -3.4028235e38f);
  EXPECT_EQ(m_pSprite->IsDrawable(), 0);
  // Out of the camera's sight it is not drawn either; inside it is.
  m_pSprite->Play(HashName("play"), 1);
  m_pSprite->SetPosition(5000.0f, 0.0f);
  EXPECT_EQ(m_pSprite->IsDrawable(), 0);
  m_pSprite->SetPosition(0.0f, 0.0f);
  EXPECT_EQ(m_pSprite->IsDrawable(), 1);
  m_pQuads->ClearRecords();
  Frame();
  ASSERT_EQ(m_pQuads->m_nDraws, 1);
  EXPECT_EQ(m_pQuads->m_draws[0].pass, Pass(Material("sheet.material")));
}

TEST_F(UIEntitySpriteTest, AReloadedSpriteLeavesTheEntityNothingStale) {
  WriteSprite({0, 0, 0});
  m_pSprite->Play(HashName("play"), 1);
  Frames(4);
  // With durations of 0 the four steps give 0, 1, 1, 2, so the entity stands on the last frame
  // when the file shrinks.
  ASSERT_EQ(m_pSprite->GetFrameIndex(), 2);
  // The same file again with one frame, read into the same resource.
  WriteBytes("test.bsprite", SpriteBytes({0}));
  // The entity is not told of the reload and keeps frame index 2. It therefore has to check the
  // index against the sprite each time it is asked for its size.
  Quietly([&] { Manager(Engine::kManagerSprite)->GetResource("test.bsprite", 1); });
  EXPECT_EQ(m_pSprite->GetVertexCount(), 0);  // frame 2 is gone
  Frames(1);
  EXPECT_EQ(m_pSprite->GetFrameIndex(), 0);
  EXPECT_EQ(m_pSprite->GetVertexCount(), 4);
}

}  // namespace
