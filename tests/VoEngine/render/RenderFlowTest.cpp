/*
 * Feeds XML render flows to a CRenderFlow, from memory or from a file, and checks the parsed
 * stages, the error lines on stdout and the calls that rendering leaves in the device log. The
 * fixture owns the flow, and its static callbacks push lines into the same device log, so one
 * expected list can prove the order of clears, callbacks, cameras and passes. Render tests load
 * first, then create a scene manager or set a UI renderer, hook stages if needed, and empty the
 * log with TakeLog just before Render. A reload replaces the stages, so hooks have to be set after
 * the last load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "VoEngine/render/FlowTestEngine.h"
#include "VoEngine/src/render/VoRenderFlow.h"
#include "VoEngine/src/render/VoRenderSolution.h"
#include "VoEngine/src/render/VoRenderStage.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneSystem.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/render/VoUIStageRenderer.h"

namespace {

using Engine::CRenderFlow;
using Engine::CRenderSolution;
using Engine::CRenderStage;
using Engine::HashName;

// Stages in file order opaque, alpha, sky, ui; alphabetically alpha, opaque,
// sky, ui; by name hash ui, sky, alpha, opaque.
const char kFlow[] =
    "<?xml version=\"1.0\"?>\n"
    "<!-- the game's flow -->\n"
    "<RenderFlow>\n"
    "  <Solution name=\"High\">\n"
    "    <RenderStage name=\"opaque\" type=\"SCENE\">\n"
    "      <ClearDepthBuffer value=\"GL_TRUE\" />\n"
    "      <BeginRenderID id=\"0\" /><EndRenderID id=\"99\" />\n"
    "      <Solution name=\"High\" /><PassGroup name=\"Main\" />\n"
    "    </RenderStage>\n"
    "    <RenderStage name=\"alpha\" type=\"scene\" />\n"
    "    <renderstage name=\"sky\" type=\"SCENE\">\n"
    "      <clearframebuffer value=\"GL_TRUE\" /><ClearDepthBuffer value=\"GL_FALSE\" />\n"
    "      text and <Unknown /> are ignored\n"
    "    </renderstage>\n"
    "    <RenderStage name=\"ui\" type=\"ui\"><BeginRenderID id=\"3\" /><EndRenderID id=\"4\" /></RenderStage>\n"
    "    <RenderStage name=\"sky\" type=\"bogus\" />\n"
    "  </Solution>\n"
    "  <Solution name=\"Low\"><RenderStage name=\"only\" type=\"SCENE\" /></Solution>\n"
    "  <Solution name=\"High\"><RenderStage name=\"never\" type=\"bogus\" /></Solution>\n"
    "</RenderFlow>\n";

// The stage callbacks are static functions that receive just the stage, so they reach the flow
// through s_pFlow and the log through device().
class RenderFlowTest : public FlowTestEngine {
 protected:
  // Loads the text through an engine stream; the log lines it wrote.
  std::string Load(const std::string& text, int* result) {
    // Empty text leaves the stream without an allocation, which is the case
    // AnEmptyStreamKeepsTheFlow needs. Otherwise the buffer is exactly as long as the text, with
    // no terminating zero, so the loader has to go by the stream's size.
    Engine::CStream stream;
    if (!text.empty()) {
      EXPECT_EQ(stream.Allocate(static_cast<uint32_t>(text.size())), 1);
      std::memcpy(stream.GetCurrentPointer(), text.data(), text.size());
    }
    // Capture starts once the stream is filled, so the returned text is what the load itself
    // printed. Captures of stdout cannot nest, so a caller must not have one open.
    testing::internal::CaptureStdout();
    *result = m_flow.LoadFromStream(&stream);
    return testing::internal::GetCapturedStdout();
  }
  // A failed ASSERT leaves just this helper, not the calling test, which would then carry on with
  // whatever the flow holds.
  void LoadFlow() {
    int result = 0;
    EXPECT_EQ(Load(kFlow, &result), "");
    ASSERT_EQ(result, 1);
  }
  // Gives null when either the solution or the stage is missing, so a test can check for absence
  // without dereferencing a missing solution.
  CRenderStage* Stage(const char* solution, const char* stage) {
    CRenderSolution* found = m_flow.GetSolution(solution);
    return found != nullptr ? found->GetStage(stage) : nullptr;
  }
  // Every stage of the solution records its name around its drawing.
  void HookAll(const char* solution) {
    // The solution must already be loaded, as the lookup is not checked for null.
    for (auto& entry : m_flow.GetSolution(solution)->GetStages()) {
      entry.second->SetPreRenderCallback(&Before);
      entry.second->SetPostRenderCallback(&After);
    }
  }
  // Finds the name by comparing addresses: each known name is looked up in both solutions until
  // the same stage object turns up. It needs a flow that holds both "High" and "Low", as kFlow
  // does, because the solution lookups are dereferenced unchecked. A new stage name in kFlow has
  // to be added to the list here or it is logged as "?".
  static std::string NameOf(CRenderStage* stage) {
    for (const char* solution : {"High", "Low"}) {
      for (const char* name : {"opaque", "alpha", "sky", "ui", "only"}) {
        if (s_pFlow->GetSolution(solution)->GetStage(name) == stage) return name;
      }
    }
    return "?";
  }
  // The comma expression logs first and then yields the 0 that the callback must return. The
  // expected logs have "camera" after "before", so a 0 from here lets the stage go on to draw.
  static int Before(CRenderStage* stage) { return device()->m_log.push_back("before " + NameOf(stage)), 0; }
  static int After(CRenderStage* stage) { return device()->m_log.push_back("after " + NameOf(stage)), 0; }

  void SetUp() override {
    FlowTestEngine::SetUp();
    // Each test gets a fresh fixture and so a fresh m_flow; without this the callbacks would look
    // into the flow of an earlier test.
    s_pFlow = &m_flow;
  }

  static CRenderFlow* s_pFlow;
  CRenderFlow m_flow;
};

CRenderFlow* RenderFlowTest::s_pFlow = nullptr;

TEST_F(RenderFlowTest, LoadsStagesWithTheirFieldsAndDefaults) {
  LoadFlow();
  // The text has three Solution elements but two distinct names. "High" likewise lists five
  // stages, of which the two called "sky" count once, giving four.
  ASSERT_EQ(m_flow.GetSolutions().size(), 2u);
  ASSERT_EQ(m_flow.GetSolution("High")->GetStages().size(), 4u);
  EXPECT_EQ(m_flow.GetSolution("High")->GetOwner(), &m_flow);
  EXPECT_EQ(m_flow.GetSolution(nullptr), nullptr);
  EXPECT_EQ(m_flow.GetSolution("Medium"), nullptr);
  EXPECT_EQ(m_flow.GetSolution("High")->GetStage(nullptr), nullptr);

  CRenderStage* opaque = Stage("High", "opaque");
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(opaque->IsEnabled(), 1);
  EXPECT_EQ(opaque->GetType(), CRenderStage::kTypeScene);
  EXPECT_EQ(opaque->GetClearFrameBuffer(), 0);
  EXPECT_EQ(opaque->GetClearDepthBuffer(), 1);
  EXPECT_EQ(opaque->GetBeginRenderID(), 0);
  EXPECT_EQ(opaque->GetEndRenderID(), 99);
  // The Solution and PassGroup children are kept as name hashes, not as text.
  EXPECT_EQ(opaque->GetSolution(), HashName("High"));
  EXPECT_EQ(opaque->GetPassGroup(), HashName("Main"));

  CRenderStage* alpha = Stage("High", "alpha");  // "scene" in lower case
  EXPECT_EQ(alpha->GetType(), CRenderStage::kTypeScene);
  // All bits set marks a stage without a Solution or PassGroup child. The same value reaches the
  // UI renderer as 4294967295.
  EXPECT_EQ(alpha->GetSolution(), 0xFFFFFFFFu);
  EXPECT_EQ(alpha->GetPassGroup(), 0xFFFFFFFFu);
  EXPECT_EQ(alpha->GetClearFrameBuffer(), 0);
  EXPECT_EQ(alpha->GetClearDepthBuffer(), 0);

  CRenderStage* sky = Stage("High", "sky");  // the first "sky" wins; the bogus one is never read
  // This stage is written as "renderstage" and "clearframebuffer", so the two flags also prove
  // that element names below the root match in any case, and that loose text and unknown children
  // do no harm.
  EXPECT_EQ(sky->GetClearFrameBuffer(), 1);
  EXPECT_EQ(sky->GetClearDepthBuffer(), 0);
  CRenderStage* ui = Stage("High", "ui");
  EXPECT_EQ(ui->GetType(), CRenderStage::kTypeUI);
  EXPECT_EQ(ui->GetBeginRenderID(), 3);
  EXPECT_EQ(ui->GetEndRenderID(), 4);
  // The first "High" wins; the second is skipped unread.
  EXPECT_EQ(Stage("High", "never"), nullptr);
}

TEST_F(RenderFlowTest, StageElementValues) {
  struct SCase {
    const char* children;
    int clearFrame;
    int begin;
    int end;
  };
  // Repeated children overwrite each other, so the last one wins: ids 7 and then 9 leave 9. That
  // is the reverse of repeated stage or solution names, where the first wins. Ids are read as
  // leading digits, so "12abc" gives 12, while "ten" or a missing id gives 0. A clear flag can be
  // -1 as well as 1, so code must test it for non-zero.
  const SCase cases[] = {
      {"<ClearFrameBuffer />", -1, 0, 0},                      // no value counts as set
      {"<ClearFrameBuffer value=\"GL_NOT_A_NAME\" />", -1, 0, 0},
      {"<ClearFrameBuffer value=\"GL_TRUE\" /><ClearFrameBuffer value=\"GL_FALSE\" />", 0, 0, 0},
      {"<BeginRenderID id=\"-5\" /><EndRenderID id=\"12abc\" />", 0, -5, 12},
      {"<BeginRenderID /><EndRenderID id=\"ten\" />", 0, 0, 0},
      {"<EndRenderID id=\"7\" /><EndRenderID id=\"9\" />", 0, 0, 9},
  };
  for (const SCase& c : cases) {
    int result = 0;
    // The rows share one flow and reuse the names "S" and "a", so each load has to replace the
    // stage left by the row before.
    Load(std::string("<RenderFlow><Solution name=\"S\"><RenderStage name=\"a\" type=\"SCENE\">") + c.children +
             "</RenderStage></Solution></RenderFlow>",
         &result);
    ASSERT_EQ(result, 1) << c.children;
    CRenderStage* stage = Stage("S", "a");
    EXPECT_EQ(stage->GetClearFrameBuffer(), c.clearFrame) << c.children;
    EXPECT_EQ(stage->GetBeginRenderID(), c.begin) << c.children;
    EXPECT_EQ(stage->GetEndRenderID(), c.end) << c.children;
  }
}

TEST_F(RenderFlowTest, MalformedFilesFailWithTheirMessagesInnermostFirst) {
  const char kStage[] = "CRenderStage::LoadRenderStage Error: ";
  const char kSolution[] = "CRenderSolution::LoadFromStream Error: ";
  const char kStream[] = "CRenderFlow::LoadFromStream Error: ";
  struct SCase {
    const char* text;
    std::vector<std::string> messages;
  };
  // Each layer adds one line as the failure passes outwards, so a bad stage type gives three:
  // stage, solution, flow. The root name is matched by case, so "renderflow" is refused, yet an
  // unrelated element ahead of the root is passed over and the error comes from the nameless
  // solution behind it.
  const SCase cases[] = {
      {"<RenderFlow><Solution", {kStream + std::string("Render flow file format.")}},
      {"<renderflow />", {kStream + std::string("It is not render flow.")}},
      {"<Other /><RenderFlow><Solution /></RenderFlow>", {kStream + std::string("Invalid solution name.")}},
      {"<RenderFlow><Solution name=\"S\"><RenderStage type=\"UI\" /></Solution></RenderFlow>",
       {kSolution + std::string("Invalid render stage name."), kStream + std::string("Solution fail.")}},
      {"<RenderFlow><Solution name=\"S\"><RenderStage name=\"a\" /></Solution></RenderFlow>",
       {kStage + std::string("Error render stage type."), kSolution + std::string("Render stage fail."),
        kStream + std::string("Solution fail.")}},
      {"<RenderFlow><Solution name=\"S\"><RenderStage name=\"a\" type=\"UIX\" /></Solution></RenderFlow>",
       {kStage + std::string("Invalid render stage."), kSolution + std::string("Render stage fail."),
        kStream + std::string("Solution fail.")}},
      {"<RenderFlow><Solution name=\"S\"><RenderStage name=\"a\" type=\"UI\"><Solution /></RenderStage>"
       "</Solution></RenderFlow>",
       {kStage + std::string("Error material soulution."), kSolution + std::string("Render stage fail."),
        kStream + std::string("Solution fail.")}},
      {"<RenderFlow><Solution name=\"S\"><RenderStage name=\"a\" type=\"UI\"><PassGroup /></RenderStage>"
       "</Solution></RenderFlow>",
       {kStage + std::string("Error material pass group."), kSolution + std::string("Render stage fail."),
        kStream + std::string("Solution fail.")}},
  };
  for (const SCase& c : cases) {
    int result = 1;
    const std::string log = Load(c.text, &result);
    EXPECT_EQ(result, 0) << c.text;
    size_t at = 0;
    for (const std::string& message : c.messages) {
      // Searching from the previous match makes the order count: a message that appears only
      // before its predecessor is not found. The assertion below also keeps npos from becoming the
      // next start.
      at = log.find(message, at);
      ASSERT_NE(at, std::string::npos) << c.text << "\nmissing " << message << " in\n" << log;
    }
    // One newline per expected message rules out extra lines that the search would overlook.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), static_cast<std::ptrdiff_t>(c.messages.size())) << log;
  }
}

TEST_F(RenderFlowTest, AnEmptyStreamKeepsTheFlow) {
  LoadFlow();
  int result = 1;
  // An empty stream is refused silently and before the old content is dropped, unlike a file that
  // cannot be read, which empties the flow.
  EXPECT_EQ(Load("", &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(m_flow.GetSolutions().size(), 2u);
}

TEST_F(RenderFlowTest, FileLoadingFailsCleanlyAndEmptiesTheFlow) {
  LoadFlow();
  testing::internal::CaptureStdout();
  // A null path is turned away before anything is logged or cleared, so both solutions survive.
  EXPECT_EQ(m_flow.LoadFromFile(nullptr), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(m_flow.GetSolutions().size(), 2u);

  testing::internal::CaptureStdout();
  EXPECT_EQ(m_flow.LoadFromFile((m_folder / "missing.xml").c_str()), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("CRenderFlow::LoadFromFile Error: Load file data fail."),
            std::string::npos);
  EXPECT_TRUE(m_flow.GetSolutions().empty());

  // One bad stage: four lines, from the stage out to the file loader.
  WriteFile("bad.xml", "<RenderFlow><Solution name=\"A\"><RenderStage name=\"fine\" type=\"UI\" /></Solution>"
                       "<Solution name=\"B\"><RenderStage name=\"x\" type=\"3D\" /></Solution></RenderFlow>");
  testing::internal::CaptureStdout();
  EXPECT_EQ(m_flow.LoadFromFile((m_folder / "bad.xml").c_str()), 0);
  const std::string log = testing::internal::GetCapturedStdout();
  const size_t stage = log.find("CRenderStage::LoadRenderStage Error: Invalid render stage.");
  const size_t solution = log.find("CRenderSolution::LoadFromStream Error: Render stage fail.");
  const size_t stream = log.find("CRenderFlow::LoadFromStream Error: Solution fail.");
  const size_t file = log.find("CRenderFlow::LoadFromFile Error: Load file stream fail.");
  // Checking the last position is enough. A missing message gives npos, the largest size_t, which
  // cannot be less than the position after it, so one of the comparisons below would fail.
  ASSERT_NE(file, std::string::npos) << log;
  EXPECT_LT(stage, solution);
  EXPECT_LT(solution, stream);
  EXPECT_LT(stream, file);
  EXPECT_TRUE(m_flow.GetSolutions().empty());  // solution "A" went too

  // A failed load leaves the flow usable, and a good file fills it again.
  WriteFile("RenderFlow.xml", kFlow);
  EXPECT_EQ(m_flow.LoadFromFile((m_folder / "RenderFlow.xml").c_str()), 1);
  EXPECT_EQ(m_flow.GetSolutions().size(), 2u);
}

TEST_F(RenderFlowTest, StagesRunInAscendingNameHashOrderThenTheDefaultPass) {
  LoadFlow();
  Engine::GetEngine()->GetSceneSystem()->CreateSceneManager(7, 0);
  HookAll("High");
  // Throws away what set-up has logged so far, so the next TakeLog returns the lines of Render
  // alone.
  TakeLog();
  m_flow.Render(7, -1, HashName("High"), 0);
  // No UI manager: the UI stage clears nothing and only its callbacks run.
  // An empty scene sets its camera per stage and applies no pass of its own.
  const std::vector<std::string> expected = {
      "before ui", "after ui",                                                 //
      "clear 1 0", "before sky", "camera", "after sky",                        //
      "before alpha", "camera", "after alpha",                                 //
      "clear 0 1", "before opaque", "camera", "after opaque",                  //
      "pass " + std::to_string(Engine::CMatPass::kDefaultRenderID)};
  // The two numbers after "clear" are the frame and depth flags: "clear 1 0" comes from sky and
  // "clear 0 1" from opaque, while alpha sets neither and logs no clear. A clear comes ahead of
  // the stage's own "before" callback.
  EXPECT_EQ(TakeLog(), expected);
}

TEST_F(RenderFlowTest, UnknownSolutionDrawsNothingAndUnknownManagersOnlyTheDefaultPass) {
  LoadFlow();
  HookAll("High");
  TakeLog();
  // A solution that is not found ends the call before the default pass, so the log stays empty.
  m_flow.Render(7, -1, HashName("Medium"), 0);
  EXPECT_TRUE(TakeLog().empty());
  // With the solution found but neither manager present, the stages are skipped whole: no clears
  // and no callbacks, although all four are hooked.
  m_flow.Render(7, -1, HashName("High"), 0);  // no scene manager 7, no UI
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"pass 128"});
}

TEST_F(RenderFlowTest, DisabledStageNeitherClearsNorCallsBack) {
  LoadFlow();
  Engine::GetEngine()->GetSceneSystem()->CreateSceneManager(1, 0);
  HookAll("High");
  // Switching off opaque also removes its depth clear, which is why "clear 0 1" is absent below.
  for (const char* name : {"ui", "alpha", "opaque"}) Stage("High", name)->SetEnabled(0);
  TakeLog();
  m_flow.Render(1, -1, HashName("High"), 0);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"clear 1 0", "before sky", "camera", "after sky", "pass 128"}));
}

// Stands in for the UI side: it knows manager 3 alone and writes each draw request as one line of
// id, solution hash, pass group hash, begin and end.
class RecordingUI : public Engine::IUIStageRenderer {
 public:
  std::vector<std::string> calls;
  int HasUIManager(int id) override { return id == 3; }
  void RenderUIManager(int id, uint32_t solution, uint32_t passGroup, int begin, int end) override {
    calls.push_back(std::to_string(id) + " " + std::to_string(solution) + " " + std::to_string(passGroup) + " " +
                    std::to_string(begin) + " " + std::to_string(end));
  }
};

TEST_F(RenderFlowTest, UIStagesDrawThroughTheUIManagerAlone) {
  LoadFlow();
  RecordingUI ui;
  // The flow is handed the address of a local object, so it must stay alive through the Render
  // calls below.
  m_flow.SetUIStageRenderer(&ui);
  TakeLog();
  m_flow.Render(-1, 3, HashName("High"), 0);
  // The scene stages still clear (a manager exists), but nothing draws them.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"clear 1 0", "clear 0 1", "pass 128"}));
  // The ui stage names no solution or pass group, so both hashes are 0xFFFFFFFF, printed as
  // 4294967295, followed by its ids 3 and 4.
  EXPECT_EQ(ui.calls, std::vector<std::string>{"3 4294967295 4294967295 3 4"});
  ui.calls.clear();
  // HasUIManager denies 4, so the renderer is asked for no drawing.
  m_flow.Render(-1, 4, HashName("High"), 0);
  EXPECT_TRUE(ui.calls.empty());
}

TEST_F(RenderFlowTest, ReloadingDropsTheCallbacks) {
  LoadFlow();
  Engine::GetEngine()->GetSceneSystem()->CreateSceneManager(1, 0);
  HookAll("Low");
  LoadFlow();
  TakeLog();
  m_flow.Render(1, -1, HashName("Low"), 0);
  // If the hooks had survived the second load, "before only" and "after only" would surround the
  // camera line.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"camera", "pass 128"}));
}

TEST_F(RenderFlowTest, TheEngineFrameRendersThroughItsFlow) {
  Engine::CEngine* engine = Engine::GetEngine();
  ASSERT_NE(engine->GetRenderFlow(), nullptr);
  ASSERT_NE(engine->GetSceneSystem(), nullptr);
  WriteFile("RenderFlow.xml", kFlow);
  // This is the engine's own flow, not m_flow, so nothing loaded or hooked through the fixture
  // plays a part.
  ASSERT_EQ(engine->GetRenderFlow()->LoadFromFile((m_folder / "RenderFlow.xml").c_str()), 1);
  engine->GetSceneSystem()->CreateSceneManager(2, 0);
  TakeLog();
  engine->Render(2, -1, HashName("Low"), 0);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"camera", "pass 128"}));
}

}  // namespace

namespace {

// Whether a walk clears the whole frame before anything can draw, for the
// managers it is given ("ui" comes before "scene" in name-hash order).
TEST_F(RenderFlowTest, ASolutionKnowsWhetherItsWalkClearsTheFrameFirst) {
  const char kClearing[] =
      "<RenderFlow>\n"
      "  <Solution name=\"Both\">\n"
      "    <RenderStage name=\"scene\" type=\"SCENE\"><ClearFrameBuffer /><ClearDepthBuffer /></RenderStage>\n"
      "    <RenderStage name=\"ui\" type=\"UI\" />\n"
      "  </Solution>\n"
      "  <Solution name=\"DepthOnly\">\n"
      "    <RenderStage name=\"scene\" type=\"SCENE\"><ClearDepthBuffer /></RenderStage>\n"
      "  </Solution>\n"
      "</RenderFlow>\n";
  int result = 0;
  Load(kClearing, &result);
  ASSERT_EQ(result, 1);
  // The expectations below rest on the ui stage running ahead of the scene stage. Stages run by
  // hash, so this is checked rather than assumed.
  ASSERT_LT(HashName("ui"), HashName("scene"));
  Engine::GetEngine()->GetSceneSystem()->CreateSceneManager(1, 0);
  RecordingUI ui;
  m_flow.SetUIStageRenderer(&ui);
  const CRenderSolution* both = m_flow.GetSolution("Both");
  // The clear elements carry no value, which still counts as set, so the scene stage clears both
  // buffers.
  EXPECT_EQ(both->ClearsFrame(1, -1), 1);  // the UI stage has nothing to draw
  EXPECT_EQ(both->ClearsFrame(1, 3), 0);   // here it draws before the clear
  EXPECT_EQ(both->ClearsFrame(-1, -1), 0);  // no walk at all
  // Clearing depth alone leaves old colours in the frame, so it does not count.
  EXPECT_EQ(m_flow.GetSolution("DepthOnly")->ClearsFrame(1, -1), 0);
  // The answer turns to 0 with the same managers that gave 1 above, so a hooked stage ahead of the
  // clear counts as drawing even without a UI manager.
  m_flow.GetSolution("Both")->GetStage("ui")->SetPreRenderCallback(&Before);  // a callback may draw
  EXPECT_EQ(both->ClearsFrame(1, -1), 0);
}

}  // namespace
