/*
 * Builds request paths under three prefixes and wraps registration and the two logins as single
 * calls. Each wrapper posts through CServerClient::Call and returns the reply unchecked, so the
 * test looks at its code. Values are spliced into the JSON as they are, so pass text that needs no
 * escaping.
 */
#pragma once
// The URL paths tests post to, and the account calls most tests need.
#include <string>

#include "server/support/CServerClient.h"

inline std::string BootPath(const std::string& path) { return "/api/v1/" + path; }
inline std::string ApiPath(const std::string& path) { return "/a/api/v1/" + path; }
// Zone 1 is fixed in the path, and the argument has no leading slash: "server/enter" gives
// "/z/1/api/v1/server/enter".
inline std::string ZonePath(const std::string& path) { return "/z/1/api/v1/" + path; }

inline CServerClient::SReply RegisterGuest(CServerClient& client, const std::string& device) {
  return client.Call(ApiPath("account/register"), R"({"account_type":"0","device_unique_id":")" + device + R"("})");
}

inline CServerClient::SReply RegisterNamed(CServerClient& client, const std::string& name, const std::string& password) {
  return client.Call(ApiPath("account/register"), R"({"account_type":"1","user_name":")" + name +
                                                      R"(","password":")" + password + R"(","device_unique_id":"dev"})");
}

// The type travels as JSON text, 1 as "1". The device is the caller's choice here, while
// RegisterNamed and BackLogin send "dev".
inline CServerClient::SReply FrontLogin(CServerClient& client, int type, const std::string& name,
                                        const std::string& password, const std::string& device) {
  return client.Call(ApiPath("account/front_login"), R"({"account_type":")" + std::to_string(type) +
                                                         R"(","user_name":")" + name + R"(","password":")" + password +
                                                         R"(","device_unique_id":")" + device + R"("})");
}

inline CServerClient::SReply BackLogin(CServerClient& client, const std::string& name, const std::string& token) {
  return client.Call(ApiPath("account/back_login"), R"({"account_type":"0","user_name":")" + name +
                                                        R"(","login_token":")" + token + R"(","device_unique_id":"dev"})");
}
