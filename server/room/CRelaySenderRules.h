#pragma once
// Who may send which game message. A relay's own header names a sender the
// server cannot trust; the server knows the real one and checks the game
// message's id (and, for the messages that carry one, the PSID inside it)
// against the sender's place in its room.
#include <cstddef>
#include <cstdint>

class CRelaySenderRules {
 public:
  enum EVerdict {
    PASS,
    NOT_HOST,    // a message only the room's host sends
    NOT_OWNER,   // a message only the room's owner sends
    NEVER_SENT,  // no client sends it
    OTHER_PSID,  // it speaks for another player
    VERDICT_COUNT
  };

  // `data` is the relayed game message (header and body), at least the
  // header long.
  static EVerdict Check(const uint8_t* data, size_t size, uint32_t sender, uint32_t host, uint32_t owner);
  static const char* Name(EVerdict verdict);
};
