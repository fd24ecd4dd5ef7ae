#pragma once
// Writes actor files (".actor", the XML the game's actors load) from a
// description in memory, for tests and demo content: a master mesh, the
// meshes the actor shows, extra skeletons, animation sequences, dummy
// points, effects and sounds on them, skills with their effects and sounds,
// and physics boxes. Names are written as given.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class CActorFileWriter {
 public:
  struct SDummy {
    std::string name;
    float position[3] = {0.0f, 0.0f, 0.0f};
  };
  struct SEffect {
    std::string name;
    std::string file;
    std::string dummy;
    float begin = 0.0f;
    // Below 0.001: runs until stopped.
    float duration = 0.0f;
  };
  struct SSound {
    std::string name;
    std::string file;
    float begin = 0.0f;
    float duration = 0.0f;
  };
  struct SSkill {
    std::string name;
    std::string sequence;
    std::vector<std::string> effects;
    std::vector<std::string> sounds;
  };
  // A mesh the actor shows: a sub-mesh of a mesh file drawn with a material.
  struct SMesh {
    std::string name;
    std::string mesh;
    std::string subMesh;
    std::string material;
    int flags = 1;
  };
  // One animation of the master mesh's skeletons, played whole.
  struct SSequenceAnimation {
    std::string name;
    // The animation's length in its skeleton.
    float length = 1.0f;
    bool loop = false;
  };
  struct SSequence {
    std::string name;
    std::vector<SSequenceAnimation> animations;
  };
  struct SPhyBox {
    std::string name;
    std::string dummy;
    float size[3] = {1.0f, 1.0f, 1.0f};  // width, height, length
    int data = 0;
  };

  void SetMasterMesh(const std::string& mesh) { m_sMasterMesh = mesh; }
  void AddMesh(const SMesh& mesh) { m_Meshes.push_back(mesh); }
  void AddSkeleton(const std::string& skeleton) { m_Skeletons.push_back(skeleton); }
  void AddSequence(const SSequence& sequence) { m_Sequences.push_back(sequence); }
  void AddDummy(const SDummy& dummy) { m_Dummies.push_back(dummy); }
  void AddEffect(const SEffect& effect) { m_Effects.push_back(effect); }
  void AddSound(const SSound& sound) { m_Sounds.push_back(sound); }
  void AddSkill(const SSkill& skill) { m_Skills.push_back(skill); }
  void AddPhyBox(const SPhyBox& box) { m_PhyBoxes.push_back(box); }
  // A dummy "root" at the origin, the effect "fx" on it for the seconds and
  // the skill "play_effect" that plays it: what world effects, bombs, traps
  // and task objects play.
  void AddPlayEffect(const std::string& effectFile, float seconds);

  // The file's plain bytes.
  std::vector<uint8_t> GetBytes() const;
  // Written scrambled; false (error kept) on an I/O error.
  bool Write(const std::string& path) const;
  const std::string& GetError() const { return m_sError; }

 private:
  std::string m_sMasterMesh;
  std::vector<SMesh> m_Meshes;
  std::vector<std::string> m_Skeletons;
  std::vector<SSequence> m_Sequences;
  std::vector<SDummy> m_Dummies;
  std::vector<SEffect> m_Effects;
  std::vector<SSound> m_Sounds;
  std::vector<SSkill> m_Skills;
  std::vector<SPhyBox> m_PhyBoxes;
  mutable std::string m_sError;
};

}  // namespace tools
