/*
 * Lets a test watch how a battle is put together, run and taken down without the real parts. The
 * world and the subsystems it makes append to one list owned by the test, with lines starting
 * "world" or "sub", so calls on both sides stand in the order they happened. Before the run the
 * test fills the public fields to choose which slots stay empty, which fail to start and what the
 * queries answer; afterwards it reads the list, the players and the interact points.
 */
#pragma once
// Recording doubles of the battle's parts still to come: the subsystems of
// the battle state's slots and the battle world that makes them. Each call
// is one line in the shared call list.
#include <set>
#include <string>
#include <vector>

#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/system/IBattleSubsystem.h"
#include "GameSystem/src/system/IBattleWorld.h"
#include "GameSystem/src/system/functions/SInteractPointRecord.h"
#include "GameSystem/system/GameNeighbourDoubles.h"

// The list is borrowed and the destructor still writes to it, so it must outlive the subsystem.
class CRecordingSubsystem : public IBattleSubsystem {
 public:
  CRecordingSubsystem(int slot, int32_t status, CallList* calls) : m_nSlot(slot), m_nStatus(status), m_pCalls(calls) {}
  // Deletion leaves a line of its own, so a test can tell a released subsystem from a deleted one
  // and check which came first.
  ~CRecordingSubsystem() override { Note("delete"); }
  int32_t Initialise() override {
    Note("init");
    // The init line is written before a failing status goes back, so a failed start shows in the
    // list too.
    return m_nStatus;
  }
  void Update(float) override { Note("update"); }
  void DrawOverlay(float, int) override { Note("draw"); }
  void Release() override { Note("release"); }

 private:
  void Note(const char* what) { m_pCalls->push_back(std::string("sub ") + what + " " + std::to_string(m_nSlot)); }
  int m_nSlot;
  int32_t m_nStatus;
  CallList* m_pCalls;
};

class CRecordingBattleWorld : public IBattleWorld {
 public:
  explicit CRecordingBattleWorld(CallList* calls) : m_pCalls(calls) {}
  IBattleSubsystem* CreateSubsystem(int slot, CGameState*) override {
    // An empty slot gives null and no line, even if the same slot is also in m_FailingSlots.
    if (m_EmptySlots.count(slot) != 0) return nullptr;
    m_pCalls->push_back("sub create " + std::to_string(slot));
    // The caller receives the only pointer and has to delete the object. With slot 4 in
    // m_FailingSlots the lines are "sub create 4" and "sub init 4", and Initialise returns -1.
    return new CRecordingSubsystem(slot, m_FailingSlots.count(slot) != 0 ? -1 : 0, m_pCalls);
  }
  void CreateMainCamera(CLevelDesign*, Engine::CSceneManager*) override { Note("CreateMainCamera"); }
  void DeleteMainCamera() override { Note("DeleteMainCamera"); }
  void UpdateMainCamera(float) override { Note("UpdateMainCamera"); }
  Engine::CCamera3D* GetMainCamera() override { return nullptr; }
  bool CreatePlayer(const SPlayerInit& init, int actorType) override {
    Note("CreatePlayer " + std::to_string(init.m_nUid) + " " + std::to_string(actorType));
    // The request is kept even when m_bCreatesPlayers makes the call fail, so m_Players lists what
    // was asked for, not what succeeded.
    m_Players.push_back(init);
    return m_bCreatesPlayers;
  }
  bool ChooseRevivePoint(int32_t team, int32_t seat, float position[3], float* facing) override {
    Note("ChooseRevivePoint " + std::to_string(team) + " " + std::to_string(seat));
    // A refusal is noted as well, but leaves position and facing as the caller had them.
    if (!m_bRevivePoints) return false;
    for (int i = 0; i < 3; ++i) position[i] = m_afRevivePosition[i];
    *facing = m_fReviveFacing;
    return true;
  }
  bool GetLocalPlayerTeam(int32_t* team) override {
    if (!m_bLocalPlayer) return false;
    *team = m_nLocalTeam;
    return true;
  }
  void PrepareLocalPlayer() override { Note("PrepareLocalPlayer"); }
  void AddRevivePoint(int32_t id, const float* position, float facing, int32_t team) override {
    Note("AddRevivePoint " + std::to_string(id) + " " + Num(position[0]) + " " + Num(position[1]) + " " +
         Num(position[2]) + " " + Num(facing) + " " + std::to_string(team));
  }
  void AddReviveArea(int32_t team, const float* minimum, const float* maximum, int32_t id) override {
    Note("AddReviveArea " + std::to_string(team) + " " + Num(minimum[0]) + " " + Num(minimum[1]) + " " +
         Num(minimum[2]) + " " + Num(maximum[0]) + " " + Num(maximum[1]) + " " + Num(maximum[2]) + " " +
         std::to_string(id));
  }
  void PrintReviveSummary(bool single) override { Note(single ? "PrintReviveSummary single" : "PrintReviveSummary"); }
  // Kept whole instead of as a line, so interact points have no place in the call order.
  void AddInteractPoint(const SInteractPointRecord& record) override { m_InteractPoints.push_back(record); }
  IGameCamera* GetGameCamera() override { return m_pGameCamera; }
  void PlayVideo(const char* name) override { Note(std::string("PlayVideo ") + name); }
  void FillEffectPools() override { Note("FillEffectPools"); }
  void ResetVideoPlayback() override { Note("ResetVideoPlayback"); }
  void UpdateVideoPlayback(float) override { Note("UpdateVideoPlayback"); }
  void PrepareRageMeter() override { Note("PrepareRageMeter"); }
  void DrawScreenFade(float) override { Note("DrawScreenFade"); }
  void StartScreenFlash() override { Note("StartScreenFlash"); }
  void ReadDeviceAttitude() override { Note("ReadDeviceAttitude"); }
  void CollectPreloadActorFiles(int list, std::vector<std::string>* files) override {
    Note("CollectPreloadActorFiles " + std::to_string(list));
    // A list number past the end leaves *files unchanged, while a known one replaces its contents
    // instead of appending.
    if (list < static_cast<int>(m_PreloadFiles.size())) *files = m_PreloadFiles[static_cast<size_t>(list)];
  }

  std::set<int> m_EmptySlots;
  // Slots whose subsystem is created but answers -1 from Initialise.
  std::set<int> m_FailingSlots;
  std::vector<std::vector<std::string>> m_PreloadFiles;
  // The player manager and revive points.
  std::vector<SPlayerInit> m_Players;
  std::vector<SInteractPointRecord> m_InteractPoints;
  IGameCamera* m_pGameCamera = nullptr;
  bool m_bCreatesPlayers = true;
  bool m_bRevivePoints = true;
  // Three different values, so swapped axes show up in a test.
  float m_afRevivePosition[3] = {1.0f, 2.0f, 3.0f};
  float m_fReviveFacing = 0.5f;
  bool m_bLocalPlayer = false;
  int32_t m_nLocalTeam = 1;

 private:
  void Note(const std::string& what) { m_pCalls->push_back("world " + what); }
  CallList* m_pCalls;
};
