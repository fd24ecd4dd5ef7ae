/*
 * Turns skill sequences into timed, weighted records and feeds the result to the animation states
 * of one mesh. BindMesh builds the records, ApplySequence fills them from templates and shifts
 * them onto the mixer's own clock, and MarkActive must follow before an unforced Update does
 * anything. Update switches states on and off, sums the weights per bone, writes each state its
 * normalised share, advances the mesh and only then moves the clock. The clock and the transition
 * countdown are shared by all records, so both stand still while the mixer is idle or paused.
 */
#include "Actor/src/actor/CAnimationMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "VoEngine/src/mesh/VoAnimationState.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

}  // namespace

void CAnimationMixer::Clear() {
  // m_Ordered points into m_Animations, so the two have to be emptied together.
  m_Animations.clear();
  m_Ordered.clear();
  m_pMesh = nullptr;
  m_nActive = 0;
  m_nPaused = 0;
  m_fTransitionTime = 0.0f;
  m_fClock = 0.0f;
}

void CAnimationMixer::BindMesh(Engine::CSceneEntityMesh* mesh) {
  Clear();
  m_pMesh = mesh;
  if (mesh == nullptr) return;
  mesh->UpdateAnimation(kFrame);
  for (const auto& entry : mesh->GetAnimationStates()) {
    auto placed = m_Animations.emplace(entry.first, SMixerAnimation(entry.second));
    // Scratch space is sized while binding, so that Update can index it by bone without
    // allocating.
    SizeScratch(placed.first->second);
  }
  ListInOrder();
}

void CAnimationMixer::ListInOrder() {
  m_Ordered.clear();
  // Elements of a std::map stay put when others are inserted, so these pointers remain valid. The
  // list is rebuilt only to bring a new record into key order.
  for (auto& entry : m_Animations) m_Ordered.push_back(&entry.second);
}

SMixerAnimation* CAnimationMixer::FindAnimation(uint32_t nameHash) {
  auto found = m_Animations.find(nameHash);
  return found != m_Animations.end() ? &found->second : nullptr;
}

void CAnimationMixer::SizeScratch(const SMixerAnimation& record) {
  if (m_Sums.size() < record.m_BoneWeights.size()) m_Sums.resize(record.m_BoneWeights.size(), 0.0f);
}

void CAnimationMixer::ApplySequence(const CAnimationTable& sequence, int randomStart, float speed,
                                    float blendWeight) {
  for (const auto& entry : sequence) {
    const SMixerAnimation& from = entry.second;
    auto found = m_Animations.find(entry.first);
    if (found == m_Animations.end()) {
      // The state may be null, with no mesh or no such animation. The record is made all the same,
      // and UpdateAnimationState disables it.
      Engine::CAnimationState* state = m_pMesh != nullptr ? m_pMesh->GetAnimationState(entry.first) : nullptr;
      found = m_Animations.emplace(entry.first, SMixerAnimation(state)).first;
      ListInOrder();
    }
    SMixerAnimation& record = found->second;
    if (from.m_nEnabled == 0) continue;
    record.m_nEnabled = from.m_nEnabled;
    record.m_nLoop = from.m_nLoop;
    record.m_fInitTime = from.m_fInitTime;
    record.m_fFinishTime = from.m_fFinishTime;
    // Template times count from the start of the sequence: a begin time of 0.2 applied at clock 10
    // becomes 10.2.
    record.m_fBeginTime = from.m_fBeginTime + m_fClock;
    record.m_fFadeIn = from.m_fFadeIn;
    record.m_fFadeOut = from.m_fFadeOut;
    record.m_fDuration = from.m_fDuration;
    // A template of another skeleton keeps the record's own bone count.
    const size_t bones = record.m_BoneWeights.size();
    for (size_t i = 0; i < bones; ++i) record.m_BoneWeights[i] = i < from.m_BoneWeights.size() ? from.m_BoneWeights[i] : 1.0f;
    // StartTransition may just have marked this same record as fading out. Clearing the mark lets
    // an animation used by both the old and the new sequence come in with the new one.
    record.m_nFadingOut = 0;
    record.m_nRandomStart = randomStart;
    record.m_fSpeed = speed;
    record.m_fBlendWeight = blendWeight;
    SizeScratch(record);
  }
}

void CAnimationMixer::ApplySequenceAfter(const CAnimationTable& sequence, int newTransition, int randomStart,
                                         float speed, float blendWeight) {
  if (newTransition != 0) {
    StartTransition();
  } else {
    StopAll();
  }
  ApplySequence(sequence, randomStart, speed, blendWeight);
}

void CAnimationMixer::StartTransition() {
  m_fTransitionTime = 0.0f;
  bool any = false;
  for (auto& entry : m_Animations) {
    SMixerAnimation& record = entry.second;
    record.m_nFadingOut = record.m_nEnabled != 0 ? 1 : 0;
    any = any || record.m_nEnabled != 0;
  }
  // With nothing to fade from, the time stays 0 and the new records get the full transition factor
  // at once.
  if (any) m_fTransitionTime = kTransitionTime;
}

void CAnimationMixer::SwitchOff(SMixerAnimation& record) {
  if (record.m_pState != nullptr) record.m_pState->SetEnabled(0);
}

void CAnimationMixer::StopAll() {
  m_nActive = 0;
  m_nPaused = 0;
  m_fTransitionTime = 0.0f;
  for (auto& entry : m_Animations) {
    entry.second.m_nEnabled = 0;
    entry.second.m_nFadingOut = 0;
    SwitchOff(entry.second);
  }
}

void CAnimationMixer::StopSequence(const CAnimationTable& sequence) {
  for (const auto& entry : sequence) {
    // Records are found by animation name, so an animation shared with another sequence is stopped
    // for that one too.
    SMixerAnimation* record = FindAnimation(entry.first);
    if (record == nullptr) continue;
    record->m_nEnabled = 0;
    record->m_nFadingOut = 0;
    SwitchOff(*record);
  }
  if (IsAllFinished()) {
    m_nActive = 0;
    m_nPaused = 0;
    m_fTransitionTime = 0.0f;
  }
}

bool CAnimationMixer::IsAllFinished() const {
  float last = -3.4028235e38f;
  for (const auto& entry : m_Animations) {
    const SMixerAnimation& record = entry.second;
    if (record.m_nEnabled == 0) continue;
    if (record.m_pState != nullptr && record.m_nLoop != 0) return false;
    last = std::max(last, record.GetEndTime());
  }
  // With no enabled record, last is still the lowest float, so an idle mixer counts as finished.
  return last <= m_fClock;
}

bool CAnimationMixer::IsSequenceFinished(const CAnimationTable& sequence) const {
  float last = -3.4028235e38f;
  for (const auto& entry : sequence) {
    auto found = m_Animations.find(entry.first);
    if (found == m_Animations.end()) continue;
    const SMixerAnimation& record = found->second;
    if (record.m_nEnabled == 0) continue;
    if (record.m_pState != nullptr && record.m_nLoop != 0) return false;
    last = std::max(last, record.GetEndTime());
  }
  return last <= m_fClock;
}

float CAnimationMixer::ComputeWeight(const SMixerAnimation& record, float clock, float transitionTime) {
  const float d = clock - record.m_fBeginTime;
  const float speed = std::fabs(record.m_fSpeed);
  float w;
  if (d < record.m_fFadeIn) {
    w = d / record.m_fFadeIn;
  } else if (record.m_nLoop != 0) {
    w = 1.0f;
  } else if (d <= (record.m_fFadeIn + record.m_fDuration) / speed) {
    w = 1.0f;
  } else {
    const float f = record.m_fFadeOut / speed;
    w = f <= 0.001f ? 1.0f : ((record.m_fFadeIn + record.m_fDuration + record.m_fFadeOut) / speed - d) / f;
  }
  // During a transition the two factors add up to 1: with a quarter of the time left, outgoing
  // records get 0.25 and incoming ones 0.75.
  const float factor = record.m_nFadingOut != 0 ? transitionTime / kTransitionTime
                                                : (kTransitionTime - transitionTime) / kTransitionTime;
  return std::min(std::max(w * factor, 0.0f), 1.0f);
}

float CAnimationMixer::GetAnimationWeight(const SMixerAnimation& record) const {
  return ComputeWeight(record, m_fClock, m_fTransitionTime);
}

void CAnimationMixer::UpdateAnimationState(SMixerAnimation& record) {
  Engine::CAnimationState* state = record.m_pState;
  if (state == nullptr) {
    record.m_nEnabled = record.m_nFadingOut = 0;
    return;
  }
  // A record whose begin time lies ahead keeps its enabled flag and is switched on by a later
  // update.
  if (record.m_nEnabled == 0 || m_fClock < record.m_fBeginTime) {
    state->SetEnabled(0);
    return;
  }
  if ((record.m_nLoop == 0 && m_fClock > record.GetEndTime()) ||
      (record.m_nFadingOut != 0 && m_fTransitionTime < 0.0f)) {
    state->SetEnabled(0);
    record.m_nEnabled = record.m_nFadingOut = 0;
    return;
  }
  // Play and the random skip happen only when the state goes from off to on; a state that is
  // already running carries on from where it is.
  if (state->IsEnabled() != 0) return;
  state->SetEnabled(1);
  state->Play(record.m_nLoop, record.m_fSpeed);
  if (record.m_nRandomStart == 0) return;
  // An animation shorter than half a frame has no frame to start at.
  const int frames = static_cast<int>(state->GetLength() * 30.0f + 0.5f);
  if (frames <= 0) return;
  // A 2 s animation has 60 frames, so the skip stays below 60 steps of 1/30 s. The check above
  // keeps the remainder from dividing by zero.
  const int skip = Engine::NextRandom() % frames;
  for (int i = 0; i < skip; ++i) state->Advance(kFrame);
}

void CAnimationMixer::Update(float dt, int forced) {
  if (forced == 0 && (m_nActive == 0 || m_nPaused != 0)) return;
  // All states are switched first, so that the two passes below agree on which ones take part.
  for (SMixerAnimation* record : m_Ordered) UpdateAnimationState(*record);
  std::fill(m_Sums.begin(), m_Sums.end(), 0.0f);
  for (const SMixerAnimation* entry : m_Ordered) {
    const SMixerAnimation& record = *entry;
    if (record.m_pState == nullptr || record.m_pState->IsEnabled() == 0) continue;
    const float w = GetAnimationWeight(record) * record.m_fBlendWeight;
    for (size_t i = 0; i < record.m_BoneWeights.size(); ++i) m_Sums[i] += w * record.m_BoneWeights[i];
  }
  for (SMixerAnimation* entry : m_Ordered) {
    SMixerAnimation& record = *entry;
    Engine::CAnimationState* state = record.m_pState;
    if (state == nullptr || state->IsEnabled() == 0) continue;
    const float w = GetAnimationWeight(record) * record.m_fBlendWeight;
    for (size_t i = 0; i < record.m_BoneWeights.size(); ++i) {
      // Shares on a bone add up to 1: weights of 1 and 4 become 0.2 and 0.8. A sum close to zero
      // gives 0 instead of a division by almost nothing.
      record.m_FinalWeights[i] = m_Sums[i] < 0.001f ? 0.0f : w * record.m_BoneWeights[i] / m_Sums[i];
    }
    // The window widens first, so that a later start is never cut to an
    // earlier end.
    state->SetEndTime(state->GetLength());
    state->SetStartTime(record.m_fInitTime);
    state->SetEndTime(record.m_fFinishTime);
    state->SetSpeed(record.m_fSpeed);
    for (size_t i = 0; i < record.m_FinalWeights.size(); ++i) {
      state->SetBoneWeight(static_cast<int>(i), record.m_FinalWeights[i]);
    }
  }
  // The mesh moves only after every state has its window, speed and weights. It gets the signed
  // dt, while the clock below always runs forward.
  if (m_pMesh != nullptr) m_pMesh->UpdateAnimation(dt);
  m_fClock += std::fabs(dt);
  // The countdown is left to drop below zero, since that is what UpdateAnimationState looks for to
  // end a fade-out.
  m_fTransitionTime -= std::fabs(dt);
}
