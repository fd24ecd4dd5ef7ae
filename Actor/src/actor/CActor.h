#pragma once
// A game object with a body in the 3D scene: a node of its own, a master
// mesh with skeletons and animation sequences, extra meshes shown by flag
// masks, sounds and effects that play in time windows while a mesh is shown
// or a skill runs, skills, dummy points, physics boxes and other actors hung
// on its dummy points. Everything is keyed by the name hash; tables are
// walked in ascending hash order. Actors are filled from ".actor" files or
// copied from another actor, and driven once per frame by Update.
//
// Add operations answer 1, or 0 for a name already taken or a missing
// dependency (changing nothing); remove and get operations answer 0 or null
// for names not in their table. Main thread only.
#include <cstdint>
#include <map>
#include <memory>

#include "Actor/src/actor/CAnimationMixer.h"
#include "Actor/src/actor/SActorAttachment.h"
#include "Actor/src/actor/SActorEffect.h"
#include "Actor/src/actor/SActorMesh.h"
#include "Actor/src/actor/SActorSkill.h"
#include "Actor/src/actor/SActorSound.h"
#include "Actor/src/actor/SDummyPoint.h"
#include "Actor/src/actor/SPhyBox.h"
#include "Actor/src/object/CGameObj.h"

class TiXmlElement;
struct zzip_dir;
typedef struct zzip_dir ZZIP_DIR;

namespace Engine {
class CSceneEntityMesh;
class CSceneManager;
class CSceneNode;
class CStream;
struct SBoundingBox;
}  // namespace Engine

// The factor by which every actor sound's frequency is multiplied (bullet
// time); 1.0 at start.
void SetActorSoundSpeed(float factor);
float GetActorSoundSpeed();

class CActor : public CGameObj {
 public:
  template <class T>
  using Table = std::map<uint32_t, std::unique_ptr<T>>;
  using SequenceTable = Table<CAnimationTable>;

  // Outside any scene.
  CActor();
  // A node "Actor%3.3d" in the manager, under the parent or the root.
  explicit CActor(Engine::CSceneManager* manager, Engine::CSceneNode* parent = nullptr);
  // Unload; the node tree leaves the scene.
  ~CActor() override;

  void Release() override { Unload(); }

  // Scene membership and the actor as a whole.
  virtual void AttachToScene(Engine::CSceneManager* manager, Engine::CSceneNode* parent);
  virtual void SetUserData(int a, int b);
  // Transform caches and enable flags to their defaults; tables emptied.
  virtual void Reset();
  // Every component goes; then Reset.
  virtual void Unload();
  virtual float GetMeshHeight();
  virtual CActor& Assign(const CActor& other);
  // Unload, then the other's definition: master mesh, skeletons, sequences,
  // dummy points, sounds, effects, meshes with their lists, skills with
  // theirs, physics boxes. Attachments, shown meshes, playing skills and the
  // transform are not copied.
  virtual int CopyDefinition(const CActor& other);

  // Actor files (XML; see CActor.cpp's loader for the elements). Each starts
  // from an empty actor; 0, with a log line and an empty actor, on failure.
  virtual int LoadFromFile(const char* path);
  virtual int LoadFromZip(const char* packagePath, const char* entry);
  virtual int LoadFromZip(ZZIP_DIR* package, const char* entry);
  virtual int LoadFromStream(Engine::CStream& stream);
  virtual void SaveToStream(Engine::CStream&) {}
  virtual int LoadSections(const TiXmlElement* actor);
  virtual int LoadSkeletons(const TiXmlElement* section);
  virtual int LoadAnimationSequences(const TiXmlElement* section);
  virtual int LoadMeshs(const TiXmlElement* section);
  virtual int LoadDummyPoints(const TiXmlElement* section);
  virtual int LoadEffects(const TiXmlElement* section);
  virtual int LoadSounds(const TiXmlElement* section);
  virtual int LoadSkills(const TiXmlElement* section);
  virtual int LoadPhyBoxs(const TiXmlElement* section);

  // Components.
  virtual int CreateMesh(uint32_t mesh);
  virtual int AddSkeleton(uint32_t name);
  virtual int AddSequence(uint32_t name, const CAnimationTable& animations);
  virtual int AddMesh(uint32_t name, uint32_t mesh, uint32_t material, uint32_t renderSubMesh,
                      uint32_t physicSubMesh, int flags);
  virtual int AddDummyPoint(uint32_t name, int boneIndex, const float* scale, const float* position,
                            const float* orientation);
  virtual int AddEffect(uint32_t name, uint32_t effect, uint32_t dummy, float begin, float duration);
  virtual int AddSound(uint32_t name, uint32_t sound, float begin, float duration);
  virtual int AddSkill(uint32_t name, uint32_t sequence);
  // Flags 0 means every bit.
  virtual int AddPhyBox(uint32_t name, uint32_t dummy, float width, float height, float length, int data,
                        int flags);
  virtual int AttachActor(uint32_t name, uint32_t dummy, CActor* child);
  virtual int RemoveSequence(uint32_t name);
  virtual int RemoveMesh(uint32_t name);
  virtual int RemoveDummyPoint(uint32_t name);
  virtual int RemoveEffect(uint32_t name);
  virtual int RemoveSound(uint32_t name);
  virtual int RemoveSkill(uint32_t name);
  virtual int RemovePhyBox(uint32_t name);
  virtual int DetachActor(uint32_t name);
  virtual void DetachAllActors(bool recursive);
  virtual int AddMeshSound(uint32_t mesh, uint32_t sound);
  virtual int AddMeshEffect(uint32_t mesh, uint32_t effect);
  virtual int RemoveMeshSound(uint32_t mesh, uint32_t sound);
  virtual int RemoveMeshEffect(uint32_t mesh, uint32_t effect);
  virtual int AddSkillSound(uint32_t skill, uint32_t sound);
  virtual int AddSkillEffect(uint32_t skill, uint32_t effect);
  virtual int RemoveSkillSound(uint32_t skill, uint32_t sound);
  virtual int RemoveSkillEffect(uint32_t skill, uint32_t effect);
  // Point every list entry at the actor's current record of its name; an
  // entry whose record is gone is dropped.
  virtual void RelinkMeshLists();
  virtual void RelinkSkillLists();
  virtual int IsSequenceUsed(uint32_t name);
  virtual int IsDummyPointUsed(uint32_t name);
  virtual int IsEffectUsed(uint32_t name);
  virtual int IsSoundUsed(uint32_t name);

  // Look-ups.
  virtual Engine::CSceneNode* GetSceneNode() { return m_pNode; }
  virtual Engine::CSceneEntityMesh* GetMasterMeshEntity() { return m_pMasterEntity; }
  virtual const Engine::SBoundingBox* GetNodeBounds();
  virtual CAnimationTable* GetSequence(uint32_t name);
  virtual SActorMesh* GetMesh(uint32_t name);
  virtual SDummyPoint* GetDummyPoint(uint32_t name);
  virtual SActorEffect* GetEffect(uint32_t name);
  virtual SActorSound* GetSound(uint32_t name);
  virtual SActorSkill* GetSkill(uint32_t name);
  virtual SPhyBox* GetPhyBox(uint32_t name);
  virtual SPhyBox* FindPhyBox(uint32_t name) { return GetPhyBox(name); }
  virtual CActor* GetAttachedActor(uint32_t name);
  virtual SActorSound* GetMeshSound(uint32_t mesh, uint32_t sound);
  virtual SActorEffect* GetMeshEffect(uint32_t mesh, uint32_t effect);
  virtual SActorSound* GetSkillSound(uint32_t skill, uint32_t sound);
  virtual SActorEffect* GetSkillEffect(uint32_t skill, uint32_t effect);
  virtual const SequenceTable& GetSequences() const { return m_Sequences; }
  virtual const Table<SActorMesh>& GetMeshes() const { return m_Meshes; }
  virtual const Table<SDummyPoint>& GetDummyPoints() const { return m_DummyPoints; }
  virtual const Table<SActorEffect>& GetEffects() const { return m_Effects; }
  virtual const Table<SActorSound>& GetSounds() const { return m_Sounds; }
  virtual const Table<SActorSkill>& GetSkills() const { return m_Skills; }
  virtual const Table<SPhyBox>& GetPhyBoxes() const { return m_PhyBoxes; }
  virtual const Table<SActorAttachment>& GetAttachedActors() const { return m_Attachments; }
  virtual CAnimationMixer* GetAnimationMixer() { return &m_Mixer; }
  virtual CActor* GetParentActor() { return m_pParentActor; }
  virtual CActor* GetRootActor();
  const std::map<uint32_t, uint32_t>& GetSkeletons() const { return m_Skeletons; }
  uint32_t GetMasterMeshName() const { return m_uMasterMesh; }

  // Visibility of the node, the dummy points and, recursively, attachments.
  virtual void SetVisible(bool visible, bool recursive);
  virtual int SetMeshResource(uint32_t mesh, uint32_t meshResource);
  virtual int SetMeshMaterial(uint32_t mesh, uint32_t material);
  // Mode 1 shows the mesh only when the mask shares a bit with its flags;
  // 0 hides; any other mode shows.
  virtual int SetMeshVisible(uint32_t mesh, int mode, int mask);
  virtual int SetAllMeshesVisible(int mode, int mask);
  virtual int GetMeshVisible(uint32_t mesh);

  // Placement: world space, mirrored on the node (CActorPlacement.cpp).
  virtual void SetScale(const float* scale);
  virtual void SetPosition(const float* position);
  // The shortest turn of +z onto the direction; caches follow at Update.
  virtual void SetDirection(const float* direction);
  virtual void SetDirection(const float* direction, const float* up);
  virtual void SetOrientation(const float* q);
  virtual const float* GetScaleRef() const { return m_Scale; }
  virtual const float* GetPositionRef() const { return m_Position; }
  virtual const float* GetDirectionRef() const { return m_Direction; }
  virtual const float* GetOrientationRef() const { return m_Orientation; }
  virtual void SetPitch(float pitch);
  virtual void SetYaw(float yaw);
  virtual void SetRoll(float roll);
  virtual void SetEulerAngles(float pitch, float yaw, float roll);
  virtual float GetPitch() { return m_fPitch; }
  virtual float GetYaw() { return m_fYaw; }
  virtual float GetRoll() { return m_fRoll; }
  virtual int GetWorldScale(float* out);
  virtual int GetWorldPosition(float* out);
  virtual int GetWorldDirection(float* out);
  virtual int GetWorldOrientation(float* out);
  virtual int GetDummyWorldScale(uint32_t name, float* out);
  virtual int GetDummyWorldPosition(uint32_t name, float* out);
  // For each bit i of wanted, names[i]'s world position into out[3 * i ..
  // 3 * i + 2] as GetDummyWorldPosition gives it; the bits of those found.
  unsigned GetDummyWorldPositions(const uint32_t* names, unsigned wanted, float* out);
  virtual int GetDummyWorldOrientation(uint32_t name, float* out);
  virtual int GetDummyWorldEulerAngles(uint32_t name, float* pitch, float* yaw, float* roll);
  virtual int QueryActorFlag() { return 1; }
  virtual int SetDummyPosition(uint32_t name, const float* position);
  virtual int SetDummyOrientation(uint32_t name, const float* q);
  virtual int SetDummyEulerAngles(uint32_t name, float pitch, float yaw, float roll);
  virtual int SetDummyDirection(const float* direction, uint32_t name);
  virtual int GetDummyDirection(float* out, uint32_t name);
  virtual float GetDummyYaw(uint32_t name);
  virtual float GetDummyPitch(uint32_t name);
  virtual float GetDummyRoll(uint32_t) { return 0.0f; }
  virtual int SetDummyYaw(uint32_t name, float yaw);
  virtual int SetDummyPitch(uint32_t name, float pitch);
  virtual int SetDummyRoll(uint32_t name, float roll);
  virtual void LookAt(const float* point);
  virtual void LookAt(float x, float y, float z);

  // Skills, sounds and effects (CActorSkills.cpp).
  virtual void SetEffectsEnabled(bool enabled) { m_bEffectsEnabled = enabled ? 1 : 0; }
  virtual void SetSoundsEnabled(bool enabled) { m_bSoundsEnabled = enabled ? 1 : 0; }
  virtual int AreEffectsEnabled() { return m_bEffectsEnabled; }
  virtual int AreSoundsEnabled() { return m_bSoundsEnabled; }
  virtual int PlaySkill(uint32_t name, float speed, bool crossFade, bool randomStart, bool recursive);
  virtual int PlaySkillTimed(uint32_t name, float duration, bool reverse, bool crossFade, bool randomStart,
                             bool recursive);
  virtual void StopSkill(uint32_t name, bool recursive);
  virtual void StopAllSkills(bool recursive);
  virtual int IsSkillPlaying(uint32_t name);
  virtual int IsAnySkillPlaying();
  // The most negative float without the skill, or for a sequence of two or
  // more animations of which one loops.
  virtual float GetSkillDuration(uint32_t name);
  // All bits set before any skill was started.
  virtual uint32_t GetCurrentSkill() { return m_uCurrentSkill; }
  virtual void StopLoopingSounds();

  // The ray test against the physics boxes: the name of the box hit, or all
  // bits set. `distance` is the largest ray parameter accepted on entry and
  // the hit's on return; the outputs may be null.
  virtual uint32_t RayTestPhyBoxes(const float* origin, const float* direction, float* distance, float* point,
                                   float* normal, SPhyBox** box, int mask);

  // The frame's step: mixer, dummy points, mesh and skill windows, boxes,
  // attachments, then the caches from the node.
  virtual void Update(float dt);
  virtual void UpdateDummyPoints();
  virtual void UpdateMeshLinks(float dt);
  virtual void UpdateSkills(float dt);
  virtual void UpdatePhyBoxes();
  virtual void UpdateAttachedActors(float dt);
  virtual int UpdateSound(SActorSound& record, int active, float elapsed);
  virtual int UpdateEffect(SActorEffect& record, int active, float dt, float elapsed);

  Engine::CSceneManager* GetSceneManager() const { return m_pSceneManager; }
  int GetUserData(int index) const { return index == 0 ? m_nUserA : m_nUserB; }

 protected:
  // Unhooks and destroys the actor's node tree.
  void DestroyNodeTree();

 private:
  // Loader steps (CActorLoad.cpp).
  int LoadFrom(const char* function, int loaded, const char* failure, int line);
  static void DestroyTree(Engine::CSceneManager* manager, Engine::CSceneNode* node);
  void MakeNode(Engine::CSceneNode* parent);
  void StopSound(SActorSound& record);
  static void StopEffect(SActorEffect& record);
  void DestroyEntity(Engine::CSceneEntityMesh* entity);
  // World-space matrix of a dummy point's node into `out`; 0 without one.
  static int DummyWorldMatrix(const SDummyPoint& point, float* out);
  static void RebuildLocalMatrix(SDummyPoint& point);
  // Angle 0 pitch, 1 yaw, 2 roll.
  int SetDummyAngle(uint32_t name, int which, float angle);

  uint32_t m_uMasterMesh = 0xFFFFFFFFu;
  std::map<uint32_t, uint32_t> m_Skeletons;
  SequenceTable m_Sequences;
  Table<SDummyPoint> m_DummyPoints;
  Table<SActorSound> m_Sounds;
  Table<SActorEffect> m_Effects;
  Table<SActorMesh> m_Meshes;
  Table<SActorSkill> m_Skills;
  Table<SPhyBox> m_PhyBoxes;
  Table<SActorAttachment> m_Attachments;
  CAnimationMixer m_Mixer;
  uint32_t m_uCurrentSkill = 0xFFFFFFFFu;
  CActor* m_pParentActor = nullptr;
  uint32_t m_uAttachName = 0;
  float m_Scale[3] = {1.0f, 1.0f, 1.0f};
  float m_Position[3] = {0.0f, 0.0f, 0.0f};
  float m_Direction[3] = {0.0f, 0.0f, 1.0f};
  float m_Orientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float m_fPitch = 0.0f;
  float m_fYaw = 0.0f;
  float m_fRoll = 0.0f;
  int32_t m_bEffectsEnabled = 1;
  int32_t m_bSoundsEnabled = 1;
  int32_t m_nUserA = 0;
  int32_t m_nUserB = 0;
  Engine::CSceneNode* m_pParentNode = nullptr;
  Engine::CSceneNode* m_pNode = nullptr;
  Engine::CSceneEntityMesh* m_pMasterEntity = nullptr;
  Engine::CSceneManager* m_pSceneManager = nullptr;
};
