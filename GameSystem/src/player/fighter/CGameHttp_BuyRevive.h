#pragma once
// The battle's revive purchase, one at a time, through the game server's
// requests. On success my record pays the revive price (never below 0
// credits) and the local player, when still dead, revives at once; a
// failure changes nothing (the request layer reports it). Main thread only.

class CGameHttp_BuyRevive {
 public:
  // The single request.
  static CGameHttp_BuyRevive& Shared();

  // Posts the purchase: false, with nothing sent, without the server client
  // or while an earlier purchase waits for its reply.
  bool Send();
  bool IsPending() const { return m_bPending; }
  // The reply.
  void OnReply(bool success);

 private:
  bool m_bPending = false;
};
