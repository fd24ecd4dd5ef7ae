/*
 * Builds actor file names from the model name, cut to its byte limit, plus the view and, except
 * for dropped weapons, the team colour.
 */
#include "GameSystem/src/weapons/SBaseWeaponDesc.h"

namespace {

const char* TeamColour(int team) { return team == 2 ? "blue" : "red"; }

}  // namespace

std::string SBaseWeaponDesc::GetFirstPersonModel(int team, bool sights) const {
  const std::string name = m_ModelName.substr(0, kMaxModelName);
  // Team 2 with sights and the default name gives p_1st_blue_sights_unknown.actor.
  return std::string("p_1st_") + TeamColour(team) + (sights ? "_sights_" : "_") + name + ".actor";
}

std::string SBaseWeaponDesc::GetThirdPersonPlayerModel(int team) const {
  return "p_3rd_player_" + m_ModelName.substr(0, kMaxModelName) + "_" + TeamColour(team) + ".actor";
}

std::string SBaseWeaponDesc::GetDroppedModel() const {
  return "p_3rd_" + m_ModelName.substr(0, kMaxModelName) + ".actor";
}
