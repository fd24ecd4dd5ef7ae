#pragma once
// A running server with one guest registered and entered in zone 1: calls
// signed with the guest's uid and token, and the guest's stored record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "server/store/CRecordStore.h"
#include "server/support/ApiPaths.h"
#include "server/support/ServerFixture.h"

class EnteredGuestFixture : public ServerFixture {
 protected:
  // Sets the server clock to `nowMs`, registers the guest of `device` and
  // enters; `entryExtra` is more members of the entry's body.
  void EnterGuest(const std::string& device, int64_t nowMs, const std::string& entryExtra = R"("client_type":"1")") {
    Server().Clock().Set(nowMs);
    CServerClient::SReply guest = RegisterGuest(Client(), device);
    ASSERT_EQ(guest.code, 0);
    m_Uid = guest.fields["uid"];
    m_Token = guest.fields["login_token"];
    ASSERT_EQ(Call("server/enter", entryExtra).code, 0);
  }

  // Signed with the guest's token; `extra` is more members of the body.
  CServerClient::SReply Call(const std::string& path, const std::string& extra) {
    return Client().Call(ZonePath(path), R"({"uid":")" + m_Uid + R"(","login_token":")" + m_Token + "\"" +
                                             (extra.empty() ? "" : "," + extra) + "}");
  }

  std::string StoredBody() {
    std::string body;
    CRecordStore(Server().Store().Connection()).Find(std::stoll(m_Uid), 1, body);
    return body;
  }

  std::string m_Uid;
  std::string m_Token;
};
