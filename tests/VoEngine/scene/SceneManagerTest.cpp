/*
 * These tests follow scene managers from creation to drawing. The first ones make managers by id
 * and type and look up nodes and entities by name hash. DrawChainTest then links renderables by
 * hand into the per-material chains of the draw map. SceneRenderTest lets the engine fill those
 * chains: Place hangs renderables under the root, Frame collects them, and Render draws a range of
 * render ids and returns the text log to compare. Frame has to come before Render, because a
 * renderable that was not collected is in no chain.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VoEngine/render/FlowTestEngine.h"
#include "VoEngine/src/scene/VoOctreeSceneManager.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceSystem.h"
#include "VoEngine/src/scene/VoSceneEntityFactory.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "VoEngine/src/scene/VoSceneSystem.h"

namespace {

using Engine::CSceneEntity;
using Engine::CSceneEntityRenderable;
using Engine::CSceneManager;
using Engine::CSceneNode;
using Engine::CSceneSystem;
using Engine::HashName;

// Hashes of the solution and pass group names written into both material files below; Render asks
// for passes by these two.
const uint32_t kHigh = HashName("High");
const uint32_t kMain = HashName("Main");

TEST(SceneSystemTest, ManagersByIdAndType) {
  CSceneSystem system;
  ASSERT_NE(system.GetEntityFactory(), nullptr);
  ASSERT_NE(system.GetNodeFactory(), nullptr);
  CSceneManager* base = system.CreateSceneManager(1, CSceneSystem::kSceneBase);
  CSceneManager* octree = system.CreateSceneManager(2, CSceneSystem::kSceneOctree);
  EXPECT_EQ(base->GetClassInfo(), &CSceneManager::s_ClassInfo);
  EXPECT_EQ(octree->GetClassInfo(), &Engine::COctreeSceneManager::s_ClassInfo);
  EXPECT_TRUE(Engine::IsKindOf(octree, &CSceneManager::s_ClassInfo));
  EXPECT_EQ(base->GetSceneSystem(), &system);
  // An id in use keeps its manager whatever type is asked for.
  EXPECT_EQ(system.CreateSceneManager(1, CSceneSystem::kSceneOctree), base);
  EXPECT_EQ(system.GetSceneManager(2), octree);
  EXPECT_EQ(system.GetSceneManager(3), nullptr);

  // Without a creator (the BSP manager not linked) or for an unknown type:
  // null, and the id stays free.
  if (CSceneSystem::GetManagerCreator(CSceneSystem::kSceneBsp) == nullptr) {
    EXPECT_EQ(system.CreateSceneManager(3, CSceneSystem::kSceneBsp), nullptr);
  }
  EXPECT_EQ(system.CreateSceneManager(3, 7), nullptr);
  EXPECT_EQ(system.CreateSceneManager(3, -1), nullptr);
  EXPECT_EQ(system.GetSceneManager(3), nullptr);

  // The second call meets an id that is already gone and must change nothing. Manager 2 is the one
  // still counted below.
  system.DestroySceneManager(1);
  system.DestroySceneManager(1);
  EXPECT_EQ(system.GetSceneManager(1), nullptr);
  EXPECT_EQ(system.GetSceneManagers().size(), 1u);
}

TEST(SceneSystemTest, AnInstalledCreatorMakesItsType) {
  // Creators are set and read through static functions, so a replaced one outlives the system used
  // here. The old one is kept to be put back at the end.
  CSceneSystem::ManagerCreator saved = CSceneSystem::GetManagerCreator(CSceneSystem::kSceneBsp);
  CSceneSystem::SetManagerCreator(CSceneSystem::kSceneBsp,
                                  [](CSceneSystem* system) -> CSceneManager* { return new CSceneManager(system); });
  {
    // The inner scope ends this system before the creator it used is replaced again.
    CSceneSystem system;
    CSceneManager* manager = system.CreateSceneManager(9, CSceneSystem::kSceneBsp);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetSceneSystem(), &system);
  }
  CSceneSystem::SetManagerCreator(CSceneSystem::kSceneBsp, saved);
}

TEST(SceneManagerNodesTest, NodesAndEntitiesByName) {
  CSceneManager manager;
  EXPECT_EQ(manager.GetRootNode()->GetNameHash(), HashName("SceneRoot"));
  EXPECT_EQ(manager.GetRootNode()->GetSceneManager(), &manager);
  EXPECT_EQ(manager.GetRenderMask(), 0xFFFFFFFFu);
  EXPECT_EQ(manager.IsReady(), 1);
  EXPECT_EQ(manager.IsNodeVisible(manager.GetRootNode()), 1);
  // The base manager reports no hit, and null for all the pointer arguments is accepted.
  EXPECT_EQ(manager.RayCast(0x1C00, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);

  EXPECT_EQ(manager.CreateSceneNode(static_cast<const char*>(nullptr)), nullptr);
  CSceneNode* node = manager.CreateSceneNode("door");
  ASSERT_NE(node, nullptr);
  // A new node belongs to its manager at once but hangs nowhere in the tree until AttachChild is
  // called.
  EXPECT_EQ(node->GetParent(), nullptr);
  EXPECT_EQ(node->GetSceneManager(), &manager);
  // Creating by name and by the hash of that name meet in the same entry, so the second call
  // returns the existing node and the count stays at one.
  EXPECT_EQ(manager.CreateSceneNode(HashName("door")), node);
  EXPECT_EQ(manager.GetNodes().size(), 1u);

  CSceneEntity* light = manager.CreateSceneEntity(HashName("lamp"), CSceneManager::kEntityLight);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->GetEntityType(), 0);
  // An existing hash answers its entity, whatever type is asked for.
  EXPECT_EQ(manager.CreateSceneEntity(HashName("lamp"), CSceneManager::kEntityMesh), light);
  // Type 3 is no known kind, so nothing is made, and the count of three below covers only lamp,
  // crate and smoke.
  EXPECT_EQ(manager.CreateSceneEntity(HashName("odd"), 3), nullptr);
  CSceneEntity* mesh = manager.CreateSceneEntity(HashName("crate"), CSceneManager::kEntityMesh);
  CSceneEntity* effect = manager.CreateSceneEntity(HashName("smoke"), CSceneManager::kEntityEffect);
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(manager.GetEntities().size(), 3u);
  // An entity is listed twice, in the map of all entities and in the map of its own kind, so
  // destroying it has to clear both.
  EXPECT_EQ(manager.GetLightEntities().count(HashName("lamp")), 1u);
  EXPECT_EQ(manager.GetMeshEntities().count(HashName("crate")), 1u);
  EXPECT_EQ(manager.GetEffectEntities().count(HashName("smoke")), 1u);

  // Attached, then destroyed: the node must not keep it.
  ASSERT_EQ(node->AttachEntity(mesh), 1);
  manager.DestroySceneEntity(mesh);
  EXPECT_TRUE(node->GetEntities().empty());
  EXPECT_TRUE(manager.GetMeshEntities().empty());
  EXPECT_EQ(manager.GetEntities().size(), 2u);

  // What the manager does not know is left alone.
  CSceneManager other;
  // This node carries the same name as the manager's own "door". A destroy that went by the hash
  // alone would remove the wrong node, so the pointer has to match as well.
  CSceneNode* foreign = other.CreateSceneNode("door");
  manager.DestroySceneNode(foreign);
  manager.DestroySceneNode(nullptr);
  manager.DestroySceneEntity(nullptr);
  EXPECT_EQ(other.GetNodes().size(), 1u);
  EXPECT_EQ(manager.GetNodes().size(), 1u);

  // Destroying an attached node must also unlink it from its parent, or the root would be left
  // with a dangling child.
  ASSERT_EQ(manager.GetRootNode()->AttachChild(node), 1);
  manager.DestroySceneNode(node);
  EXPECT_TRUE(manager.GetRootNode()->GetChildren().empty());
  EXPECT_TRUE(manager.GetNodes().empty());
}

TEST(SceneManagerNodesTest, DestroyAllEmptiesTheSceneAndTheRoot) {
  CSceneManager manager;
  // The tree is two levels deep, with one entity on the inner node and one on the root itself, so
  // clearing only the root's direct children would not be enough.
  CSceneNode* parent = manager.CreateSceneNode("parent");
  CSceneNode* child = manager.CreateSceneNode("child");
  ASSERT_EQ(manager.GetRootNode()->AttachChild(parent), 1);
  ASSERT_EQ(parent->AttachChild(child), 1);
  ASSERT_EQ(child->AttachEntity(manager.CreateSceneEntity(1, CSceneManager::kEntityLight)), 1);
  ASSERT_EQ(manager.GetRootNode()->AttachEntity(manager.CreateSceneEntity(2, CSceneManager::kEntityEffect)), 1);
  // The root node survives, emptied of children and entities; the checks below still reach it
  // through the manager.
  manager.DestroyAll();
  EXPECT_TRUE(manager.GetRootNode()->GetChildren().empty());
  EXPECT_TRUE(manager.GetRootNode()->GetEntities().empty());
  EXPECT_TRUE(manager.GetNodes().empty());
  EXPECT_TRUE(manager.GetEntities().empty());
  EXPECT_TRUE(manager.GetLightEntities().empty());
  EXPECT_TRUE(manager.GetEffectEntities().empty());
  // The manager is usable again.
  EXPECT_NE(manager.CreateSceneNode("parent"), nullptr);
}

// Renderables of the test, each in the chain of one stand-in material hash.
class DrawChainTest : public ::testing::Test {
 protected:
  // The caller owns the renderable, which stays tied to m_manager. Since the manager is a fixture
  // member, it outlives the local pointers of a test body, and their destructors can still unlink
  // from it.
  std::unique_ptr<CTestRenderable> Make(const char* label) {
    return std::make_unique<CTestRenderable>(label, &m_manager);
  }
  // Labels of the chain from its head.
  std::vector<CSceneEntityRenderable*> Chain(uint32_t hash) {
    // Holds the renderables themselves rather than their labels, so two chains are compared by
    // identity.
    std::vector<CSceneEntityRenderable*> chain;
    // The limit of ten links makes a chain that was wrongly closed into a cycle fail the
    // comparison instead of looping forever.
    for (CSceneEntityRenderable* link = m_manager.GetDrawChain(hash); link != nullptr && chain.size() < 10;
         link = link->GetNextInChain(hash)) {
      chain.push_back(link);
    }
    return chain;
  }
  CSceneManager m_manager;
};

TEST_F(DrawChainTest, ChainsRunNewestFirstAndASecondAddIsIgnored) {
  auto a = Make("a");
  auto b = Make("b");
  auto c = Make("c");
  // A new link goes in at the head. Chain 1 grows from a to b, a; the two repeats and the null
  // change nothing; then c makes it c, b, a.
  m_manager.AddToDrawMap(1, a.get());
  m_manager.AddToDrawMap(1, b.get());
  m_manager.AddToDrawMap(2, a.get());  // one entity in two chains
  m_manager.AddToDrawMap(1, a.get());  // would close 1 into a cycle
  // Chain 1 is b, a at this point. The repeat of a above met the tail, whose next link is null
  // just like that of an unlinked entity, and this one meets the head. Both have to be recognised
  // as present.
  m_manager.AddToDrawMap(1, b.get());
  m_manager.AddToDrawMap(1, nullptr);
  m_manager.AddToDrawMap(1, c.get());
  using Chain_ = std::vector<CSceneEntityRenderable*>;
  EXPECT_EQ(Chain(1), (Chain_{c.get(), b.get(), a.get()}));
  EXPECT_EQ(Chain(2), (Chain_{a.get()}));

  // Unlinking from the middle, the head and the only place.
  m_manager.RemoveFromDrawMap(b.get());
  EXPECT_EQ(Chain(1), (Chain_{c.get(), a.get()}));
  m_manager.RemoveFromDrawMap(c.get());
  EXPECT_EQ(Chain(1), (Chain_{a.get()}));
  a.reset();  // the entity's own destructor unlinks it
  EXPECT_TRUE(Chain(1).empty());
  // a was the last link of chains 1 and 2, and a chain that loses its last link must leave the map
  // as well, not stay behind as an empty entry.
  EXPECT_TRUE(m_manager.GetDrawMap().empty());

  // The next frame starts empty, and the same entity may join again.
  m_manager.AddToDrawMap(1, c.get());
  // Clearing has to reset the links kept for c too; a leftover one could make the next add look
  // like a repeat.
  m_manager.ClearDrawMap();
  EXPECT_TRUE(m_manager.GetDrawMap().empty());
  m_manager.AddToDrawMap(1, c.get());
  EXPECT_EQ(Chain(1), (Chain_{c.get()}));
}

TEST_F(DrawChainTest, DestroyingAnEntityTakesItOutOfTheDrawMap) {
  auto* mesh = static_cast<CSceneEntityRenderable*>(m_manager.CreateSceneEntity(5, CSceneManager::kEntityMesh));
  ASSERT_NE(mesh, nullptr);
  auto kept = Make("kept");
  m_manager.AddToDrawMap(1, kept.get());
  m_manager.AddToDrawMap(1, mesh);
  m_manager.AddToDrawMap(2, mesh);
  // The mesh was added to chain 1 after kept and so is its head: kept has to move up into its
  // place. In chain 2 the mesh is alone, so the look-up then answers null.
  m_manager.DestroySceneEntity(mesh);
  EXPECT_EQ(Chain(1), std::vector<CSceneEntityRenderable*>{kept.get()});
  EXPECT_EQ(m_manager.GetDrawChain(2), nullptr);
}

// Two materials with passes of both kinds inside and outside the stage's
// render-id range, drawn through a scene manager of the engine.
class SceneRenderTest : public FlowTestEngine {
 protected:
  void SetUp() override {
    FlowTestEngine::SetUp();
    // A pass holding this text counts as alpha-blended, which here means passes 6 and 7; the
    // others are opaque.
    const char kBlend[] = "<BlendEnable enable=\"1\" /><BlendFunc sfactor=\"GL_SRC_ALPHA\" dfactor=\"GL_ONE\" />";
    WriteFile("stone.material", std::string("<Material><Solution name=\"High\"><PassGroup name=\"Main\">") +
                                    "<Pass><RenderID id=\"5\" /></Pass>" +  //
                                    "<Pass><RenderID id=\"6\" />" + kBlend + "</Pass>" +
                                    "<Pass><RenderID id=\"150\" /></Pass>" +
                                    "</PassGroup></Solution></Material>");
    // Its "Low" solution exists but has no pass group, while stone has no "Low" at all, so a
    // look-up can fail in two different places.
    WriteFile("glass.material", std::string("<Material><Solution name=\"High\"><PassGroup name=\"Main\">") +
                                    "<Pass><RenderID id=\"7\" />" + kBlend + "</Pass>" +
                                    "<Pass><RenderID id=\"8\" /></Pass>" +  //
                                    "<Pass><RenderID id=\"-3\" /></Pass>" +
                                    "</PassGroup></Solution><Solution name=\"Low\" /></Material>");
    // Both files have to be on disk before this, or the look-ups by name below would not find
    // them.
    RegisterFolder();
    // Frame passes the same id to the engine's Update, which is how engine frames reach this
    // manager.
    m_pManager = Engine::GetEngine()->GetSceneSystem()->CreateSceneManager(kSceneId, 0);
    ASSERT_NE(m_pManager, nullptr);
    Engine::CResourceManager* materials = Engine::GetEngine()->GetResourceSystem()->GetManager(Engine::kManagerMaterial);
    // Captured so that whatever loading prints stays out of the test output.
    testing::internal::CaptureStdout();
    m_stone = materials->GetResource("stone.material");
    m_glass = materials->GetResource("glass.material");
    testing::internal::GetCapturedStdout();
    ASSERT_FALSE(m_stone.IsNull());
    ASSERT_FALSE(m_glass.IsNull());
  }
  void TearDown() override {
    m_stone = Engine::CMaterialPtr();
    m_glass = Engine::CMaterialPtr();
    // The destructors of the renderables unlink them from the manager's draw map, so they have to
    // run before the base fixture tears the engine down.
    m_renderables.clear();
    FlowTestEngine::TearDown();
  }

  // A renderable on a node of its own under the root, collecting the materials.
  CTestRenderable* Place(const char* label, std::vector<Engine::CMaterialPtr> materials) {
    // The fixture owns the renderable, and the node and the caller see it through a raw pointer.
    // Growing the vector moves only the unique_ptrs, so pointers returned earlier stay valid.
    m_renderables.push_back(std::make_unique<CTestRenderable>(label, m_pManager));
    CTestRenderable* renderable = m_renderables.back().get();
    renderable->m_materials = std::move(materials);
    // The label is also the node's name, so labels must differ within a test; a repeated one would
    // get the existing node back instead of a new one.
    CSceneNode* node = m_pManager->CreateSceneNode(label);
    EXPECT_EQ(m_pManager->GetRootNode()->AttachChild(node), 1);
    EXPECT_EQ(node->AttachEntity(renderable), 1);
    return renderable;
  }
  // One engine update of this scene. It rebuilds the draw chains from the visible nodes and lets
  // each pass draw again.
  static void Frame() { Engine::GetEngine()->Update(kSceneId, -1, 0.016f); }
  std::vector<std::string> Render(int begin, int end, uint32_t solution = kHigh) {
    // Drops what was logged before, so the result holds the lines of this Render call alone.
    TakeLog();
    m_pManager->Render(solution, kMain, begin, end);
    return TakeLog();
  }

  static constexpr int kSceneId = 4;
  CSceneManager* m_pManager = nullptr;
  Engine::CMaterialPtr m_stone;
  Engine::CMaterialPtr m_glass;
  std::vector<std::unique_ptr<CTestRenderable>> m_renderables;
};

TEST_F(SceneRenderTest, OpaquePassesFirstMaterialsInHashOrderNewestRenderableFirst) {
  // The expected order rests on glass sorting before stone by hash, so that is made certain before
  // anything is drawn.
  ASSERT_LT(HashName("glass.material"), HashName("stone.material"));
  Place("first", {m_stone, m_glass});
  Place("second", {m_stone});
  Frame();
  // The opaque sweep runs through both materials before the blended one begins. Stone draws
  // "second" before "first" because the later one stands at the head of the chain. Pass 150 lies
  // above the range and pass -3 below it, so neither appears.
  const std::vector<std::string> expected = {
      "camera",                                                   //
      "pass 8", "draw first",                                     // glass, opaque
      "pass 5", "draw second", "draw first",                      // stone, opaque
      "pass 7", "draw first",                                     // glass, alpha-blended
      "pass 6", "draw second", "draw first"};                     // stone, alpha-blended
  EXPECT_EQ(Render(0, 100), expected);
}

TEST_F(SceneRenderTest, PassesOutsideTheRangeAreNeverApplied) {
  Place("only", {m_stone, m_glass});
  struct SCase {
    int begin;
    int end;
    std::vector<std::string> log;
  };
  // Both ends of the range belong to it, so -3 to -3 still draws one pass. In 6 to 7, glass comes
  // first with pass 7 although stone has the lower id, because material order goes before id. The
  // camera is set even when no pass follows.
  const SCase cases[] = {
      {6, 7, {"camera", "pass 7", "draw only", "pass 6", "draw only"}},
      {-3, -3, {"camera", "pass -3", "draw only"}},
      {150, 150, {"camera", "pass 150", "draw only"}},
      {8, 5, {"camera"}},  // begin above end: nothing
      {200, 300, {"camera"}},
  };
  for (const SCase& c : cases) {
    Frame();  // a new engine frame, so every pass may draw again
    EXPECT_EQ(Render(c.begin, c.end), c.log) << c.begin << ".." << c.end;
  }
}

TEST_F(SceneRenderTest, SkippedMaterialsAndRefusedPasses) {
  Place("only", {m_stone, m_glass});
  Frame();
  // "Low" has no group "Main" in glass and is missing in stone.
  EXPECT_EQ(Render(0, 100, HashName("Low")), std::vector<std::string>{"camera"});
  // The device turns pass 5 down: its line still appears in the log, but no draw follows it, and
  // the passes after it carry on as usual.
  device()->m_nRefusedRenderID = 5;
  EXPECT_EQ(Render(5, 8), (std::vector<std::string>{"camera", "pass 8", "draw only", "pass 5", "pass 7",
                                                    "draw only", "pass 6", "draw only"}));
}

TEST_F(SceneRenderTest, ARenderableDrawsOncePerPassAndFrame) {
  Place("only", {m_stone});
  Frame();
  EXPECT_EQ(Render(5, 5), (std::vector<std::string>{"camera", "pass 5", "draw only"}));
  // A second stage of the same frame reaching the same pass.
  EXPECT_EQ(Render(0, 100), (std::vector<std::string>{"camera", "pass 5", "pass 6", "draw only"}));
  Frame();
  EXPECT_EQ(Render(5, 5), (std::vector<std::string>{"camera", "pass 5", "draw only"}));
}

TEST_F(SceneRenderTest, HiddenNodesAndFrameUpdatesDecideWhatIsDrawn) {
  CTestRenderable* shown = Place("shown", {m_stone});
  Place("hidden", {m_stone});
  m_pManager->FindSceneNode(HashName("hidden"))->SetVisible(0, 1);
  Frame();
  EXPECT_EQ(Render(5, 5), (std::vector<std::string>{"camera", "pass 5", "draw shown"}));
  EXPECT_EQ(shown->GetLastUpdateFrame(), Engine::GetEngine()->GetFrameCount());
  // Re-collecting in the same frame changes nothing; the next frame rebuilds.
  shown->OnFrameUpdate();
  EXPECT_EQ(m_pManager->GetDrawChain(HashName("stone.material")), shown);
  // With no next link, the chain holds "shown" alone: the repeated update did not double it, and
  // "hidden" never joined.
  EXPECT_EQ(shown->GetNextInChain(HashName("stone.material")), nullptr);
  // With no materials to collect and the other node still hidden, the rebuilt map must have no
  // entry left, not even an empty chain for stone.
  shown->m_materials.clear();
  Frame();
  EXPECT_TRUE(m_pManager->GetDrawMap().empty());
}

TEST_F(SceneRenderTest, LoadingFailuresLogAndEmptyTheScene) {
  // This node shows which calls touch the scene: refused arguments must leave it in place, while a
  // real attempt to load clears it even when the attempt fails.
  ASSERT_EQ(m_pManager->GetRootNode()->AttachChild(m_pManager->CreateSceneNode("left")), 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(m_pManager->LoadFromFile(nullptr), 0);
  // The casts choose between the overload taking a file name and the one taking an open ZZIP_DIR;
  // a bare nullptr would fit both.
  EXPECT_EQ(m_pManager->LoadFromZip(static_cast<const char*>(nullptr), "scene"), 0);
  EXPECT_EQ(m_pManager->LoadFromZip("package.zip", nullptr), 0);
  EXPECT_EQ(m_pManager->LoadFromZip(static_cast<ZZIP_DIR*>(nullptr), "scene"), 0);
  // Null arguments are turned down without a word in the log, unlike files that cannot be read.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(m_pManager->GetNodes().size(), 1u);

  const std::string missing = m_folder / "missing.scene";
  testing::internal::CaptureStdout();
  EXPECT_EQ(m_pManager->LoadFromFile(missing.c_str()), 0);
  std::string log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("Load scene from file: " + missing), std::string::npos) << log;
  // The source name and number at the end are part of the text compared, so a change to the logged
  // message has to be made here too.
  EXPECT_NE(log.find("CSceneManager::LoadFromFile Error: failed to load " + missing + " VoSceneManager 105"),
            std::string::npos)
      << log;
  EXPECT_TRUE(m_pManager->GetNodes().empty());
  EXPECT_TRUE(m_pManager->GetRootNode()->GetChildren().empty());

  // The base reads no scene format.
  WriteFile("some.scene", "data");
  testing::internal::CaptureStdout();
  // This file does open, so the failure comes one step later, from reading the stream, and has a
  // message of its own.
  EXPECT_EQ(m_pManager->LoadFromFile((m_folder / "some.scene").c_str()), 0);
  log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("Load stream fail. VoSceneManager 105"), std::string::npos) << log;

  testing::internal::CaptureStdout();
  // Here the archive itself is missing, which is reported as a failed zip and not as a failed
  // stream.
  EXPECT_EQ(m_pManager->LoadFromZip((m_folder / "none.zip").c_str(), "a.scene"), 0);
  log = testing::internal::GetCapturedStdout();
  EXPECT_NE(log.find("CSceneManager::LoadFromZip Error: Load zip fail. VoSceneManager 137"), std::string::npos)
      << log;
}

}  // namespace
