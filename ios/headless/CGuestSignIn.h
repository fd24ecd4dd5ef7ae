#pragma once
// A headless driver's sign-in with the game's own requests: a guest account
// for the device (register, back login), the profile's nickname and title,
// the zone entry, which brings the online record. Each request is delivered
// by running the caller's frames until its reply has been applied. Tells
// "logged in <uid> <nickname>" or "error ...".
#include <functional>
#include <string>

class CGameHttpBase;
class CGameSystem;

class CGuestSignIn {
 public:
  struct SAccount {
    std::string apiUrl;
    std::string gameUrl;
    std::string device;
    std::string nickname;
    std::string title;
  };
  // `frame` runs one frame of the game (the replies are applied in it).
  CGuestSignIn(CGameSystem& system, std::function<void()> frame) : m_System(system), m_Frame(std::move(frame)) {}

  bool LogIn(const SAccount& account);

 private:
  bool Deliver(CGameHttpBase* request, const char* what);
  bool Fail(const std::string& why);

  CGameSystem& m_System;
  std::function<void()> m_Frame;
};
