/*
 * Checks how one render pass is read from XML, changed by keyword, queried and written back as
 * text. Most tests load a Pass element into the pass held by the fixture and compare its states as
 * strings fetched through the pass's property object, so that a whole pass can be compared as one
 * list. A load starts from the defaults, which lets a test load the same pass again and again
 * without cleaning up. States outside the keyword list, such as filters, scrolling and frames, are
 * checked through the getters of the pass or its texture unit.
 */
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "VoEngine/support/MaterialTestEngine.h"
#include "VoEngine/src/core/VoKeywordValue.h"
#include "VoEngine/src/material/VoMatPass.h"
#include "VoEngine/src/material/VoMatPassProperty.h"

namespace {

using Engine::CMatPass;
using Engine::CMatPassProperty;

// Every keyword of the pass as its property text ("<null>" for none).
std::vector<std::string> Fields(CMatPass* pass) {
  std::vector<std::string> fields;
  CMatPassProperty* property = pass->GetProperty();
  // One buffer serves the whole loop, so each text is copied into a string before the next
  // GetValue call can overwrite it.
  char buffer[Engine::kMaxValueText];
  for (int i = 0; i < property->GetKeywordCount(); ++i) {
    const char* name = property->GetKeyword(i)->GetName();
    const char* text = property->GetValue(pass, name, buffer, sizeof(buffer));
    fields.push_back(std::string(name) + "=" + (text != nullptr ? text : "<null>"));
  }
  return fields;
}

// Gives "<null>" both for a known keyword without a value and for a name the property does not
// know, because GetValue returns null in either case.
std::string Field(CMatPass* pass, const char* name) {
  char buffer[Engine::kMaxValueText];
  const char* text = pass->GetProperty()->GetValue(pass, name, buffer, sizeof(buffer));
  return text != nullptr ? text : "<null>";
}

class MatPassTest : public MaterialTestEngine {
 protected:
  // Reads the text as one "Pass" element into m_pass; the log in *log.
  int Load(const std::string& text, std::string* log = nullptr) {
    // The parsed elements belong to this local document and die with it, so the pass has to take
    // what it needs before Load returns.
    TiXmlDocument document;
    document.Parse(text.c_str());
    // EXPECT rather than ASSERT: the ASSERT macros return without a value, which does not compile
    // in a function returning int. Badly formed text is therefore reported, and the load still
    // runs.
    EXPECT_FALSE(document.Error()) << text;
    // Starts at a value that is neither success (1) nor failure (0), so a load that never ran
    // cannot satisfy a check for either.
    int result = -1;
    std::string logged = Quietly([&] { result = m_pass.LoadFromStream(document.FirstChildElement()); });
    if (log != nullptr) *log = logged;
    return result;
  }

  std::string Saved(const CMatPass& pass) {
    return Written([&](FILE* file) { return pass.Save(file); });
  }

  CMatPass m_pass;
};

TEST_F(MatPassTest, APassWithNoChildrenKeepsEveryDefault) {
  CMatPass fresh;
  // Taken from a new pass and not from m_pass, so the defaults are those of the constructor. The
  // same list is used below for the state after a reload.
  const std::vector<std::string> defaults = Fields(&fresh);
  // The comparison covers order and length as well as values, so adding, removing or moving a
  // keyword in the pass means changing this list too.
  const std::vector<std::string> expected = {
      "RenderID=128",
      "Ambient=0.200000 0.200000 0.200000 1.000000",
      "Diffuse=0.800000 0.800000 0.800000 1.000000",
      "Emission=0.000000 0.000000 0.000000 1.000000",
      "Specular=0.000000 0.000000 0.000000 1.000000",
      "Shininess=0.000000",
      "TextureUnit=<null>",
      "ShaderVertex=<null>",
      "ShaderFragment=<null>",
      "ShadeMode=GL_FLAT",
      "PointSmoothHint=GL_NICEST",
      "LineSmoothHint=GL_NICEST",
      "PolygonSmoothHint=GL_NICEST",
      "FogHint=GL_NICEST",
      "PerspectiveCorrectionHint=GL_NICEST",
      "LightEnable=0",
      "FogEnable=1",
      "DepthTestEnable=1",
      "DepthWriteEnable=1",
      "DepthFunc=GL_LEQUAL",
      "CullFaceEnable=1",
      "CullFaceMode=GL_BACK",
      "FrontFaceMode=GL_CCW",
      "BlendEnable=0",
      "BlendSrcFactor=GL_TRUE",  // GL_ONE's first name
      "BlendDesFactor=GL_FALSE",
      "AlphaTestEnable=0",
      "AlphaFunc=GL_ALWAYS",
      "AlphaRef=0.000000",
      "PolygonOffsetEnable=0",
      "PolygonOffsetFactor=0.000000",
      "PolygonOffsetUnits=0.000000"};
  EXPECT_EQ(defaults, expected);

  // A pass changed before is back to the defaults after an empty element.
  m_pass.SetRenderID(3);
  // The changes cover a number, a flag, a shader and a texture, so that a reset which forgets one
  // of these kinds is noticed.
  m_pass.SetBlendEnable(1);
  m_pass.SetVertexShader(Shader("plain.shader"));
  ASSERT_EQ(m_pass.SetTexture(0, Texture("stone.bmp")), 1);
  // Text and comments inside the element are skipped. With no child element to apply, the load
  // still succeeds and leaves only the defaults.
  ASSERT_EQ(Load("<Pass>text, <!-- a comment --> and no element</Pass>"), 1);
  EXPECT_EQ(Fields(&m_pass), expected);
  // Checked apart from the keyword list, because the binding of a texture to its unit has to be
  // dropped as well.
  EXPECT_TRUE(m_pass.GetTexture(0).IsNull());
  EXPECT_EQ(m_pass.GetTextureHandle(), 0u);
}

TEST_F(MatPassTest, ElementsSetTheirStatesAndRefusedValuesKeepTheOldOne) {
  struct SCase {
    const char* element;
    const char* keyword;
    const char* expected;
  };
  // Numbers and enums treat bad input differently. A missing or unreadable number becomes 0, so
  // Ambient with only r and b also loses its alpha of 1, and an empty RenderID gives 0, not 128.
  // An unknown, missing or unsuitable enum keeps the default. Element names and enum values ignore
  // case, but attribute names do not: "Func" is not seen as "func". The attributes of one element
  // are judged separately, so a refused sfactor does not stop dfactor. The alpha reference is
  // limited to 0..1: 1.5 gives 1, while -2 and nan give 0.
  const SCase cases[] = {
      {"<RenderID id=\"7\" />", "RenderID", "7"},
      {"<RenderID />", "RenderID", "0"},
      {"<Ambient r=\"0.5\" b=\"0.25\" />", "Ambient", "0.500000 0.000000 0.250000 0.000000"},
      {"<SPECULAR r=\"1\" g=\"1\" b=\"1\" a=\"1\" />", "Specular", "1.000000 1.000000 1.000000 1.000000"},
      {"<Shininess level=\"bright\" />", "Shininess", "0.000000"},
      {"<Shininess level=\"12.5\" />", "Shininess", "12.500000"},
      {"<ShadeMode mode=\"GL_SMOOTH\" />", "ShadeMode", "GL_SMOOTH"},
      {"<ShadeMode mode=\"GL_LINEAR\" />", "ShadeMode", "GL_FLAT"},
      {"<FogHint hint=\"GL_FASTEST\" />", "FogHint", "GL_FASTEST"},
      {"<PolygonSmoothHint hint=\"GL_LESS\" />", "PolygonSmoothHint", "GL_NICEST"},
      {"<LightEnable enable=\"1\" />", "LightEnable", "1"},
      {"<FogEnable enable=\"yes\" />", "FogEnable", "0"},
      {"<DepthWriteEnable />", "DepthWriteEnable", "0"},
      {"<DepthFunc func=\"gl_less\" />", "DepthFunc", "GL_LESS"},
      {"<depthfunc func=\"GL_GREATER\" />", "DepthFunc", "GL_GREATER"},
      {"<DepthFunc Func=\"GL_GREATER\" />", "DepthFunc", "GL_LEQUAL"},
      {"<CullFaceMode mode=\"GL_FRONT_AND_BACK\" />", "CullFaceMode", "GL_FRONT_AND_BACK"},
      {"<CullFaceMode />", "CullFaceMode", "GL_BACK"},
      {"<FrontFaceMode mode=\"GL_CW\" />", "FrontFaceMode", "GL_CW"},
      {"<BlendFunc sfactor=\"GL_SRC_COLOR\" dfactor=\"GL_ONE_MINUS_SRC_ALPHA\" />", "BlendSrcFactor", "GL_TRUE"},
      {"<BlendFunc sfactor=\"GL_SRC_COLOR\" dfactor=\"GL_ONE_MINUS_SRC_ALPHA\" />", "BlendDesFactor",
       "GL_ONE_MINUS_SRC_ALPHA"},
      {"<BlendFunc sfactor=\"GL_SRC_ALPHA_SATURATE\" dfactor=\"GL_SRC_ALPHA_SATURATE\" />", "BlendSrcFactor",
       "GL_SRC_ALPHA_SATURATE"},
      {"<BlendFunc sfactor=\"GL_SRC_ALPHA_SATURATE\" dfactor=\"GL_SRC_ALPHA_SATURATE\" />", "BlendDesFactor",
       "GL_FALSE"},
      {"<AlphaFunc func=\"GL_GREATER\" ref=\"1.5\" />", "AlphaFunc", "GL_GREATER"},
      {"<AlphaFunc func=\"GL_GREATER\" ref=\"1.5\" />", "AlphaRef", "1.000000"},
      {"<AlphaFunc func=\"GL_NO_SUCH_FUNC\" ref=\"0.5\" />", "AlphaFunc", "GL_ALWAYS"},
      {"<AlphaFunc func=\"GL_NO_SUCH_FUNC\" ref=\"0.5\" />", "AlphaRef", "0.500000"},
      {"<AlphaFunc func=\"GL_NEVER\" ref=\"-2\" />", "AlphaRef", "0.000000"},
      {"<AlphaFunc ref=\"nan\" />", "AlphaRef", "0.000000"},
      {"<PolygonOffset factor=\"1.5\" units=\"-2\" />", "PolygonOffsetUnits", "-2.000000"},
      {"<PolygonOffset factor=\"1.5\" />", "PolygonOffsetFactor", "1.500000"},
      {"<Colour r=\"1\" />", "Ambient", "0.200000 0.200000 0.200000 1.000000"},
  };
  // A row never sees the values of the row before it, since each load resets the pass. The "old"
  // value kept after a refusal is thus the default.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.element);
    // The load returns 1 even for refused values and unknown elements such as Colour; these are
    // not errors.
    ASSERT_EQ(Load(std::string("<Pass>") + c.element + "</Pass>"), 1);
    EXPECT_EQ(Field(&m_pass, c.keyword), c.expected);
  }
}

// IsTransparent depends on the blend flag and on both factors. One factor that reads source or
// destination alpha is enough, on either side, while factors that read only colour do not count.
TEST_F(MatPassTest, TransparencyNeedsBlendingWithAFactorThatReadsAlpha) {
  struct SCase {
    int blend;
    GLenum source;
    GLenum destination;
    bool transparent;
  };
  // The last row has two alpha factors with blending off and must be opaque, which shows that the
  // flag overrides the factors.
  const SCase cases[] = {{1, GL_ONE, GL_ONE, false},
                         {1, GL_SRC_ALPHA, GL_ONE, true},
                         {1, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, true},
                         {1, GL_DST_COLOR, GL_ONE_MINUS_DST_ALPHA, true},
                         {1, GL_ZERO, GL_SRC_COLOR, false},
                         {0, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false}};
  for (const SCase& c : cases) {
    CMatPass pass;
    // The result is asserted because a refused factor would leave the default in place, and the
    // row would then test a different pair from the one it names.
    ASSERT_EQ(pass.SetBlendSrc(c.source), 1);
    ASSERT_EQ(pass.SetBlendDst(c.destination), 1);
    pass.SetBlendEnable(c.blend);
    EXPECT_EQ(pass.IsTransparent(), c.transparent) << c.source << " " << c.destination << " " << c.blend;
  }
}

TEST_F(MatPassTest, TextureUnitsOutsideTheDeviceAreIgnoredAndANegativeChannelFails) {
  // Channels at or past the device's count are skipped, however absent their texture.
  for (const char* channel : {"4", "8", "100"}) {
    SCOPED_TRACE(channel);
    // Success here also shows that the missing file is no error: for a skipped channel the absent
    // "none.bmp" does not fail the load.
    EXPECT_EQ(Load(std::string("<Pass><TextureUnit channel=\"") + channel + "\" name=\"none.bmp\" /></Pass>"), 1);
    EXPECT_TRUE(m_pass.GetTexture(0).IsNull());
  }

  std::string log;
  // The texture exists, so the failure comes from the channel alone, though the message is the one
  // for a missing texture. Loading stops there: id 5 has been applied and id 6 is never reached.
  EXPECT_EQ(Load("<Pass><RenderID id=\"5\" /><TextureUnit channel=\"-1\" name=\"stone.bmp\" />"
                 "<RenderID id=\"6\" /></Pass>",
                 &log),
            0);
  EXPECT_NE(log.find("CMatPass::LoadFromStream Error: Can not find texture. (stone.bmp) "), std::string::npos)
      << log;
  EXPECT_EQ(m_pass.GetRenderID(), 5);  // what came before stays

  // Load overwrites the log string on each call, so the search sees only the messages of the
  // latest load.
  EXPECT_EQ(Load("<Pass><TextureUnit channel=\"1\" name=\"none.bmp\" /></Pass>", &log), 0);
  EXPECT_NE(log.find("Can not find texture. (none.bmp)"), std::string::npos) << log;
  // A missing name is handled as an empty one, hence the empty brackets in the message.
  EXPECT_EQ(Load("<Pass><TextureUnit channel=\"1\" /></Pass>", &log), 0);
  EXPECT_NE(log.find("Can not find texture. ()"), std::string::npos) << log;

  // A name far longer than the message buffer is cut, not overrun.
  const std::string longName(4000, 'x');
  // Only the start of the name is compared, as the point where it is cut depends on the size of
  // the message buffer.
  EXPECT_EQ(Load("<Pass><TextureUnit channel=\"0\" name=\"" + longName + "\" /></Pass>", &log), 0);
  EXPECT_NE(log.find("Can not find texture. (xxxx"), std::string::npos);
}

TEST_F(MatPassTest, ATextureUnitTakesItsFilterEnvironmentAndAnimation) {
  ASSERT_EQ(Load("<Pass><TextureUnit channel=\"2\" name=\"stone.bmp\" minfilter=\"GL_NEAREST\" "
                 "magfilter=\"gl_nearest\" wraps=\"GL_CLAMP\" target=\"GL_TEXTURE_ENV\" pname=\"GL_TEXTURE_ENV_MODE\" "
                 "param=\"GL_REPLACE\" uscroll=\"0.25\" cols=\"4\" rows=\"2\" duration=\"3\" /></Pass>"),
            1);
  const Engine::CTextureUnit* unit = m_pass.GetTextureUnit(2);
  ASSERT_NE(unit, nullptr);
  // Comparing pointers shows that the unit shares the texture the manager hands out and does not
  // hold a second copy.
  EXPECT_EQ(unit->GetTexture().Get(), Texture("stone.bmp").Get());
  EXPECT_EQ(m_pass.GetMinFilter(2), GL_NEAREST);
  EXPECT_EQ(m_pass.GetMagFilter(2), GL_NEAREST);
  // GL_CLAMP in the file is stored as GL_CLAMP_TO_EDGE, so the value read back differs from the
  // name that was written.
  EXPECT_EQ(m_pass.GetWrapS(2), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(m_pass.GetWrapT(2), GL_REPEAT);  // not named: the unit's own stays
  EXPECT_EQ(unit->GetEnvParam(), GLenum(GL_REPLACE));
  EXPECT_FLOAT_EQ(unit->GetUScroll(), 0.25f);
  EXPECT_FLOAT_EQ(unit->GetVScroll(), 0.0f);
  EXPECT_EQ(unit->GetColumns(), 4u);
  EXPECT_EQ(unit->GetRows(), 2u);
  EXPECT_EQ(unit->GetDuration(), 3u);
  // Unit 0 holds nothing, so the pass has no handle to give.
  EXPECT_EQ(m_pass.GetTextureHandle(), 0u);

  // The animation needs all three counts, and none may be negative.
  ASSERT_EQ(Load("<Pass><TextureUnit channel=\"0\" name=\"glow.bmp\" cols=\"4\" rows=\"2\" /></Pass>"), 1);
  // Without a duration the columns and rows are dropped too, and the unit keeps its single frame.
  EXPECT_EQ(m_pass.GetTextureUnit(0)->GetColumns(), 1u);
  // The counts are stored unsigned, so a -1 that got through would turn into a huge column count.
  // The set is refused and the column count stays 1.
  ASSERT_EQ(Load("<Pass><TextureUnit channel=\"0\" name=\"glow.bmp\" cols=\"-1\" rows=\"2\" duration=\"1\" />"
                 "</Pass>"),
            1);
  EXPECT_EQ(m_pass.GetTextureUnit(0)->GetColumns(), 1u);
  // The handle of the pass is that of unit 0, so it exists now that the texture sits on channel 0,
  // unlike the load above that used channel 2.
  EXPECT_EQ(m_pass.GetTextureHandle(), Texture("glow.bmp")->GetHandle());
  EXPECT_NE(m_pass.GetTextureHandle(), 0u);
}

TEST_F(MatPassTest, ChannelOperationsActOnlyInsideTheDevicesUnits) {
  const Engine::CTexturePtr stone = Texture("stone.bmp");
  ASSERT_EQ(m_pass.SetTexture(0, stone), 1);
  // Covers the value below the range, the first channel past the device's units and the first past
  // the pass's own array.
  for (int channel : {-1, kDeviceUnits, CMatPass::kMaxTextureUnits}) {
    SCOPED_TRACE(channel);
    EXPECT_EQ(m_pass.SetTexture(channel, stone), 0);
    EXPECT_EQ(m_pass.SetFilter(channel, GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT), 0);
    EXPECT_EQ(m_pass.SetUScroll(channel, 1.0f), 0);
    EXPECT_EQ(m_pass.SetFrames(channel, 2, 2, 2), 0);
    // The getters answer -1 for a bad channel, a value that no GL filter or wrap constant has.
    EXPECT_EQ(m_pass.GetMinFilter(channel), -1);
    EXPECT_EQ(m_pass.GetWrapT(channel), -1);
    EXPECT_EQ(m_pass.GetTextureMatrix(channel), nullptr);
    // Unlike the other getters, GetTexture falls back to unit 0 for a bad channel. A caller cannot
    // tell from its result that the channel was out of range.
    EXPECT_EQ(m_pass.GetTexture(channel).Get(), stone.Get());  // unit 0's
  }
  // The channel is valid here, so the refusal is due to the null texture: SetTexture cannot be
  // used to empty a unit.
  EXPECT_EQ(m_pass.SetTexture(1, Engine::CTexturePtr()), 0);
  EXPECT_NE(m_pass.GetTextureMatrix(kDeviceUnits - 1), nullptr);

  // A device with more units than a pass holds still gives eight.
  m_pDevice->SetMaxTextureUnits(16);
  // The count is the smaller of the two limits, here min(16, 8) = 8, which makes channel 7 the
  // last usable one and 8 the first refused.
  EXPECT_EQ(CMatPass::GetChannelCount(), CMatPass::kMaxTextureUnits);
  EXPECT_EQ(m_pass.SetTexture(7, stone), 1);
  EXPECT_EQ(m_pass.SetTexture(8, stone), 0);
}

TEST_F(MatPassTest, AShaderThatCannotBeFoundFailsThePass) {
  std::string log;
  // The vertex shader comes first and is found, so it stays set although the fragment shader then
  // fails the load.
  EXPECT_EQ(Load("<Pass><ShaderVertex name=\"plain.shader\" /><ShaderFragment name=\"missing.shader\" /></Pass>",
                 &log),
            0);
  EXPECT_NE(log.find("CMatPass::LoadFromStream Error: Can not find shader. "), std::string::npos) << log;
  EXPECT_EQ(m_pass.GetVertexShader().Get(), Shader("plain.shader").Get());
  EXPECT_TRUE(m_pass.GetFragmentShader().IsNull());
  // An element without a name fails like one naming an unknown shader; it does not mean "no
  // shader".
  EXPECT_EQ(Load("<Pass><ShaderFragment /></Pass>", &log), 0);
  EXPECT_NE(log.find("Can not find shader."), std::string::npos) << log;
  EXPECT_EQ(m_pass.LoadFromStream(nullptr), 0);
}

TEST_F(MatPassTest, ADefaultPassIsWrittenAsItsRenderIdOnly) {
  // States still at their default are left out, while the id is written even at 128. The three
  // tabs put the element at its depth inside Material, Solution and PassGroup.
  EXPECT_EQ(Saved(m_pass), "\t\t\t<Pass>\n\t\t\t\t<RenderID id=\"128\" />\n\t\t\t</Pass>\n");
  EXPECT_EQ(m_pass.Save(nullptr), 0);
}

TEST_F(MatPassTest, ASavedPassReadsBackToTheSameFields) {
  // Nearly all states are moved off their defaults, because the writer skips a default and the
  // round trip would prove nothing for it.
  ASSERT_EQ(Load("<Pass><RenderID id=\"9\" /><Diffuse r=\"1\" g=\"0.5\" b=\"0.25\" a=\"0.75\" />"
                 "<Emission r=\"0.1\" /><Shininess level=\"20\" />"
                 "<ShaderVertex name=\"plain.shader\" /><ShaderFragment name=\"plain_fs.shader\" />"
                 "<TextureUnit channel=\"1\" name=\"glow.bmp\" minfilter=\"GL_LINEAR_MIPMAP_LINEAR\" "
                 "wraps=\"GL_CLAMP_TO_EDGE\" vscroll=\"-0.5\" cols=\"2\" rows=\"2\" duration=\"5\" />"
                 "<ShadeMode mode=\"GL_SMOOTH\" /><PointSmoothHint hint=\"GL_DONT_CARE\" />"
                 "<PerspectiveCorrectionHint hint=\"GL_FASTEST\" /><LightEnable enable=\"1\" />"
                 "<FogEnable enable=\"0\" /><DepthTestEnable enable=\"0\" /><DepthWriteEnable enable=\"0\" />"
                 "<DepthFunc func=\"GL_EQUAL\" /><CullFaceEnable enable=\"0\" /><CullFaceMode mode=\"GL_FRONT\" />"
                 "<FrontFaceMode mode=\"GL_CW\" /><BlendEnable enable=\"1\" />"
                 "<BlendFunc sfactor=\"GL_SRC_ALPHA\" dfactor=\"GL_ONE\" /><AlphaTestEnable enable=\"1\" />"
                 "<AlphaFunc func=\"GL_GEQUAL\" ref=\"0.5\" /><PolygonOffsetEnable enable=\"1\" />"
                 "<PolygonOffset factor=\"-1\" units=\"-2\" /></Pass>"),
            1);
  // Parameters the pass was given in code are written but not read back.
  TiXmlDocument parameters;
  parameters.Parse("<Parameters><Uniform1f name=\"u_glow\" scope=\"local\" value=\"2\" /></Parameters>");
  ASSERT_EQ(m_pass.GetVertexParameters().LoadFromStream(parameters.FirstChildElement()), 1);

  const std::string text = Saved(m_pass);
  // Parameters turn the shader element from a self-closing tag into one with a nested block,
  // indented one level deeper.
  EXPECT_NE(text.find("\t\t\t\t<ShaderVertex name=\"plain.shader\">\n\t\t\t\t\t<Parameters>\n\t\t\t\t\t\t<Uniform1f"),
            std::string::npos)
      << text;
  // GL_ONE and GL_TRUE are both 1, and the writer takes the first name it finds for a value. The
  // reader therefore has to accept GL_TRUE as a blend factor, which the comparison of fields below
  // confirms.
  EXPECT_NE(text.find("<BlendFunc sfactor=\"GL_SRC_ALPHA\" dfactor=\"GL_TRUE\" />"), std::string::npos) << text;
  // A unit with a texture is written with all its attributes, including defaults the source text
  // never named, such as target and magfilter. GL_CLAMP_TO_EDGE comes out as GL_CLAMP, which reads
  // back to the same value.
  EXPECT_NE(text.find("\t\t\t\t<TextureUnit channel=\"1\" name=\"glow.bmp\" target=\"GL_TEXTURE_ENV\" "
                      "pname=\"GL_TEXTURE_ENV_MODE\" param=\"GL_MODULATE\" minfilter=\"GL_LINEAR_MIPMAP_LINEAR\" "
                      "magfilter=\"GL_LINEAR\" wraps=\"GL_CLAMP\" wrapt=\"GL_REPEAT\" uscroll=\"0.000000\" "
                      "vscroll=\"-0.500000\" cols=\"2\" rows=\"2\" duration=\"5\" />\n"),
            std::string::npos)
      << text;

  CMatPass again;
  TiXmlDocument document;
  document.Parse(text.c_str());
  ASSERT_FALSE(document.Error()) << text;
  // An empty log means that the reader accepts whatever the writer produces, the nested Parameters
  // block included, without a message.
  ASSERT_EQ(Quietly([&] { EXPECT_EQ(again.LoadFromStream(document.FirstChildElement()), 1); }), "");
  EXPECT_EQ(Fields(&again), Fields(&m_pass));
  EXPECT_TRUE(again.GetVertexParameters().IsEmpty());
  // The keyword list has no entries for filter, wrap, scroll or frames, so the unit is compared
  // through its getters.
  const Engine::CTextureUnit* unit = again.GetTextureUnit(1);
  const Engine::CTextureUnit* original = m_pass.GetTextureUnit(1);
  EXPECT_EQ(unit->GetTexture().Get(), original->GetTexture().Get());
  EXPECT_EQ(unit->GetMinFilter(), original->GetMinFilter());
  EXPECT_EQ(unit->GetWrapS(), original->GetWrapS());
  EXPECT_EQ(unit->GetVScroll(), original->GetVScroll());
  EXPECT_EQ(unit->GetRows(), original->GetRows());
  EXPECT_EQ(unit->GetDuration(), original->GetDuration());
  // The second pass read no parameters, so those of the first must go before the two texts can
  // match.
  m_pass.GetVertexParameters().Clear();
  EXPECT_EQ(Saved(again), Saved(m_pass));
}

TEST_F(MatPassTest, ThePropertySetsAndReadsStatesByKeyword) {
  CMatPassProperty* property = m_pass.GetProperty();
  // One property object serves all passes and holds no pass of its own, which is why the pass is
  // an argument of SetValue and GetValue.
  EXPECT_EQ(property, CMatPassProperty::GetInstance());
  EXPECT_EQ(property->GetKeywordCount(), 32);
  EXPECT_STREQ(property->FindKeyword("RenderID")->GetDescription(), "Render ID");
  EXPECT_EQ(property->FindKeyword("Ambient")->GetType(), Engine::kKeywordFloat4);
  EXPECT_EQ(property->FindKeyword("ShaderVertex")->GetType(), Engine::kKeywordText);

  struct SCase {
    const char* keyword;
    const char* text;
    int result;
    const char* after;
  };
  // The rows share one pass and build on each other: DepthFunc becomes GL_ALWAYS and must still be
  // so after GL_ONE is refused. Missing components of a vector become 0, so "0.5 0.25" fills only
  // r and g, and AlphaRef 3 is cut to 1. Keywords are case-sensitive here, unlike element names in
  // XML, so "renderid" is unknown. A texture unit cannot be set from text.
  const SCase cases[] = {
      {"RenderID", "42", 1, "42"},
      {"Diffuse", "0.5 0.25", 1, "0.500000 0.250000 0.000000 0.000000"},
      {"AlphaRef", "3", 1, "1.000000"},
      {"PolygonOffsetUnits", "-4", 1, "-4.000000"},
      {"DepthFunc", "gl_always", 1, "GL_ALWAYS"},
      {"DepthFunc", "GL_ONE", 0, "GL_ALWAYS"},
      {"BlendSrcFactor", "GL_SRC_COLOR", 0, "GL_TRUE"},
      {"BlendDesFactor", "GL_ONE_MINUS_SRC_ALPHA", 1, "GL_ONE_MINUS_SRC_ALPHA"},
      {"FogHint", "GL_SMOOTH", 0, "GL_NICEST"},
      {"CullFaceEnable", "0", 1, "0"},
      {"ShaderVertex", "plain.shader", 1, "plain.shader"},
      {"ShaderFragment", "missing.shader", 0, "<null>"},
      {"TextureUnit", "stone.bmp", 0, "<null>"},
      {"renderid", "1", 0, "<null>"},
      {"NoSuchState", "1", 0, "<null>"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.keyword);
    EXPECT_EQ(property->SetValue(&m_pass, c.keyword, c.text), c.result);
    EXPECT_EQ(Field(&m_pass, c.keyword), c.after);
  }

  // Null arguments, a target that is no pass, and a buffer too small.
  char buffer[8];
  EXPECT_EQ(property->SetValue(nullptr, "RenderID", "1"), 0);
  EXPECT_EQ(property->SetValue(&m_pass, nullptr, "1"), 0);
  EXPECT_EQ(property->SetValue(&m_pass, "RenderID", nullptr), 0);
  // The property is itself passed as the target, an object of another class. It has to be
  // recognised and refused, not treated as a pass.
  EXPECT_EQ(property->SetValue(property, "RenderID", "1"), 0);
  EXPECT_EQ(property->GetValue(property, "RenderID", buffer, sizeof(buffer)), nullptr);
  EXPECT_EQ(property->GetValue(&m_pass, "RenderID", nullptr, 8), nullptr);
  // Four numbers of eight characters and three spaces need 35 characters plus the end mark, far
  // more than 8 bytes. The result is null and an empty buffer, not a shortened text.
  EXPECT_EQ(property->GetValue(&m_pass, "Ambient", buffer, sizeof(buffer)), nullptr);
  EXPECT_STREQ(buffer, "");
  // The id is still the 42 from the first row, so none of the refused calls in between has changed
  // it.
  EXPECT_STREQ(property->GetValue(&m_pass, "RenderID", buffer, sizeof(buffer)), "42");
}

}  // namespace
