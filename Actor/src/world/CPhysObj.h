#pragma once
// A living object whose body the physics world simulates as a moving body:
// crates, barrels and thrown things. The body comes from a physics
// description row ("DummyData.txt"): a sphere, capsule (along x) or box of
// the row's sizes, its density, material and launch; every frame the actor
// takes the body's pose while the body is awake. Dynamic objects and bombs
// derive from it.
//
// The body belongs to the battle's physics scene and is released with the
// object, before the scene goes (the battle releases its objects first).
// Main thread only.
#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/tables/weapons/SDummyDesc.h"

namespace physx {
class PxMaterial;
class PxRigidDynamic;
}  // namespace physx

class CPhysObj : public CLivingObj {
 public:
  CPhysObj();
  explicit CPhysObj(Engine::CSceneManager* manager, Engine::CSceneNode* parent = nullptr);
  // The body, if it is still there.
  ~CPhysObj() override;

  // The body leaves the scene and goes with its own material; then, always,
  // the living object's release.
  void Release() override;
  using CLivingObj::Build;
  // The living object's build, then the body of an SPhysObjInit's row: 1
  // without a body for row 0, the row read's status (0) for a static row or
  // a body in the scene; the row read's negative status for an unknown row;
  // 0x80070057 for another record; 0x80004005 (no body left) when there is
  // no physics scene or the body, its material or its shape cannot be made.
  int32_t Build(const SGameObjInit* init, CRID crid) override;
  // The actor follows an awake body's pose; then the living object's step.
  void LogicFrame(float dt) override;

  physx::PxRigidDynamic* GetBody() const { return m_pBody; }
  // Null while the scene's default material is used.
  physx::PxMaterial* GetOwnMaterial() const { return m_pMaterial; }
  const SDummyDesc& GetDesc() const { return m_Desc; }

 protected:
  // The shape of the row on the body; false for a shape type other than 0
  // to 2 or a shape the body refuses.
  bool CreateShape(physx::PxMaterial& material);
  void ReleaseBody();

  physx::PxRigidDynamic* m_pBody = nullptr;
  physx::PxMaterial* m_pMaterial = nullptr;
  SDummyDesc m_Desc;
};
