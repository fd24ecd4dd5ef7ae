/*
 * Runs a small engine scene, either a turning crate with an effect or a map, under a 2D layer of
 * text and a sprite. Init installs the hooks, starts the engine and builds the scene; Update then
 * advances it and Render3D draws it. m_bStarted says that the engine was started and m_bReady that
 * a scene can be drawn; a failed build leaves the first true and the second false. The entity
 * pointers are borrowed from the engine, so Fail and Shutdown null them and delete nothing.
 */
#include "ios/demo/CEngineDemoView.h"

#include <cmath>

#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoRenderFlow.h"
#include "VoEngine/src/render/VoRenderSolution.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/scene/VoSceneEntityEffect.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "VoEngine/src/scene/VoSceneSystem.h"
#include "VoEngine/src/ui/VoUIEntityFont.h"
#include "VoEngine/src/ui/VoUIEntitySprite.h"
#include "VoEngine/src/ui/VoUIManager.h"
#include "VoEngine/src/ui/VoUISystem.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;
const char kFlowFile[] = "RenderFlow.xml";
const char kSolution[] = "Demo";
const char kMesh[] = "crate.mesh";
const char kSubMesh[] = "box";
const char kEffect[] = "demo.effect";
const char kFont[] = "demo_font.font";
const char kSprite[] = "demo_sprite.bsprite";
const char kAnimation[] = "cycle";

}  // namespace

// Only stores the settings; the engine is not touched before Init. An empty mapName selects the
// crate scene.
CEngineDemoView::CEngineDemoView(const std::string& resourceFolder, int deviceKind, const std::string& mapName)
    : m_sFolder(resourceFolder), m_sMap(mapName), m_nDeviceKind(deviceKind) {}

CEngineDemoView::~CEngineDemoView() { Shutdown(); }

// Returns false so that a build step can end with "return Fail(...)". The engine keeps running and
// m_bStarted stays set, so Shutdown still has to stop it.
bool CEngineDemoView::Fail(const std::string& message) {
  m_sError = message;
  m_pNode = nullptr;
  m_pEffect = nullptr;
  m_pText = nullptr;
  m_pSprite = nullptr;
  m_bReady = false;
  return false;
}

void CEngineDemoView::Init(uint32_t, int, int, int left, int top, int right, int bottom, int, const char*) {
  Shutdown();
  m_sError.clear();
  // Comes before BuildScene, which takes the camera's aspect and the 2D layout's pixel size from
  // it.
  SetScreenRect(left, top, right, bottom);
  Engine::CEngine* engine = Engine::GetEngine();
  engine->SetRenderHooks(&m_RenderHooks);
  engine->SetSceneHooks(&m_SceneHooks);
  engine->SetUIHooks(&m_UIHooks);
  engine->SetResourceHooks(&m_ResourceHooks);
  engine->Init(-1, m_nDeviceKind, 1, 0, 0);
  // Set before BuildScene and whatever its result, so a failed build is still shut down. The
  // outcome stays in m_bReady and m_sError.
  m_bStarted = true;
  BuildScene();
}

bool CEngineDemoView::BuildScene() {
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CRenderSystem* device = engine->GetRenderSystem();
  Engine::CRenderFlow* flow = engine->GetRenderFlow();
  Engine::CSceneSystem* scenes = engine->GetSceneSystem();
  if (device == nullptr || flow == nullptr || scenes == nullptr || engine->GetUISystem() == nullptr ||
      engine->GetResourceSystem() == nullptr) {
    return Fail("the engine did not start");
  }
  if (m_sFolder.empty()) return Fail("no resource folder");
  // Comes before the mesh, effect, font and sprite are loaded, since those are named without a
  // folder.
  engine->LoadResourcePath(m_sFolder.c_str());
  const std::string flowPath = m_sFolder + "/" + kFlowFile;
  if (!flow->LoadFromFile(flowPath.c_str()) || flow->GetSolution(kSolution) == nullptr) {
    return Fail("no \"" + std::string(kSolution) + "\" solution in " + flowPath);
  }
  device->SetClearColour(kClearRed, kClearGreen, kClearBlue);
  // Windows and PNG pictures with an alpha channel show the frame as it is:
  // the clear makes it opaque.
  device->SetClearAlpha(1.0f);
  // Both scenes share the 2D layer, so it is built before the choice between map and crate.
  if (!BuildUI()) return false;
  if (!m_sMap.empty()) return BuildMapScene();

  Engine::CSceneManager* scene = scenes->CreateSceneManager(kSceneId, Engine::CSceneSystem::kSceneBase);
  if (scene == nullptr) return Fail("no scene manager");
  Engine::CCamera3D* camera = scene->GetCamera();
  camera->SetPerspective(50.0f, m_fAspect, 0.5f, 100.0f);
  // Above and in front of the crate, looking down at its centre.
  const float eye[3] = {0.0f, 3.0f, -6.0f};
  // sqrt(0 + 9 + 36) is about 6.708, so the view direction is about (0, -0.447, 0.894): the
  // negated eye position points at the origin.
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
  node->AttachEntity(crate);
  scene->GetRootNode()->AttachChild(node);
  if (!BuildEffect(scene)) return false;
  m_pNode = node;
  // Set after the last step that can fail, so an earlier failure leaves Render3D drawing nothing.
  m_bReady = true;
  // Gives the node its facing before the first Update. Init does not reset m_fAngle, so a rebuilt
  // crate goes on from its last angle.
  ApplyTurn();
  return true;
}

bool CEngineDemoView::BuildEffect(Engine::CSceneManager* scene) {
  // Its own node: the effect stands still while the crate turns.
  Engine::CSceneNode* node = scene->CreateSceneNode("sparks");
  auto* effect = static_cast<Engine::CSceneEntityEffect*>(
      scene->CreateSceneEntity(Engine::HashName("sparks"), Engine::CSceneManager::kEntityEffect));
  if (node == nullptr || effect == nullptr) return Fail("no node or entity for the effect");
  if (!effect->SetEffect(Engine::HashName(kEffect)) || !effect->IsReady()) {
    return Fail(std::string("cannot load ") + kEffect);
  }
  node->SetPosition(kEffectPosition, 0);
  node->AttachEntity(effect);
  scene->GetRootNode()->AttachChild(node);
  effect->Play(0.0f, 0.0f);
  m_pEffect = effect;
  return true;
}

// The members are set only when both the font and the sprite have loaded, so LayoutUI finds both
// or neither.
bool CEngineDemoView::BuildUI() {
  Engine::CUIManager* ui = Engine::GetEngine()->GetUISystem()->CreateUIManager(kUIManagerId);
  auto* text = static_cast<Engine::CUIEntityFont*>(ui->CreateUIEntity("DemoText", Engine::CUIEntity::kTypeFont));
  auto* sprite =
      static_cast<Engine::CUIEntitySprite*>(ui->CreateUIEntity("DemoSprite", Engine::CUIEntity::kTypeSprite));
  if (text == nullptr || sprite == nullptr) return Fail("no entities for the 2D layer");
  if (!text->SetFont(kFont)) return Fail(std::string("cannot load ") + kFont);
  if (!sprite->SetSprite(kSprite)) return Fail(std::string("cannot load ") + kSprite);
  sprite->Play(Engine::HashName(kAnimation), 1);
  // Asking whether it plays is how a missing animation name is noticed.
  if (!sprite->IsPlaying()) return Fail(std::string("no animation \"") + kAnimation + "\" in " + kSprite);
  m_pText = text;
  m_pSprite = sprite;
  LayoutUI();
  return true;
}

// Runs at the end of BuildUI and again from SetScreenRect, and returns quietly while there is no
// layer.
void CEngineDemoView::LayoutUI() {
  Engine::CUISystem* system = Engine::GetEngine()->GetUISystem();
  Engine::CUIManager* ui = system != nullptr ? system->GetUIManager(kUIManagerId) : nullptr;
  if (ui == nullptr || m_pText == nullptr || m_pSprite == nullptr) return;
  const float width = static_cast<float>(m_nScreenWidth);
  const float height = static_cast<float>(m_nScreenHeight);
  // Layer units are the screen's pixels, y downwards.
  Engine::CCamera2D* camera = ui->GetCamera();
  camera->SetOrtho(0.0f, width, height, 0.0f, camera->GetNear(), camera->GetFar());
  camera->SetViewport(0, 0, m_nScreenWidth, m_nScreenHeight);
  // Sizes follow the height alone: at twice kDesignHeight the margins, text and sprite double,
  // while a wider window only adds room.
  const float scale = height / kDesignHeight;
  const float margin = kTextMargin * scale;
  const int box[4] = {static_cast<int>(margin), static_cast<int>(margin), static_cast<int>(width / 2),
                      static_cast<int>(height / 2)};
  const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int length = 0;
  while (kText[length] != 0) ++length;
  // Without this a resize would add the text again on top of the earlier layout.
  m_pText->ClearText();
  m_pText->AddText(kText, length, box, nullptr, 0, 0, white, scale, 0);
  m_pSprite->SetScale(scale, scale);
  // Measured back from the bottom right corner, as y runs downwards.
  m_pSprite->SetPosition(width - kSpriteMargin * scale, height - kSpriteMargin * scale);
}

// m_pNode and m_pEffect stay null in a map scene, so Update turns nothing and only steps the
// sprite.
bool CEngineDemoView::BuildMapScene() {
  Engine::CBspSceneManager::Install();
  Engine::CSceneManager* scene =
      Engine::GetEngine()->GetSceneSystem()->CreateSceneManager(kSceneId, Engine::CSceneSystem::kSceneBsp);
  if (scene == nullptr) return Fail("no battle map scene manager");
  const std::string path = m_sFolder + "/" + m_sMap;
  if (!scene->LoadFromFile(path.c_str()) || !scene->IsReady()) return Fail("cannot load the map " + path);
  m_bReady = true;
  Engine::CCamera3D* camera = scene->GetCamera();
  float direction[3];
  // The difference is divided by its length to give a unit vector: (3, 0, 4) has length 5 and
  // becomes (0.6, 0, 0.8). Eye and target must differ, or the division is by zero.
  for (int i = 0; i < 3; ++i) direction[i] = kMapTarget[i] - kMapEye[i];
  const float length =
      std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
  camera->SetPosition(kMapEye);
  camera->SetDirection(direction[0] / length, direction[1] / length, direction[2] / length);
  camera->SetUp(0.0f, 1.0f, 0.0f);
  SetCameraLens();
  return true;
}

// Reapplies the lens with the current aspect. The crate's 50, 0.5 and 100 also stand in
// BuildScene; change them in both places, or the first resize alters the picture.
void CEngineDemoView::SetCameraLens() {
  Engine::CSceneManager* scene = Engine::GetEngine()->GetSceneSystem()->GetSceneManager(kSceneId);
  if (scene == nullptr) return;
  // Inside a room the walls come close: a nearer near plane than the crate's.
  scene->GetCamera()->SetPerspective(m_sMap.empty() ? 50.0f : 60.0f, m_fAspect, m_sMap.empty() ? 0.5f : 0.1f,
                                     100.0f);
}

// Does nothing unless started, so Init and the destructor can both call it. The pointers are
// dropped before the engine stops, because stopping deletes what they point to.
void CEngineDemoView::Shutdown() {
  if (!m_bStarted) return;
  m_pNode = nullptr;  // the scene system deletes it
  m_pEffect = nullptr;
  m_pText = nullptr;  // the UI system deletes them
  m_pSprite = nullptr;
  m_bReady = false;
  Engine::CEngine* engine = Engine::GetEngine();
  engine->Shutdown();
  // The hooks are members of this view, so the engine must not keep them once the view is gone.
  engine->SetRenderHooks(nullptr);
  engine->SetSceneHooks(nullptr);
  engine->SetUIHooks(nullptr);
  engine->SetResourceHooks(nullptr);
  m_bStarted = false;
}

// Answers 0 before Init and after Shutdown without touching the engine.
int CEngineDemoView::LoadResourceFromPackage(const char* path) {
  return m_bStarted ? Engine::GetEngine()->LoadResourceZip(path) : 0;
}

void CEngineDemoView::LoadResourceFromPath(const char* path) {
  if (m_bStarted) Engine::GetEngine()->LoadResourcePath(path);
}

void CEngineDemoView::OnGLReloaded() {
  if (!m_bStarted) return;
  Engine::CEngine* engine = Engine::GetEngine();
  // The device is reloaded first, since the resources are then rebuilt on it.
  if (Engine::CRenderSystem* device = engine->GetRenderSystem()) device->Reload();
  engine->RebuildDeviceResources();
}

void CEngineDemoView::ApplyTurn() {
  if (m_pNode == nullptr) return;
  // Angle 0 faces along +z and a quarter turn faces along +x; y stays 0, so the crate turns about
  // the vertical.
  const float direction[3] = {std::sin(m_fAngle), 0.0f, std::cos(m_fAngle)};
  const float up[3] = {0.0f, 1.0f, 0.0f};
  m_pNode->SetDirection(direction, up, 0);
}

void CEngineDemoView::Update(float frameTime, int) {
  if (!m_bStarted) return;
  // A NaN or infinite time would spoil m_fAngle for good, so such frames move nothing. Pausing
  // stops the crate, the effect and the sprite together.
  if (!m_bPaused && std::isfinite(frameTime) && frameTime > 0.0f) {
    // Wrapping keeps the angle small and so precise in a long run: 6.2 + 0.1 becomes about 0.017.
    m_fAngle = std::fmod(m_fAngle + kTurnSpeed * frameTime, kTwoPi);
    ApplyTurn();
    // The effect's owner advances it; the scene manager only collects it.
    if (m_pEffect != nullptr) m_pEffect->Update(frameTime);
    // So does the sprite's: one step a frame.
    if (m_pSprite != nullptr) m_pSprite->Step();
  }
  // Runs while paused too. Until a scene is ready both ids are -1, so the engine is updated
  // without being given a scene or layer.
  Engine::GetEngine()->Update(m_bReady ? kSceneId : -1, m_bReady ? kUIManagerId : -1, frameTime);
}

bool CEngineDemoView::Render3DClearsFrame() {
  // Render3D draws nothing in this state, so it cannot clear the frame either. Once ready, the
  // render flow is known to exist, as BuildScene checked it.
  if (!m_bReady) return false;
  const Engine::CRenderSolution* solution = Engine::GetEngine()->GetRenderFlow()->GetSolution(kSolution);
  return solution != nullptr && solution->ClearsFrame(kSceneId, kUIManagerId) != 0;
}

void CEngineDemoView::Render3D(float, int) {
  if (!m_bReady) return;
  Engine::GetEngine()->Render(kSceneId, kUIManagerId, Engine::HashName(kSolution), 0);
}

void CEngineDemoView::SetScreenRect(int left, int top, int right, int bottom) {
  // The edges are inclusive: 0 to 959 is 960 wide and 0 to 639 is 640 high, an aspect of 1.5.
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  // An empty rectangle keeps the last aspect rather than dividing by zero.
  if (width <= 0 || height <= 0) return;
  m_fAspect = static_cast<float>(width) / static_cast<float>(height);
  m_nScreenWidth = width;
  m_nScreenHeight = height;
  // Before the scene is ready the new aspect is only stored, and the build uses it when it sets
  // the lens.
  if (m_bReady) SetCameraLens();
  LayoutUI();
}
