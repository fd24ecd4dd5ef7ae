/*
 * Builds, runs, draws and saves a particle system whose particles live in one fixed array,
 * threaded into a free and a living list. LoadFromStream clears the old content and fills pool,
 * gfx, material, emitters and affectors from XML; Save writes the same shape back. While playing,
 * Update lets emitters move particles from the free list to the living one, lets affectors change
 * them, then ages them, which returns the expired ones to the free list. Render settings are only
 * stored when read; a pending flag makes the next playing Update push them into a cloned material.
 * Both lists point into the array, so resizing it must be followed by relinking.
 */
#include "VoEngine/src/effect/VoParticleSystem.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/effect/VoAffectorBase.h"
#include "VoEngine/src/effect/VoAffectorFactory.h"
#include "VoEngine/src/effect/VoEffectText.h"
#include "VoEngine/src/effect/VoEmitterBase.h"
#include "VoEngine/src/effect/VoEmitterFactory.h"
#include "VoEngine/src/effect/VoGfxBase.h"
#include "VoEngine/src/effect/VoGfxFactory.h"
#include "VoEngine/src/effect/VoParticleSystemProperty.h"
#include "VoEngine/src/gl/VoGLEnumTable.h"
#include "VoEngine/src/material/VoMatPassGroup.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CParticleSystem, CBase)

namespace {

const char kSourceFile[] = "VoParticleSystem.cpp";

CResourceManager* Manager(int index) {
  return GetEngine()->GetResourceManager(index);
}

// Any other value, GL_MIRRORED_REPEAT included, makes ApplyMaterialSettings keep the wrap the
// texture unit already has.
bool IsWrapMode(GLenum value) { return value == GL_REPEAT || value == GL_CLAMP_TO_EDGE; }

// The writer's name of a GL value; "" for one the table lacks.
const char* EnumName(GLenum value) {
  const char* name = GetGLEnumName(value);
  return name != nullptr ? name : "";
}

// The name up to its second '.', so a copy's name gives its source's.
std::string SourceName(const char* name) {
  // "smoke.mtl.Clone3" gives "smoke.mtl"; a name with fewer than two dots comes back whole.
  std::string text(name != nullptr ? name : "");
  const size_t first = text.find('.');
  // Without a first dot the second search is skipped, because npos + 1 wraps to 0 and would search
  // from the start again.
  const size_t second = first == std::string::npos ? first : text.find('.', first + 1);
  if (second != std::string::npos) text.resize(second);
  return text;
}

// A counted grid side or duration from a file; a negative one would become
// billions of cells once unsigned.
int NotNegative(int value) { return std::max(value, 0); }

}  // namespace

CParticleSystem::CParticleSystem() {
  // Reset leaves neither gfx nor pool behind, so both have to be made after it.
  Reset();
  m_pGfx = CGfxFactory::Create(1);
  SetPool(0, kDefaultQuota);
}

CParticleSystem::~CParticleSystem() { Clear(); }

CParticleSystemProperty* CParticleSystem::GetProperty() const { return CParticleSystemProperty::GetInstance(); }

// Emitters, affectors and gfx go back to the factories that made them. The list heads are nulled
// because they point into the pool freed here; m_nLivingCount is left for Reset to zero.
void CParticleSystem::DestroyParts() {
  for (CEmitterBase* emitter : m_Emitters) CEmitterFactory::Destroy(emitter);
  for (CAffectorBase* affector : m_Affectors) CAffectorFactory::Destroy(affector);
  m_Emitters.clear();
  m_Affectors.clear();
  CGfxFactory::Destroy(m_pGfx);
  m_pGfx = nullptr;
  m_Pool.clear();
  // clear alone keeps the capacity; this asks for the memory of a large pool to be given back.
  m_Pool.shrink_to_fit();
  m_pLiving = nullptr;
  m_pFree = nullptr;
}

// Destroying what is held rather than only forgetting it, so a Reset on its
// own cannot leak.
void CParticleSystem::Reset() {
  DestroyParts();
  m_nParticleType = 0;
  m_nQuota = 0;
  m_nLivingCount = 0;
  m_bClone = 0;
  m_bSettingsPending = 1;
  m_strMaterialName.clear();
  m_nRenderID = kDefaultRenderID;
  m_eBlendSrc = GL_SRC_ALPHA;
  m_eBlendDst = GL_DST_ALPHA;
  m_eWrapS = GL_REPEAT;
  m_eWrapT = GL_REPEAT;
  m_nColumns = 1;
  m_nRows = 1;
  m_nFrameDuration = 0;
  m_fUScroll = 0.0f;
  m_fVScroll = 0.0f;
  std::fill(m_Scale, m_Scale + 3, 1.0f);
  std::fill(m_Position, m_Position + 3, 0.0f);
  std::fill(m_Orientation, m_Orientation + 3, 0.0f);
  m_Orientation[3] = 1.0f;
  m_bPlaying = 0;
}

void CParticleSystem::Clear() {
  m_pTexture.Release();
  CMaterial::Release(&m_pMaterial);
  Reset();
}

int CParticleSystem::SetPool(int type, int quota) {
  // Both refusals return before the first assignment, so the old pool and its lists stay usable.
  // Only a quota that is too large is logged.
  if (quota <= 0) return 0;
  if (quota > kMaxQuota) {
    LogMessage("Warning: particle quota %d refused, at most %d\n", quota, kMaxQuota);
    return 0;
  }
  m_nParticleType = type;
  m_nQuota = quota;
  // This may move the array, which makes earlier particle pointers stale, so FreeAll has to relink
  // it. Living particles are lost even when the quota stays the same and only the type changes.
  m_Pool.assign(static_cast<size_t>(quota), CParticle());
  m_pFree = nullptr;
  m_pLiving = nullptr;
  FreeAll();
  return 1;
}

void CParticleSystem::FreeAll() {
  CParticle* next = nullptr;
  // Walking backwards makes the list run in array order: with three particles, slot 2 ends the
  // list, slot 1 points to 2, slot 0 to 1, and slot 0 becomes the head. The test comes before the
  // decrement, so the unsigned index stops at 0 without wrapping, and an empty pool gives two null
  // lists.
  for (size_t i = m_Pool.size(); i-- > 0;) {
    m_Pool[i].m_pNext = next;
    next = &m_Pool[i];
  }
  m_pFree = next;
  m_pLiving = nullptr;
  // Nothing lives now: a Render before the next update must draw nothing.
  m_nLivingCount = 0;
}

// A macro rather than a function, so that the return leaves the loader itself and __LINE__ names
// the branch that failed.
#define VO_PARTICLE_FAIL(message)                                                                    \
  do {                                                                                               \
    LogMessage("CParticleSystem::LoadFromStream Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    return 0;                                                                                        \
  } while (0)

int CParticleSystem::LoadFromStream(const TiXmlElement* element) {
  if (element == nullptr) return 0;
  // Clearing comes before the search for "Particle", so an element without one still drops the
  // former content and counts as a success.
  Clear();
  const TiXmlElement* particle = element->FirstChildElement("Particle");
  if (particle == nullptr) return 1;

  // A quota out of range leaves the system without a pool: it never emits.
  SetPool(IntAttribute(particle, "type"), IntAttribute(particle, "quota"));
  CGfxFactory::Destroy(m_pGfx);
  // Create may leave this null, so uses of m_pGfx test it first.
  m_pGfx = CGfxFactory::Create(IntAttribute(particle, "gfx"));

  for (const TiXmlElement* child = particle->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    if (IsElement(child, "Gfx")) {
      if (m_pGfx != nullptr) m_pGfx->LoadFromXml(child);
    } else if (IsElement(child, "Material")) {
      if (const char* failure = LoadMaterial(child)) VO_PARTICLE_FAIL(failure);
    } else if (IsElement(child, "Emitter")) {
      CEmitterBase* emitter = CEmitterFactory::Create(IntAttribute(child, "type"), this);
      // A type that yields no emitter is skipped and loading goes on, while an emitter that cannot
      // read its element fails the whole load. Affectors follow the same rule.
      if (emitter == nullptr) continue;
      // Stored before it is loaded, so that after a failure DestroyParts still finds it and gives
      // it back.
      m_Emitters.push_back(emitter);
      float position[3];
      float orientation[4];
      FloatsAttribute(child, "position", position, 3);
      FloatsAttribute(child, "orientation", orientation, 4);
      emitter->SetPosition(position[0], position[1], position[2]);
      emitter->SetOrientation(orientation[0], orientation[1], orientation[2], orientation[3]);
      if (!emitter->LoadFromXml(child)) VO_PARTICLE_FAIL("Emitter error.");
    } else if (IsElement(child, "Affector")) {
      CAffectorBase* affector = CAffectorFactory::Create(IntAttribute(child, "type"), this);
      if (affector == nullptr) continue;
      m_Affectors.push_back(affector);
      if (!affector->LoadFromXml(child)) VO_PARTICLE_FAIL("Affector error.");
    }
  }
  return 1;
}

#undef VO_PARTICLE_FAIL

const char* CParticleSystem::LoadMaterial(const TiXmlElement* element) {
  const int clone = IntAttribute(element, "clone");
  // This comes first because it sets the pending flag from clone; the children read below then
  // only add settings to the chosen material.
  if (!SetMaterial(element->Attribute("name"), clone)) return "Material error.";
  for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    if (clone == 0) {
      // A shared material takes no settings, but its texture is still loaded.
      CResourceManager* textures = Manager(kManagerTexture);
      const char* name = child->Attribute("name");
      // The result is dropped on purpose: the call only gets the texture loaded, and m_pTexture is
      // not touched.
      if (IsElement(child, "TextureUnit") && textures != nullptr && name != nullptr) textures->GetResource(name);
      continue;
    }
    if (IsElement(child, "RenderID")) {
      m_nRenderID = IntAttribute(child, "id");
      m_bSettingsPending = 1;
    } else if (IsElement(child, "BlendFunc")) {
      m_eBlendSrc = GetGLEnumValue(child->Attribute("sfactor"));
      m_eBlendDst = GetGLEnumValue(child->Attribute("dfactor"));
      m_bSettingsPending = 1;
    } else if (IsElement(child, "TextureUnit")) {
      LoadTextureUnit(child);
    }
  }
  return nullptr;
}

void CParticleSystem::LoadTextureUnit(const TiXmlElement* element) {
  CResourceManager* textures = Manager(kManagerTexture);
  const char* name = element->Attribute("name");
  // Released before the lookup, so a unit without a name or a texture manager ends up empty
  // instead of keeping the previous texture.
  m_pTexture.Release();
  if (textures != nullptr && name != nullptr) m_pTexture = textures->GetResource(name);
  m_eWrapS = GetGLEnumValue(element->Attribute("wraps"));
  m_eWrapT = GetGLEnumValue(element->Attribute("wrapt"));
  m_fUScroll = FloatAttribute(element, "uscroll");
  m_fVScroll = FloatAttribute(element, "vscroll");
  m_nColumns = NotNegative(IntAttribute(element, "cols"));
  m_nRows = NotNegative(IntAttribute(element, "rows"));
  m_nFrameDuration = NotNegative(IntAttribute(element, "duration"));
  m_bSettingsPending = 1;
}

int CParticleSystem::SetMaterial(const char* name, int clone) {
  CResourceManager* materials = Manager(kManagerMaterial);
  if (name == nullptr || materials == nullptr) return 0;
  const uint32_t hash = HashName(name);
  if (hash == 0xFFFFFFFFu) return 0;
  CMaterialPtr source = materials->GetResource(hash);
  if (source.IsNull() || !source->IsValid()) return 0;

  // The checks above return before this point, so an unknown name leaves the present material in
  // place.
  CMaterial::Release(&m_pMaterial);
  if (clone != 0) {
    // The copy's name must fit the engine's names, or the copy could not be
    // found again by it.
    const std::string suffix = ".Clone" + std::to_string(CEngine::GetNextCloneId());
    std::string base(source->GetName());
    // The suffix is kept whole and the base gives way: ".Clone12" takes 8 characters, so the base
    // may keep kMaxEffectName - 8. Cutting the end of the joined name instead could lose the
    // number that makes it unique.
    const size_t room = static_cast<size_t>(kMaxEffectName) - suffix.size();
    if (base.size() > room) {
      LogMessage("Warning: material name cut for its copy: %.32s...\n", base.c_str());
      base.resize(room);
    }
    CMaterialPtr copy = materials->AddCopy((base + suffix).c_str(), materials->GetResource(hash));
    if (copy.IsNull() || !copy->IsValid()) return 0;
    m_pMaterial = copy;
  } else {
    m_pMaterial = source;
  }
  m_bClone = clone;
  // A clone has settings to receive at the next playing Update, even if they are still the
  // defaults; a shared material has none.
  m_bSettingsPending = clone;
  // Taken from the source, not from the copy, because Save writes this name and the ".Clone"
  // number is only good for this run. SourceName also strips it when the source is itself a clone
  // with a two-part name.
  m_strMaterialName = CutEffectName(SourceName(source->GetName()).c_str(), "material");
  return 1;
}

void CParticleSystem::ApplyMaterialSettings() {
  // An early return leaves the pending flag set, so the settings wait until there is a valid clone
  // to take them.
  if (m_bClone == 0 || m_bSettingsPending == 0 || m_pMaterial.IsNull() || !m_pMaterial->IsValid()) return;
  for (const auto& solution : m_pMaterial->GetSolutions()) {
    for (const auto& group : solution.second->GetPassGroups()) {
      for (CMatPass* pass : group.second->GetPasses()) {
        pass->SetRenderID(m_nRenderID);
        pass->SetBlendSrc(m_eBlendSrc);
        pass->SetBlendDst(m_eBlendDst);
        pass->SetTexture(0, m_pTexture);
        // The unit keeps its filters, and a wrap value GL would refuse.
        const CTextureUnit* unit = pass->GetTextureUnit(0);
        pass->SetFilter(0, unit->GetMinFilter(), unit->GetMagFilter(),
                        IsWrapMode(m_eWrapS) ? m_eWrapS : unit->GetWrapS(),
                        IsWrapMode(m_eWrapT) ? m_eWrapT : unit->GetWrapT());
        // The casts cannot wrap: LoadTextureUnit stores no negative value, and the defaults are 1,
        // 1 and 0.
        pass->SetFrames(0, static_cast<unsigned int>(m_nColumns), static_cast<unsigned int>(m_nRows),
                        static_cast<unsigned int>(m_nFrameDuration));
        pass->SetUScroll(0, m_fUScroll);
        pass->SetVScroll(0, m_fVScroll);
      }
    }
  }
  m_bSettingsPending = 0;
}

// Stop runs first, so starting a playing system restarts it. The flag is set after it because Stop
// clears it.
void CParticleSystem::Start() {
  Stop();
  m_bPlaying = 1;
  for (CEmitterBase* emitter : m_Emitters) emitter->Start();
  for (CAffectorBase* affector : m_Affectors) affector->Start();
}

void CParticleSystem::Stop() {
  m_bPlaying = 0;
  for (CEmitterBase* emitter : m_Emitters) emitter->Stop();
  for (CAffectorBase* affector : m_Affectors) affector->Stop();
  FreeAll();
}

// The caller must supply three floats, since the copied size is that of the member. SetPosition
// needs three as well, SetOrientation four.
void CParticleSystem::SetScale(const float* scale) {
  if (scale != nullptr) std::memcpy(m_Scale, scale, sizeof(m_Scale));
}

void CParticleSystem::SetPosition(const float* position) {
  if (position != nullptr) std::memcpy(m_Position, position, sizeof(m_Position));
}

void CParticleSystem::SetOrientation(const float* orientation) {
  if (orientation != nullptr) std::memcpy(m_Orientation, orientation, sizeof(m_Orientation));
}

void CParticleSystem::Update(float frameTime) {
  // A stopped system neither emits nor ages, and its pending settings wait for the next start.
  if (m_bPlaying == 0) return;
  ApplyMaterialSettings();
  for (CEmitterBase* emitter : m_Emitters) {
    emitter->Update(frameTime);
    if (emitter->IsEmitting() != 0) {
      const int due = emitter->GetEmitCount();
      // Emitters share one free list, so earlier ones are served first: with 5 free slots, a first
      // emitter due 4 gets all 4, and a second due 3 gets 1 and loses 2.
      for (int i = 0; i < due && m_pFree != nullptr; ++i) {
        // The particle stays at the head of the free list until Emit accepts it, so a refusal
        // leaves both lists as they were.
        CParticle* particle = m_pFree;
        // A refusal would repeat for every remaining one.
        if (!emitter->Emit(particle)) break;
        // The link is read after Emit, so an emitter must not alter m_pNext. The newborn then
        // becomes the head of the living list, which therefore runs from newest to oldest.
        m_pFree = particle->m_pNext;
        particle->m_pNext = m_pLiving;
        m_pLiving = particle;
      }
    }
    // Particles that found no free slot are lost, not postponed.
    emitter->ConsumeEmitted();
  }
  // One affector goes through the whole living list before the next begins, so a later one sees
  // the changes of the earlier ones and their order matters. Particles emitted in this update are
  // already included.
  for (CAffectorBase* affector : m_Affectors) {
    affector->Update(frameTime);
    for (CParticle* particle = m_pLiving; particle != nullptr; particle = particle->m_pNext) affector->Affect(particle);
  }
  Age(frameTime);
}

void CParticleSystem::Age(float frameTime) {
  int living = 0;
  // Points at the pointer that leads to the current particle, so the head and a middle one are
  // unlinked alike. With A, B, C living and B expired, link is A's m_pNext: it receives C, B goes
  // to the free list, and link stays put so that C is tested next.
  CParticle** link = &m_pLiving;
  while (*link != nullptr) {
    CParticle* particle = *link;
    particle->m_fAge += frameTime;
    // A particle whose age exactly reaches its life expires, and it does so before it would be
    // moved or counted.
    if (particle->m_fAge >= particle->m_fLife) {
      *link = particle->m_pNext;
      particle->m_pNext = m_pFree;
      m_pFree = particle;
      continue;
    }
    // The velocity is a step per update; frameTime does not scale it.
    for (int i = 0; i < 3; ++i) particle->m_Position[i] += particle->m_Velocity[i];
    ++living;
    link = &particle->m_pNext;
  }
  // Until this line the count still describes the previous update, while the list has already
  // changed. Render passes both to the gfx, so it belongs after a finished Update.
  m_nLivingCount = living;
}

void CParticleSystem::PrepareFrame(CCamera* camera) {
  if (m_pGfx != nullptr) m_pGfx->PrepareFrame(camera);
}

void CParticleSystem::Render(CCamera* camera, SBoundingBox* box) {
  if (m_pGfx != nullptr && m_nLivingCount >= 1) m_pGfx->Render(camera, m_pLiving, m_nLivingCount, box);
}

int CParticleSystem::Save(FILE* file, const char* indent) const {
  if (file == nullptr || indent == nullptr) return 0;
  // Gfx, emitters and affectors write their own content two levels below "Particle", inside the
  // tags written here.
  const std::string nested = std::string(indent) + "\t\t";
  // A system without gfx writes kind -1, which reads back as none.
  std::fprintf(file, "%s<Particle type=\"%d\" quota=\"%d\" gfx=\"%d\">\n", indent, m_nParticleType, m_nQuota,
               m_pGfx != nullptr ? m_pGfx->GetType() : -1);
  std::fprintf(file, "%s\t<Gfx>\n", indent);
  if (m_pGfx != nullptr) m_pGfx->Save(file, nested.c_str());
  std::fprintf(file, "%s\t</Gfx>\n", indent);
  // Without a material there is no name to write: an empty one would not load.
  if (!m_strMaterialName.empty()) {
    std::fprintf(file, "%s\t<Material name=\"%s\" clone=\"%d\">\n", indent,
                 XmlEscaped(m_strMaterialName.c_str()).c_str(), m_bClone);
    // Render id and blend factors depend on the texture too: a clone without a valid one is saved
    // as an empty "Material" element.
    if (!m_pTexture.IsNull() && m_pTexture->IsValid()) {
      std::fprintf(file, "%s\t\t<RenderID id=\"%d\" />\n", indent, m_nRenderID);
      std::fprintf(file, "%s\t\t<BlendFunc sfactor=\"%s\" dfactor=\"%s\" />\n", indent, EnumName(m_eBlendSrc),
                   EnumName(m_eBlendDst));
      std::fprintf(file,
                   "%s\t\t<TextureUnit channel=\"0\" name=\"%s\" wraps=\"%s\" wrapt=\"%s\" uscroll=\"%f\" "
                   "vscroll=\"%f\" cols=\"%d\" rows=\"%d\" duration=\"%d\" />\n",
                   indent, XmlEscaped(m_pTexture->GetName()).c_str(), EnumName(m_eWrapS), EnumName(m_eWrapT),
                   m_fUScroll, m_fVScroll, m_nColumns, m_nRows, m_nFrameDuration);
    }
    std::fprintf(file, "%s\t</Material>\n", indent);
  }
  for (const CEmitterBase* emitter : m_Emitters) {
    const float* p = emitter->GetPosition();
    const float* q = emitter->GetOrientation();
    // "%f" keeps six decimals, so a reloaded position or orientation can differ slightly from the
    // live one.
    std::fprintf(file, "%s\t<Emitter type=\"%d\" position=\"%f %f %f\" orientation=\"%f %f %f %f\">\n", indent,
                 emitter->GetType(), p[0], p[1], p[2], q[0], q[1], q[2], q[3]);
    emitter->Save(file, nested.c_str());
    std::fprintf(file, "%s\t</Emitter>\n", indent);
  }
  for (const CAffectorBase* affector : m_Affectors) {
    std::fprintf(file, "%s\t<Affector type=\"%d\">\n", indent, affector->GetType());
    affector->Save(file, nested.c_str());
    std::fprintf(file, "%s\t</Affector>\n", indent);
  }
  std::fprintf(file, "%s</Particle>\n", indent);
  return 1;
}

}  // namespace Engine
