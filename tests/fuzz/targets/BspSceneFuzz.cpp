// Battle maps through their scene manager, as the game loads one: read from
// a resource file, its materials and lightmap held, drawn once with the
// demo render flow, cast rays at and cooked into physics collision.
#include <string>

#include "CFuzzEngine.h"
#include "FuzzTarget.h"
#include "VoEngine/src/bsp/VoBspNode.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/scene/VoSceneSystem.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

// Each input creates and destroys its scene manager under this same id.
constexpr uint32_t kScene = 7;

// Drops what PhysX reports, so damaged geometry does not flood the output.
class CSilentErrors : public physx::PxErrorCallback {
 public:
  void reportError(physx::PxErrorCode::Enum, const char*, const char*, int) override {}
};

// The foundation keeps references to the allocator and the error callback, so both are members
// declared before it and live as long as it does.
struct SPhysics {
  physx::PxDefaultAllocator allocator;
  CSilentErrors errors;
  physx::PxFoundation* foundation = nullptr;
  physx::PxPhysics* physics = nullptr;
  physx::PxCooking* cooking = nullptr;
  SPhysics() {
    foundation = physx::PxCreateFoundation(physx::PX_PHYSICS_VERSION, allocator, errors);
    physics = physx::PxCreatePhysics(physx::PX_PHYSICS_VERSION, *foundation, physx::PxTolerancesScale());
    cooking = physx::PxCreateCooking(physx::PX_PHYSICS_VERSION, *foundation,
                                     physx::PxCookingParams(physx::PxTolerancesScale()));
    fuzz::FuzzCheck(physics != nullptr && cooking != nullptr, "no physics");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CFuzzEngine::Begin();
  // Built on the first input and kept for the whole run: PhysX allows one foundation per process.
  static SPhysics* const physics = new SPhysics();
  // The comma expression makes the static's initialiser call Install once, before the first scene
  // manager is created.
  static const bool installed = (Engine::CBspSceneManager::Install(), true);
  (void)installed;

  const std::string path = fuzz::ScratchFolder() + "/input.bmap3d";
  fuzz::WriteScrambledFile(path, data, size);
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CSceneSystem* scenes = engine->GetSceneSystem();
  Engine::CSceneManager* scene = scenes->CreateSceneManager(kScene, Engine::CSceneSystem::kSceneBsp);
  fuzz::FuzzCheck(scene != nullptr, "no battle map scene manager");
  // A map that fails to load or is not ready skips drawing, rays and cooking, but still reaches
  // the destroy call below.
  if (scene->LoadFromFile(path.c_str()) && scene->IsReady()) {
    // Unchecked cast; it holds because the manager was created as kSceneBsp.
    auto* bsp = static_cast<Engine::CBspSceneManager*>(scene);
    // Inside the map: the centre of the tree's root.
    const Engine::SBspNode* root = bsp->GetMap().GetRoot();
    float centre[3] = {0.0f, 0.0f, 0.0f};
    // Without a root the loop does not run and the centre stays at the origin.
    for (int i = 0; root != nullptr && i < 3; ++i) centre[i] = root->m_Center[i];
    Engine::CCamera3D* camera = scene->GetCamera();
    camera->SetPerspective(60.0f, 1.5f, 0.1f, 100.0f);
    camera->SetPosition(centre);
    camera->SetDirection(0.0f, 0.0f, 1.0f);
    camera->SetUp(0.0f, 1.0f, 0.0f);
    engine->Update(kScene, -1, 0.016f);
    engine->Render(kScene, -1, Engine::HashName("Demo"), 0);

    // Down, along x, along z and one diagonal. All are about unit length: 3 x 0.577 x 0.577 is
    // roughly 0.999.
    const float directions[][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0.577f, 0.577f, -0.577f}};
    for (const float* direction : directions) {
      const float ray[6] = {centre[0], centre[1], centre[2], direction[0], direction[1], direction[2]};
      // Declared inside the loop so that every ray starts again from the far distance instead of
      // the previous ray's hit. The other outputs start unset and are not read here.
      float distance = 1e9f, position[3], normal[3], texCoord0[2], texCoord1[2];
      scene->RayCast(Engine::CBspSceneManager::kRayWorld | Engine::CBspSceneManager::kRayVolume |
                         Engine::CBspSceneManager::kRayEntity,
                     ray, &distance, position, normal, texCoord0, texCoord1);
    }
    // The scene takes its scale from the physics object, since PhysX expects the two to match. It
    // is made per input and released before the scene manager goes.
    physx::PxScene* world = physics->physics->createScene(physx::PxSceneDesc(physics->physics->getTolerancesScale()));
    bsp->CookPhysics(physics->physics, physics->cooking, world);
    world->release();
  }
  // Runs after failed loads too, so the id is free for the next input.
  scenes->DestroySceneManager(kScene);
  return 0;
}
