/*
 * Builds an actor from named parts, links them and takes them apart again. Each table owns its
 * records, while meshes and skills hold plain pointers to effects, sounds and sequences, and
 * effects, boxes and attachments point to dummy points. Parts are therefore added in order of
 * dependence, and a removal also clears or drops the pointers to what goes. Nodes and entities are
 * made through m_pSceneManager and have to be destroyed through that same manager, so Unload and
 * DestroyNodeTree run before it changes. Without a scene, records can still be added, but they get
 * no nodes or entities.
 */
#include "Actor/src/actor/CActor.h"

#include <cstdio>
#include <vector>

#include "Actor/src/actor/ActorMath.h"
#include "Actor/src/actor/ActorSceneNames.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/mesh/VoMesh.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceSystem.h"
#include "VoEngine/src/scene/VoSceneEntityEffect.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "VoEngine/src/sound/VoSoundSystem.h"

namespace {

// A missing name gives null and leaves the table alone, where operator[] would insert an empty
// record. The pointer stays valid until that record is removed, since the map holds unique_ptrs
// and other insertions don't move the record.
template <class T>
T* Find(const std::map<uint32_t, std::unique_ptr<T>>& table, uint32_t name) {
  auto found = table.find(name);
  return found != table.end() ? found->second.get() : nullptr;
}

// The same look-up for the lists inside meshes and skills, whose values are plain pointers that
// the list does not own.
template <class Map>
typename Map::mapped_type FindLink(const Map& list, uint32_t name) {
  auto found = list.find(name);
  return found != list.end() ? found->second : nullptr;
}

// Points every entry at the table's record of its name; drops the others.
template <class T>
void Relink(std::map<uint32_t, T*>& list, const std::map<uint32_t, std::unique_ptr<T>>& table) {
  for (auto it = list.begin(); it != list.end();) {
    T* record = Find(table, it->first);
    if (record == nullptr) {
      // erase returns the entry after the dropped one, so the loop must not advance again on this
      // path.
      it = list.erase(it);
    } else {
      it->second = record;
      ++it;
    }
  }
}

}  // namespace

// An actor made this way has no node, so CreateMesh answers 0 until AttachToScene gives it one.
CActor::CActor() { Reset(); }

CActor::CActor(Engine::CSceneManager* manager, Engine::CSceneNode* parent) : m_pSceneManager(manager) {
  Reset();
  MakeNode(parent);
}

// Unload has to come first: it moves attached actors' nodes out from under the dummy points, and
// DestroyNodeTree would otherwise destroy those nodes along with this actor's own. Virtual calls
// made from here reach CActor's versions, not those of a derived class.
CActor::~CActor() {
  Unload();
  DestroyNodeTree();
}

// Leaves the actor without a node when there is no manager. A node that already has a parent when
// it is created is left where it is.
void CActor::MakeNode(Engine::CSceneNode* parent) {
  if (m_pSceneManager == nullptr) return;
  m_pNode = m_pSceneManager->CreateSceneNode(NextActorNodeName());
  m_pParentNode = parent != nullptr ? parent : m_pSceneManager->GetRootNode();
  if (m_pNode != nullptr && m_pNode->GetParent() == nullptr) m_pParentNode->AttachChild(m_pNode);
}

// Empties the node depth first: each child's subtree goes before the child itself. The node passed
// in is left for the caller to unhook and destroy, as DestroyNodeTree does.
void CActor::DestroyTree(Engine::CSceneManager* manager, Engine::CSceneNode* node) {
  // Walks a copy, as with the children below, so that changes to the node's own table during the
  // destroy calls cannot invalidate the loop.
  const std::map<uint32_t, Engine::CSceneEntity*> entities = node->GetEntities();
  for (const auto& entity : entities) manager->DestroySceneEntity(entity.second);
  node->DetachAllEntities();
  const std::map<uint32_t, Engine::CSceneNode*> children = node->GetChildren();
  for (const auto& child : children) {
    DestroyTree(manager, child.second);
    manager->DestroySceneNode(child.second);
  }
  node->DetachAllChildren();
}

// Clearing m_pNode at the end makes a second call do nothing. Attached actors must be detached by
// now, because their nodes sit inside this tree.
void CActor::DestroyNodeTree() {
  if (m_pSceneManager == nullptr || m_pNode == nullptr) return;
  DestroyTree(m_pSceneManager, m_pNode);
  if (m_pNode->GetParent() != nullptr) m_pNode->GetParent()->DetachChild(m_pNode);
  m_pSceneManager->DestroySceneNode(m_pNode);
  m_pNode = nullptr;
  m_pParentNode = nullptr;
}

// The old content is destroyed through the old manager before the new one is stored. The
// definition does not survive the move: the actor arrives empty and has to be loaded or copied
// again.
void CActor::AttachToScene(Engine::CSceneManager* manager, Engine::CSceneNode* parent) {
  Unload();
  DestroyNodeTree();
  m_pSceneManager = manager;
  MakeNode(parent);
}

void CActor::SetUserData(int a, int b) {
  m_nUserA = a;
  m_nUserB = b;
}

// Drops the records only; it makes no scene calls and stops no sounds. Clearing a filled actor is
// therefore Unload's job, which removes the parts one by one and then calls this. The node, the
// scene manager and the user data are kept.
void CActor::Reset() {
  const float one[3] = {1.0f, 1.0f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    m_Scale[i] = one[i];
    m_Position[i] = 0.0f;
    m_Direction[i] = i == 2 ? 1.0f : 0.0f;
    m_Orientation[i] = 0.0f;
  }
  m_Orientation[3] = 1.0f;
  m_fPitch = m_fYaw = m_fRoll = 0.0f;
  m_bEffectsEnabled = 1;
  m_bSoundsEnabled = 1;
  m_Skeletons.clear();
  m_Sequences.clear();
  m_DummyPoints.clear();
  m_Sounds.clear();
  m_Effects.clear();
  m_Meshes.clear();
  m_Skills.clear();
  m_PhyBoxes.clear();
  m_Attachments.clear();
}

// The order follows the pointers between parts. Meshes and skills go before sounds and effects,
// because removing them stops the linked records, which must still exist. Effects go before dummy
// points, because an effect's entity is detached through its point's node. The master entity goes
// last, since shown meshes use it as animation parent. Each loop ends only because the remove call
// erases the first entry, so an override that keeps the entry would loop forever.
void CActor::Unload() {
  if (m_pParentActor != nullptr) m_pParentActor->DetachActor(m_uAttachName);
  while (!m_Attachments.empty()) DetachActor(m_Attachments.begin()->first);
  while (!m_Meshes.empty()) RemoveMesh(m_Meshes.begin()->first);
  while (!m_Skills.empty()) RemoveSkill(m_Skills.begin()->first);
  // The mixer is emptied while the sequence tables and the master entity still exist.
  m_Mixer.Clear();
  while (!m_Sequences.empty()) RemoveSequence(m_Sequences.begin()->first);
  while (!m_Sounds.empty()) RemoveSound(m_Sounds.begin()->first);
  while (!m_Effects.empty()) RemoveEffect(m_Effects.begin()->first);
  while (!m_PhyBoxes.empty()) RemovePhyBox(m_PhyBoxes.begin()->first);
  while (!m_DummyPoints.empty()) RemoveDummyPoint(m_DummyPoints.begin()->first);
  if (m_pMasterEntity != nullptr) {
    DestroyEntity(m_pMasterEntity);
    m_pMasterEntity = nullptr;
  }
  m_uMasterMesh = 0xFFFFFFFFu;
  Reset();
}

// Detaches the entity before destroying it, so the node is not left holding a destroyed one.
// Callers clear their own pointer afterwards or drop the record that holds it.
void CActor::DestroyEntity(Engine::CSceneEntityMesh* entity) {
  if (m_pNode != nullptr) m_pNode->DetachEntity(entity);
  if (m_pSceneManager != nullptr) m_pSceneManager->DestroySceneEntity(entity);
}

float CActor::GetMeshHeight() {
  if (m_pMasterEntity == nullptr) return 0.0f;
  const Engine::CMeshPtr& mesh = m_pMasterEntity->GetMesh();
  if (mesh.IsNull() || mesh->IsValid() == 0) return 0.0f;
  const float* bounds = mesh->GetBounds();  // centre, minimum, maximum
  return bounds[7] - bounds[4];
}

CActor& CActor::Assign(const CActor& other) {
  CopyDefinition(other);
  return *this;
}

// Rebuilds the parts through the Add methods, so that every pointer refers to this actor's records
// and not to the other's. The order matters: the master mesh comes before skeletons and sequences,
// dummy points before effects, and all of these before the meshes and skills that link to them.
// The answer is 1 even when single parts were refused; without a master entity, for example,
// skeletons, sequences and mesh lists are left out while the rest is still copied.
int CActor::CopyDefinition(const CActor& other) {
  // Copying onto itself has to stop here, because Unload would empty the source.
  if (&other == this) return 1;
  Unload();
  CreateMesh(other.m_uMasterMesh);
  for (const auto& skeleton : other.m_Skeletons) AddSkeleton(skeleton.first);
  // CreateMesh bound the mixer before these skeletons had added their animations, so it is bound
  // again now that they are there.
  m_Mixer.BindMesh(m_pMasterEntity);
  for (const auto& sequence : other.m_Sequences) AddSequence(sequence.first, *sequence.second);
  for (const auto& entry : other.m_DummyPoints) {
    const SDummyPoint& point = *entry.second;
    AddDummyPoint(entry.first, point.m_nBoneIndex, point.m_LocalScale, point.m_LocalPosition,
                  point.m_LocalOrientation);
  }
  for (const auto& entry : other.m_Sounds) {
    const SActorSound& sound = *entry.second;
    AddSound(entry.first, sound.m_uSoundName, sound.m_fBeginTime, sound.m_fDuration);
  }
  for (const auto& entry : other.m_Effects) {
    const SActorEffect& effect = *entry.second;
    AddEffect(entry.first, effect.m_uEffectName, effect.m_uDummyName, effect.m_fBeginTime, effect.m_fDuration);
  }
  for (const auto& entry : other.m_Meshes) {
    const SActorMesh& mesh = *entry.second;
    if (AddMesh(entry.first, mesh.m_uMeshName, mesh.m_uMaterialName, mesh.m_uRenderSubMeshName,
                mesh.m_uPhysicSubMeshName, static_cast<int>(mesh.m_uFlags)) == 0) {
      continue;
    }
    for (const auto& sound : mesh.m_Sounds) AddMeshSound(entry.first, sound.first);
    for (const auto& effect : mesh.m_Effects) AddMeshEffect(entry.first, effect.first);
  }
  for (const auto& entry : other.m_Skills) {
    const SActorSkill& skill = *entry.second;
    if (AddSkill(entry.first, skill.m_uSequenceName) == 0) continue;
    for (const auto& sound : skill.m_Sounds) AddSkillSound(entry.first, sound.first);
    for (const auto& effect : skill.m_Effects) AddSkillEffect(entry.first, effect.first);
  }
  for (const auto& entry : other.m_PhyBoxes) {
    const SPhyBox& box = *entry.second;
    AddPhyBox(entry.first, box.m_uDummyName, box.m_fWidth, box.m_fHeight, box.m_fLength, box.m_nData,
              static_cast<int>(box.m_uFlags));
  }
  return 1;
}

// Starts by unloading, so it has to run before any other part is added. On failure the actor stays
// empty, and a half-made entity is destroyed.
int CActor::CreateMesh(uint32_t mesh) {
  Unload();
  if (m_pSceneManager == nullptr || m_pNode == nullptr) return 0;
  auto* entity = dynamic_cast<Engine::CSceneEntityMesh*>(
      m_pSceneManager->CreateSceneEntity(NextMeshEntityName(), Engine::CSceneManager::kEntityMesh));
  if (entity == nullptr) return 0;
  if (entity->SetMesh(mesh) == 0 || m_pNode->AttachEntity(entity) == 0) {
    DestroyEntity(entity);
    return 0;
  }
  m_pMasterEntity = entity;
  m_uMasterMesh = mesh;
  m_Mixer.BindMesh(entity);
  return 1;
}

// The map serves as a set, with each name stored as its own value; CopyDefinition reads only the
// keys.
int CActor::AddSkeleton(uint32_t name) {
  if (m_pMasterEntity == nullptr || m_Skeletons.count(name) != 0) return 0;
  if (m_pMasterEntity->AddAnimationsFromSkeleton(name) == 0) return 0;
  m_Skeletons[name] = name;
  return 1;
}

// Takes over the settings of another table, possibly from another actor, but ties each record to
// this actor's master entity. Needs the master mesh. Skills added earlier under this sequence name
// are not linked to it here.
int CActor::AddSequence(uint32_t name, const CAnimationTable& animations) {
  if (m_pMasterEntity == nullptr || m_Sequences.count(name) != 0) return 0;
  auto table = std::make_unique<CAnimationTable>();
  for (const auto& entry : animations) {
    const SMixerAnimation& from = entry.second;
    SMixerAnimation record(m_pMasterEntity->GetAnimationState(entry.first));
    std::vector<float> weights = record.m_BoneWeights;
    // The weight count comes from this actor's mesh. With 40 source weights and 50 here, the first
    // 40 are copied and the last 10 keep their initial values; with 50 and 40, the extra 10 are
    // ignored.
    for (size_t i = 0; i < weights.size() && i < from.m_BoneWeights.size(); ++i) weights[i] = from.m_BoneWeights[i];
    Engine::CAnimationState* state = record.m_pState;
    // This assignment overwrites the whole record, including the animation state and weights
    // belonging to the other mesh, so the ones saved above are put back after it.
    record = from;
    record.m_pState = state;
    record.m_BoneWeights = weights;
    record.m_FinalWeights.assign(weights.size(), 1.0f);
    table->emplace(entry.first, std::move(record));
  }
  m_Sequences[name] = std::move(table);
  return 1;
}

// Stores the names without loading or checking them. The entity is made when SetMeshVisible first
// shows the mesh, so a wrong name is noticed there.
int CActor::AddMesh(uint32_t name, uint32_t mesh, uint32_t material, uint32_t renderSubMesh, uint32_t physicSubMesh,
                    int flags) {
  if (m_Meshes.count(name) != 0) return 0;
  auto record = std::make_unique<SActorMesh>();
  record->m_uMeshName = mesh;
  record->m_uMaterialName = material;
  record->m_uRenderSubMeshName = renderSubMesh;
  record->m_uPhysicSubMeshName = physicSubMesh;
  record->m_uFlags = static_cast<uint32_t>(flags);
  m_Meshes[name] = std::move(record);
  return 1;
}

// The point gets a node of its own below the actor's node, on which effects and attached actors
// hang. Outside a scene the point is still recorded, but without a node. The bone index is stored
// unchecked.
int CActor::AddDummyPoint(uint32_t name, int boneIndex, const float* scale, const float* position,
                          const float* orientation) {
  if (m_DummyPoints.count(name) != 0 || scale == nullptr || position == nullptr || orientation == nullptr) return 0;
  auto point = std::make_unique<SDummyPoint>();
  point->m_nBoneIndex = boneIndex;
  for (int i = 0; i < 3; ++i) {
    point->m_LocalScale[i] = scale[i];
    point->m_LocalPosition[i] = position[i];
  }
  for (int i = 0; i < 4; ++i) point->m_LocalOrientation[i] = orientation[i];
  // Reads the local scale, position and orientation, so it has to follow the copying above.
  RebuildLocalMatrix(*point);
  if (m_pSceneManager != nullptr && m_pNode != nullptr) {
    point->m_pNode = m_pSceneManager->CreateSceneNode(NextDummyNodeName());
    if (point->m_pNode != nullptr && point->m_pNode->GetParent() == nullptr) m_pNode->AttachChild(point->m_pNode);
  }
  m_DummyPoints[name] = std::move(point);
  return 1;
}

// The dummy point must exist already. The record keeps a plain pointer to it, which
// RemoveDummyPoint clears. If the scene, the point's node or the entity is missing, the effect is
// still recorded and the answer is 1.
int CActor::AddEffect(uint32_t name, uint32_t effect, uint32_t dummy, float begin, float duration) {
  SDummyPoint* point = GetDummyPoint(dummy);
  if (m_Effects.count(name) != 0 || point == nullptr) return 0;
  auto record = std::make_unique<SActorEffect>();
  record->m_uDummyName = dummy;
  record->m_uEffectName = effect;
  record->m_fBeginTime = begin;
  record->m_fDuration = duration;
  record->m_pDummy = point;
  if (m_pSceneManager != nullptr && point->m_pNode != nullptr) {
    record->m_pEntity = dynamic_cast<Engine::CSceneEntityEffect*>(
        m_pSceneManager->CreateSceneEntity(NextEffectEntityName(), Engine::CSceneManager::kEntityEffect));
    if (record->m_pEntity != nullptr) {
      record->m_pEntity->SetEffect(effect);
      point->m_pNode->AttachEntity(record->m_pEntity);
    }
  }
  m_Effects[name] = std::move(record);
  RelinkMeshLists();
  RelinkSkillLists();
  return 1;
}

// The resource is fetched when the sound manager is available; otherwise the record is kept
// without one and the answer is still 1.
int CActor::AddSound(uint32_t name, uint32_t sound, float begin, float duration) {
  if (m_Sounds.count(name) != 0) return 0;
  auto record = std::make_unique<SActorSound>();
  record->m_uSoundName = sound;
  record->m_fBeginTime = begin;
  record->m_fDuration = duration;
  Engine::CResourceSystem* resources = Engine::GetEngine()->GetResourceSystem();
  Engine::CResourceManager* manager = resources != nullptr ? resources->GetManager(Engine::kManagerSound) : nullptr;
  if (manager != nullptr) record->m_Sound = manager->GetResource(sound);
  m_Sounds[name] = std::move(record);
  RelinkMeshLists();
  RelinkSkillLists();
  return 1;
}

// The sequence is looked up once, here. An unknown name still adds the skill, with a null
// animation table, so sequences should be added first.
int CActor::AddSkill(uint32_t name, uint32_t sequence) {
  if (m_Skills.count(name) != 0) return 0;
  auto record = std::make_unique<SActorSkill>();
  record->m_uSequenceName = sequence;
  record->m_pAnimations = GetSequence(sequence);
  m_Skills[name] = std::move(record);
  return 1;
}

// The box is centred on the dummy point in x and z but starts at its height. Width 2, height 3 and
// length 4 give x -1 to 1, y 0 to 3, z -2 to 2 and the centre (0, 1.5, 0). An unknown dummy point
// leaves a null pointer and the box is still added.
int CActor::AddPhyBox(uint32_t name, uint32_t dummy, float width, float height, float length, int data, int flags) {
  if (m_PhyBoxes.count(name) != 0) return 0;
  auto box = std::make_unique<SPhyBox>();
  box->m_uDummyName = dummy;
  box->m_fWidth = width;
  box->m_fHeight = height;
  box->m_fLength = length;
  box->m_nData = data;
  box->m_uFlags = flags == 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(flags);
  box->m_pDummy = GetDummyPoint(dummy);
  const float x[2] = {-width / 2.0f, width / 2.0f};
  // A negative height makes the box hang down from the point: -3 gives y from -3 to 0.
  const float y[2] = {height < 0.0f ? height : 0.0f, height > 0.0f ? height : 0.0f};
  const float z[2] = {-length / 2.0f, length / 2.0f};
  // Bottom face 0..3, top face 4..7, each (x0 z0) (x1 z0) (x1 z1) (x0 z1).
  static const int kX[4] = {0, 1, 1, 0};
  static const int kZ[4] = {0, 0, 1, 1};
  // corner % 4 picks the place within a face and corner / 4 the face. Corner 6 is place 2 of the
  // top face, so it takes x[1], y[1] and z[1]. World corners start out equal to the local ones.
  for (int corner = 0; corner < 8; ++corner) {
    const float point[3] = {x[kX[corner % 4]], y[corner / 4], z[kZ[corner % 4]]};
    for (int i = 0; i < 3; ++i) box->m_LocalCorners[corner][i] = box->m_WorldCorners[corner][i] = point[i];
  }
  for (int i = 0; i < 3; ++i) {
    box->m_Min[i] = i == 0 ? x[0] : (i == 1 ? y[0] : z[0]);
    box->m_Max[i] = i == 0 ? x[1] : (i == 1 ? y[1] : z[1]);
    box->m_Centre[i] = (box->m_Min[i] + box->m_Max[i]) / 2.0f;
  }
  m_PhyBoxes[name] = std::move(box);
  return 1;
}

// The child must have no parent actor yet, and the point must exist. The record does not own the
// child: nothing here or in DetachActor deletes it. The child keeps a link back, so that its own
// Unload can remove it from this table before it is destroyed.
int CActor::AttachActor(uint32_t name, uint32_t dummy, CActor* child) {
  SDummyPoint* point = GetDummyPoint(dummy);
  if (child == nullptr || child->m_pParentActor != nullptr || m_Attachments.count(name) != 0 || point == nullptr) {
    return 0;
  }
  // Hanging an ancestor below itself would close a loop.
  for (CActor* actor = this; actor != nullptr; actor = actor->m_pParentActor) {
    if (actor == child) return 0;
  }
  Engine::CSceneNode* node = child->m_pNode;
  // Without both nodes only the records are linked, and the scene tree stays as it was.
  if (node != nullptr && point->m_pNode != nullptr) {
    if (node->GetParent() != nullptr) node->GetParent()->DetachChild(node);
    point->m_pNode->AttachChild(node);
  }
  auto record = std::make_unique<SActorAttachment>();
  record->m_pActor = child;
  record->m_pDummy = point;
  m_Attachments[name] = std::move(record);
  child->m_pParentActor = this;
  child->m_uAttachName = name;
  return 1;
}

int CActor::RemoveSequence(uint32_t name) {
  auto found = m_Sequences.find(name);
  if (found == m_Sequences.end()) return 0;
  // A skill holding the table would be left with a freed one.
  for (auto& skill : m_Skills) {
    if (skill.second->m_pAnimations == found->second.get()) skill.second->m_pAnimations = nullptr;
  }
  m_Sequences.erase(found);
  return 1;
}

// Stops the linked sounds and effects, but their records stay in the actor's own tables, where
// other meshes and skills may still use them.
int CActor::RemoveMesh(uint32_t name) {
  auto found = m_Meshes.find(name);
  if (found == m_Meshes.end()) return 0;
  SActorMesh& mesh = *found->second;
  for (auto& sound : mesh.m_Sounds) StopSound(*sound.second);
  for (auto& effect : mesh.m_Effects) StopEffect(*effect.second);
  if (mesh.m_pEntity != nullptr) DestroyEntity(mesh.m_pEntity);
  m_Meshes.erase(found);
  return 1;
}

int CActor::RemoveDummyPoint(uint32_t name) {
  auto found = m_DummyPoints.find(name);
  if (found == m_DummyPoints.end()) return 0;
  SDummyPoint* point = found->second.get();
  // What hangs on the point lets go of it first.
  std::vector<uint32_t> attached;
  // Names are collected first because DetachActor erases from m_Attachments, which would
  // invalidate this loop's iterator.
  for (const auto& entry : m_Attachments) {
    if (entry.second->m_pDummy == point) attached.push_back(entry.first);
  }
  for (uint32_t entry : attached) DetachActor(entry);
  // Effects on the point survive without a place: the entity is taken off the node before the node
  // is destroyed, and the null pointer tells RemoveEffect to skip the detaching. Boxes likewise
  // stay, with a null point.
  for (auto& effect : m_Effects) {
    if (effect.second->m_pDummy != point) continue;
    if (effect.second->m_pEntity != nullptr && point->m_pNode != nullptr) {
      point->m_pNode->DetachEntity(effect.second->m_pEntity);
    }
    effect.second->m_pDummy = nullptr;
  }
  for (auto& box : m_PhyBoxes) {
    if (box.second->m_pDummy == point) box.second->m_pDummy = nullptr;
  }
  if (point->m_pNode != nullptr) {
    if (m_pNode != nullptr) m_pNode->DetachChild(point->m_pNode);
    if (m_pSceneManager != nullptr) m_pSceneManager->DestroySceneNode(point->m_pNode);
  }
  m_DummyPoints.erase(found);
  return 1;
}

// The entity leaves the dummy point's node before it is destroyed.
int CActor::RemoveEffect(uint32_t name) {
  auto found = m_Effects.find(name);
  if (found == m_Effects.end()) return 0;
  SActorEffect& effect = *found->second;
  if (effect.m_pEntity != nullptr) {
    if (effect.m_pDummy != nullptr && effect.m_pDummy->m_pNode != nullptr) {
      effect.m_pDummy->m_pNode->DetachEntity(effect.m_pEntity);
    }
    if (m_pSceneManager != nullptr) m_pSceneManager->DestroySceneEntity(effect.m_pEntity);
  }
  m_Effects.erase(found);
  // Runs after the erase because Relink drops the entries whose name is no longer in the table. It
  // compares names and never reads the old pointers. Adding the effect again under the same name
  // does not bring back the dropped entries.
  RelinkMeshLists();
  RelinkSkillLists();
  return 1;
}

// The sound is stopped before its resource is released, and the mesh and skill lists lose their
// entries afterwards.
int CActor::RemoveSound(uint32_t name) {
  auto found = m_Sounds.find(name);
  if (found == m_Sounds.end()) return 0;
  StopSound(*found->second);
  found->second->m_Sound.Release();
  m_Sounds.erase(found);
  RelinkMeshLists();
  RelinkSkillLists();
  return 1;
}

// The lists are read to stop what they link to, so those records must still exist. The sounds and
// effects themselves remain with the actor.
int CActor::RemoveSkill(uint32_t name) {
  auto found = m_Skills.find(name);
  if (found == m_Skills.end()) return 0;
  for (auto& sound : found->second->m_Sounds) StopSound(*sound.second);
  for (auto& effect : found->second->m_Effects) StopEffect(*effect.second);
  m_Skills.erase(found);
  return 1;
}

int CActor::RemovePhyBox(uint32_t name) { return m_PhyBoxes.erase(name) != 0 ? 1 : 0; }

// Clears both sides of the link, and the child lives on as an independent actor. Its node goes
// under the scene's root, not back to the parent node it was created under.
int CActor::DetachActor(uint32_t name) {
  auto found = m_Attachments.find(name);
  if (found == m_Attachments.end()) return 0;
  CActor* child = found->second->m_pActor;
  child->m_pParentActor = nullptr;
  child->m_uAttachName = 0;
  Engine::CSceneNode* node = child->m_pNode;
  if (node != nullptr) {
    if (node->GetParent() != nullptr) node->GetParent()->DetachChild(node);
    if (child->m_pSceneManager != nullptr) child->m_pSceneManager->GetRootNode()->AttachChild(node);
  }
  m_Attachments.erase(found);
  return 1;
}

void CActor::DetachAllActors(bool recursive) {
  while (!m_Attachments.empty()) {
    // The child is remembered first, because DetachActor erases the record that points to it.
    CActor* child = m_Attachments.begin()->second->m_pActor;
    DetachActor(m_Attachments.begin()->first);
    if (recursive) child->DetachAllActors(true);
  }
}

// Both names must already be in the actor's tables, and the master mesh must exist; the skill
// versions below do not ask for the latter. The list stores a pointer to the shared record, so one
// sound can belong to several meshes and skills.
int CActor::AddMeshSound(uint32_t mesh, uint32_t sound) {
  SActorMesh* record = GetMesh(mesh);
  SActorSound* target = GetSound(sound);
  if (m_pMasterEntity == nullptr || record == nullptr || target == nullptr || record->m_Sounds.count(sound) != 0) {
    return 0;
  }
  record->m_Sounds[sound] = target;
  return 1;
}

int CActor::AddMeshEffect(uint32_t mesh, uint32_t effect) {
  SActorMesh* record = GetMesh(mesh);
  SActorEffect* target = GetEffect(effect);
  if (m_pMasterEntity == nullptr || record == nullptr || target == nullptr || record->m_Effects.count(effect) != 0) {
    return 0;
  }
  record->m_Effects[effect] = target;
  return 1;
}

// Removes only the link. The sound is not stopped and stays in the actor's table.
int CActor::RemoveMeshSound(uint32_t mesh, uint32_t sound) {
  SActorMesh* record = GetMesh(mesh);
  return record != nullptr && record->m_Sounds.erase(sound) != 0 ? 1 : 0;
}

int CActor::RemoveMeshEffect(uint32_t mesh, uint32_t effect) {
  SActorMesh* record = GetMesh(mesh);
  return record != nullptr && record->m_Effects.erase(effect) != 0 ? 1 : 0;
}

int CActor::AddSkillSound(uint32_t skill, uint32_t sound) {
  SActorSkill* record = GetSkill(skill);
  SActorSound* target = GetSound(sound);
  if (record == nullptr || target == nullptr || record->m_Sounds.count(sound) != 0) return 0;
  record->m_Sounds[sound] = target;
  return 1;
}

int CActor::AddSkillEffect(uint32_t skill, uint32_t effect) {
  SActorSkill* record = GetSkill(skill);
  SActorEffect* target = GetEffect(effect);
  if (record == nullptr || target == nullptr || record->m_Effects.count(effect) != 0) return 0;
  record->m_Effects[effect] = target;
  return 1;
}

// Unlike the mesh version, this also answers 0 when the actor itself has no sound of that name.
int CActor::RemoveSkillSound(uint32_t skill, uint32_t sound) {
  SActorSkill* record = GetSkill(skill);
  if (record == nullptr || GetSound(sound) == nullptr) return 0;
  return record->m_Sounds.erase(sound) != 0 ? 1 : 0;
}

int CActor::RemoveSkillEffect(uint32_t skill, uint32_t effect) {
  SActorSkill* record = GetSkill(skill);
  if (record == nullptr || GetEffect(effect) == nullptr) return 0;
  return record->m_Effects.erase(effect) != 0 ? 1 : 0;
}

void CActor::RelinkMeshLists() {
  for (auto& mesh : m_Meshes) {
    Relink(mesh.second->m_Effects, m_Effects);
    Relink(mesh.second->m_Sounds, m_Sounds);
  }
}

void CActor::RelinkSkillLists() {
  for (auto& skill : m_Skills) {
    Relink(skill.second->m_Effects, m_Effects);
    Relink(skill.second->m_Sounds, m_Sounds);
  }
}

// Compares table pointers, so a skill that was added before its sequence, and therefore holds
// null, does not count as a user.
int CActor::IsSequenceUsed(uint32_t name) {
  const CAnimationTable* table = GetSequence(name);
  if (table == nullptr) return 0;
  for (const auto& skill : m_Skills) {
    if (skill.second->m_pAnimations == table) return 1;
  }
  return 0;
}

// Counts effects and attached actors; physics boxes on the point are not looked at.
int CActor::IsDummyPointUsed(uint32_t name) {
  const SDummyPoint* point = GetDummyPoint(name);
  if (point == nullptr) return 0;
  for (const auto& effect : m_Effects) {
    if (effect.second->m_pDummy == point) return 1;
  }
  for (const auto& attachment : m_Attachments) {
    if (attachment.second->m_pDummy == point) return 1;
  }
  return 0;
}

// Used means linked from a mesh or skill list, whether or not the effect is playing.
int CActor::IsEffectUsed(uint32_t name) {
  for (const auto& mesh : m_Meshes) {
    if (mesh.second->m_Effects.count(name) != 0) return 1;
  }
  for (const auto& skill : m_Skills) {
    if (skill.second->m_Effects.count(name) != 0) return 1;
  }
  return 0;
}

int CActor::IsSoundUsed(uint32_t name) {
  for (const auto& mesh : m_Meshes) {
    if (mesh.second->m_Sounds.count(name) != 0) return 1;
  }
  for (const auto& skill : m_Skills) {
    if (skill.second->m_Sounds.count(name) != 0) return 1;
  }
  return 0;
}

// Points into the node itself, so the result must not be kept beyond the node's life.
const Engine::SBoundingBox* CActor::GetNodeBounds() {
  return m_pNode != nullptr ? &m_pNode->GetBoundingBox() : nullptr;
}

CAnimationTable* CActor::GetSequence(uint32_t name) { return Find(m_Sequences, name); }
SActorMesh* CActor::GetMesh(uint32_t name) { return Find(m_Meshes, name); }
SDummyPoint* CActor::GetDummyPoint(uint32_t name) { return Find(m_DummyPoints, name); }
SActorEffect* CActor::GetEffect(uint32_t name) { return Find(m_Effects, name); }
SActorSound* CActor::GetSound(uint32_t name) { return Find(m_Sounds, name); }
SActorSkill* CActor::GetSkill(uint32_t name) { return Find(m_Skills, name); }
SPhyBox* CActor::GetPhyBox(uint32_t name) { return Find(m_PhyBoxes, name); }

CActor* CActor::GetAttachedActor(uint32_t name) {
  SActorAttachment* attachment = Find(m_Attachments, name);
  return attachment != nullptr ? attachment->m_pActor : nullptr;
}

SActorSound* CActor::GetMeshSound(uint32_t mesh, uint32_t sound) {
  SActorMesh* record = GetMesh(mesh);
  return record != nullptr ? FindLink(record->m_Sounds, sound) : nullptr;
}

SActorEffect* CActor::GetMeshEffect(uint32_t mesh, uint32_t effect) {
  SActorMesh* record = GetMesh(mesh);
  return record != nullptr ? FindLink(record->m_Effects, effect) : nullptr;
}

SActorSound* CActor::GetSkillSound(uint32_t skill, uint32_t sound) {
  SActorSkill* record = GetSkill(skill);
  return record != nullptr ? FindLink(record->m_Sounds, sound) : nullptr;
}

SActorEffect* CActor::GetSkillEffect(uint32_t skill, uint32_t effect) {
  SActorSkill* record = GetSkill(skill);
  return record != nullptr ? FindLink(record->m_Effects, effect) : nullptr;
}

CActor* CActor::GetRootActor() {
  CActor* actor = this;
  while (actor->m_pParentActor != nullptr) actor = actor->m_pParentActor;
  return actor;
}

// Switches scene nodes only. The shown mode and the entity of each mesh stay as they are, so
// making the actor visible again brings back the same meshes.
void CActor::SetVisible(bool visible, bool recursive) {
  if (m_pNode != nullptr) m_pNode->SetVisible(visible ? 1 : 0, 1);
  for (auto& point : m_DummyPoints) {
    if (point.second->m_pNode != nullptr) point.second->m_pNode->SetVisible(visible ? 1 : 0, 1);
  }
  if (!recursive) return;
  for (auto& attachment : m_Attachments) attachment.second->m_pActor->SetVisible(visible, true);
}

// Hiding destroys the entity, so showing the mesh again builds it with the new name. The mask -1
// has every bit set, and mode 1 was only ever stored for a mesh with some flag set, so the old
// mode passes the test again. If the new resource fails, the answer is 0 and the mesh stays hidden
// with the new name. A hidden mesh just gets the name.
int CActor::SetMeshResource(uint32_t mesh, uint32_t meshResource) {
  SActorMesh* record = GetMesh(mesh);
  if (record == nullptr) return 0;
  const int mode = record->m_nShown;
  SetMeshVisible(mesh, 0, -1);
  record->m_uMeshName = meshResource;
  return SetMeshVisible(mesh, mode, -1);
}

int CActor::SetMeshMaterial(uint32_t mesh, uint32_t material) {
  SActorMesh* record = GetMesh(mesh);
  if (record == nullptr) return 0;
  const int mode = record->m_nShown;
  SetMeshVisible(mesh, 0, -1);
  record->m_uMaterialName = material;
  return SetMeshVisible(mesh, mode, -1);
}

// Showing creates the entity on demand and hiding destroys it. A change of mode restarts the shown
// time at 0; asking for the current mode changes nothing and answers 1. Going from one shown mode
// to another keeps the entity.
int CActor::SetMeshVisible(uint32_t mesh, int mode, int mask) {
  SActorMesh* record = GetMesh(mesh);
  if (record == nullptr) return 0;
  // With flags 4, mask 6 shares bit 4 and shows the mesh. Mask 3 shares nothing, so the mode
  // becomes 0 and a mesh already shown is hidden.
  if (mode == 1) mode = (static_cast<uint32_t>(mask) & record->m_uFlags) != 0 ? 1 : 0;
  if (mode == record->m_nShown) return 1;
  if (mode == 0) {
    if (record->m_pEntity != nullptr) {
      DestroyEntity(record->m_pEntity);
      record->m_pEntity = nullptr;
    }
    record->m_nShown = 0;
    record->m_fTimeShown = 0.0f;
    return 1;
  }
  if (record->m_pEntity == nullptr) {
    if (m_pSceneManager == nullptr || m_pNode == nullptr) return 0;
    auto* entity = dynamic_cast<Engine::CSceneEntityMesh*>(
        m_pSceneManager->CreateSceneEntity(NextMeshEntityName(), Engine::CSceneManager::kEntityMesh));
    if (entity == nullptr) return 0;
    // The chain stops at the first step that fails. The animation parent makes the mesh follow the
    // master's animation and is skipped when there is no master.
    const bool made = entity->SetMesh(record->m_uMeshName) != 0 &&
                      entity->SetSubMesh(record->m_uRenderSubMeshName, 0) != 0 &&
                      entity->SetMaterial(record->m_uMaterialName, 0) != 0 &&
                      (m_pMasterEntity == nullptr || entity->SetAnimationParent(m_pMasterEntity) != 0) &&
                      m_pNode->AttachEntity(entity) != 0;
    // The record is still unchanged here, so after a failure the mesh counts as hidden and can be
    // tried again.
    if (!made) {
      DestroyEntity(entity);
      return 0;
    }
    record->m_pEntity = entity;
  }
  record->m_nShown = mode;
  record->m_fTimeShown = 0.0f;
  return 1;
}

// With mode 1 a single call shows the meshes that match the mask and hides the others. The answer
// is 1 even if some mesh could not be shown.
int CActor::SetAllMeshesVisible(int mode, int mask) {
  for (auto& mesh : m_Meshes) SetMeshVisible(mesh.first, mode, mask);
  return 1;
}

// Gives the stored mode, which may be something other than 0 or 1. An unknown name gives 0, the
// same as a hidden mesh.
int CActor::GetMeshVisible(uint32_t mesh) {
  SActorMesh* record = GetMesh(mesh);
  return record != nullptr ? record->m_nShown : 0;
}
