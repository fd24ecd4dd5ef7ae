/*
 * These tests check how the UI manager names, owns, batches and draws its entities, and how its
 * layer map turns cells into quads. Entities go through two phases: the engine update collects
 * them into a draw chain per material, and Render walks those chains by solution, group and render
 * id. Frame does both; tests that change something between the phases call them apart. A recording
 * device keeps the draws and calls, so ClearRecords comes before the part that is measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoEngine/src/ui/VoLayerMap.h"
#include "VoEngine/src/ui/VoUIEntityFont.h"
#include "VoEngine/src/ui/VoUIEntitySprite.h"
#include "VoEngine/src/ui/VoUIEntityTexRect.h"
#include "VoEngine/ui/UITestEngine.h"

namespace {

using Engine::CUIEntity;
using Engine::CUIEntityTexRect;
using Engine::HashName;

const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

class UIManagerTest : public UITestEngine {
 protected:
  CUIEntityTexRect* Rect(const std::string& name, const char* material) {
    auto* rect = static_cast<CUIEntityTexRect*>(m_pUI->CreateUIEntity(name.c_str(), CUIEntity::kTypeTexRect));
    EXPECT_NE(rect, nullptr);
    Quietly([&] { EXPECT_EQ(rect->SetMaterial(HashName(material), 0), 1); });
    // The corners lie at x 0, 1, 2 and 3 on one line. The rectangle has no area, but each vertex
    // can be told from the others by its x.
    for (int i = 0; i < 4; ++i) rect->SetCorner(i, static_cast<float>(i), 0.0f, 0.0f, 0.0f);
    return rect;
  }
};

TEST_F(UIManagerTest, EntitiesAreFoundByNameWhateverTheTypeAskedFor) {
  CUIEntity* text = m_pUI->CreateUIEntity("InterfaceFont1", CUIEntity::kTypeFont);
  ASSERT_NE(text, nullptr);
  // The name wins over the type: asking for a sprite returns the font entity. A caller that casts
  // the result must know what was first created under that name.
  EXPECT_EQ(m_pUI->CreateUIEntity("InterfaceFont1", CUIEntity::kTypeSprite), text);
  EXPECT_EQ(m_pUI->GetUIEntity(HashName("InterfaceFont1")), text);
  // Neither an unknown type nor a null name leaves an entry behind, so the count below is still 1.
  EXPECT_EQ(m_pUI->CreateUIEntity("radar_tag_1", 3), nullptr);
  EXPECT_EQ(m_pUI->GetUIEntity(HashName("radar_tag_1")), nullptr);
  EXPECT_EQ(m_pUI->CreateUIEntity(static_cast<const char*>(nullptr), 0), nullptr);
  EXPECT_EQ(m_pUI->GetEntities().size(), 1u);

  // Another manager's entity is not this one's to destroy.
  Engine::CUIManager* other = Engine::GetEngine()->GetUISystem()->CreateUIManager(2);
  // The stranger has the same name as an entity of m_pUI, so a lookup by name hash alone would
  // find a match in the wrong manager.
  CUIEntity* stranger = other->CreateUIEntity("InterfaceFont1", CUIEntity::kTypeFont);
  m_pUI->DestroyUIEntity(stranger);
  EXPECT_EQ(other->GetUIEntity(HashName("InterfaceFont1")), stranger);
  m_pUI->DestroyUIEntity(text);
  EXPECT_TRUE(m_pUI->GetEntities().empty());
  Engine::GetEngine()->GetUISystem()->DestroyUIManager(2);
  EXPECT_EQ(Engine::GetEngine()->GetUISystem()->GetUIManager(2), nullptr);
  Engine::GetEngine()->GetUISystem()->DestroyUIManager(77);  // unknown: nothing
}

TEST_F(UIManagerTest, AChainOf70000VerticesDrawsInTwoFullBatchesOfOnePass) {
  WriteFont("test.font", 128);
  const std::u32string text(1750, U'a');  // 7000 vertices, 10500 indices
  for (int i = 0; i < 10; ++i) {
    auto* font = static_cast<Engine::CUIEntityFont*>(
        m_pUI->CreateUIEntity(("text" + std::to_string(i)).c_str(), CUIEntity::kTypeFont));
    Quietly([&] { ASSERT_EQ(font->SetFont("test.font"), 1); });
    // The box is wide enough for the whole text on one line: 1750 glyphs of 8 pixels take 14000.
    const int box[4] = {0, 10 * i, 100000, 100000};
    font->AddText(text.data(), static_cast<int>(text.size()), box, nullptr, 0, 0, kWhite, 1.0f, 0);
  }
  m_pQuads->ClearRecords();
  Frame();
  // Six entities fill 63000 indices; the seventh starts the second batch.
  ASSERT_EQ(m_pQuads->m_draws.size(), 2u);
  // Six texts of 10500 indices make 63000 and a seventh would make 73500, too many for one batch.
  // The other four give 42000. An entity is never split between batches.
  EXPECT_EQ(m_pQuads->m_draws[0].indices.size(), 63000u);
  EXPECT_EQ(m_pQuads->m_draws[1].indices.size(), 42000u);
  EXPECT_EQ(m_pQuads->m_draws[0].pass, m_pQuads->m_draws[1].pass);
  // Every batch wrote its own vertices: each glyph quad in the colour.
  for (const auto& draw : m_pQuads->m_draws) {
    int blank = 0;
    // The misses are counted so that a broken batch gives one failure and not one for each of its
    // thousands of vertices.
    for (const auto& vertex : draw.vertices) blank += vertex.m_Colour[3] == 1.0f ? 0 : 1;
    EXPECT_EQ(blank, 0);
  }
  // The batches share the manager's own block, sized to the larger batch.
  EXPECT_EQ(m_pQuads->m_nVertexAllocations, 0);
  // One matrix push and pop encloses both batches.
  EXPECT_EQ(m_pQuads->m_calls.front(), "PushModelMatrix");
  EXPECT_EQ(m_pQuads->m_calls.back(), "PopModelMatrix");
}

TEST_F(UIManagerTest, AnEntityTooBigForABatchIsNeverDrawn) {
  // A sprite frame of 10923 quads asks for 65538 indices.
  tools::CSpriteWriter writer;
  writer.SetMaterial("sheet.material");
  tools::CSpriteWriter::SAnimation animation;
  animation.nameHash = HashName("huge");
  animation.frames.resize(1);
  // 10923 is the first quad count whose indices pass 65535, since 10922 quads need 65532. The
  // quads keep their default values, as only their number matters.
  animation.frames[0].quads.resize(10923);
  writer.Animations().push_back(animation);
  WriteBytes("huge.bsprite", writer.GetBytes());
  Register();
  auto* sprite = static_cast<Engine::CUIEntitySprite*>(m_pUI->CreateUIEntity("huge", CUIEntity::kTypeSprite));
  Quietly([&] { ASSERT_EQ(sprite->SetSprite("huge.bsprite"), 1); });
  sprite->Play(HashName("huge"), 1);
  ASSERT_EQ(sprite->GetIndexCount(), 65538);
  // The rectangle shares the sprite's material, so this also shows that skipping the huge entity
  // does not stop the small one. Its indices start at 0, so the huge one reserved no vertices
  // ahead of it.
  Rect("small", "sheet.material");
  m_pQuads->ClearRecords();
  Frame();
  ASSERT_EQ(m_pQuads->m_draws.size(), 1u);
  EXPECT_EQ(m_pQuads->m_draws[0].indices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
}

TEST_F(UIManagerTest, MaterialsOfOneTextureDrawTheLastAddedPassFirst) {
  Rect("a", "font.material");
  Rect("b", "sheet.material");
  Engine::CMatPass* font = Pass(Material("font.material"));
  Engine::CMatPass* sheet = Pass(Material("sheet.material"));
  // Both materials show the same atlas. Texture cannot order the passes then, and the order of
  // adding decides.
  ASSERT_EQ(font->GetTextureHandle(), sheet->GetTextureHandle());
  m_pQuads->ClearRecords();
  Frame();
  ASSERT_EQ(m_pQuads->m_draws.size(), 2u);
  // The draw map adds in ascending material hash; the later one goes first.
  const bool fontLater = HashName("font.material") > HashName("sheet.material");
  EXPECT_EQ(m_pQuads->m_draws[0].pass, fontLater ? font : sheet);
  EXPECT_EQ(m_pQuads->m_draws[1].pass, fontLater ? sheet : font);

  // A pass the device refuses is skipped.
  m_pQuads->m_pRefusedPass = font;
  m_pQuads->ClearRecords();
  Frame();
  ASSERT_EQ(m_pQuads->m_draws.size(), 1u);
  EXPECT_EQ(m_pQuads->m_draws[0].pass, sheet);
  // A stage whose render ids leave the pass out draws nothing.
  m_pQuads->m_pRefusedPass = nullptr;
  m_pQuads->ClearRecords();
  // Only the update runs here, so the chains are filled and each Render below can try its own
  // filter.
  Engine::GetEngine()->Update(-1, kManagerId, 0.016f);
  const int id = font->GetRenderID();
  // The two ranges end just above and just below the pass's id. Both materials are written from
  // the same text, so the sheet pass is left out by the same ranges. The third call has a range
  // that fits but a group that does not exist.
  m_pUI->Render(HashName("S"), HashName("G"), id + 1, 255);
  m_pUI->Render(HashName("S"), HashName("G"), 0, id - 1);
  m_pUI->Render(HashName("S"), HashName("other"), 0, 255);
  EXPECT_EQ(m_pQuads->m_nDraws, 0);
}

TEST_F(UIManagerTest, AnEntityDestroyedAfterTheUpdateLeavesItsChain) {
  CUIEntityTexRect* first = Rect("first", "sheet.material");
  CUIEntityTexRect* second = Rect("second", "sheet.material");
  CUIEntityTexRect* third = Rect("third", "sheet.material");
  Engine::GetEngine()->Update(-1, kManagerId, 0.016f);
  // Collected once only, however often it is offered.
  first->Collect(Material("sheet.material"));
  // The chain was built before this, so destroying an entity has to unlink it at once; otherwise
  // Render would follow a pointer to a deleted object.
  m_pUI->DestroyUIEntity(second);
  m_pQuads->ClearRecords();
  m_pUI->Render(HashName("S"), HashName("G"), 0, 255);
  ASSERT_EQ(m_pQuads->m_draws.size(), 1u);
  EXPECT_EQ(m_pQuads->m_draws[0].indices.size(), 12u);
  m_pUI->DestroyUIEntity(first);
  m_pUI->DestroyUIEntity(third);
  m_pQuads->ClearRecords();
  m_pUI->Render(HashName("S"), HashName("G"), 0, 255);
  EXPECT_EQ(m_pQuads->m_nDraws, 0);
  // When its last entity goes, the material has no chain left at all.
  EXPECT_EQ(m_pUI->GetDrawChain(HashName("sheet.material")), nullptr);
}

TEST_F(UIManagerTest, AClonedMaterialIsTheRectanglesAlone) {
  auto* rect = static_cast<CUIEntityTexRect*>(m_pUI->CreateUIEntity("tint", CUIEntity::kTypeTexRect));
  // The second argument asks for a clone, which is why the Rect helper, which passes 0, is not
  // used here.
  Quietly([&] { ASSERT_EQ(rect->SetMaterial(HashName("sheet.material"), 1), 1); });
  EXPECT_NE(rect->GetMaterial().Get(), Material("sheet.material").Get());
  // Searching backwards from position 0 can only match at the start, so this is a prefix test that
  // leaves the clone's suffix open.
  EXPECT_EQ(std::string(rect->GetMaterial()->GetName()).rfind("sheet.material.Clone", 0), 0u);
  // No such material: a clone request keeps what the entity has.
  Quietly([&] { EXPECT_EQ(rect->SetMaterial(HashName("absent.material"), 1), 1); });
  Quietly([&] { EXPECT_EQ(rect->SetMaterial(HashName("absent.material"), 0), 0); });
  // SetCorner takes no depth, so the z of each corner comes from the entity.
  rect->SetDepth(-3.0f);
  rect->SetCorner(2, 5.0f, 6.0f, 0.25f, 0.75f);
  rect->SetCorner(4, 1.0f, 1.0f, 1.0f, 1.0f);  // no such corner
  EXPECT_FLOAT_EQ(rect->GetCorner(2).m_Position[2], -3.0f);
  EXPECT_FLOAT_EQ(rect->GetCorner(2).m_TexCoord[1], 0.75f);
}

TEST_F(UIManagerTest, AnEntityDrawsAloneWithItsOwnBlocks) {
  CUIEntityTexRect* rect = Rect("alone", "sheet.material");
  m_pQuads->ClearRecords();
  // No update or Render runs before this. The entity allocates its own four vertices and six
  // indices, draws, and frees both before the matrix is popped, unlike the batches above, which
  // allocate no vertices.
  rect->Draw();
  EXPECT_EQ(m_pQuads->m_calls,
            (std::vector<std::string>{"PushModelMatrix", "AllocVertices 4", "AllocIndices 6", "BindBuffer vertices 0",
                                      "BindBuffer indices 0", "SetVertexArrays 25", "DrawElements 6 short",
                                      "FreeVertices", "FreeIndices", "PopModelMatrix"}));
  ASSERT_EQ(m_pQuads->m_draws.size(), 1u);
  EXPECT_FLOAT_EQ(m_pQuads->m_draws[0].vertices[3].m_Position[0], 3.0f);
}

class LayerMapTest : public UIManagerTest {
 protected:
  // 4 x 2 cells of 8 x 8 pixels, all empty (0xFF05) but cell (0, 0).
  void AddLayer(uint16_t firstCell) {
    Engine::SUILayer layer;
    layer.m_nColumns = 4;
    layer.m_nRows = 2;
    layer.m_nTileWidth = 8;
    layer.m_nTileHeight = 8;
    layer.m_fDepth = -7.0f;
    // The number of cells must be columns times rows, here 4 x 2 = 8, or AddLayer refuses the
    // layer.
    layer.m_Cells.assign(8, 0xFF05);
    layer.m_Cells[0] = firstCell;
    layer.m_Material = Material("font.material");
    ASSERT_EQ(m_pUI->GetLayerMap()->AddLayer(1, layer), 1);
  }
  std::vector<CQuadRecordingDevice::SDraw> Draw() {
    // Layers are drawn straight from the map, so no update is needed and a moved camera counts
    // from the next Render.
    m_pQuads->ClearRecords();
    m_pUI->Render(HashName("S"), HashName("G"), 0, 255);
    return m_pQuads->m_draws;
  }
};

TEST_F(LayerMapTest, ACellNamesItsTileAndItsMirrors) {
  AddLayer(0x0203);
  const auto draws = Draw();
  ASSERT_EQ(draws.size(), 1u);  // 0xFF05 cells are empty
  ASSERT_EQ(draws[0].vertices.size(), 4u);
  const auto& quad = draws[0].vertices;
  // Tile 2 of a 128-wide atlas of 8-pixel tiles, both pairs swapped.
  const float u[4] = {24.0f / 128, 24.0f / 128, 16.0f / 128, 16.0f / 128};
  const float v[4] = {8.0f / 64, 0.0f, 0.0f, 8.0f / 64};
  const float at[4][2] = {{0, 0}, {0, 8}, {8, 8}, {8, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(quad[i].m_TexCoord0[0], u[i]);
    EXPECT_FLOAT_EQ(quad[i].m_TexCoord0[1], v[i]);
    EXPECT_FLOAT_EQ(quad[i].m_Position[0], at[i][0]);
    EXPECT_FLOAT_EQ(quad[i].m_Position[1], at[i][1]);
    EXPECT_FLOAT_EQ(quad[i].m_Position[2], -7.0f);
  }
}

TEST_F(LayerMapTest, TheCameraDecidesWhichCellsAreDrawn) {
  AddLayer(0x0100);
  m_pUI->GetCamera()->SetPosition(-20.0f, 0.0f, 0.0f);  // left of the map: from column 0
  ASSERT_EQ(Draw().size(), 1u);
  // The camera's position is the left edge of the view, and the only filled cell covers x 0 to 8.
  m_pUI->GetCamera()->SetPosition(9.0f, 0.0f, 0.0f);  // column 0 out of sight
  EXPECT_TRUE(Draw().empty());
  m_pUI->GetCamera()->SetPosition(0.0f, -10000.0f, 0.0f);
  EXPECT_TRUE(Draw().empty());
  // The camera returns to where the cell is visible, so only the disabled flag can empty the next
  // draw.
  m_pUI->GetCamera()->SetPosition(0.0f, 0.0f, 0.0f);
  m_pUI->GetLayerMap()->GetLayer(1)->m_bEnabled = 0;
  EXPECT_TRUE(Draw().empty());
}

TEST_F(LayerMapTest, LayersOfImpossibleShapesAreRefused) {
  Engine::SUILayer layer;
  layer.m_nColumns = 2;
  layer.m_nRows = 2;
  layer.m_nTileWidth = 8;
  layer.m_nTileHeight = 0;
  layer.m_Cells.assign(4, 0);
  EXPECT_EQ(m_pUI->GetLayerMap()->AddLayer(1, layer), 0);
  // The height is set right first, which leaves 3 cells for a 2 x 2 layer as the wrong number. A
  // refused layer is not kept, so the count below is 0.
  layer.m_nTileHeight = 8;
  layer.m_Cells.assign(3, 0);
  EXPECT_EQ(m_pUI->GetLayerMap()->AddLayer(1, layer), 0);
  EXPECT_EQ(m_pUI->GetLayerMap()->GetLayerCount(), 0);
}

TEST_F(LayerMapTest, AWholeScreenOfTinyTilesStaysWithinSixteenBitIndices) {
  Engine::SUILayer layer;
  layer.m_nColumns = 200;
  layer.m_nRows = 200;
  layer.m_nTileWidth = 1;
  layer.m_nTileHeight = 1;
  layer.m_Cells.assign(40000, 0x0000);
  layer.m_Material = Material("font.material");
  ASSERT_EQ(m_pUI->GetLayerMap()->AddLayer(1, layer), 1);
  const auto draws = Draw();
  // Here the vertices set the limit, not the index count: 16383 quads use 65532 vertices, and one
  // more would pass what a 16-bit index can reach. The rest is 40000 - 2 x 16383 = 7234 quads.
  ASSERT_EQ(draws.size(), 3u);  // 16383 + 16383 + 7234 quads
  for (const auto& draw : draws) EXPECT_LE(draw.vertices.size(), 65535u);
  EXPECT_EQ(draws[2].indices.size(), 6u * 7234u);
}

}  // namespace
