// CActor: skills, the timed sounds and effects, and the frame update.
#include <algorithm>
#include <cmath>

#include "Actor/src/actor/CActor.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/mesh/VoAnimationState.h"
#include "VoEngine/src/scene/VoSceneEntityEffect.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "VoEngine/src/sound/VoSound.h"
#include "VoEngine/src/sound/VoSoundSystem.h"

namespace {

// Stands for "no usable length". It is negative so that PlaySkillTimed can spot it by sign, and so
// low that it also serves as the start value of a maximum.
constexpr float kNoDuration = -3.4028235e38f;
// Blend weight of a sequence played over what already plays.
constexpr float kCrossFadeWeight = 4.0f;

// One factor shared by all actors. UpdateSound applies it on each update, so a change also reaches
// sounds that are already playing.
float g_actorSoundSpeed = 1.0f;

Engine::CSoundSystem* SoundSystem() { return Engine::GetEngine()->GetSoundSystem(); }

}  // namespace

void SetActorSoundSpeed(float factor) { g_actorSoundSpeed = factor; }

float GetActorSoundSpeed() { return g_actorSoundSpeed; }

void CActor::StopSound(SActorSound& record) {
  if (record.m_Channel.IsNull()) return;
  if (SoundSystem() != nullptr) SoundSystem()->StopChannel(record.m_Channel);
  // Dropping the channel makes a second stop harmless to call and tells UpdateSound that it must
  // start the sound afresh.
  record.m_Channel = platform::SAudioChannel();
}

void CActor::StopEffect(SActorEffect& record) {
  if (record.m_pEntity != nullptr && record.m_pEntity->IsPlaying() != 0) record.m_pEntity->Stop();
}

// Restarts the skill's clock and hands its animations to the mixer; sounds and effects start
// later, from UpdateSkills. The result is 1 if this actor has the skill or, when recursive, if any
// attached actor does.
int CActor::PlaySkill(uint32_t name, float speed, bool crossFade, bool randomStart, bool recursive) {
  int result = 0;
  SActorSkill* skill = GetSkill(name);
  if (skill != nullptr) {
    m_uCurrentSkill = name;
    skill->m_nPlaying = 1;
    skill->m_fTime = 0.0f;
    if (skill->m_pAnimations != nullptr) {
      if (crossFade) {
        // The old animations go on and the new ones outweigh them. On a bone where both have full
        // weight, 4 against 1 leaves the new one 4 / 5 = 0.8 after the mixer normalises.
        m_Mixer.ApplySequence(*skill->m_pAnimations, randomStart ? 1 : 0, speed, kCrossFadeWeight);
      } else {
        m_Mixer.ApplySequenceAfter(*skill->m_pAnimations, 1, randomStart ? 1 : 0, speed, 1.0f);
      }
      m_Mixer.MarkActive();
    }
    result = 1;
  }
  if (recursive) {
    for (auto& attachment : m_Attachments) {
      if (attachment.second->m_pActor->PlaySkill(name, speed, crossFade, randomStart, true) != 0) result = 1;
    }
  }
  return result;
}

int CActor::PlaySkillTimed(uint32_t name, float duration, bool reverse, bool crossFade, bool randomStart,
                           bool recursive) {
  // A skill of 2 s asked to last 0.5 s plays at speed 4. The lower bound on duration prevents
  // division by zero. Attached actors get this same speed, worked out from this actor's skill.
  float speed = GetSkillDuration(name) / std::max(0.0001f, duration);
  // A skill without a usable length gives a negative quotient and falls back to normal speed. The
  // check must come before reverse, which makes the speed negative on purpose.
  if (speed < 0.0f) speed = 1.0f;
  if (reverse) speed = -speed;
  return PlaySkill(name, speed, crossFade, randomStart, recursive);
}

float CActor::GetSkillDuration(uint32_t name) {
  SActorSkill* skill = GetSkill(name);
  if (skill == nullptr || skill->m_pAnimations == nullptr) return kNoDuration;
  const CAnimationTable& animations = *skill->m_pAnimations;
  float longest = kNoDuration;
  for (const auto& entry : animations) {
    const SMixerAnimation& animation = entry.second;
    // A looping animation among several has no end to measure. A loop that is alone in its table
    // still counts, with the length of one pass.
    if (animation.m_nLoop != 0 && animations.size() >= 2) return kNoDuration;
    const float length = animation.m_pState != nullptr ? animation.m_pState->GetLength() : 0.0f;
    longest = std::max(longest, animation.m_fBeginTime + length);
  }
  return longest;
}

void CActor::StopSkill(uint32_t name, bool recursive) {
  SActorSkill* skill = GetSkill(name);
  if (skill != nullptr) {
    if (skill->m_pAnimations != nullptr) m_Mixer.StopSequence(*skill->m_pAnimations);
    skill->m_nPlaying = 0;
    // UpdateSkills passes over a skill that isn't playing, so its sounds and effects have to be
    // stopped here or they would run on.
    for (auto& sound : skill->m_Sounds) StopSound(*sound.second);
    for (auto& effect : skill->m_Effects) StopEffect(*effect.second);
  }
  if (!recursive) return;
  for (auto& attachment : m_Attachments) attachment.second->m_pActor->StopSkill(name, true);
}

void CActor::StopAllSkills(bool recursive) {
  m_Mixer.StopAll();
  for (auto& entry : m_Skills) {
    SActorSkill& skill = *entry.second;
    skill.m_nPlaying = 0;
    skill.m_fTime = 0.0f;
    for (auto& sound : skill.m_Sounds) StopSound(*sound.second);
    for (auto& effect : skill.m_Effects) StopEffect(*effect.second);
  }
  if (!recursive) return;
  for (auto& attachment : m_Attachments) attachment.second->m_pActor->StopAllSkills(true);
}

int CActor::IsSkillPlaying(uint32_t name) {
  SActorSkill* skill = GetSkill(name);
  if (skill == nullptr) return 0;
  if (skill->m_pAnimations == nullptr) return skill->m_nPlaying;
  // m_nPlaying follows the sounds and effects once UpdateSkills has run, while the mixer knows
  // about the animations. The skill counts as playing while either is still going.
  return skill->m_nPlaying != 0 || !m_Mixer.IsSequenceFinished(*skill->m_pAnimations) ? 1 : 0;
}

int CActor::IsAnySkillPlaying() {
  if (!m_Mixer.IsAllFinished()) return 1;
  for (const auto& skill : m_Skills) {
    if (skill.second->m_nPlaying != 0) return 1;
  }
  return 0;
}

void CActor::StopLoopingSounds() {
  auto stop = [this](std::map<uint32_t, SActorSound*>& sounds) {
    for (auto& sound : sounds) {
      // A duration under 0.001 marks a sound that has no timed end in UpdateSound. The owner stays
      // active, so a later UpdateSound can start the sound again.
      if (sound.second->m_fDuration < 0.001f) StopSound(*sound.second);
    }
  };
  for (auto& mesh : m_Meshes) {
    if (mesh.second->m_nShown != 0) stop(mesh.second->m_Sounds);
  }
  for (auto& skill : m_Skills) {
    if (skill.second->m_nPlaying != 0) stop(skill.second->m_Sounds);
  }
}

// The order matters: the mixer poses the bones, dummy points follow the bones, and boxes and
// attached actors follow the dummy points. Timers of sounds, effects and skills use the absolute
// step, so they run forward even when a negative dt plays the animation backwards.
void CActor::Update(float dt) {
  const float step = std::fabs(dt);
  m_Mixer.Update(dt, 0);
  UpdateDummyPoints();
  UpdateMeshLinks(step);
  UpdateSkills(step);
  UpdatePhyBoxes();
  UpdateAttachedActors(dt);
  if (m_pNode == nullptr) return;
  // The node has the last word on the world transform. Sounds were placed earlier in this update,
  // so they used the position stored before this read.
  m_pNode->GetScale(m_Scale, 1);
  m_pNode->GetPosition(m_Position, 1);
  m_pNode->GetDirection(m_Direction, 1);
  m_pNode->GetOrientation(m_Orientation, 1);
}

void CActor::UpdateMeshLinks(float dt) {
  for (auto& entry : m_Meshes) {
    SActorMesh& mesh = *entry.second;
    if (mesh.m_nShown == 0) continue;
    for (auto& sound : mesh.m_Sounds) UpdateSound(*sound.second, mesh.m_nShown, mesh.m_fTimeShown);
    for (auto& effect : mesh.m_Effects) UpdateEffect(*effect.second, mesh.m_nShown, dt, mesh.m_fTimeShown);
    mesh.m_fTimeShown += dt;
  }
}

void CActor::UpdateSkills(float dt) {
  for (auto& entry : m_Skills) {
    SActorSkill& skill = *entry.second;
    if (skill.m_nPlaying == 0) continue;
    // Any sound or effect that is running or still waiting for its begin time keeps the skill
    // alive. A skill with neither drops m_nPlaying on its first update, and from then on only the
    // mixer can report it as playing.
    int busy = 0;
    for (auto& sound : skill.m_Sounds) busy |= UpdateSound(*sound.second, 1, skill.m_fTime);
    for (auto& effect : skill.m_Effects) busy |= UpdateEffect(*effect.second, 1, dt, skill.m_fTime);
    skill.m_fTime += dt;
    skill.m_nPlaying = busy != 0 ? 1 : 0;
  }
}

void CActor::UpdateAttachedActors(float dt) {
  for (auto& entry : m_Attachments) {
    SActorAttachment& attachment = *entry.second;
    Engine::CSceneNode* node = attachment.m_pDummy != nullptr ? attachment.m_pDummy->m_pNode : nullptr;
    // Without a dummy node the attached actor keeps its own pose, yet it is still updated in the
    // second loop.
    if (node == nullptr) continue;
    float scale[3], position[3], q[4];
    node->GetScale(scale, 1);
    node->GetPosition(position, 1);
    node->GetOrientation(q, 1);
    attachment.m_pActor->SetScale(scale);
    attachment.m_pActor->SetPosition(position);
    attachment.m_pActor->SetOrientation(q);
  }
  // The signed dt is passed on because each actor takes the absolute value for its own timers.
  for (auto& entry : m_Attachments) entry.second->m_pActor->Update(dt);
}

int CActor::UpdateSound(SActorSound& record, int active, float elapsed) {
  Engine::CSoundSystem* sounds = SoundSystem();
  const Engine::CSound* sound = record.m_Sound.Get();
  platform::CAudioSound* handle = sound != nullptr && sound->IsValid() != 0 ? sound->GetHandle() : nullptr;
  if (m_bSoundsEnabled != 0 && active != 0 && handle != nullptr && sounds != nullptr) {
    // The comparison is strict, so a begin time of 0 starts on the second update, when elapsed has
    // passed 0. Returning 1 while waiting stops UpdateSkills from ending the skill too early.
    if (!(elapsed > record.m_fBeginTime)) return 1;
    const bool timed = record.m_fDuration >= 0.001f;
    // A timed sound ends at the shorter of its set duration and its real length: begin 0.5,
    // duration 3 and length 2 end it at 2.5. An untimed one is never over and runs until it is
    // stopped.
    const bool over =
        timed && elapsed >= record.m_fBeginTime + std::min(record.m_fDuration, sounds->GetSoundLength(handle));
    if (!over) {
      if (record.m_Channel.IsNull() || sounds->IsChannelPlaying(record.m_Channel) == 0) {
        record.m_Channel = sounds->PlaySound(handle, 0, timed ? 0 : 1, 1, 0, 1);
        float frequency = 0.0f;
        if (!record.m_Channel.IsNull() &&
            sounds->GetAudioSystem()->GetChannelFrequency(record.m_Channel, &frequency) == platform::AUDIO_OK) {
          // The frequency is noted once per start, so the speed factor scales the original value
          // each time instead of building up: 44100 at 0.5 stays at 22050 on every update.
          record.m_fBaseFrequency = frequency;
        }
      }
      if (!record.m_Channel.IsNull()) {
        sounds->SetChannelPosition(record.m_Channel, m_Position);
        sounds->GetAudioSystem()->SetChannelFrequency(record.m_Channel,
                                                      record.m_fBaseFrequency * g_actorSoundSpeed);
      }
      return 1;
    }
  }
  // Reached when sounds are disabled, the owner is inactive, there is nothing to play or the time
  // is up.
  StopSound(record);
  return 0;
}

int CActor::UpdateEffect(SActorEffect& record, int active, float dt, float elapsed) {
  if (m_bEffectsEnabled != 0 && active != 0) {
    if (!(elapsed > record.m_fBeginTime)) return 1;
    // A duration under 0.001 means no end. A record without an entity still counts as busy for its
    // time span.
    if (record.m_fDuration < 0.001f || elapsed < record.m_fBeginTime + record.m_fDuration) {
      if (record.m_pEntity != nullptr) {
        if (record.m_pEntity->IsPlaying() == 0) record.m_pEntity->Play(0.0f, 0.0f);
        record.m_pEntity->Update(dt);
      }
      return 1;
    }
  }
  StopEffect(record);
  return 0;
}
