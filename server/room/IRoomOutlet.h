#pragma once
// Where the room logic's frames go: a connection's output, or the record of
// a member without a socket.
#include <cstdint>
#include <string>

class IRoomOutlet {
 public:
  virtual ~IRoomOutlet() = default;
  virtual void Send(uint32_t client, const std::string& frame) = 0;
};
