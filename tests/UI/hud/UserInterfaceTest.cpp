/*
 * Tests how a HUD scene is read from a file or zip package, placed on the screen, scaled and
 * turned into UI entities. A short text source is written out as a layout, then the scene with the
 * given name is loaded into a tree of controls, statuses and elements. Elements hold sprite or
 * font entities that live in the UI manager, and Update puts those of active controls in place. A
 * control needs a status and has to be active before Update does anything with it.
 */
#include <gtest/gtest.h>
#include <zzip/zzip.h>

#include <sstream>
#include <string>

#include "UI/src/hud/CUserInterface.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/ui/VoUIEntityFont.h"
#include "VoEngine/src/ui/VoUIEntitySprite.h"
#include "VoEngine/ui/UITestEngine.h"
#include "tools/lib/CHudLayoutWriter.h"
#include "tools/lib/CResourceScrambler.h"

using Engine::HashName;

namespace {

// A scene of two controls: a sprite button and a text line.
const char* const kLayout = R"(
scene FireUI position="-10 -10" screen_align=8 width=100 height=50
control fire_btn layer=2 position="10 20" active_area="0 0 80 40"
status normal
element icon layer=1 position="4 6" sprite=hud animation=idle sprite_scale_x=0 sprite_scale_y=2
element nosprite sprite=hud
status active
element icon sprite=hud animation=idle
control label position="0 0" active_area="0 0 10 10"
status normal
element line position="5 5" text="Fire" text_area="0 0 60 12" text_color="1 0 0 1" text_scale=1 font=small.font
scene Other position="1 2"
)";

class UserInterfaceTest : public UITestEngine {
 protected:
  void SetUp() override {
    UITestEngine::SetUp();
    // The font and sprite named by the layout are written first, since loading a scene loads them
    // too.
    WriteFont("small.font", 128);
    WriteSprite("hud.bsprite", "material sheet.material\nsheet 128 64\nanimation idle\nframe 0 0 1\n"
                               "quad 0 0 16 16 0 0\nframe 0 0 1\nquad 0 0 16 16 16 0\n");
    // Entities are made under this parent, so it is set before any scene is loaded.
    m_Layout.SetParent(kManagerId);
  }
  void TearDown() override {
    // The entities live in the engine's UI manager, so they are released while it still exists.
    m_Layout.ReleaseResources();
    UITestEngine::TearDown();
  }

  // Writes the source as a layout file in the test folder; its path.
  std::string WriteLayout(const std::string& source, const std::string& name = "layout.xml") {
    tools::CHudLayoutWriter writer;
    EXPECT_TRUE(writer.ReadText(source)) << writer.GetError();
    EXPECT_TRUE(writer.WriteFile(m_folder / name)) << writer.GetError();
    return m_folder / name;
  }
  // Writes the source and loads one scene of it into m_Layout, replacing what was there. The same
  // file is overwritten each time, and the log is handed back only if asked for.
  int Load(const std::string& source, const char* scene, std::string* log = nullptr) {
    const std::string path = WriteLayout(source);
    int loaded = 0;
    const std::string written = Quietly([&] { loaded = m_Layout.LoadFromFile(path.c_str(), scene); });
    if (log != nullptr) *log = written;
    return loaded;
  }

  CUserInterface m_Layout;
};

TEST_F(UserInterfaceTest, AlignmentPlacesTheSceneOnTheScreen) {
  ASSERT_EQ(Load(kLayout, "FireUI"), 1);
  m_Layout.SetScreenSize(1024, 768);
  struct Case {
    // The alignment counts through a 3 x 3 grid row by row, and the scene's position is added as
    // an offset. For 4, x is (1024 - 100) / 2 - 10 = 452 and y is (768 - 50) / 2 - 10 = 349; for 8
    // they are 1024 - 100 - 10 = 914 and 768 - 50 - 10 = 708.
    int align, x, y;
  } cases[] = {{0, -10, -10},  {1, 452, -10}, {2, 914, -10}, {3, -10, 349}, {4, 452, 349},
               {5, 914, 349},  {6, -10, 708}, {7, 452, 708}, {8, 914, 708}};
  for (const Case& c : cases) {
    const std::string source = "scene S position=\"-10 -10\" width=100 height=50 screen_align=" + std::to_string(c.align);
    ASSERT_EQ(Load(source, "S"), 1);
    m_Layout.SetScreenSize(1024, 768);
    // Moved away first, so the expected place can only come from PlaceByAlignment.
    m_Layout.SetPosition(7, 7);
    m_Layout.PlaceByAlignment(0);
    int32_t x, y;
    m_Layout.GetPosition(&x, &y);
    EXPECT_EQ(x, c.x) << c.align;
    EXPECT_EQ(y, c.y) << c.align;
  }
  ASSERT_EQ(Load("scene S position=\"3 4\" screen_align=9", "S"), 1);
  m_Layout.SetPosition(7, 7);
  m_Layout.PlaceByAlignment(0);
  int32_t x, y;
  m_Layout.GetPosition(&x, &y);
  // 9 lies outside the grid: the scene stays where it was and does not go to its own position of
  // 3.
  EXPECT_EQ(x, 7);
}

TEST_F(UserInterfaceTest, TheLeftLayoutHasItsOwnPlaceOnlyWhenUsed) {
  const char* source = "scene S position=\"1 1\" screen_align=0 use_left=%d position_left=\"-5 0\" screen_align_left=2 width=24";
  for (int use : {0, 1}) {
    char text[200];
    std::snprintf(text, sizeof text, source, use);
    ASSERT_EQ(Load(text, "S"), 1);
    m_Layout.SetScreenSize(100, 100);
    // The argument asks for the left layout, but the scene has to allow it with use_left as well.
    m_Layout.PlaceByAlignment(1);
    int32_t x, y;
    m_Layout.GetPosition(&x, &y);
    // Alignment 2 is the right edge: 100 - 24 - 5 = 71. Without use_left the ordinary position of
    // 1 applies.
    EXPECT_EQ(x, use ? 71 : 1);
    EXPECT_EQ(m_Layout.UsesLeftLayout(), use);
  }
}

TEST_F(UserInterfaceTest, ElementsGetEntitiesOnlyForWhatTheyName) {
  ASSERT_EQ(Load(kLayout, "FireUI"), 1);
  const uint32_t button = HashName("fire_btn");
  const CUserInterface::SUIElement* icon = m_Layout.GetElement(button, HashName("normal"), HashName("icon"));
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->m_pSprite, nullptr);
  EXPECT_NE(icon->m_pSprite->GetSprite().Get(), nullptr);
  // A sprite scale of 0 in the layout is taken as 1, while the 2 for y is kept.
  EXPECT_FLOAT_EQ(icon->m_fSpriteScaleX, 1.0f);
  EXPECT_FLOAT_EQ(icon->m_fSpriteScaleY, 2.0f);
  EXPECT_EQ(icon->m_pFont, nullptr);
  const CUserInterface::SUIElement* bare = m_Layout.GetElement(button, HashName("normal"), HashName("nosprite"));
  ASSERT_NE(bare, nullptr);
  // This element names a sprite but no animation, so it gets no sprite entity.
  EXPECT_EQ(bare->m_pSprite, nullptr);
  const CUserInterface::SUIElement* line =
      m_Layout.GetElement(HashName("label"), HashName("normal"), HashName("line"));
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->m_pFont, nullptr);
  EXPECT_EQ(line->m_Text, U"Fire");
  EXPECT_EQ(m_Layout.GetElement(button, HashName("missing"), HashName("icon")), nullptr);
  // Entities go with the layout.
  const size_t entities = m_pUI->GetEntities().size();
  // The icon of the normal status, the icon of the active status and the text line; each status
  // has its own entities.
  EXPECT_EQ(entities, 3u);
  m_Layout.ReleaseResources();
  EXPECT_EQ(m_pUI->GetEntities().size(), 0u);
  EXPECT_EQ(m_Layout.GetControl(button), nullptr);
}

// The device's sprite suffix goes between the sprite name and ".bsprite".
TEST_F(UserInterfaceTest, SpritesAreLoadedWithTheSuffixBeforeTheExtension) {
  WriteSprite("hud_hd.bsprite",
              "material sheet.material\nsheet 64 64\nanimation idle\nframe 0 0 1\nquad 0 0 32 32 0 0\n");
  const uint32_t button = HashName("fire_btn");
  for (const char* suffix : {"", "_hd", "_none"}) {
    // The suffix is used while loading, so it has to be set before.
    m_Layout.SetSpriteSuffix(suffix);
    ASSERT_EQ(Load(kLayout, "FireUI"), 1) << suffix;
    const CUserInterface::SUIElement* icon = m_Layout.GetElement(button, HashName("normal"), HashName("icon"));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->m_pSprite, nullptr);
    const Engine::CSpritePtr& loaded = icon->m_pSprite->GetSprite();
    if (std::string(suffix) == "_none") {
      // No such file exists: the scene still loads and the element keeps its sprite entity, but
      // with no sprite in it.
      EXPECT_EQ(loaded.Get(), nullptr);
      continue;
    }
    ASSERT_NE(loaded.Get(), nullptr) << suffix;
    EXPECT_STREQ(loaded->GetName(), (std::string("hud") + suffix + ".bsprite").c_str());
  }
}

TEST_F(UserInterfaceTest, ARepeatedControlAddsOnlyNewStatusesAndElements) {
  // The scene is appended to the ordinary layout, so the loader also has to pick it from among
  // several.
  const std::string source = std::string(kLayout) +
                             "scene Twice\ncontrol c position=\"1 1\"\nstatus normal\nelement a text=first\n"
                             "control c position=\"9 9\"\nstatus normal\nelement a text=second\nelement b text=new\n"
                             "status active\nelement a text=third\n";
  ASSERT_EQ(Load(source, "Twice"), 1);
  const CUserInterface::SUIControl* control = m_Layout.GetControl(HashName("c"));
  ASSERT_NE(control, nullptr);
  // The first mention of a control decides its position and its elements; a later one only fills
  // in what is not there yet.
  EXPECT_EQ(control->m_nX, 1);
  EXPECT_EQ(m_Layout.GetElement(HashName("c"), HashName("normal"), HashName("a"))->m_Text, U"first");
  EXPECT_EQ(m_Layout.GetElement(HashName("c"), HashName("normal"), HashName("b"))->m_Text, U"new");
  EXPECT_EQ(m_Layout.GetElement(HashName("c"), HashName("active"), HashName("a"))->m_Text, U"third");
}

TEST_F(UserInterfaceTest, TextsAreDecodedAndCut) {
  const std::string source = "scene S\ncontrol c\nstatus s\nelement long text=" + std::string(300, 'x') +
                             "\nelement wide text=\"\xC3\xA9\xE4\xB8\xAD\"\n";
  ASSERT_EQ(Load(source, "S"), 1);
  // The 300 characters are cut to 259.
  EXPECT_EQ(m_Layout.GetElement(HashName("c"), HashName("s"), HashName("long"))->m_Text.size(), 259u);
  // Counted in characters and not bytes: two bytes make the first one and three the second.
  EXPECT_EQ(m_Layout.GetElement(HashName("c"), HashName("s"), HashName("wide"))->m_Text, U"\u00E9\u4E2D");
  // A cut sequence or a stray continuation byte is one '?' per byte.
  EXPECT_EQ(CUserInterface::DecodeText("a\xE4\xB8"), U"a??");
  EXPECT_EQ(CUserInterface::DecodeText("\x80z"), U"?z");
}

TEST_F(UserInterfaceTest, AMissingSceneLoadsEmptyAndBrokenXmlFails) {
  m_Layout.SetPosition(3, 3);
  // A scene that is not in the file is not an error: the load succeeds and leaves an empty layout
  // of width 0.
  ASSERT_EQ(Load(kLayout, "NoSuchUI"), 1);
  EXPECT_TRUE(m_Layout.GetControls().empty());
  EXPECT_EQ(m_Layout.GetWidth(), 0);

  tools::CHudLayoutWriter writer;
  ASSERT_TRUE(writer.ReadText(kLayout));
  const std::string xml = writer.MakeXml();
  // Half of a valid layout, scrambled like a real one, so the load gets as far as the XML and
  // fails there.
  const std::vector<uint8_t> cut(xml.begin(), xml.begin() + static_cast<long>(xml.size() / 2));
  tools::CResourceScrambler::WriteScrambledFile(m_folder / "broken.xml", cut.data(), cut.size());
  // Starts at 1 so that the 0 below has to come from the failed load.
  int loaded = 1;
  const std::string log = Quietly([&] { loaded = m_Layout.LoadFromFile((m_folder / "broken.xml").c_str(), "FireUI"); });
  EXPECT_EQ(loaded, 0);
  EXPECT_NE(log.find("CUserInterface::LoadFromFile Error: Load stream fail."), std::string::npos) << log;
  EXPECT_TRUE(m_Layout.GetControls().empty());
  EXPECT_EQ(m_pUI->GetEntities().size(), 0u);

  // A file that cannot be opened is logged with another message than one that cannot be parsed.
  const std::string missing = Quietly([&] { loaded = m_Layout.LoadFromFile((m_folder / "none.xml").c_str(), "S"); });
  EXPECT_EQ(loaded, 0);
  EXPECT_NE(missing.find("Load file fail."), std::string::npos);
  EXPECT_EQ(m_Layout.LoadFromFile(nullptr, "S"), 0);
}

TEST_F(UserInterfaceTest, NamesMatchWithoutCase) {
  // Tags and attributes are spelled in mixed case here, and each still has to be recognised.
  const char* xml =
      "<ui><uiscene NAME=\"S\" Position=\"4 5\"><UICONTROL name=\"c\"><uicontrolstatus name=\"n\">"
      "<UIControlElement name=\"e\" TEXT=\"hi\"/></uicontrolstatus></UICONTROL></uiscene></ui>";
  WriteFile("case.xml", xml);
  int loaded = 0;
  Quietly([&] { loaded = m_Layout.LoadFromFile((m_folder / "case.xml").c_str(), "S"); });
  ASSERT_EQ(loaded, 1);
  int32_t x, y;
  m_Layout.GetPosition(&x, &y);
  EXPECT_EQ(x, 4);
  ASSERT_NE(m_Layout.GetElement(HashName("c"), HashName("n"), HashName("e")), nullptr);
  EXPECT_EQ(m_Layout.GetElement(HashName("c"), HashName("n"), HashName("e"))->m_Text, U"hi");
}

TEST_F(UserInterfaceTest, APackagedSceneLoadsEqual) {
  tools::CHudLayoutWriter writer;
  ASSERT_TRUE(writer.ReadText(kLayout));
  const std::string package = m_folder / "hud.zip";
  // The entry is stored as Layout.xml and asked for as layout.xml below, so names inside the
  // package match without case as well.
  ASSERT_TRUE(writer.WritePackage(package, "ui/Layout.xml")) << writer.GetError();
  ZZIP_DIR* open = zzip_dir_open(package.c_str(), nullptr);
  ASSERT_NE(open, nullptr);
  int loaded = 0;
  const std::string log = Quietly([&] { loaded = m_Layout.LoadFromZip(open, "ui/layout.xml", "FireUI"); });
  EXPECT_EQ(loaded, 1) << log;
  EXPECT_NE(log.find("Load from zip: <ui/layout.xml>"), std::string::npos);
  // A second layout read from a plain file gives the values to compare with; both layouts exist
  // side by side under the same parent.
  CUserInterface fromFile;
  fromFile.SetParent(kManagerId);
  const std::string path = WriteLayout(kLayout);
  Quietly([&] { fromFile.LoadFromFile(path.c_str(), "FireUI"); });
  ASSERT_EQ(m_Layout.GetControls().size(), fromFile.GetControls().size());
  for (const auto& entry : fromFile.GetControls()) {
    const CUserInterface::SUIControl* control = m_Layout.GetControl(entry.first);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->m_nX, entry.second->m_nX);
    EXPECT_EQ(control->m_Statuses.size(), entry.second->m_Statuses.size());
  }
  EXPECT_EQ(m_Layout.GetWidth(), fromFile.GetWidth());
  // The package is still open, so the failure comes from the absent entry alone.
  Quietly([&] { loaded = m_Layout.LoadFromZip(open, "ui/none.xml", "FireUI"); });
  EXPECT_EQ(loaded, 0);
  zzip_dir_close(open);
}

TEST_F(UserInterfaceTest, ScaleMovesControlsAndSpritesButNotTextOnlyElements) {
  ASSERT_EQ(Load(kLayout, "FireUI"), 1);
  // Scale 1 leaves negative places where they are.
  m_Layout.Scale(1.0f, 1.0f, 1.0f);
  int32_t x, y;
  m_Layout.GetPosition(&x, &y);
  EXPECT_EQ(x, -10);
  // The first factor applies to places and sizes, the second to sprite scales and the third to
  // text scales. It works on the loaded values in place, so calls add up.
  m_Layout.Scale(2.0f, 1.5f, 3.0f);
  m_Layout.GetPosition(&x, &y);
  EXPECT_EQ(y, -20);
  const CUserInterface::SUIControl* button = m_Layout.GetControl(HashName("fire_btn"));
  EXPECT_EQ(button->m_nX, 20);
  EXPECT_EQ(button->m_nY, 40);
  EXPECT_EQ(button->m_ActiveArea[2], 160);
  const CUserInterface::SUIElement* icon = m_Layout.GetElement(HashName("fire_btn"), HashName("normal"), HashName("icon"));
  EXPECT_EQ(icon->m_nX, 8);
  // 2 from the layout times 1.5.
  EXPECT_FLOAT_EQ(icon->m_fSpriteScaleY, 3.0f);
  const CUserInterface::SUIElement* line = m_Layout.GetElement(HashName("label"), HashName("normal"), HashName("line"));
  // An element with text and no sprite keeps its offset of 5, but its text area still grows from
  // 60 to 120.
  EXPECT_EQ(line->m_nX, 5);
  EXPECT_EQ(line->m_TextArea[2], 120);
  EXPECT_FLOAT_EQ(line->m_fTextScale, 3.0f);
  EXPECT_EQ(m_Layout.GetWidth(), 200);
}

TEST_F(UserInterfaceTest, UpdatePlacesTheCurrentStatusOfActiveControls) {
  ASSERT_EQ(Load(kLayout, "FireUI"), 1);
  m_Layout.SetPosition(100, 200);
  const uint32_t button = HashName("fire_btn");
  const uint32_t label = HashName("label");
  m_Layout.Update(0.1f);  // nothing active yet
  const CUserInterface::SUIElement* icon = m_Layout.GetElement(button, HashName("normal"), HashName("icon"));
  EXPECT_FALSE(icon->m_pSprite->IsPlaying());

  m_Layout.SetControlStatus(button, HashName("normal"));
  m_Layout.SetControlStatus(label, HashName("normal"));
  // An unknown status is ignored and the control stays in "normal"; otherwise the label would draw
  // nothing below.
  m_Layout.SetControlStatus(label, HashName("none"));  // kept
  m_Layout.SetControlActive(button, 1);
  m_Layout.SetControlActive(label, 1);
  m_Layout.SetControlShown(button, 0);
  // Hiding a control reaches its sprite at once, without waiting for an Update.
  EXPECT_FALSE(icon->m_pSprite->IsVisible());
  m_Layout.SetControlShown(button, 1);
  m_Layout.Update(0.1f);
  EXPECT_TRUE(icon->m_pSprite->IsPlaying());
  // The place is the sum of scene, control and element: 100 + 10 + 4 = 114 and 200 + 20 + 6 = 226.
  EXPECT_FLOAT_EQ(icon->m_pSprite->GetPosition()[0], 114.0f);
  EXPECT_FLOAT_EQ(icon->m_pSprite->GetPosition()[1], 226.0f);
  EXPECT_FLOAT_EQ(icon->m_pSprite->GetDepth(), 1.0f + 20.0f - 100.0f);
  const CUserInterface::SUIElement* line = m_Layout.GetElement(label, HashName("normal"), HashName("line"));
  ASSERT_EQ(line->m_pFont->GetRunCount(), 1);
  const Engine::CUIEntityFont::SRun* run = line->m_pFont->GetRun(0);
  // The text box is placed the same way: left 100 + 0 + 5 = 105, bottom 200 + 0 + 5 + 12 = 217.
  EXPECT_EQ(run->m_Box[0], 105);
  EXPECT_EQ(run->m_Box[3], 217);
  EXPECT_EQ(run->m_nCount, 4);
  m_Layout.Update(0.1f);
  // A second Update writes the text anew and does not pile up another run.
  EXPECT_EQ(line->m_pFont->GetRunCount(), 1);

  m_Layout.SetElementAnimation(button, HashName("icon"), HashName("idle"));
  // Setting an animation stops the sprite, even if it is the one already playing.
  EXPECT_FALSE(icon->m_pSprite->IsPlaying());
}

}  // namespace
