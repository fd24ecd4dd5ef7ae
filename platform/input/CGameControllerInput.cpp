/*
 * Owns the open controllers and drives them by polling. Start must succeed before Poll does
 * anything; Poll refreshes SDL's state, lets UpdateConnections match the owned list to the
 * attached devices, and only then updates the controllers. m_view mirrors m_controllers as plain
 * pointers for callers and is rebuilt whenever connections are checked.
 */
#include "platform/input/CGameControllerInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/app/CPlatformLog.h"

namespace platform {

CGameControllerInput& CGameControllerInput::Shared() {
  static CGameControllerInput input;
  return input;
}

bool CGameControllerInput::Start() {
  if (m_started) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    CPlatformLog::Warning("game controllers are not available: %s", SDL_GetError());
    return false;
  }
  // Read by polling: no events pile up in a queue nobody may be reading.
  SDL_GameControllerEventState(SDL_IGNORE);
  SDL_JoystickEventState(SDL_IGNORE);
  m_started = true;
  return true;
}

void CGameControllerInput::Stop() {
  if (!m_started) return;
  // The view goes first as it points into m_controllers, and the controllers close their handles
  // while the subsystem still runs. The connection handler is kept for a later Start.
  m_view.clear();
  m_controllers.clear();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  m_started = false;
}

bool CGameControllerInput::UpdateConnections() {
  const size_t before = m_controllers.size();
  m_controllers.erase(std::remove_if(m_controllers.begin(), m_controllers.end(),
                                     [](const std::unique_ptr<CGameController>& c) { return !c->IsAttached(); }),
                      m_controllers.end());
  // Compared before new ones are added, so one controller leaving as another arrives still counts
  // as a change.
  bool changed = m_controllers.size() != before;

  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    if (!SDL_IsGameController(index)) continue;
    // Device indices shift as devices come and go; the instance id stays with a connection, so it
    // tells known controllers from new ones.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    const bool known = std::any_of(m_controllers.begin(), m_controllers.end(),
                                   [id](const std::unique_ptr<CGameController>& c) { return c->GetInstanceId() == id; });
    if (known) continue;
    SDL_GameController* opened = SDL_GameControllerOpen(index);
    if (opened == nullptr) {
      CPlatformLog::Warning("game controller %d cannot be opened: %s", index, SDL_GetError());
      continue;
    }
    m_controllers.emplace_back(new CGameController(opened));
    changed = true;
  }
  m_view.clear();
  for (const std::unique_ptr<CGameController>& controller : m_controllers) m_view.push_back(controller.get());
  return changed;
}

void CGameControllerInput::Poll() {
  if (!m_started) return;
  SDL_GameControllerUpdate();
  if (UpdateConnections() && m_connectionHandler) {
    // A copy, since the handler may replace itself. It runs before the updates, so control
    // handlers it installs hear this poll's changes.
    const std::function<void()> handler = m_connectionHandler;
    handler();
  }
  for (CGameController* controller : m_view) controller->Update();
}

}  // namespace platform
