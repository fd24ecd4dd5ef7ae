// zorvo_model: writes the binary demo content (meshes, textures and actor
// files) from a few lines of text.
//
//   zorvo_model [--plain] <input.txt> <output> [<input.txt> <output>...]
//
// One statement a line; '#' starts a comment. A mesh file:
//
//   box <width> <height> <depth>     a box centred on the origin
//   centre <x> <y> <z>               or on this point (a beam from its end)
//   submesh <name>                   the sub-mesh's name (default "box")
//   material <name>                  the material the sub-mesh draws with
//   skin <skeleton file>             every vertex on the skeleton's first bone
//
// A skeleton file (".skeleton"): a chain of bones one unit apart, at rest,
// and named animations of a length that hold the rest pose:
//
//   bones <count>
//   bone <index> <name>              names a bone (default "bone<index>")
//   animation <name> <seconds> [fall <degrees>]
//
// An animation with "fall" turns the first bone (and all a skinned mesh
// hangs on it) about x by the degrees over its first 60 % and holds there:
// a body falling over.
//
// An actor file (".actor"): a master mesh (the skeleton and animations) and
// the meshes it shows (each drawn with a sub-mesh of a mesh file and a
// material; `flags`, 1 when left out, are the bits the actor's show-all call
// matches); for world effects, bombs, traps and task objects the
// "play_effect" skill that plays one effect on a dummy "root" for the
// seconds (0: until the skill is stopped); for fighters dummies, and
// animations of the master mesh's skeleton each played by a sequence and a
// skill of its name (loop 1 repeats it):
//
//   actor <mesh file>
//   mesh <name> <mesh file> <sub-mesh> <material> [flags]
//   play_effect <effect file> <seconds>
//   dummy <name> <x> <y> <z>
//   animation <name> <seconds> <loop>
//   phybox <name> <dummy> <width> <height> <length> <hit part>
//   skill_effect <skill> <effect file> <dummy> <seconds>
//
// A skill effect plays the effect on the dummy for the seconds whenever the
// skill of that name plays (with the animation of that name, if any): a
// gun's muzzle flash with the fighter's "l_fire".
//
// A physics box (what bullets hit) stands on its dummy, rising by its height;
// the hit part is 0 trunk, 1 head, 2 arm, 3 leg.
//
// A texture file (written as a bitmap with one level): a 24-bit checker, or
// a 32-bit particle, a round spot of one colour whose alpha falls smoothly
// from 1 at the centre to 0 at the rim, on a transparent square whose side
// is a power of two (so the texture may repeat on GL ES 2.0):
//
//   checker <width> <height> <cell> <r g b> <r g b>
//   particle <side> <r g b>
//
// The output is scrambled as the engine's resource files are, unless
// --plain is given.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoHashName.h"
#include "tools/lib/CActorFileWriter.h"
#include "tools/lib/CMeshWriter.h"
#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CSkeletonWriter.h"
#include "tools/lib/CStatementReader.h"
#include "tools/lib/CTextureFileWriter.h"
#include "tools/lib/CToolCommandLine.h"

namespace {

struct SBox {
  bool present = false;
  float size[3] = {1.0f, 1.0f, 1.0f};
  float centre[3] = {0.0f, 0.0f, 0.0f};
  bool centred = false;
  std::string subMesh = "box";
  std::string material;
  std::string skeleton;
};

struct SNamedAnimation {
  std::string name;
  float seconds = 0.0f;
  bool loop = false;
  // Degrees the first bone turns about x (a skeleton's "fall").
  float fall = 0.0f;
};

struct SSkillEffect {
  std::string skill;
  tools::CActorFileWriter::SEffect effect;
};

struct SRig {
  bool present = false;
  int bones = 0;
  std::map<int, std::string> names;
  std::vector<SNamedAnimation> animations;
};

struct SChecker {
  bool present = false;
  int width = 0;
  int height = 0;
  int cell = 0;
  int colours[2][3] = {};
};

struct SParticle {
  bool present = false;
  int side = 0;
  int colour[3] = {};
};

struct SActorFile {
  bool present = false;
  std::string mesh;
  std::vector<tools::CActorFileWriter::SMesh> meshes;
  std::string effect;
  float seconds = 0.0f;
  bool playEffect = false;
  std::vector<tools::CActorFileWriter::SDummy> dummies;
  std::vector<SNamedAnimation> animations;
  std::vector<tools::CActorFileWriter::SPhyBox> boxes;
  std::vector<SSkillEffect> skillEffects;
};

bool InByte(int value) { return value >= 0 && value <= 255; }

bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

// Reads the statements; false with a message naming the line.
bool Parse(std::istream& in, SBox* box, SChecker* checker, SParticle* particle, SActorFile* actor, SRig* rig,
           std::string* error) {
  auto statement = [&](const std::string& keyword, std::istream& words, std::string*) {
    bool ok = true;
    if (keyword == "box") {
      ok = static_cast<bool>(words >> box->size[0] >> box->size[1] >> box->size[2]);
      for (float side : box->size) ok = ok && std::isfinite(side) && side > 0.0f;
      box->present = ok;
    } else if (keyword == "centre") {
      ok = static_cast<bool>(words >> box->centre[0] >> box->centre[1] >> box->centre[2]);
      for (float v : box->centre) ok = ok && std::isfinite(v);
      box->centred = ok;
    } else if (keyword == "submesh") {
      ok = static_cast<bool>(words >> box->subMesh);
    } else if (keyword == "material") {
      ok = static_cast<bool>(words >> box->material);
    } else if (keyword == "skin") {
      ok = static_cast<bool>(words >> box->skeleton);
    } else if (keyword == "bones") {
      ok = static_cast<bool>(words >> rig->bones) && rig->bones >= 1 && rig->bones <= 64;
      rig->present = ok;
    } else if (keyword == "bone") {
      int index = -1;
      std::string name;
      ok = static_cast<bool>(words >> index >> name) && index >= 0 && index < 64;
      if (ok) rig->names[index] = name;
    } else if (keyword == "dummy") {
      tools::CActorFileWriter::SDummy dummy;
      ok = static_cast<bool>(words >> dummy.name >> dummy.position[0] >> dummy.position[1] >> dummy.position[2]);
      for (float v : dummy.position) ok = ok && std::isfinite(v);
      if (ok) actor->dummies.push_back(dummy);
    } else if (keyword == "phybox") {
      tools::CActorFileWriter::SPhyBox phyBox;
      ok = static_cast<bool>(words >> phyBox.name >> phyBox.dummy >> phyBox.size[0] >> phyBox.size[1] >> phyBox.size[2] >>
                             phyBox.data);
      for (float side : phyBox.size) ok = ok && std::isfinite(side) && side > 0.0f;
      ok = ok && phyBox.data >= 0 && phyBox.data <= 3;
      if (ok) actor->boxes.push_back(phyBox);
    } else if (keyword == "animation") {
      SNamedAnimation animation;
      int loop = 0;
      ok = static_cast<bool>(words >> animation.name >> animation.seconds);
      ok = ok && std::isfinite(animation.seconds) && animation.seconds > 0.0f;
      // Skeleton animations give no loop flag (but may fall); actor
      // animations must.
      if (ok && !rig->present) ok = static_cast<bool>(words >> loop) && (loop == 0 || loop == 1);
      std::string fall;
      if (ok && rig->present && words >> fall) {
        ok = fall == "fall" && static_cast<bool>(words >> animation.fall) && std::isfinite(animation.fall) &&
             std::fabs(animation.fall) <= 180.0f;
      }
      animation.loop = loop == 1;
      if (ok) (rig->present ? rig->animations : actor->animations).push_back(animation);
    } else if (keyword == "checker") {
      ok = static_cast<bool>(words >> checker->width >> checker->height >> checker->cell);
      for (auto& colour : checker->colours) {
        for (int& channel : colour) ok = ok && (words >> channel) && InByte(channel);
      }
      // Sides up to 4096 keep the pixel count far from overflow.
      ok = ok && checker->width > 0 && checker->height > 0 && checker->width <= 4096 && checker->height <= 4096 &&
           checker->cell > 0;
      checker->present = ok;
    } else if (keyword == "particle") {
      ok = static_cast<bool>(words >> particle->side);
      for (int& channel : particle->colour) ok = ok && (words >> channel) && InByte(channel);
      ok = ok && IsPowerOfTwo(particle->side) && particle->side >= 2 && particle->side <= 1024;
      particle->present = ok;
    } else if (keyword == "actor") {
      ok = static_cast<bool>(words >> actor->mesh);
      actor->present = ok;
    } else if (keyword == "mesh") {
      tools::CActorFileWriter::SMesh mesh;
      ok = static_cast<bool>(words >> mesh.name >> mesh.mesh >> mesh.subMesh >> mesh.material);
      if (ok && !(words >> mesh.flags)) mesh.flags = 1;
      if (ok) actor->meshes.push_back(mesh);
    } else if (keyword == "skill_effect") {
      SSkillEffect skillEffect;
      tools::CActorFileWriter::SEffect& effect = skillEffect.effect;
      ok = static_cast<bool>(words >> skillEffect.skill >> effect.file >> effect.dummy >> effect.duration) &&
           std::isfinite(effect.duration) && effect.duration >= 0.0f;
      effect.name = "fx_" + skillEffect.skill;
      if (ok) actor->skillEffects.push_back(skillEffect);
    } else if (keyword == "play_effect") {
      ok = static_cast<bool>(words >> actor->effect >> actor->seconds) && std::isfinite(actor->seconds) &&
           actor->seconds >= 0.0f;
      actor->playEffect = ok;
    } else {
      return tools::CStatementReader::kUnknown;
    }
    return ok ? tools::CStatementReader::kOk : tools::CStatementReader::kBad;
  };
  if (!tools::CStatementReader::Read(in, statement, error)) return false;
  if (int(box->present) + int(checker->present) + int(particle->present) + int(actor->present) + int(rig->present) !=
      1) {
    *error = "the file must describe one box, one checker, one particle, one skeleton or one actor";
    return false;
  }
  if ((actor->playEffect || !actor->meshes.empty() || !actor->dummies.empty() || !actor->animations.empty() ||
       !actor->boxes.empty() || !actor->skillEffects.empty()) &&
      !actor->present) {
    *error = "play_effect, skill_effect, mesh, dummy, phybox and animation (with a loop flag) belong to an actor";
    return false;
  }
  if (box->centred && !box->present) {
    *error = "centre belongs to a box";
    return false;
  }
  if (!box->skeleton.empty() && !box->present) {
    *error = "skin belongs to a box";
    return false;
  }
  return true;
}

// Six faces, four vertices each, wound counter-clockwise seen from outside.
bool MakeBox(const SBox& box, std::vector<uint8_t>* bytes, std::string* error) {
  const float h[3] = {box.size[0] * 0.5f, box.size[1] * 0.5f, box.size[2] * 0.5f};
  // Per face: outward axis and sign, then the two axes spanning it (u x v
  // points outward).
  struct SFace {
    int axis;
    float sign;
    int u, v;
  };
  static const SFace kFaces[6] = {{0, 1.0f, 2, 1},  {0, -1.0f, 1, 2}, {1, 1.0f, 0, 2},
                                  {1, -1.0f, 2, 0}, {2, 1.0f, 1, 0},  {2, -1.0f, 0, 1}};
  tools::CMeshWriter::SSubMesh subMesh = tools::CMeshWriter::MakeSubMesh(box.subMesh);
  if (!box.material.empty()) subMesh.material = Engine::HashName(box.material.c_str());
  const bool skinned = !box.skeleton.empty();
  for (const SFace& face : kFaces) {
    // u x v must equal the outward normal: swap the corner order when it does not.
    const bool flip = ((face.u + 1) % 3 != face.v) != (face.sign < 0.0f);
    const uint16_t first = static_cast<uint16_t>(subMesh.vertices.size());
    static const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& corner : kCorners) {
      tools::CMeshWriter::SVertex vertex;
      vertex.position[face.axis] = face.sign * h[face.axis] + box.centre[face.axis];
      vertex.position[face.u] = corner[0] * h[face.u] + box.centre[face.u];
      vertex.position[face.v] = corner[1] * h[face.v] + box.centre[face.v];
      vertex.normal[face.axis] = static_cast<int16_t>(face.sign * 32767.0f);
      vertex.binormal[face.v] = 32767;
      vertex.texCoord0[0] = (corner[0] + 1.0f) * 0.5f;
      vertex.texCoord0[1] = (1.0f - corner[1]) * 0.5f;
      vertex.texCoord1[0] = vertex.texCoord0[0];
      vertex.texCoord1[1] = vertex.texCoord0[1];
      subMesh.vertices.push_back(vertex);
    }
    const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
    const uint16_t flipped[6] = {0, 2, 1, 0, 3, 2};
    for (int i = 0; i < 6; ++i) subMesh.indices.push_back(static_cast<uint16_t>(first + (flip ? flipped : order)[i]));
  }
  if (skinned) subMesh.skinWeights.assign(subMesh.vertices.size(), {{0, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}});
  tools::CMeshWriter writer;
  if (skinned) writer.SetSkeleton(Engine::HashName(box.skeleton.c_str()));
  const float minimum[3] = {box.centre[0] - h[0], box.centre[1] - h[1], box.centre[2] - h[2]};
  const float maximum[3] = {box.centre[0] + h[0], box.centre[1] + h[1], box.centre[2] + h[2]};
  writer.SetBounds(minimum, maximum);
  writer.AddSubMesh(subMesh);
  if (!writer.GetBytes(bytes)) {
    *error = writer.GetError();
    return false;
  }
  return true;
}

bool MakeChecker(const SChecker& checker, std::vector<uint8_t>* bytes, std::string* error) {
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(checker.width) * static_cast<size_t>(checker.height) * 3);
  for (int y = 0; y < checker.height; ++y) {
    for (int x = 0; x < checker.width; ++x) {
      const int* colour = checker.colours[((x / checker.cell) + (y / checker.cell)) % 2];
      for (int c = 0; c < 3; ++c) pixels.push_back(static_cast<uint8_t>(colour[c]));
    }
  }
  tools::CTextureFileWriter writer;
  if (!writer.MakeBitmap(checker.width, checker.height, 24, 1, pixels, bytes)) {
    *error = writer.GetError();
    return false;
  }
  return true;
}

bool MakeParticle(const SParticle& particle, std::vector<uint8_t>* bytes, std::string* error) {
  const int side = particle.side;
  const float radius = side * 0.5f;
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(side) * static_cast<size_t>(side) * 4);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float dx = (x + 0.5f - radius) / radius;
      const float dy = (y + 0.5f - radius) / radius;
      const float edge = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
      const float alpha = edge * edge * (3.0f - 2.0f * edge);  // smooth toward the rim
      for (int c = 0; c < 3; ++c) pixels.push_back(static_cast<uint8_t>(particle.colour[c]));
      pixels.push_back(static_cast<uint8_t>(std::lround(alpha * 255.0f)));
    }
  }
  tools::CTextureFileWriter writer;
  if (!writer.MakeBitmap(side, side, 32, 1, pixels, bytes)) {
    *error = writer.GetError();
    return false;
  }
  return true;
}

// Bones in a chain along +y; every animation holds the rest pose, but a
// falling one turns the first bone.
bool MakeRig(const SRig& rig, std::vector<uint8_t>* bytes, std::string* error) {
  tools::CSkeletonWriter writer;
  for (int i = 0; i < rig.bones; ++i) {
    tools::CSkeletonWriter::SBone bone;
    bone.parent = i - 1;
    const auto named = rig.names.find(i);
    const std::string name = named != rig.names.end() ? named->second : "bone" + std::to_string(i);
    bone.record.m_uKey = Engine::HashName(name.c_str());
    bone.restPoseA = tools::CSkeletonWriter::Translation(0.0f, 0.0f, 0.0f);
    bone.restPoseB = tools::CSkeletonWriter::Translation(0.0f, i == 0 ? 0.0f : 1.0f, 0.0f);
    writer.AddBone(bone);
  }
  for (const SNamedAnimation& named : rig.animations) {
    tools::CSkeletonWriter::SAnimation animation;
    animation.name = named.name;
    animation.key = Engine::HashName(named.name.c_str());
    animation.length = named.seconds;
    const Engine::SBoneTransform rest = tools::CSkeletonWriter::Translation(0.0f, 0.0f, 0.0f);
    if (named.fall == 0.0f) {
      animation.keyTimes = {0.0f};
      animation.keyFrames.assign(static_cast<size_t>(rig.bones), rest);
    } else {
      const float half = named.fall * 3.14159265f / 360.0f;
      Engine::SBoneTransform fallen = rest;
      fallen.m_Rotation[0] = std::sin(half);
      fallen.m_Rotation[3] = std::cos(half);
      animation.keyTimes = {0.0f, 0.6f * named.seconds, named.seconds};
      for (size_t key = 0; key < animation.keyTimes.size(); ++key) {
        for (int bone = 0; bone < rig.bones; ++bone) animation.keyFrames.push_back(bone == 0 && key > 0 ? fallen : rest);
      }
    }
    writer.AddAnimation(animation);
  }
  if (!writer.GetBytes(bytes)) {
    *error = writer.GetError();
    return false;
  }
  return true;
}

// The actor's writer: its mesh, the effect skill, the dummies and a
// sequence and a skill per animation.
tools::CActorFileWriter ActorWriter(const SActorFile& actor) {
  tools::CActorFileWriter writer;
  writer.SetMasterMesh(actor.mesh);
  for (const tools::CActorFileWriter::SMesh& mesh : actor.meshes) writer.AddMesh(mesh);
  if (actor.playEffect) writer.AddPlayEffect(actor.effect, actor.seconds);
  for (const auto& dummy : actor.dummies) writer.AddDummy(dummy);
  for (const auto& phyBox : actor.boxes) writer.AddPhyBox(phyBox);
  for (const SNamedAnimation& named : actor.animations) {
    tools::CActorFileWriter::SSequence sequence;
    sequence.name = named.name;
    sequence.animations.push_back({named.name, named.seconds, named.loop});
    writer.AddSequence(sequence);
    tools::CActorFileWriter::SSkill skill;
    skill.name = named.name;
    skill.sequence = named.name;
    for (const SSkillEffect& skillEffect : actor.skillEffects) {
      if (skillEffect.skill == named.name) skill.effects.push_back(skillEffect.effect.name);
    }
    writer.AddSkill(skill);
  }
  for (const SSkillEffect& skillEffect : actor.skillEffects) {
    writer.AddEffect(skillEffect.effect);
    const bool animated = std::any_of(actor.animations.begin(), actor.animations.end(),
                                      [&](const SNamedAnimation& named) { return named.name == skillEffect.skill; });
    if (animated) continue;
    tools::CActorFileWriter::SSkill skill;
    skill.name = skillEffect.skill;
    skill.effects.push_back(skillEffect.effect.name);
    writer.AddSkill(skill);
  }
  return writer;
}

int Make(const tools::CToolCommandLine& line, const std::string& input, const std::string& output) {
  std::ifstream in(input);
  if (!in) return line.Report("cannot read " + input);
  SBox box;
  SChecker checker;
  SParticle particle;
  SActorFile actor;
  SRig rig;
  std::string error;
  if (!Parse(in, &box, &checker, &particle, &actor, &rig, &error)) return line.Report(input + ": " + error);

  std::vector<uint8_t> bytes;
  bool made = false;
  if (box.present) {
    made = MakeBox(box, &bytes, &error);
  } else if (checker.present) {
    made = MakeChecker(checker, &bytes, &error);
  } else if (actor.present) {
    bytes = ActorWriter(actor).GetBytes();
    made = true;
  } else if (rig.present) {
    made = MakeRig(rig, &bytes, &error);
  } else {
    made = MakeParticle(particle, &bytes, &error);
  }
  if (!made) return line.Report(input + ": " + error);
  return line.Write(output, bytes, &error) ? 0 : line.Report(error);
}

}  // namespace

int main(int argc, char** argv) {
  tools::CToolCommandLine line("zorvo_model", "[--plain] <input.txt> <output> [<input.txt> <output>...]");
  if (!line.ParsePairs(argc, argv)) return line.Usage();
  return line.ForEachPair(
      [&line](const std::string& input, const std::string& output) { return Make(line, input, output); });
}
