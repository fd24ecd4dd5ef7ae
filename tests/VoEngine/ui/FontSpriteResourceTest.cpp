/*
 * Checks how font and sprite files are read, both well-formed ones and ones cut short or damaged.
 * Each test builds the bytes with a writer, puts them in the fixture's folder, registers it and
 * loads the file through its resource manager, then looks at the resource and, for a bad file, at
 * the captured log. The damaged sprites start from a good file in which single words are
 * overwritten, so the writer's layout constants decide where a case strikes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoEngine/ui/UITestEngine.h"

namespace {

using Engine::CFont;
using Engine::CFontPtr;
using Engine::CSprite;
using Engine::CSpritePtr;
using Engine::HashName;
using tools::CSpriteWriter;

class FontSpriteResourceTest : public UITestEngine {
 protected:
  // The file name is the same on each call, so a test that loads more than once has to unload the
  // sprite manager in between, as the loop over damaged files does.
  CSpritePtr LoadSprite(const std::vector<uint8_t>& bytes, std::string* log = nullptr) {
    WriteBytes("test.bsprite", bytes);
    Register();
    return Load<CSprite>(Engine::kManagerSprite, "test.bsprite", log);
  }
  // Two animations of two frames (one quad, then two) on sheet.material.
  static CSpriteWriter TwoAnimations() {
    CSpriteWriter writer;
    writer.SetMaterial("sheet.material");
    writer.SetSheet(128, 64);
    for (const char* name : {"walk", "run"}) {
      CSpriteWriter::SAnimation animation;
      animation.nameHash = HashName(name);
      for (int quads : {1, 2}) {
        CSpriteWriter::SFrame frame;
        frame.duration = quads;
        // Quad q sits at x = q and takes its picture from sheet x = 8 * q, 4 wide, so that the
        // quads of a frame can be told apart after loading.
        for (int q = 0; q < quads; ++q) frame.quads.push_back(writer.MakeQuad(q, 0, 4, 4, 8 * q, 0, false));
        animation.frames.push_back(frame);
      }
      writer.Animations().push_back(animation);
    }
    return writer;
  }
};

TEST_F(FontSpriteResourceTest, AFontOf128GlyphsLoadsValidAndKnowsItsGlyphCount) {
  WriteFont("test.font", 128);
  CFontPtr font = Load<CFont>(Engine::kManagerFont, "test.font");
  ASSERT_FALSE(font.IsNull());
  EXPECT_EQ(font->IsValid(), 1);
  EXPECT_EQ(font->GetType(), static_cast<uint32_t>(Engine::kResourceFont));
  EXPECT_EQ(font->GetGlyphCount(), 128);
  EXPECT_EQ(font->GetMaterial().Get(), Material("font.material").Get());
  ASSERT_NE(font->GetGlyph('A'), nullptr);
  // The glyph is 10 pixels high in the atlas, and the texture coordinates are fractions of the
  // atlas height.
  EXPECT_FLOAT_EQ(font->GetGlyph('A')->m_fV1 - font->GetGlyph('A')->m_fV0, 10.0f / kAtlasHeight);
  // Code 127 is the last of the 128 glyphs and 128 the first code refused. 0xFFFFFFFF is in the
  // list below because it turns into -1 in a signed comparison and would slip under the count.
  EXPECT_NE(font->GetGlyph(127), nullptr);
  // Codes come from other players' texts: nothing past the table.
  for (uint32_t code : {128u, 0x10FFFFu, 0xFFFFFFFFu}) EXPECT_EQ(font->GetGlyph(code), nullptr) << code;
}

TEST_F(FontSpriteResourceTest, ShortFontsLoadWithoutGlyphsOrFailWithoutTheirHeader) {
  WriteBytes("empty.font", tools::CEngineFontWriter::MakeFont(HashName("font.material"), {}));
  // Three bytes are one short of the four-byte material hash that a font file begins with.
  WriteBytes("cut.font", {1, 2, 3});
  // A stray byte after the last glyph is not a glyph.
  std::vector<uint8_t> ragged = tools::CEngineFontWriter::MakeFont(HashName("font.material"), Glyphs(2));
  ragged.push_back(7);
  WriteBytes("ragged.font", ragged);
  // This font has plenty of glyphs, so the absent material is the one thing that can make it
  // invalid.
  WriteBytes("nomaterial.font", tools::CEngineFontWriter::MakeFont(HashName("absent.material"), Glyphs(70)));
  Register();

  CFontPtr empty = Load<CFont>(Engine::kManagerFont, "empty.font");
  ASSERT_FALSE(empty.IsNull());
  EXPECT_EQ(empty->GetGlyphCount(), 0);
  EXPECT_EQ(empty->GetGlyph('A'), nullptr);
  EXPECT_EQ(Load<CFont>(Engine::kManagerFont, "ragged.font")->GetGlyphCount(), 2);
  // Without its material a font is not valid.
  EXPECT_EQ(Load<CFont>(Engine::kManagerFont, "nomaterial.font")->IsValid(), 0);

  std::string log;
  CFontPtr cut = Load<CFont>(Engine::kManagerFont, "cut.font", &log);
  EXPECT_NE(log.find("CFont::LoadFromStream Error: Font header cut short."), std::string::npos) << log;
  // The manager may answer a failed load with a null pointer or with an invalid font; the test
  // accepts either.
  EXPECT_TRUE(cut.IsNull() || cut->IsValid() == 0);
}

TEST_F(FontSpriteResourceTest, ASpriteWithoutAnimationsLoads) {
  CSpriteWriter writer;
  writer.SetMaterial("sheet.material");
  CSpritePtr sprite = LoadSprite(writer.GetBytes());
  ASSERT_FALSE(sprite.IsNull());
  // The material is found, and that is enough for a valid sprite: having no animations is not an
  // error, and a lookup by name just gives null.
  EXPECT_EQ(sprite->IsValid(), 1);
  EXPECT_EQ(sprite->GetAnimationCount(), 0);
  EXPECT_EQ(sprite->GetAnimation(HashName("walk")), nullptr);
  EXPECT_EQ(sprite->GetMaterial().Get(), Material("sheet.material").Get());
}

TEST_F(FontSpriteResourceTest, FramesLinkToTheirFirstQuadsAndSharedBlocksLoadOnce) {
  CSpriteWriter writer = TwoAnimations();
  // Makes "run" point at the blocks of "walk" and not at copies of its own.
  writer.Animations()[1].sharesWith = 0;
  CSpritePtr sprite = LoadSprite(writer.GetBytes());
  ASSERT_EQ(sprite->IsValid(), 1);
  const Engine::SSpriteAnimation* walk = sprite->GetAnimation(HashName("walk"));
  const Engine::SSpriteAnimation* run = sprite->GetAnimation(HashName("run"));
  ASSERT_NE(walk, nullptr);
  ASSERT_NE(run, nullptr);
  ASSERT_EQ(walk->GetFrameCount(), 2);
  // Two frames have the indices 0 and 1, so 2 is the first one refused.
  EXPECT_EQ(walk->GetFrame(2), nullptr);
  const Engine::SSpriteFrame* second = walk->GetFrame(1);
  EXPECT_EQ(second->m_nQuadCount, 2);
  EXPECT_EQ(second->m_nDuration, 2);
  // Frame 1 starts after frame 0's one quad.
  EXPECT_EQ(second->m_pQuads, walk->GetFrame(0)->m_pQuads + 1);
  EXPECT_EQ(second->m_pQuads[1].m_nX, 1);
  // Quad 1 starts at sheet x 8 and is 4 wide, so its right edge is 12 on a sheet 128 wide.
  EXPECT_FLOAT_EQ(second->m_pQuads[1].m_U[2], 12.0f / 128.0f);
  // The shared blocks are one record, read once.
  EXPECT_EQ(run, walk);
}

TEST_F(FontSpriteResourceTest, OffsetsAndCountsPastTheFileFailTheLoad) {
  const std::vector<uint8_t> good = TwoAnimations().GetBytes();
  const uint32_t size = static_cast<uint32_t>(good.size());
  struct SCase {
    const char* name;
    size_t at;
    uint32_t value;
    const char* message;
  };
  // Start of the second header; the cases add a field's offset to it.
  const size_t second = CSpriteWriter::HeaderField(1, CSpriteWriter::kHeaderName);
  // A header holds the offset of its frame count, not the count itself. The two low bytes are
  // joined low byte first, so 0x40 0x01 gives 0x0140 = 320, which is enough while the offset is
  // below 65536.
  const uint32_t countAt = static_cast<uint32_t>(good[CSpriteWriter::HeaderField(0, CSpriteWriter::kHeaderCount)]) |
                           static_cast<uint32_t>(good[CSpriteWriter::HeaderField(0, CSpriteWriter::kHeaderCount) + 1])
                               << 8;
  // Each value aims at one check. 0x7FFFFFFF passes a sign test and has to fail on size.
  // 0xFFFFFFF0 plus 16 wraps to 0 in 32 bits, and 0x40000000 times a record size divisible by 4
  // does too, so sums and products that wrap would let them through. A four-byte count at size - 2
  // has only half its bytes in the file. In countAt + 4 + 24, the 4 steps over the frame count and
  // the 24 reaches the first frame's quad count.
  const SCase cases[] = {
      {"negative animation count", CSpriteWriter::kAnimationCountOffset, 0xFFFFFFFFu, "Negative animation count."},
      {"animation count past the file", CSpriteWriter::kAnimationCountOffset, 0x7FFFFFFFu,
       "Animation count past the file."},
      {"next header past the file", CSpriteWriter::HeaderField(0, CSpriteWriter::kHeaderNext), size - 10,
       "Animation header past the file."},
      {"next header far away", CSpriteWriter::HeaderField(0, CSpriteWriter::kHeaderNext), 0xFFFFFFF0u,
       "Animation header past the file."},
      {"frame count past the file", second + CSpriteWriter::kHeaderCount, size - 2, "Frame count past the file."},
      {"frame table past the file", second + CSpriteWriter::kHeaderFrames, size - 40, "Frame table past the file."},
      {"quad block past the file", second + CSpriteWriter::kHeaderQuads, size - 100, "Quad block past the file."},
      {"negative frame count", countAt, 0x80000000u, "Negative frame count."},
      {"frame count beyond the file", countAt, 0x7FFFFFFFu, "Frame table past the file."},
      {"negative quad count", countAt + 4 + 24, 0xFFFFFFFEu, "Negative quad count."},
      {"quad count beyond the block", countAt + 4 + 24, 0x40000000u, "Quad block past the file."},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so that one damaged word is the only difference from the good
    // file.
    std::vector<uint8_t> bytes = good;
    tools::CTextureFileWriter::PutU32(&bytes, c.at, c.value);
    std::string log;
    CSpritePtr sprite = LoadSprite(bytes, &log);
    EXPECT_NE(log.find(std::string("CSprite::LoadFromStream Error: ") + c.message), std::string::npos) << log;
    // A sprite that failed to load is still handed out, but it is invalid and holds no animations,
    // not even those read before the bad word.
    ASSERT_FALSE(sprite.IsNull());
    EXPECT_EQ(sprite->IsValid(), 0);
    EXPECT_EQ(sprite->GetAnimationCount(), 0);
    // The next test reads the file again.
    Manager(Engine::kManagerSprite)->UnloadAll();
  }
}

TEST_F(FontSpriteResourceTest, OverlappingBlocksCannotMakeASmallFileTakeMuchMemory) {
  // Every animation points at the same frame table but reads one frame
  // fewer each time: each is a block of its own.
  CSpriteWriter writer;
  writer.SetMaterial("sheet.material");
  const int animations = 400;
  for (int i = 0; i < animations; ++i) {
    CSpriteWriter::SAnimation animation;
    animation.nameHash = static_cast<uint32_t>(i);
    // Only the first animation brings frames, 400 of them. Read as separate blocks, the counts
    // 400, 399 and so on down to 1 add up to 400 * 401 / 2 = 80200 frames, about 200 times what
    // the file holds.
    if (i == 0) animation.frames.resize(animations);
    animation.sharesWith = i == 0 ? -1 : 0;
    writer.Animations().push_back(animation);
  }
  std::vector<uint8_t> bytes = writer.GetBytes();
  // Each header gets a frame count of its own, stored in its "name" word.
  for (int i = 1; i < animations; ++i) {
    const size_t header = CSpriteWriter::HeaderField(i, CSpriteWriter::kHeaderName);
    tools::CTextureFileWriter::PutU32(&bytes, header, static_cast<uint32_t>(animations - i));
    // The count field is an offset, so pointing it at the header's own first word makes that word
    // both name and frame count: 399 for animation 1, 1 for animation 399.
    tools::CTextureFileWriter::PutU32(&bytes, header + CSpriteWriter::kHeaderCount, static_cast<uint32_t>(header));
  }
  std::string log;
  CSpritePtr sprite = LoadSprite(bytes, &log);
  EXPECT_NE(log.find("CSprite::LoadFromStream Error: Sprite blocks overlap too often."), std::string::npos) << log;
  EXPECT_EQ(sprite->IsValid(), 0);
}

}  // namespace
