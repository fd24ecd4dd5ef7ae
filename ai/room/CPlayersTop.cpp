/*
 * Works out places in the ranking from the players' statistics and packs them into bytes. Initial
 * and Current only return a map and leave the statistics as they are, while Raise writes the new
 * placings itself.
 */
#include "ai/room/CPlayersTop.h"

#include <algorithm>

#include "GameSystem/src/player/fighter/CActorPlayer.h"

namespace {

// Places beyond 255 all share the byte 255.
uint8_t PlaceByte(int32_t place) { return static_cast<uint8_t>(std::clamp(place, 0, 255)); }

}  // namespace

CPlayersTop::Places CPlayersTop::Initial(const Players& players) {
  Places places;
  int32_t place = 0;
  for (const auto& entry : players) {
    if (entry.second != nullptr) places[entry.first] = PlaceByte(++place);
  }
  return places;
}

// Takes the best place held by a lower scorer; an equal score is not passed. With scores 50, 30,
// 20 at places 1, 2, 3, a third player rising to 40 takes place 2 and the 30 moves to 3. An
// unranked player stays at 0, as no place above 0 is below its own.
bool CPlayersTop::Raise(CActorPlayer* player, int rulesType, const Players& players) {
  if (player == nullptr) return false;
  const int32_t score = player->GetStatistics().GetScore(rulesType);
  const int32_t old = player->GetStatistics().m_nPlacing;
  int32_t place = old;
  for (const auto& entry : players) {
    const CActorPlayer* other = entry.second;
    if (other == nullptr || other == player) continue;
    const int32_t at = other->GetStatistics().m_nPlacing;
    // An unranked player (0) is no place to take.
    if (at > 0 && other->GetStatistics().GetScore(rulesType) < score && at < place) place = at;
  }
  if (place == old) return false;
  player->GetStatistics().m_nPlacing = place;
  for (const auto& entry : players) {
    CActorPlayer* other = entry.second;
    if (other == nullptr || other == player) continue;
    int32_t& at = other->GetStatistics().m_nPlacing;
    if (at >= place && at < old) ++at;
  }
  return true;
}

CPlayersTop::Places CPlayersTop::Current(const Players& players) {
  Places places;
  for (const auto& entry : players) {
    if (entry.second != nullptr) places[entry.first] = PlaceByte(entry.second->GetStatistics().m_nPlacing);
  }
  return places;
}
