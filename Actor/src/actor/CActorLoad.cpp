// CActor: the actor definition file (".actor").
//
// An XML document whose root's first child node is the element "Actor"
// (attribute "master_mesh_name") holding sections, each read in document
// order: "Skeletons" > "Skeleton"; "AnimationSequences" > "Sequence" >
// "Animation" > "Bone"; "DummyPoints" > "DummyPoint"; "Sounds" > "Sound";
// "Effects" > "Effect"; "Meshs" > "Mesh" > "Sound" | "Effect"; "Skills" >
// "Skill" > "Sound" | "Effect"; "PhyBoxs" > "PhyBox". Element names match
// without regard to case, attribute names exactly; unknown elements are
// skipped; entries the actor refuses are skipped without a word.
#include <strings.h>
#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>

#include "Actor/src/actor/CActor.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/core/VoXmlText.h"
#include "VoEngine/src/mesh/VoAnimationState.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"

namespace {

// The type test keeps out comments and text nodes whose value happens to equal the name. Null
// gives false, so callers can pass a missing node straight in.
bool Named(const TiXmlNode* node, const char* name) {
  return node != nullptr && node->Type() == TiXmlNode::TINYXML_ELEMENT && strcasecmp(node->Value(), name) == 0;
}

// Calls visit for every child element of that name, in document order.
template <class Visit>
void ForEach(const TiXmlElement* parent, const char* name, Visit visit) {
  // FirstChildElement and NextSiblingElement step over text and comments, so visit receives
  // elements only.
  for (const TiXmlElement* child = parent->FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement()) {
    if (Named(child, name)) visit(child);
  }
}

// TinyXML returns null for a missing attribute, and that null is handed on to HashName as it is.
uint32_t NameOf(const TiXmlElement* element, const char* attribute) {
  return Engine::HashName(element->Attribute(attribute));
}

// "%d"; missing: the fallback; unreadable or out of range: 0.
int IntOf(const TiXmlElement* element, const char* attribute, int fallback = 0) {
  const char* text = element->Attribute(attribute);
  if (text == nullptr) return fallback;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  // "12abc" gives 12, while "abc" and "99999999999" give 0. The fallback is for an absent
  // attribute only. The INT limits matter where long is wider than int; where it is not, ERANGE
  // catches the overflow.
  if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

// A number that is not finite counts as missing.
float FloatOf(const TiXmlElement* element, const char* attribute) {
  const char* text = element->Attribute(attribute);
  if (text == nullptr) return 0.0f;
  const float value = std::strtof(text, nullptr);
  // strtof accepts "nan" and "inf" and turns an overflow such as "1e50" into infinity; all of
  // these become 0 here.
  return std::isfinite(value) ? value : 0.0f;
}

// Up to `count` numbers apart by spaces; the missing ones are 0.
void VectorOf(const TiXmlElement* element, const char* attribute, float* out, int count) {
  for (int i = 0; i < count; ++i) out[i] = 0.0f;
  const char* text = element->Attribute(attribute);
  for (int i = 0; text != nullptr && i < count; ++i) {
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    // Parsing stops at the first text that is not a number: "1 2" gives 1 2 0, and "1,2,3" gives 1
    // 0 0 because the comma ends it. A value that is not finite only zeroes its own place, so "inf
    // 2 3" gives 0 2 3.
    if (end == text) break;
    out[i] = std::isfinite(value) ? value : 0.0f;
    text = end;
  }
}

// Shortens __FILE__ to the part after the last slash for the log.
const char* FileName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

}  // namespace

// Common exit of the loaders: success passes through as 1, and a failure is logged with the
// caller's line and empties the actor. After a failed parse LoadFromStream has already unloaded,
// so Unload has to accept an actor that is already empty.
int CActor::LoadFrom(const char* function, int loaded, const char* failure, int line) {
  if (loaded != 0) return 1;
  Engine::LogMessage("CActor::%s Error: %s %s %d\n", function, failure, FileName(__FILE__), line);
  Unload();
  return 0;
}

int CActor::LoadFromFile(const char* path) {
  // A null path is turned down before anything is touched, so the actor keeps its content; a
  // failed read, by contrast, unloads it.
  if (path == nullptr) return 0;
  Engine::LogMessage("Load from file: %s\n", path);
  Engine::CStream stream;
  if (stream.LoadFromFile(path) == 0) return LoadFrom("LoadFromFile", 0, "Load file fail.", __LINE__);
  // LoadFromStream runs while the arguments are evaluated, so LoadFrom sees only its result.
  return LoadFrom("LoadFromFile", LoadFromStream(stream), "Load stream fail.", __LINE__);
}

int CActor::LoadFromZip(const char* packagePath, const char* entry) {
  if (packagePath == nullptr || entry == nullptr) return 0;
  Engine::LogMessage("Load from zip: %s<%s>\n", packagePath, entry);
  Engine::CStream stream;
  if (stream.LoadFromZip(packagePath, entry) == 0) return LoadFrom("LoadFromZip", 0, "Load zip fail.", __LINE__);
  return LoadFrom("LoadFromZip", LoadFromStream(stream), "Load stream fail.", __LINE__);
}

// Takes a package that is already open, so the log can name only the entry.
int CActor::LoadFromZip(ZZIP_DIR* package, const char* entry) {
  if (package == nullptr || entry == nullptr) return 0;
  Engine::LogMessage("Load from zip: <%s>\n", entry);
  Engine::CStream stream;
  if (stream.LoadFromZip(package, entry) == 0) return LoadFrom("LoadFromZip", 0, "Load zip fail.", __LINE__);
  return LoadFrom("LoadFromZip", LoadFromStream(stream), "Load stream fail.", __LINE__);
}

int CActor::LoadFromStream(Engine::CStream& stream) {
  // Loading replaces: without this, the new entries would be added to those of the previous
  // definition.
  Unload();
  // Only the part from the current position to the end is parsed, so a stream already read in part
  // is not rewound.
  const uint32_t left = stream.GetSize() - stream.GetPosition();
  const unsigned char* bytes = left > 0 ? stream.GetCurrentPointer() : nullptr;
  // A NUL inside the bytes ends the text; deep nesting is refused unparsed.
  TiXmlDocument document;
  if (!Engine::ParseXmlText(&document, bytes, left, TIXML_ENCODING_UNKNOWN)) {
    Unload();
    return 0;
  }
  const TiXmlElement* root = document.RootElement();
  const TiXmlNode* first = root != nullptr ? root->FirstChild() : nullptr;
  // Well-formed XML without an Actor element here still counts as loaded and leaves an actor with
  // no entries. FirstChild also returns comments, so a comment placed before Actor has the same
  // result.
  if (!Named(first, "Actor")) return 1;
  const TiXmlElement* actor = first->ToElement();
  // Comes before the sections because LoadAnimationSequences looks its animations up on the master
  // entity.
  CreateMesh(NameOf(actor, "master_mesh_name"));
  return LoadSections(actor);
}

// One pass with nothing sorted or deferred: a section can build only on what earlier ones have
// added, so the order in the file matters. A section that appears twice is read twice. The result
// is always 1, as refused entries do not fail the load.
int CActor::LoadSections(const TiXmlElement* actor) {
  for (const TiXmlElement* section = actor->FirstChildElement(); section != nullptr;
       section = section->NextSiblingElement()) {
    if (Named(section, "Skeletons")) {
      LoadSkeletons(section);
      // The skeletons' animations get mixer records.
      m_Mixer.BindMesh(m_pMasterEntity);
    } else if (Named(section, "AnimationSequences")) {
      LoadAnimationSequences(section);
    } else if (Named(section, "Meshs")) {
      LoadMeshs(section);
    } else if (Named(section, "DummyPoints")) {
      LoadDummyPoints(section);
    } else if (Named(section, "Effects")) {
      LoadEffects(section);
    } else if (Named(section, "Sounds")) {
      LoadSounds(section);
    } else if (Named(section, "Skills")) {
      LoadSkills(section);
    } else if (Named(section, "PhyBoxs")) {
      LoadPhyBoxs(section);
    }
  }
  return 1;
}

int CActor::LoadSkeletons(const TiXmlElement* section) {
  ForEach(section, "Skeleton", [this](const TiXmlElement* skeleton) {
    const char* name = skeleton->Attribute("name");
    // Passing null for "%s" is undefined, so a missing name is logged as an empty string.
    Engine::LogMessage("\tLoad Skeleton = %s\n", name != nullptr ? name : "");
    AddSkeleton(Engine::HashName(name));
  });
  return 1;
}

int CActor::LoadAnimationSequences(const TiXmlElement* section) {
  ForEach(section, "Sequence", [this](const TiXmlElement* sequence) {
    const char* name = sequence->Attribute("name");
    Engine::LogMessage("\tLoad Sequence = %s\n", name != nullptr ? name : "");
    // Collects the whole sequence first, so that AddSequence is called once with the complete
    // table.
    CAnimationTable animations;
    ForEach(sequence, "Animation", [&](const TiXmlElement* animation) {
      const char* animationName = animation->Attribute("name");
      Engine::LogMessage("\t\tAnimation = %s\n", animationName != nullptr ? animationName : "");
      const uint32_t key = Engine::HashName(animationName);
      Engine::CAnimationState* state =
          m_pMasterEntity != nullptr ? m_pMasterEntity->GetAnimationState(key) : nullptr;
      // An animation the master mesh does not have would play nothing.
      if (state == nullptr) return;
      // The record starts from the mesh's animation state; the attributes below then overwrite its
      // settings, with missing ones read as 0.
      SMixerAnimation record(state);
      record.m_nEnabled = IntOf(animation, "enable") != 0 ? 1 : 0;
      record.m_nLoop = IntOf(animation, "loop") != 0 ? 1 : 0;
      record.m_fInitTime = FloatOf(animation, "init_time");
      record.m_fFinishTime = FloatOf(animation, "finish_time");
      record.m_fBeginTime = FloatOf(animation, "begin_time");
      record.m_fFadeIn = FloatOf(animation, "fade_in_time");
      record.m_fFadeOut = FloatOf(animation, "fade_out_time");
      record.m_fDuration = FloatOf(animation, "duration_time");
      // A duration that is missing, zero or negative means the full length of the animation: 0.5
      // is kept, 0 becomes GetLength().
      if (record.m_fDuration < 0.001f) record.m_fDuration = state->GetLength();
      ForEach(animation, "Bone", [&](const TiXmlElement* bone) {
        const int index = IntOf(bone, "index");
        // An index outside the weight table is skipped; bones the file does not list keep the
        // weight the record was built with.
        if (index >= 0 && index < static_cast<int>(record.m_BoneWeights.size())) {
          record.m_BoneWeights[index] = FloatOf(bone, "value");
        }
      });
      // emplace does not replace an existing key, so the old record is erased first and the last
      // animation of a name wins. One that the mesh lacks has returned earlier and leaves the
      // previous record in place.
      animations.erase(key);
      animations.emplace(key, std::move(record));
    });
    // A sequence whose animations were all skipped is not added.
    if (!animations.empty()) AddSequence(Engine::HashName(name), animations);
  });
  return 1;
}

int CActor::LoadMeshs(const TiXmlElement* section) {
  ForEach(section, "Mesh", [this](const TiXmlElement* mesh) {
    const uint32_t name = NameOf(mesh, "name");
    // Missing flags are passed as -1, every bit set, which differs from a written "0". When
    // AddMesh refuses the mesh, its children are skipped too, as they are attached through the
    // mesh's name.
    if (AddMesh(name, NameOf(mesh, "mesh_name"), NameOf(mesh, "material_name"), NameOf(mesh, "render_submesh_name"),
                NameOf(mesh, "physic_submesh_name"), IntOf(mesh, "flags", -1)) == 0) {
      return;
    }
    // A single loop over both kinds keeps sounds and effects in document order, where two ForEach
    // calls would group them by kind.
    for (const TiXmlElement* child = mesh->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
      if (Named(child, "Sound")) AddMeshSound(name, NameOf(child, "name"));
      if (Named(child, "Effect")) AddMeshEffect(name, NameOf(child, "name"));
    }
  });
  return 1;
}

int CActor::LoadDummyPoints(const TiXmlElement* section) {
  ForEach(section, "DummyPoint", [this](const TiXmlElement* point) {
    // VectorOf writes every element, so the arrays need no initial values. An attribute left out
    // arrives as zeros, the scale included.
    float scale[3], position[3], orientation[4];
    VectorOf(point, "local_scale", scale, 3);
    VectorOf(point, "local_position", position, 3);
    VectorOf(point, "local_orientation", orientation, 4);
    AddDummyPoint(NameOf(point, "name"), IntOf(point, "bone_index"), scale, position, orientation);
  });
  return 1;
}

int CActor::LoadEffects(const TiXmlElement* section) {
  ForEach(section, "Effect", [this](const TiXmlElement* effect) {
    // Times left out are passed as 0. The result is not looked at, so a refused effect does not
    // stop the ones after it.
    AddEffect(NameOf(effect, "name"), NameOf(effect, "effect_name"), NameOf(effect, "dummy_name"),
              FloatOf(effect, "begin_time"), FloatOf(effect, "duration_time"));
  });
  return 1;
}

int CActor::LoadSounds(const TiXmlElement* section) {
  ForEach(section, "Sound", [this](const TiXmlElement* sound) {
    AddSound(NameOf(sound, "name"), NameOf(sound, "sound_name"), FloatOf(sound, "begin_time"),
             FloatOf(sound, "duration_time"));
  });
  return 1;
}

int CActor::LoadSkills(const TiXmlElement* section) {
  ForEach(section, "Skill", [this](const TiXmlElement* skill) {
    const uint32_t name = NameOf(skill, "name");
    // The same rule as for meshes: a refused skill takes its sounds and effects with it, because
    // they are added by the skill's name.
    if (AddSkill(name, NameOf(skill, "animation")) == 0) return;
    for (const TiXmlElement* child = skill->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
      if (Named(child, "Sound")) AddSkillSound(name, NameOf(child, "name"));
      if (Named(child, "Effect")) AddSkillEffect(name, NameOf(child, "name"));
    }
  });
  return 1;
}

int CActor::LoadPhyBoxs(const TiXmlElement* section) {
  ForEach(section, "PhyBox", [this](const TiXmlElement* box) {
    // Sizes, data and flags left out are passed as 0; unlike a mesh, a box has no special value
    // for missing flags.
    AddPhyBox(NameOf(box, "name"), NameOf(box, "dummy_name"), FloatOf(box, "width"), FloatOf(box, "height"),
              FloatOf(box, "length"), IntOf(box, "data"), IntOf(box, "flags"));
  });
  return 1;
}
