// The battle soak: the depot level's campaign battle run headless through
// the battle driver for a stretch of battle time at the fixed step, with
// bots on both teams and the level's waves respawning, the local fighter
// scripted (CScriptedFighter: he walks in and shoots the nearest monster
// through the touch controls, and fetches a gun lying on the ground when
// he has none with rounds); a battle that ends is entered anew. The fighter
// is not healed: he dies and revives as the game has him, so the soak runs
// the revive too. Prints each minute's kills and wave changes, the
// resident memory and the allocator's blocks in use, and each battle's
// start; then the growth of the resident memory from the start of the third
// battle to the start of the last (from the first minute to the end when
// the run has no fourth); exits 0 when every minute had a kill or a wave
// change and the growth stayed under 1 MB. A battle's start is the same
// point of the game each time (the level loaded anew, the bots made): a
// minute mark falls in any phase of a fight, whose blocks come and go by
// more than the limit. The resident memory is read after the allocator's
// free pages went back to the system.
//
//   zorvo_soak [--minutes N] [--bots N] [--seed N] [--resources DIR]
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "UI/src/widgets/GameUI_WeaponInfo.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/CMonster.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "ai/waves/CWaveSystem.h"
#include "ios/DefaultContent.h"
#include "ios/headless/CHeadlessBattle.h"
#include "ios/headless/CScriptedFighter.h"

namespace {

constexpr long kGrowthLimitKiB = 1024;

// The resident memory once the allocator has handed its free pages back:
// what a battle freed but the allocator kept (each restart frees the level
// and loads it anew) is no growth of the game's.
long ResidentKiB() {
  malloc_trim(0);
  long pages = 0;
  long resident = 0;
  FILE* file = std::fopen("/proc/self/statm", "r");
  if (file == nullptr) return -1;
  const int read = std::fscanf(file, "%ld %ld", &pages, &resident);
  std::fclose(file);
  return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// What the program's heap holds in use: beside the resident memory it
// tells a growth of live blocks from one of the allocator's pages.
long HeapInUseKiB() { return static_cast<long>(mallinfo2().uordblks / 1024); }
// The large blocks the allocator maps apart from its heap, in use.
long MappedInUseKiB() { return static_cast<long>(mallinfo2().hblkhd / 1024); }

bool TakeNumber(int* i, int argc, char** argv, long* out) {
  if (*i + 1 >= argc) return false;
  char* end = nullptr;
  *out = std::strtol(argv[++*i], &end, 10);
  return end != argv[*i] && *end == '\0' && *out >= 0;
}

// The save folder goes with the run, however it ends.
struct SRemovedFolder {
  const char* path;
  ~SRemovedFolder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error) std::fprintf(stderr, "zorvo_soak: %s stays\n", path);
  }
};

// The wave being played, as the wave system numbers it in each battle: a
// change is a wave won or a new one loaded.
struct SWaveSeen {
  int battle = 0;
  int number = 0;
  int id = 0;
  bool Changed(int nowBattle) {
    const CWaveSystem* waves = CWaveSystem::GetSingleton();
    if (waves == nullptr) return false;
    const int nowNumber = waves->GetWaveNumber();
    const int nowId = waves->GetWave().m_nWaveId;
    if (nowBattle == battle && nowNumber == number && nowId == id) return false;
    const bool first = battle == 0;
    battle = nowBattle;
    number = nowNumber;
    id = nowId;
    return !first;
  }
};

void PrintLiving(const char* what, CLivingObj* living) {
  const float* at = living->GetPositionRef();
  std::printf("soak:   %s team %d at %.0f %.0f %.0f, HP %.0f/%.0f%s\n", what, living->GetTeam(), at[0], at[1], at[2],
              living->GetHP(), living->GetMaxHP(), living->IsDead() ? ", dead" : "");
}

// Who is where, and with what, when a minute passed without a kill or a
// wave: what tells a stall's cause. Printed once a run.
void ReportStall(CHeadlessBattle& battle, CScriptedFighter& script) {
  if (CActorPlayer* fighter = battle.Fighter()) {
    PrintLiving("fighter", fighter);
    const GameUI_WeaponInfo::SWeaponValues held = GameUI_WeaponInfo::ReadWeaponValues(fighter, false);
    std::printf("soak:   he holds weapon %d, %d in the clip, %d in reserve, looks at yaw %.0f pitch %.0f\n",
                held.m_nWeaponId, held.m_nClip, held.m_nReserve, fighter->GetLookYaw(), fighter->GetLookPitch());
    for (int position = 0; position < 2; ++position) {
      const CBaseWeapon* gun = fighter->GetWeapon(fighter->GetPack(), position);
      std::printf("soak:   slot %d%s: %s %u, %d in the clip, %d in reserve\n", position,
                  position == fighter->GetPosition() ? " (held)" : "", gun != nullptr ? "gun" : "nothing",
                  gun != nullptr ? gun->GetEquipId() : 0u, gun != nullptr ? gun->GetClip() : 0,
                  gun != nullptr ? gun->GetReserve() : 0);
    }
  }
  if (CLivingObj* target = script.GetTarget(battle)) PrintLiving("his target", target);
  std::vector<CLivingObj*> monsters;
  if (CAIManager* manager = CAIManager::GetSingleton()) manager->GetMonsters(&monsters);
  for (CLivingObj* monster : monsters) {
    if (monster->IsDead()) continue;
    char what[64];
    auto* typed = dynamic_cast<CMonster*>(monster);
    std::snprintf(what, sizeof what, "monster %d (action %d)", typed != nullptr ? typed->GetMonsterID() : -1,
                  typed != nullptr ? typed->GetActionState() : -1);
    PrintLiving(what, monster);
  }
  std::vector<CLivingObj*> bots;
  if (IBattleNeighbours* neighbours = g_GameNeighbours.battle) neighbours->GetAIPlayers(&bots);
  for (CLivingObj* bot : bots) PrintLiving("bot", bot);
}

}  // namespace

int main(int argc, char** argv) {
  long minutes = 30;
  long bots = 8;
  long seed = 1;
  CHeadlessBattle::SOptions options;
  options.resourceRoot = kDefaultContent;
  for (int i = 1; i < argc; ++i) {
    bool ok = true;
    if (std::strcmp(argv[i], "--minutes") == 0) {
      ok = TakeNumber(&i, argc, argv, &minutes) && minutes >= 2;
    } else if (std::strcmp(argv[i], "--bots") == 0) {
      ok = TakeNumber(&i, argc, argv, &bots);
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      ok = TakeNumber(&i, argc, argv, &seed);
    } else if (std::strcmp(argv[i], "--resources") == 0 && i + 1 < argc) {
      options.resourceRoot = argv[++i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "zorvo_soak [--minutes N (2 or more)] [--bots N] [--seed N] [--resources DIR]\n");
      return 2;
    }
  }
  char saveFolder[] = "/tmp/zorvo_soak_XXXXXX";
  if (mkdtemp(saveFolder) == nullptr) {
    std::fprintf(stderr, "zorvo_soak: no save folder\n");
    return 1;
  }
  const SRemovedFolder removeSave{saveFolder};
  options.saveFolder = saveFolder;
  options.seed = static_cast<uint32_t>(seed);

  int result = 0;
  {
    CHeadlessBattle battle(options);
    std::string error;
    if (!battle.Start(&error)) {
      std::fprintf(stderr, "zorvo_soak: %s\n", error.c_str());
      return 1;
    }
    auto fighter = std::make_unique<CScriptedFighter>(3.0f);
    battle.SetScript([&fighter](CHeadlessBattle& running) { (*fighter)(running); });
    int madeBots = battle.AddBots(static_cast<int>(bots));
    const int framesPerMinute = static_cast<int>(60.0f / CHeadlessBattle::kStep + 0.5f);
    const int frames = static_cast<int>(minutes) * framesPerMinute;
    long firstMinuteKiB = -1;
    long thirdStartKiB = -1;
    long lastStartKiB = -1;
    int battles = 1;
    int kills = 0;
    int lastKills = 0;
    SWaveSeen waveSeen;
    int minuteKills = 0;
    int minuteWaves = 0;
    int quietMinutes = 0;
    std::printf("soak: level %d, %ld minutes of battle time at %.4f s a frame, %d bots, seed %ld\n",
                options.level, minutes, CHeadlessBattle::kStep, madeBots, seed);
    std::fflush(stdout);
    const auto started = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= frames; ++frame) {
      battle.Step();
      CCompetitionRulesBase* rules = battle.Rules();
      if (rules != nullptr) {
        const int now = rules->GetTotalKills();
        if (now > lastKills) minuteKills += now - lastKills;
        lastKills = now;
      }
      if (waveSeen.Changed(battles)) ++minuteWaves;
      if (rules != nullptr && rules->GetState() == kCompetitionReport) {
        kills += lastKills;
        lastKills = 0;
        if (!battle.Restart(&error)) {
          std::fprintf(stderr, "zorvo_soak: %s\n", error.c_str());
          return 1;
        }
        fighter = std::make_unique<CScriptedFighter>(3.0f);
        madeBots = battle.AddBots(static_cast<int>(bots));
        ++battles;
        // The first two battles fill the allocator's and the GL driver's
        // pools: growth counts from the third battle's start.
        lastStartKiB = ResidentKiB();
        if (battles == 3) thirdStartKiB = lastStartKiB;
        std::printf("soak: battle %d starts: resident %ld KiB (heap in use %ld KiB, mapped %ld KiB)\n", battles,
                    lastStartKiB, HeapInUseKiB(), MappedInUseKiB());
      }
      if (frame == framesPerMinute) firstMinuteKiB = ResidentKiB();
      if (frame % framesPerMinute == 0) {
        // A minute without a kill and without a new wave is a stalled battle.
        const bool stalled = minuteKills == 0 && minuteWaves == 0;
        if (stalled) ++quietMinutes;
        std::printf(
            "soak: minute %d: kills %d, waves %d, resident %ld KiB (heap in use %ld KiB, mapped %ld KiB), battle %d, "
            "wave %d, kills in all %d%s\n",
            frame / framesPerMinute, minuteKills, minuteWaves, ResidentKiB(), HeapInUseKiB(), MappedInUseKiB(), battles,
            waveSeen.number, kills + lastKills, stalled ? " (STALLED)" : "");
        if (stalled && quietMinutes == 1) ReportStall(battle, *fighter);
        std::fflush(stdout);
        minuteKills = 0;
        minuteWaves = 0;
      }
    }
    const double realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    long growth = 0;
    if (battles >= 4) {
      growth = lastStartKiB - thirdStartKiB;
      std::printf("soak: resident at the start of battle 3 %ld KiB, of battle %d %ld KiB, growth %ld KiB (limit %ld)\n",
                  thirdStartKiB, battles, lastStartKiB, growth, kGrowthLimitKiB);
    } else {
      const long endKiB = ResidentKiB();
      growth = endKiB - firstMinuteKiB;
      std::printf("soak: resident at minute 1 %ld KiB, at the end (%ld minutes) %ld KiB, growth %ld KiB (limit %ld)\n",
                  firstMinuteKiB, minutes, endKiB, growth, kGrowthLimitKiB);
    }
    std::printf("soak: %d battles, %d kills, %d bots in the last; %.0f s of real time\n", battles, kills + lastKills,
                madeBots, realSeconds);
    if (growth >= kGrowthLimitKiB) result = 1;
    if (quietMinutes > 0) result = 1;
    if (result == 0) {
      std::printf("soak: passed\n");
    } else {
      std::printf("soak: FAILED:%s%s\n", growth >= kGrowthLimitKiB ? " memory grew" : "",
                  quietMinutes > 0 ? " minutes without a kill or a wave" : "");
    }
  }
  return result;
}
