#pragma once
// The game controllers of the process, over SDL2's game-controller
// subsystem. Poll (once a frame, on the main thread) notices controllers
// that came and went, telling the connection handler, then reads every
// controller and calls the handlers of the controls that changed. SDL's
// controller events are switched off: polling is the one road.
#include <functional>
#include <memory>
#include <vector>

#include "platform/input/CGameController.h"

namespace platform {

class CGameControllerInput {
 public:
  static CGameControllerInput& Shared();

  // Starts SDL's game-controller subsystem; false, with SDL's reason
  // logged, when it cannot start. Starting twice is harmless.
  bool Start();
  // Closes every controller and stops the subsystem.
  void Stop();
  bool IsStarted() const { return m_started; }

  // Called after controllers connected or disconnected (not for the ones
  // already there when it is set).
  void SetConnectionHandler(std::function<void()> handler) { m_connectionHandler = std::move(handler); }
  bool HasConnectionHandler() const { return static_cast<bool>(m_connectionHandler); }

  // The connected controllers, oldest first; valid until the next Poll.
  const std::vector<CGameController*>& GetControllers() const { return m_view; }

  void Poll();

 private:
  CGameControllerInput() = default;
  // Drops the controllers that went, opens the new ones; true on a change.
  bool UpdateConnections();

  bool m_started = false;
  std::function<void()> m_connectionHandler;
  std::vector<std::unique_ptr<CGameController>> m_controllers;
  std::vector<CGameController*> m_view;
};

}  // namespace platform
