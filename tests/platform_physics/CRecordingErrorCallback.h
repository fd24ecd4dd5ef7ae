/*
 * Stores the code and text of each report side by side in two vectors, which the tests search,
 * count or empty.
 */
#pragma once
// Keeps every report of the physics layer for the test to look at.
#include <string>
#include <vector>

#include "platform/physics/foundation/PxErrorCallback.h"

class CRecordingErrorCallback : public physx::PxErrorCallback {
 public:
  // Copies the text, so it outlives the call; the message must not be null. The source file and
  // line are dropped.
  void reportError(physx::PxErrorCode::Enum code, const char* message, const char*, int) override {
    m_codes.push_back(code);
    m_messages.emplace_back(message);
  }
  // Matches a case-sensitive part of any one message.
  bool Saw(const std::string& words) const {
    for (const std::string& message : m_messages) {
      if (message.find(words) != std::string::npos) return true;
    }
    return false;
  }
  size_t Count() const { return m_messages.size(); }
  std::string Last() const { return m_messages.empty() ? std::string() : m_messages.back(); }
  void Clear() {
    m_codes.clear();
    m_messages.clear();
  }

 private:
  std::vector<physx::PxErrorCode::Enum> m_codes;
  std::vector<std::string> m_messages;
};
