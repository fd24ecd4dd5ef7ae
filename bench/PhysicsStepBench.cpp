// Cost of one fixed 1/30 s step of the physics world over the cooked demo
// battle map with 20 moving bodies, against a raw Bullet stepSimulation of
// the same world (the same triangles, bodies, masses and thresholds). The
// bodies are woken before every step so that neither world idles asleep.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "platform/physics/PxPhysicsAPI.h"

namespace {

constexpr int kBodies = 20;
constexpr float kRadius = 1.0f;
constexpr float kDensity = 0.1f;

// Spread over the three rooms of the demo map, a little above the floor.
physx::PxVec3 BodyPosition(int i) {
  // The integer division moves x on once per three bodies, while y repeats every four and z every
  // seven. Body 9 starts at (5.9, 1.9, -0.8), about 1.55 from body 0 at (5, 1.5, -2). That is
  // under two radii, so some spheres overlap from the start.
  const float x[3] = {5.0f, 14.0f, 24.0f};
  return physx::PxVec3(x[i % 3] + 0.3f * (i / 3), 1.5f + 0.4f * (i % 4), -2.0f + 0.6f * (i % 7));
}

struct SLayerWorld {
  Engine::CBspSceneManager map;
  std::vector<physx::PxRigidDynamic*> bodies;
  // Set only after every set-up step has succeeded; both benchmarks check it before they use the
  // scene.
  bool ready = false;

  SLayerWorld() {
    // -627.2 on y. SRawWorld sets the same vector, so change both together or the comparison
    // breaks.
    g_GameSettings.m_vGlobalGravity = physx::PxVec3(0.0f, -9.8f * 64.0f, 0.0f);
    if (map.LoadFromFile(ZORVO_CONTENT_DIR "/demo.bmap3d") == 0 || InitPhysX() != 0 || CreatePxScene() != 0) return;
    if (map.CookPhysics(GetPxPhysics(), GetPxCooking(), GetPxScene()) == 0) return;
    for (int i = 0; i < kBodies; ++i) {
      physx::PxRigidDynamic* body = GetPxPhysics()->createRigidDynamic(physx::PxTransform(BodyPosition(i)));
      body->createShape(physx::PxSphereGeometry(kRadius), *GetPxDefaultMaterial());
      // Needs the shape attached first, since the mass is worked out from the shapes and the
      // density.
      physx::PxRigidBodyExt::updateMassAndInertia(*body, kDensity);
      GetPxScene()->addActor(*body);
      bodies.push_back(body);
    }
    ready = true;
  }
  ~SLayerWorld() {
    ReleasePxScene();
    ShutdownPhysX();
  }
};

// The same world straight on Bullet, its triangles read back from the cooked
// scene.
struct SRawWorld {
  // Members are built in this order and destroyed in reverse: the world needs the four objects
  // above it, and each mesh shape keeps a pointer to its vertex array.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> arrays;
  std::vector<std::unique_ptr<btBvhTriangleMeshShape>> meshes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  btSphereShape sphere{kRadius};
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  explicit SRawWorld(physx::PxScene& scene) {
    world.setGravity(btVector3(0.0f, -9.8f * 64.0f, 0.0f));
    std::vector<physx::PxRigidActor*> actors(scene.getNbActors());
    scene.getActors(actors.data(), static_cast<uint32_t>(actors.size()));
    for (physx::PxRigidActor* actor : actors) {
      physx::PxShape* shape = nullptr;
      physx::PxTriangleMeshGeometry geometry;
      // Keeps static actors whose first shape is a triangle mesh. The layer's own spheres are
      // dynamic and are skipped here, as equal ones are made below.
      if (actor->getType() != physx::PxActorType::eRIGID_STATIC || actor->getShapes(&shape, 1) != 1 ||
          !shape->getTriangleMeshGeometry(geometry)) {
        continue;
      }
      physx::PxTriangleMesh* mesh = geometry.triangleMesh;
      // Bullet reads these buffers in place, so the scene must outlive this world. Both strides
      // are 12 bytes: three 32-bit indices, or three floats, which requires a single-precision
      // btScalar.
      arrays.push_back(std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(mesh->getNbTriangles()),
          reinterpret_cast<int*>(const_cast<uint32_t*>(mesh->getTriangles())), 12,
          static_cast<int>(mesh->getNbVertices()),
          reinterpret_cast<btScalar*>(const_cast<physx::PxVec3*>(mesh->getVertices())), 12));
      meshes.push_back(std::make_unique<btBvhTriangleMeshShape>(arrays.back().get(), true));
      statics.push_back(std::make_unique<btCollisionObject>());
      statics.back()->setCollisionShape(meshes.back().get());
      // Bullet multiplies the two bodies' values, so a sphere on the map gets friction 0.5 * 0.5 =
      // 0.25.
      statics.back()->setFriction(0.5f);
      statics.back()->setRestitution(0.1f);
      // The mask leaves out other statics, so map pieces are not paired with each other.
      world.addCollisionObject(statics.back().get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    // Solid sphere by hand: mass about 0.419, inertia 2/5 of that, about 0.168.
    const float mass = kDensity * 4.0f / 3.0f * 3.14159265f * kRadius * kRadius * kRadius;
    const float inertia = 0.4f * mass * kRadius * kRadius;
    for (int i = 0; i < kBodies; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &sphere, btVector3(inertia, inertia, inertia));
      const physx::PxVec3 p = BodyPosition(i);
      info.m_startWorldTransform.setIdentity();
      info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
      info.m_angularDamping = 0.05f;
      // 51.2, scaled by the same 64 as gravity.
      info.m_linearSleepingThreshold = 0.8f * 64.0f;
      info.m_friction = 0.5f;
      info.m_restitution = 0.1f;
      bodies.push_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(bodies.back().get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
  }
  ~SRawWorld() {
    // Bodies and statics are destroyed before the world, which must not be left holding pointers
    // to them.
    for (auto& body : bodies) world.removeRigidBody(body.get());
    for (auto& object : statics) world.removeCollisionObject(object.get());
  }
};

void BM_LayerStep(benchmark::State& state) {
  SLayerWorld layer;
  if (!layer.ready) {
    state.SkipWithError("the demo map or the physics world could not be made");
    return;
  }
  for (auto _ : state) {
    // Collects the previous pass's step before the bodies are touched; the last step is collected
    // after the loop.
    FetchPxResults();
    for (physx::PxRigidDynamic* body : layer.bodies) body->wakeUp();
    StepPxScene(kPxStepTime);
  }
  FetchPxResults();
}
BENCHMARK(BM_LayerStep);

void BM_RawBulletStep(benchmark::State& state) {
  SLayerWorld layer;  // only to cook the same triangles
  if (!layer.ready) {
    state.SkipWithError("the demo map or the physics world could not be made");
    return;
  }
  // Declared after the layer, so it is destroyed first, while the borrowed triangles still exist.
  SRawWorld raw(*GetPxScene());
  for (auto _ : state) {
    for (auto& body : raw.bodies) body->activate(true);
    // With 0 substeps Bullet takes the whole time as one step; its default would advance a single
    // 1/60 s substep.
    raw.world.stepSimulation(kPxStepTime, 0);
  }
}
BENCHMARK(BM_RawBulletStep);

}  // namespace
