/*
 * Turns the actor description collected in memory into XML and saves it scrambled. The Add methods
 * fill one list per kind of entry, and GetBytes walks the lists in a fixed section order, so only
 * the order within a list depends on the caller. Entries refer to each other by name, for example
 * a skill to its effects and an effect to its dummy, and those names are not checked here.
 */
#include "tools/lib/CActorFileWriter.h"

#include <sstream>

#include "tools/lib/CResourceScrambler.h"

namespace tools {

namespace {

// Characters XML attributes cannot hold as they are.
std::string Escaped(const std::string& text) {
  // The text is built anew, one character at a time, so the & of an inserted "&lt;" is not escaped
  // again. An apostrophe can stay, since the attributes are written in double quotes.
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

// The three entries are tied by their names: the effect names the dummy "root" and the skill names
// the effect "fx". Each call appends a whole new set, so a second call repeats these names.
void CActorFileWriter::AddPlayEffect(const std::string& effectFile, float seconds) {
  AddDummy(SDummy{"root", {0.0f, 0.0f, 0.0f}});
  SEffect effect;
  effect.name = "fx";
  effect.file = effectFile;
  effect.dummy = "root";
  effect.duration = seconds;
  AddEffect(effect);
  SSkill skill;
  skill.name = "play_effect";
  skill.effects.push_back("fx");
  AddSkill(skill);
}

std::vector<uint8_t> CActorFileWriter::GetBytes() const {
  // The stream keeps its default of six significant digits: 0.1f is written as 0.1, and 1234567 as
  // 1.23457e+06.
  std::ostringstream xml;
  xml << "<ActorFile>\n  <Actor master_mesh_name=\"" << Escaped(m_sMasterMesh) << "\">\n";
  // A section is written even when its list is empty, as an opening and a closing tag with nothing
  // between them.
  xml << "    <Skeletons>\n";
  for (const std::string& skeleton : m_Skeletons) xml << "      <Skeleton name=\"" << Escaped(skeleton) << "\" />\n";
  xml << "    </Skeletons>\n    <AnimationSequences>\n";
  for (const SSequence& sequence : m_Sequences) {
    xml << "      <Sequence name=\"" << Escaped(sequence.name) << "\">\n";
    for (const SSequenceAnimation& animation : sequence.animations) {
      // finish_time takes the animation's length and init_time is 0, which plays it whole. A wrong
      // length in the description would cut it short or run past its end.
      xml << "        <Animation name=\"" << Escaped(animation.name) << "\" enable=\"1\" loop=\""
          << (animation.loop ? 1 : 0) << "\" init_time=\"0\" finish_time=\"" << animation.length
          << "\" begin_time=\"0\" "
          << "fade_in_time=\"0\" fade_out_time=\"0\" duration_time=\"0\" />\n";
    }
    xml << "      </Sequence>\n";
  }
  xml << "    </AnimationSequences>\n    <DummyPoints>\n";
  for (const SDummy& dummy : m_Dummies) {
    // The scale of 1 and the quaternion 0 0 0 1 mean no scaling and no turn, so only the position
    // comes from the description.
    xml << "      <DummyPoint name=\"" << Escaped(dummy.name) << "\" bone_index=\"-1\" local_scale=\"1 1 1\" "
        << "local_position=\"" << dummy.position[0] << ' ' << dummy.position[1] << ' ' << dummy.position[2]
        << "\" local_orientation=\"0 0 0 1\" />\n";
  }
  xml << "    </DummyPoints>\n    <Sounds>\n";
  for (const SSound& sound : m_Sounds) {
    xml << "      <Sound name=\"" << Escaped(sound.name) << "\" sound_name=\"" << Escaped(sound.file)
        << "\" begin_time=\"" << sound.begin << "\" duration_time=\"" << sound.duration << "\" />\n";
  }
  xml << "    </Sounds>\n    <Effects>\n";
  for (const SEffect& effect : m_Effects) {
    xml << "      <Effect name=\"" << Escaped(effect.name) << "\" effect_name=\"" << Escaped(effect.file)
        << "\" dummy_name=\"" << Escaped(effect.dummy) << "\" begin_time=\"" << effect.begin << "\" duration_time=\""
        << effect.duration << "\" />\n";
  }
  xml << "    </Effects>\n    <Meshs>\n";
  for (const SMesh& mesh : m_Meshes) {
    // The sub-mesh goes into both the render and the physics attribute, so one entry cannot name
    // different ones.
    xml << "      <Mesh name=\"" << Escaped(mesh.name) << "\" mesh_name=\"" << Escaped(mesh.mesh)
        << "\" material_name=\"" << Escaped(mesh.material) << "\" render_submesh_name=\"" << Escaped(mesh.subMesh)
        << "\" physic_submesh_name=\"" << Escaped(mesh.subMesh) << "\" flags=\"" << mesh.flags << "\" />\n";
  }
  xml << "    </Meshs>\n    <Skills>\n";
  for (const SSkill& skill : m_Skills) {
    // A skill lists only the names of its effects and sounds; their files and times are in the
    // sections above.
    xml << "      <Skill name=\"" << Escaped(skill.name) << "\" animation=\"" << Escaped(skill.sequence) << "\">\n";
    for (const std::string& effect : skill.effects) xml << "        <Effect name=\"" << Escaped(effect) << "\" />\n";
    for (const std::string& sound : skill.sounds) xml << "        <Sound name=\"" << Escaped(sound) << "\" />\n";
    xml << "      </Skill>\n";
  }
  xml << "    </Skills>\n    <PhyBoxs>\n";
  for (const SPhyBox& box : m_PhyBoxes) {
    xml << "      <PhyBox name=\"" << Escaped(box.name) << "\" dummy_name=\"" << Escaped(box.dummy) << "\" width=\""
        << box.size[0] << "\" height=\"" << box.size[1] << "\" length=\"" << box.size[2] << "\" data=\"" << box.data
        << "\" flags=\"0\" />\n";
  }
  xml << "    </PhyBoxs>\n  </Actor>\n</ActorFile>\n";
  const std::string text = xml.str();
  // Exactly the characters of the text are copied, without a terminating zero.
  return std::vector<uint8_t>(text.begin(), text.end());
}

bool CActorFileWriter::Write(const std::string& path) const {
  // The bytes are still plain here and are scrambled on the way to the file. m_sError is mutable
  // so that this const method can keep the reason for a failure.
  const std::vector<uint8_t> bytes = GetBytes();
  return CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size(), &m_sError);
}

}  // namespace tools
