/*
 * Checks the texture unit's default state, its texture matrix and the values its setters accept or
 * refuse. The matrix tests step the global engine one frame at a time and read the matrix after
 * each step, because flip-book cells and scrolling move with the engine's frames and not with the
 * number of reads. The setter tests use a new unit for each case, so a refused call shows up as
 * untouched defaults. The last test loads a real one-pixel texture to tell a usable texture from
 * an empty one.
 */
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VoEngine/support/TextureTestDevice.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/gl/VoGLRecorder.h"
#include "VoEngine/src/material/VoTextureUnit.h"
#include "tools/lib/CTextureFileWriter.h"

namespace {

using Engine::CTextureUnit;

void NextFrame() { Engine::GetEngine()->Update(-1, -1, 0.0f); }

// The matrix after one more engine frame.
std::vector<float> Advance(CTextureUnit* unit) {
  // The frame has to pass before the matrix is read; without it the unit returns the same matrix
  // again. The sixteen floats are copied so that a later update cannot change a result a test
  // still holds.
  NextFrame();
  const float* matrix = unit->GetMatrix();
  return std::vector<float>(matrix, matrix + 16);
}

// u' = m0 u + m12, v' = m5 v + m13 in the column-major texture matrix.
void ExpectMapping(const std::vector<float>& m, float scaleU, float baseU, float scaleV, float baseV) {
  EXPECT_FLOAT_EQ(m[0], scaleU);
  EXPECT_FLOAT_EQ(m[12], baseU);
  EXPECT_FLOAT_EQ(m[5], scaleV);
  EXPECT_FLOAT_EQ(m[13], baseV);
  // The depth scale and the homogeneous term must stay at 1, since a flip-book cell or a scroll
  // only touches u and v.
  EXPECT_FLOAT_EQ(m[10], 1.0f);
  EXPECT_FLOAT_EQ(m[15], 1.0f);
}

TEST(TextureUnitTest, DefaultsAreASingleLinearRepeatingModulatedCell) {
  CTextureUnit unit;
  EXPECT_TRUE(unit.GetTexture().IsNull());
  EXPECT_EQ(unit.GetEnvTarget(), GLenum(GL_TEXTURE_ENV));
  EXPECT_EQ(unit.GetEnvPName(), GLenum(GL_TEXTURE_ENV_MODE));
  EXPECT_EQ(unit.GetEnvParam(), GLenum(GL_MODULATE));
  EXPECT_EQ(unit.GetMinFilter(), GLenum(GL_LINEAR));
  EXPECT_EQ(unit.GetMagFilter(), GLenum(GL_LINEAR));
  EXPECT_EQ(unit.GetWrapS(), GLenum(GL_REPEAT));
  EXPECT_EQ(unit.GetWrapT(), GLenum(GL_REPEAT));
  EXPECT_EQ(unit.GetColumns(), 1u);
  EXPECT_EQ(unit.GetRows(), 1u);
  EXPECT_EQ(unit.GetDuration(), 30u);
  ExpectMapping(Advance(&unit), 1.0f, 0.0f, 1.0f, 0.0f);
}

TEST(TextureUnitTest, FlipBookCellsAdvanceAfterTheirDuration) {
  CTextureUnit fast;
  fast.SetFrames(4, 2, 0);
  // Duration 0: the first update already shows cell 1.
  ExpectMapping(Advance(&fast), 0.25f, 0.25f, 0.5f, 0.0f);
  // Cells run left to right, then top to bottom, and wrap.
  const float cells[][2] = {{0.5f, 0.0f}, {0.75f, 0.0f}, {0.0f, 0.5f}, {0.25f, 0.5f},
                            {0.5f, 0.5f}, {0.75f, 0.5f}, {0.0f, 0.0f}, {0.25f, 0.0f}};
  // The first update above showed cell 1, so the list starts at cell 2, runs to cell 7, and then
  // wraps to cells 0 and 1. Cell 5, for example, is column 1 of row 1: base 1 * 0.25 and 1 * 0.5.
  for (const auto& cell : cells) ExpectMapping(Advance(&fast), 0.25f, cell[0], 0.5f, cell[1]);

  CTextureUnit slow;
  slow.SetFrames(4, 2, 30);
  // A duration of 30 keeps cell 0 for thirty updates; the thirty-first, after the loop, is the
  // first to show cell 1.
  for (int update = 1; update <= 30; ++update) {
    SCOPED_TRACE(update);
    ExpectMapping(Advance(&slow), 0.25f, 0.0f, 0.5f, 0.0f);
  }
  ExpectMapping(Advance(&slow), 0.25f, 0.25f, 0.5f, 0.0f);
}

TEST(TextureUnitTest, TheMatrixAdvancesOncePerEngineFrame) {
  CTextureUnit unit;
  unit.SetFrames(2, 1, 0);
  unit.SetUScroll(0.1f);
  // With two columns and duration 0 this is cell 1 plus one scroll step: 0.5 + 0.1 = 0.6 in m[12].
  // The next frame gives cell 0 plus two steps, 0.2, which is the difference of -0.4 checked at
  // the end.
  std::vector<float> first = Advance(&unit);
  for (int draw = 0; draw < 3; ++draw) {
    // Several draws in one frame may share a unit, so repeated reads without a new frame must
    // neither turn the page nor scroll.
    const float* again = unit.GetMatrix();
    EXPECT_EQ(std::vector<float>(again, again + 16), first);
  }
  std::vector<float> next = Advance(&unit);
  EXPECT_NE(next, first);
  EXPECT_FLOAT_EQ(next[12] - first[12], -0.5f + 0.1f);  // back to cell 0, scrolled once more
}

TEST(TextureUnitTest, ScrollingWrapsOnceTheOffsetExceedsTheCell) {
  CTextureUnit unit;
  unit.SetUScroll(0.3f);
  unit.SetVScroll(-0.25f);
  std::vector<float> m;
  // Four steps of 0.3 make 1.2 in u, and four of -0.25 make exactly -1.0 in v. The comparison is
  // loose because the steps add up rounding errors.
  for (int update = 0; update < 4; ++update) m = Advance(&unit);
  EXPECT_NEAR(m[12], 0.2f, 1e-5f);   // 1.2 wrapped once past 1.0
  EXPECT_NEAR(m[13], -1.0f, 1e-5f);  // negative offsets are not wrapped

  unit.SetUScroll(0.3f);  // the offset restarts
  // Had the old offset of 0.2 been kept, this would read 0.5.
  EXPECT_NEAR(Advance(&unit)[12], 0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(unit.GetUScroll(), 0.3f);
}

TEST(TextureUnitTest, AGridSideOfZeroIsOne) {
  CTextureUnit unit;
  // Zero is accepted and not refused: the call returns 1 and each zero side counts as one.
  EXPECT_EQ(unit.SetFrames(0, 0, 0), 1);
  EXPECT_EQ(unit.GetColumns(), 1u);
  EXPECT_EQ(unit.GetRows(), 1u);
  ExpectMapping(Advance(&unit), 1.0f, 0.0f, 1.0f, 0.0f);

  // One column and two rows: cell 1 is the lower half, so v starts at 0.5, and the update after it
  // wraps to cell 0.
  unit.SetFrames(0, 2, 0);
  ExpectMapping(Advance(&unit), 1.0f, 0.0f, 0.5f, 0.5f);
  ExpectMapping(Advance(&unit), 1.0f, 0.0f, 0.5f, 0.0f);
}

// One value valid for its own position is enough for all four to be stored as given, even the ones
// that are not valid. The fourth case uses real GL constants, but each in a position it does not
// fit, so nothing is stored.
TEST(TextureUnitTest, SetFilterNeedsOneAcceptableValue) {
  const struct {
    GLenum minFilter, magFilter, wrapS, wrapT;
    int result;
  } cases[] = {
      {GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT, 1},
      {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_REPEAT, 1},
      {GL_ONE, GL_ZERO, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, 1},  // particle systems: only the wrap modes count
      {GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST, GL_LINEAR, 0},
      {0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.minFilter << " " << c.magFilter << " " << c.wrapS);
    CTextureUnit unit;
    EXPECT_EQ(unit.SetFilter(c.minFilter, c.magFilter, c.wrapS, c.wrapT), c.result);
    EXPECT_EQ(unit.GetMinFilter(), c.result ? c.minFilter : GLenum(GL_LINEAR));
    EXPECT_EQ(unit.GetMagFilter(), c.result ? c.magFilter : GLenum(GL_LINEAR));
    EXPECT_EQ(unit.GetWrapS(), c.result ? c.wrapS : GLenum(GL_REPEAT));
    EXPECT_EQ(unit.GetWrapT(), c.result ? c.wrapT : GLenum(GL_REPEAT));
  }
}

// The parameter is judged against the name it comes with. GL_DOT3_RGBA, for instance, passes for
// GL_COMBINE_RGB but not for GL_COMBINE_ALPHA, and a target other than GL_TEXTURE_ENV is refused
// even with a good pair.
TEST(TextureUnitTest, SetTexEnvAcceptsParametersThatSuitTheName) {
  const struct {
    GLenum target, pname, param;
    int result;
  } cases[] = {
      {GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE, 1},
      {GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DOT3_RGB, 0},
      {GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_DOT3_RGBA, 1},
      {GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_DOT3_RGBA, 0},
      {GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_TEXTURE0 + 31, 1},
      {GL_TEXTURE_ENV, GL_SRC2_RGB, GL_PREVIOUS, 1},
      {GL_TEXTURE_ENV, GL_SRC0_RGB, GL_SRC_COLOR, 0},
      {GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_ONE_MINUS_SRC_COLOR, 1},
      {GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_COLOR, 0},
      {GL_TEXTURE_ENV, GL_RGB_SCALE, 12345, 1},  // names without a rule take anything
      {GL_TEXTURE_2D, GL_TEXTURE_ENV_MODE, GL_MODULATE, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.target << " " << c.pname << " " << c.param);
    CTextureUnit unit;
    EXPECT_EQ(unit.SetTexEnv(c.target, c.pname, c.param), c.result);
    EXPECT_EQ(unit.GetEnvPName(), c.result ? c.pname : GLenum(GL_TEXTURE_ENV_MODE));
    EXPECT_EQ(unit.GetEnvParam(), c.result ? c.param : GLenum(GL_MODULATE));
  }
}

TEST(TextureUnitTest, OnlyAValidTextureIsKept) {
  // The recorder and the device scope are declared before the textures and the unit, so they are
  // destroyed after them.
  Engine::CGLRecorder recorder;
  CTextureTestDeviceScope scope;
  std::vector<uint8_t> file;
  tools::CTextureFileWriter writer;
  ASSERT_TRUE(writer.MakeBitmap(1, 1, 32, 1, {1, 2, 3, 4}, &file));

  Engine::CTexturePtr loaded(Engine::CResourcePtr(new Engine::CTexture(nullptr)));
  Engine::CTexturePtr empty(Engine::CResourcePtr(new Engine::CTexture(nullptr)));
  Engine::CStream* stream = loaded->GetStream();
  ASSERT_EQ(stream->Allocate(uint32_t(file.size())), 1);
  // The texture parses whatever its own stream holds, so the file image goes there first, into
  // space allocated to its exact size.
  std::memcpy(stream->GetCurrentPointer(), file.data(), file.size());
  testing::internal::CaptureStdout();
  ASSERT_EQ(loaded->LoadFromStream(), 1);
  testing::internal::GetCapturedStdout();

  CTextureUnit unit;
  EXPECT_EQ(unit.SetTexture(empty), 0);
  EXPECT_EQ(unit.SetTexture(Engine::CTexturePtr()), 0);
  EXPECT_TRUE(unit.GetTexture().IsNull());
  EXPECT_EQ(unit.SetTexture(loaded), 1);
  EXPECT_EQ(unit.GetTexture().Get(), loaded.Get());
  // One reference is the test's own and the other is the unit's; the refused calls added none.
  EXPECT_EQ(loaded.GetCount(), 2);
  // A refused texture must not clear the one already set.
  EXPECT_EQ(unit.SetTexture(empty), 0);
  EXPECT_EQ(unit.GetTexture().Get(), loaded.Get());
}

}  // namespace
