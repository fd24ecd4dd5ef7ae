/*
 * Raises the shared account flag first, then logs the request, so the flag is set even when no
 * reporting is installed.
 */
#include "screens/framework/util/actions/PhaseDataRequest.h"

#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "net/http/SAccountInfo.h"

void MarkPhaseDataRequested() {
  g_AccountInfo.m_bPhaseDataRequested = 1;
  if (IGameReporting* reporting = g_GameNeighbours.reporting) {
    reporting->LogAnalyticsEvent("action_phase_request_1to2", "request");
  }
}
