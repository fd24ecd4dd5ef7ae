/*
 * Loads an effect from XML into three maps of timed entries, and writes them back as XML.
 * LoadFromStream clears the old content, parses the stream and passes each section to its Read
 * method; these go through ReadEntries, which creates entries with the Add methods and fills in
 * their time windows. Sound entries also hold a sound resource and a playing channel, so
 * StopSounds has to run before their map is cleared. Save walks the same maps and uses the element
 * and attribute names the readers look for.
 */
#include "VoEngine/src/effect/VoEffect.h"

#include <tinyxml.h>

#include <algorithm>
#include <string>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoXmlText.h"
#include "VoEngine/src/effect/VoEffectText.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/sound/VoSound.h"
#include "VoEngine/src/sound/VoSoundSystem.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CEffect, CResource)

namespace {

const char kSourceFile[] = "VoEffect.cpp";

// Sizes first, then centres in the same axis order, because LoadFromStream reads index i for the
// size and 3 + i for the centre.
const char* const kBoxAttributes[6] = {"default_bound_box_width",    "default_bound_box_height",
                                       "default_bound_box_length",   "default_bound_box_center_x",
                                       "default_bound_box_center_y", "default_bound_box_center_z"};

// The entry of the name's hash in the map, made when absent; null for a null name.
template <typename Entry>
Entry* FindOrAdd(std::map<uint32_t, Entry>* entries, const char* name) {
  // The name is cut before hashing, so two names that differ only past the cut share one entry.
  // The pointer returned stays good while other entries are added, since std::map does not move
  // its elements, but not after Reset clears the map.
  if (name == nullptr) return nullptr;
  const std::string kept = CutEffectName(name, "effect entry");
  Entry& entry = (*entries)[HashName(kept.c_str())];
  // An empty stored name marks an entry that was just made; one found by its hash keeps the name
  // it has.
  if (entry.m_strName.empty()) entry.m_strName = kept;
  return &entry;
}

}  // namespace

CEffect::CEffect(CResourceManager* manager) : CResource(manager) {}

CEffect::~CEffect() { CEffect::Unload(); }

// The conditional binds more loosely than &&, so the result is 0 only when all three maps are
// empty.
int CEffect::IsValid() const { return m_ParticleSystems.empty() && m_Sounds.empty() && m_Shakes.empty() ? 0 : 1; }

void CEffect::StopSounds() {
  CSoundSystem* sounds = GetEngine()->GetSoundSystem();
  for (auto& entry : m_Sounds) {
    // Without a sound system there is no channel to stop, but the handles below are still dropped.
    if (sounds != nullptr) sounds->StopChannel(entry.second.m_Channel);
    // A fresh channel value keeps a later call from stopping the old channel again.
    entry.second.m_Channel = platform::SAudioChannel();
    entry.second.m_pSound.Release();
  }
}

// Stopping the sounds here too: a Reset on its own must not leave a
// channel playing that nothing can reach any more.
void CEffect::Reset() {
  // This must come before m_Sounds.clear(), because the channel handles live in the entries.
  StopSounds();
  std::fill(m_BoxSize, m_BoxSize + 3, 1.0f);
  std::fill(m_BoxCentre, m_BoxCentre + 3, 0.0f);
  m_ParticleSystems.clear();
  m_Sounds.clear();
  m_Shakes.clear();
}

void CEffect::Unload() { CEffect::Reset(); }

SEffectParticleSystem* CEffect::AddParticleSystem(const char* name) { return FindOrAdd(&m_ParticleSystems, name); }

SEffectShake* CEffect::AddShake(const char* name) { return FindOrAdd(&m_Shakes, name); }

SEffectSound* CEffect::AddSound(const char* name, int space) {
  if (name == nullptr) return nullptr;
  const std::string kept = CutEffectName(name, "effect entry");
  const uint32_t hash = HashName(kept.c_str());
  auto found = m_Sounds.find(hash);
  // An existing entry returns before the resource manager is asked, so its space argument is
  // ignored.
  if (found != m_Sounds.end()) return &found->second;
  CResourceManager* manager = GetEngine()->GetResourceManager(kManagerSound);
  if (manager == nullptr) return nullptr;
  CSoundPtr sound = manager->GetResource(hash);
  if (sound.IsNull()) return nullptr;
  // The map is touched only once the sound is in hand, so a failed lookup leaves no half-filled
  // entry behind.
  SEffectSound& entry = m_Sounds[hash];
  entry.m_strName = kept;
  entry.m_nSpace = space;
  entry.m_pSound = sound;
  return &entry;
}

bool CEffect::IsInWindow(float time, float begin, float duration) {
  // With begin 1 and duration 2, time 1.0 is outside, 2.5 inside and 3.0 outside. With duration 0,
  // any time after 1 is inside.
  return time > begin && (time < begin + duration || duration < 0.001f);
}

// Logs and returns 0 from the function that uses it. The do/while wrapper makes it a single
// statement, so it can follow an if without braces, and __LINE__ gives the line of the use.
#define VO_EFFECT_FAIL(message)                                                              \
  do {                                                                                       \
    LogMessage("CEffect::LoadFromStream Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    return 0;                                                                                \
  } while (0)

int CEffect::LoadFromStream() {
  // This check comes before Unload, so an invalid stream leaves the present content in place.
  if (!m_Stream.IsValid()) return 0;
  CEffect::Unload();
  // The parser is given the current pointer together with the full size, which match only at the
  // start of the stream.
  m_Stream.Seek(0, 0);
  TiXmlDocument document;
  if (!ParseXmlText(&document, m_Stream.GetCurrentPointer(), m_Stream.GetSize())) VO_EFFECT_FAIL("Effect file format.");
  const TiXmlElement* root = document.FirstChildElement("Effect");
  if (root == nullptr) VO_EFFECT_FAIL("It is not effect.");

  for (int i = 0; i < 3; ++i) {
    // Each size is raised to at least 1, so 0.2 becomes 1; the centre is taken as read.
    m_BoxSize[i] = std::max(FloatAttribute(root, kBoxAttributes[i]), 1.0f);
    m_BoxCentre[i] = FloatAttribute(root, kBoxAttributes[3 + i]);
  }
  // Sections may come in any order, and unknown ones are passed over. A repeated section adds to
  // the same maps.
  for (const TiXmlElement* section = root->FirstChildElement(); section != nullptr;
       section = section->NextSiblingElement()) {
    if (IsElement(section, "ParticleSystems")) {
      const char* failure = nullptr;
      ReadParticleSystems(section, &failure);
      if (failure != nullptr) VO_EFFECT_FAIL(failure);
    } else if (IsElement(section, "Sounds")) {
      ReadSounds(section);
    } else if (IsElement(section, "Shakes")) {
      ReadShakes(section);
    }
  }
  return 1;
}

#undef VO_EFFECT_FAIL

namespace {

// Every child element of a section as an entry: made by `add` (none skips
// the child), given its window, then read by `read`; false at the first
// entry `read` refuses.
template <typename Add, typename Read>
bool ReadEntries(const TiXmlElement* section, Add add, Read read) {
  for (const TiXmlElement* child = section->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    // A repeated name gives back the earlier entry, so the later child overwrites its window.
    auto* entry = add(child);
    if (entry == nullptr) continue;
    entry->m_fBeginTime = FloatAttribute(child, "begin_time");
    entry->m_fDurationTime = FloatAttribute(child, "duration_time");
    if (!read(child, entry)) return false;
  }
  return true;
}

}  // namespace

void CEffect::ReadParticleSystems(const TiXmlElement* section, const char** failure) {
  const bool read = ReadEntries(
      section, [this](const TiXmlElement* child) { return AddParticleSystem(child->Attribute("name")); },
      [](const TiXmlElement* child, SEffectParticleSystem* entry) { return entry->m_pSystem->LoadFromStream(child); });
  // Written only on failure, so the caller has to start with a null pointer to tell the two cases
  // apart.
  if (!read) *failure = "ParticleSystem error.";
}

void CEffect::ReadSounds(const TiXmlElement* section) {
  // The result can be dropped because this reader accepts every entry. A sound that AddSound
  // cannot find is skipped without failing the load.
  ReadEntries(
      section,
      [this](const TiXmlElement* child) { return AddSound(child->Attribute("name"), IntAttribute(child, "space")); },
      [](const TiXmlElement* child, SEffectSound* entry) {
        // Unlike the space, which is fixed when the entry is made, loop and volume are set again
        // if the name repeats.
        entry->m_bLoop = IntAttribute(child, "loop");
        entry->m_fVolume = FloatAttribute(child, "volume");
        return true;
      });
}

void CEffect::ReadShakes(const TiXmlElement* section) {
  // The reader returns true in every case, so a shake cannot make the load fail.
  ReadEntries(
      section, [this](const TiXmlElement* child) { return AddShake(child->Attribute("name")); },
      [](const TiXmlElement* child, SEffectShake* entry) {
        FloatsAttribute(child, "min_shake", entry->m_MinShake, 3);
        FloatsAttribute(child, "max_shake", entry->m_MaxShake, 3);
        entry->m_fConstantAttenuation = FloatAttribute(child, "constant_attenuation");
        entry->m_fLinearAttenuation = FloatAttribute(child, "linear_attenuation");
        entry->m_fQuadraticAttenuation = FloatAttribute(child, "quadratic_attenuation");
        return true;
      });
}

int CEffect::Save(FILE* file) {
  if (file == nullptr) return 0;
  std::fprintf(file,
               "<Effect default_bound_box_width=\"%f\" default_bound_box_height=\"%f\" "
               "default_bound_box_length=\"%f\" default_bound_box_center_x=\"%f\" "
               "default_bound_box_center_y=\"%f\" default_bound_box_center_z=\"%f\">\n",
               m_BoxSize[0], m_BoxSize[1], m_BoxSize[2], m_BoxCentre[0], m_BoxCentre[1], m_BoxCentre[2]);
  int result = 1;
  std::fputs("\t<ParticleSystems>\n", file);
  for (const auto& item : m_ParticleSystems) {
    const SEffectParticleSystem& entry = item.second;
    std::fprintf(file, "\t\t<ParticleSystem name=\"%s\" begin_time=\"%f\" duration_time=\"%f\">\n",
                 XmlEscaped(entry.m_strName.c_str()).c_str(), entry.m_fBeginTime, entry.m_fDurationTime);
    // A particle system that fails to save makes the result 0, but writing goes on so that the
    // elements are still closed.
    if (!entry.m_pSystem->Save(file, "\t\t\t")) result = 0;
    std::fputs("\t\t</ParticleSystem>\n", file);
  }
  std::fputs("\t</ParticleSystems>\n", file);
  std::fputs("\t<Sounds>\n", file);
  for (const auto& item : m_Sounds) {
    const SEffectSound& entry = item.second;
    std::fprintf(file,
                 "\t\t<Sound name=\"%s\" begin_time=\"%f\" duration_time=\"%f\" loop=\"%d\" space=\"%d\" "
                 "volume=\"%f\" />\n",
                 XmlEscaped(entry.m_strName.c_str()).c_str(), entry.m_fBeginTime, entry.m_fDurationTime, entry.m_bLoop,
                 entry.m_nSpace, entry.m_fVolume);
  }
  std::fputs("\t</Sounds>\n", file);
  std::fputs("\t<Shakes>\n", file);
  for (const auto& item : m_Shakes) {
    const SEffectShake& entry = item.second;
    std::fprintf(file,
                 "\t\t<Shake name=\"%s\" begin_time=\"%f\" duration_time=\"%f\" min_shake=\"%f %f %f\" "
                 "max_shake=\"%f %f %f\" constant_attenuation=\"%f\" linear_attenuation=\"%f\" "
                 "quadratic_attenuation=\"%f\" />\n",
                 XmlEscaped(entry.m_strName.c_str()).c_str(), entry.m_fBeginTime, entry.m_fDurationTime,
                 entry.m_MinShake[0], entry.m_MinShake[1], entry.m_MinShake[2], entry.m_MaxShake[0],
                 entry.m_MaxShake[1], entry.m_MaxShake[2], entry.m_fConstantAttenuation, entry.m_fLinearAttenuation,
                 entry.m_fQuadraticAttenuation);
  }
  std::fputs("\t</Shakes>\n", file);
  std::fputs("</Effect>", file);
  // The stream's error flag stays set once a write fails, so this one test covers the unchecked
  // writes above.
  return std::ferror(file) ? 0 : result;
}

}  // namespace Engine
