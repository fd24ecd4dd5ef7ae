/*
 * Uses the engine directly to show a turning crate or, when a map name was given, a map seen from
 * a fixed point. Init starts the engine with this object's hooks and builds the scene; Update and
 * Render3D then run it until Shutdown. m_bStarted says that the engine runs and m_bReady that
 * there is a scene to draw, so a failed build leaves a running engine, an error text and nothing
 * drawn.
 */
#include "ios/CEngineDemoView.h"

#include <cmath>

#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoRenderFlow.h"
#include "VoEngine/src/render/VoRenderSolution.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "VoEngine/src/scene/VoSceneSystem.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;
const char kFlowFile[] = "RenderFlow.xml";
const char kSolution[] = "Demo";
const char kMesh[] = "crate.mesh";
const char kSubMesh[] = "box";

}  // namespace

CEngineDemoView::CEngineDemoView(const std::string& resourceFolder, int deviceKind, const std::string& mapName)
    : m_sFolder(resourceFolder), m_sMap(mapName), m_nDeviceKind(deviceKind) {}

// The engine holds pointers to hook members of this object, so it must be shut down and the hooks
// detached before they are destroyed.
CEngineDemoView::~CEngineDemoView() { Shutdown(); }

// Returns false so that a build step can report and leave in one statement. m_bStarted is
// untouched: the engine still runs and Shutdown must still stop it.
bool CEngineDemoView::Fail(const std::string& message) {
  m_sError = message;
  m_pNode = nullptr;
  m_bReady = false;
  return false;
}

void CEngineDemoView::Init(uint32_t, int, int, int left, int top, int right, int bottom, int, const char*) {
  // A repeated Init first stops the engine that the earlier one started.
  Shutdown();
  m_sError.clear();
  // Comes before BuildScene because it works out m_fAspect, which the cameras read. m_bReady is
  // still false, so no lens is touched yet.
  SetScreenRect(left, top, right, bottom);
  Engine::CEngine* engine = Engine::GetEngine();
  // The hooks are set before the engine's Init, so they are already in place while it starts.
  engine->SetRenderHooks(&m_RenderHooks);
  engine->SetSceneHooks(&m_SceneHooks);
  engine->SetResourceHooks(&m_ResourceHooks);
  engine->Init(-1, m_nDeviceKind, 1, 0, 0);
  // Set whatever BuildScene returns, so Shutdown also cleans up after a failed build.
  m_bStarted = true;
  BuildScene();
}

bool CEngineDemoView::BuildScene() {
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CRenderSystem* device = engine->GetRenderSystem();
  Engine::CRenderFlow* flow = engine->GetRenderFlow();
  Engine::CSceneSystem* scenes = engine->GetSceneSystem();
  if (device == nullptr || flow == nullptr || scenes == nullptr || engine->GetResourceSystem() == nullptr) {
    return Fail("the engine did not start");
  }
  if (m_sFolder.empty()) return Fail("no resource folder");
  // The crate's mesh is requested by hashed name and not by path, so the engine has to know the
  // folder first.
  engine->LoadResourcePath(m_sFolder.c_str());
  const std::string flowPath = m_sFolder + "/" + kFlowFile;
  // Checking the solution here turns a flow file without it into a reported error, as Render3D
  // asks for the same name later.
  if (!flow->LoadFromFile(flowPath.c_str()) || flow->GetSolution(kSolution) == nullptr) {
    return Fail("no \"" + std::string(kSolution) + "\" solution in " + flowPath);
  }
  device->SetClearColour(kClearRed, kClearGreen, kClearBlue);
  // Windows and PNG pictures with an alpha channel show the frame as it is:
  // the clear makes it opaque, and the demo's materials draw opaque.
  device->SetClearAlpha(1.0f);
  // The checks, resource path, render flow and clear colour above serve both scenes; from here
  // they differ.
  if (!m_sMap.empty()) return BuildMapScene();

  Engine::CSceneManager* scene = scenes->CreateSceneManager(kSceneId, Engine::CSceneSystem::kSceneBase);
  if (scene == nullptr) return Fail("no scene manager");
  Engine::CCamera3D* camera = scene->GetCamera();
  camera->SetPerspective(50.0f, m_fAspect, 0.5f, 100.0f);
  // Above and in front of the crate, looking down at its centre.
  const float eye[3] = {0.0f, 3.0f, -6.0f};
  // The direction is the reversed eye position divided by its length: the square root of 9 + 36 is
  // about 6.708, which gives (0, -0.447, 0.894).
  const float length = std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]);
  camera->SetPosition(eye);
  camera->SetDirection(-eye[0] / length, -eye[1] / length, -eye[2] / length);
  camera->SetUp(0.0f, 1.0f, 0.0f);

  Engine::CSceneNode* node = scene->CreateSceneNode("crate");
  auto* crate = static_cast<Engine::CSceneEntityMesh*>(
      scene->CreateSceneEntity(Engine::HashName("crate"), Engine::CSceneManager::kEntityMesh));
  if (node == nullptr || crate == nullptr) return Fail("no node or entity for the crate");
  if (!crate->SetMesh(Engine::HashName(kMesh))) return Fail(std::string("cannot load ") + kMesh);
  if (!crate->SetSubMesh(Engine::HashName(kSubMesh), 0)) {
    return Fail(std::string("no sub-mesh \"") + kSubMesh + "\" with a loadable material in " + kMesh);
  }
  // The entity hangs on the node and the node on the root, so turning the node turns the crate.
  node->AttachEntity(crate);
  scene->GetRootNode()->AttachChild(node);
  // Recorded once every step has succeeded, and before ApplyTurn, which does nothing without a
  // node. The angle is kept across Init calls, so a rebuilt crate resumes at its last turn.
  m_pNode = node;
  m_bReady = true;
  ApplyTurn();
  return true;
}

// m_pNode stays null for a map, so Update still advances the angle but ApplyTurn has nothing to
// turn.
bool CEngineDemoView::BuildMapScene() {
  // Has to precede the request for a kSceneBsp manager below.
  Engine::CBspSceneManager::Install();
  Engine::CSceneManager* scene =
      Engine::GetEngine()->GetSceneSystem()->CreateSceneManager(kSceneId, Engine::CSceneSystem::kSceneBsp);
  if (scene == nullptr) return Fail("no battle map scene manager");
  const std::string path = m_sFolder + "/" + m_sMap;
  if (!scene->LoadFromFile(path.c_str()) || !scene->IsReady()) return Fail("cannot load the map " + path);
  m_bReady = true;
  Engine::CCamera3D* camera = scene->GetCamera();
  float direction[3];
  // Points from the eye to the target. The two must differ, or the length is zero and the division
  // yields no usable direction.
  for (int i = 0; i < 3; ++i) direction[i] = kMapTarget[i] - kMapEye[i];
  const float length =
      std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
  camera->SetPosition(kMapEye);
  camera->SetDirection(direction[0] / length, direction[1] / length, direction[2] / length);
  camera->SetUp(0.0f, 1.0f, 0.0f);
  SetCameraLens();
  return true;
}

// Also called by SetScreenRect once a scene is ready, so a new window shape reaches the camera.
// The crate's 50, 0.5 and 100 repeat the values in BuildScene; change them together, or the first
// resize alters the picture.
void CEngineDemoView::SetCameraLens() {
  Engine::CSceneManager* scene = Engine::GetEngine()->GetSceneSystem()->GetSceneManager(kSceneId);
  if (scene == nullptr) return;
  // Inside a room the walls come close: a nearer near plane than the crate's.
  scene->GetCamera()->SetPerspective(m_sMap.empty() ? 50.0f : 60.0f, m_fAspect, m_sMap.empty() ? 0.5f : 0.1f,
                                     100.0f);
}

void CEngineDemoView::Shutdown() {
  // Makes the call harmless before Init and when repeated, as from the destructor after an
  // explicit Shutdown.
  if (!m_bStarted) return;
  m_pNode = nullptr;  // the scene system deletes it
  m_bReady = false;
  Engine::CEngine* engine = Engine::GetEngine();
  // The engine stops while the hooks are still set; they are detached afterwards.
  engine->Shutdown();
  engine->SetRenderHooks(nullptr);
  engine->SetSceneHooks(nullptr);
  engine->SetResourceHooks(nullptr);
  m_bStarted = false;
}

// Returns 0 without asking the engine when it is not started.
int CEngineDemoView::LoadResourceFromPackage(const char* path) {
  return m_bStarted ? Engine::GetEngine()->LoadResourceZip(path) : 0;
}

void CEngineDemoView::LoadResourceFromPath(const char* path) {
  if (m_bStarted) Engine::GetEngine()->LoadResourcePath(path);
}

void CEngineDemoView::OnGLReloaded() {
  if (!m_bStarted) return;
  Engine::CEngine* engine = Engine::GetEngine();
  // The device is reloaded first, since the resources rebuilt next belong to it.
  if (Engine::CRenderSystem* device = engine->GetRenderSystem()) device->Reload();
  engine->RebuildDeviceResources();
}

void CEngineDemoView::ApplyTurn() {
  if (m_pNode == nullptr) return;
  // Angle 0 faces (0, 0, 1) and a quarter turn faces (1, 0, 0), so the node turns about the
  // vertical axis.
  const float direction[3] = {std::sin(m_fAngle), 0.0f, std::cos(m_fAngle)};
  const float up[3] = {0.0f, 1.0f, 0.0f};
  m_pNode->SetDirection(direction, up, 0);
}

void CEngineDemoView::Update(float frameTime, int) {
  if (!m_bStarted) return;
  // A NaN added once would stay in the angle for good, so such frame times are skipped, as are
  // zero and negative ones.
  if (!m_bPaused && std::isfinite(frameTime) && frameTime > 0.0f) {
    // Wrapping keeps the angle small and so precise: 6.2 plus a step of 0.2 becomes about 0.117.
    m_fAngle = std::fmod(m_fAngle + kTurnSpeed * frameTime, kTwoPi);
    ApplyTurn();
  }
  // Runs while the turn is paused too; without a ready scene, -1 takes the place of the scene id.
  Engine::GetEngine()->Update(m_bReady ? kSceneId : -1, -1, frameTime);
}

bool CEngineDemoView::Render3DClearsFrame() {
  if (!m_bReady) return false;
  // The render flow needs no null test here, because m_bReady is set only after BuildScene has
  // found one.
  const Engine::CRenderSolution* solution = Engine::GetEngine()->GetRenderFlow()->GetSolution(kSolution);
  return solution != nullptr && solution->ClearsFrame(kSceneId, -1) != 0;
}

void CEngineDemoView::Render3D(float, int) {
  if (!m_bReady) return;
  // Must name the same scene and solution as Render3DClearsFrame, or that answer would describe
  // another frame.
  Engine::GetEngine()->Render(kSceneId, -1, Engine::HashName(kSolution), 0);
}

void CEngineDemoView::SetScreenRect(int left, int top, int right, int bottom) {
  // Right and bottom are inclusive: 0 to 1023 is 1024 wide and 0 to 767 is 768 high, an aspect of
  // about 1.333.
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  // An empty rectangle keeps the last aspect rather than dividing by zero.
  if (width <= 0 || height <= 0) return;
  m_fAspect = static_cast<float>(width) / static_cast<float>(height);
  if (m_bReady) SetCameraLens();
}
