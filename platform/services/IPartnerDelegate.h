#pragma once
// What the partner platform's account client reports to the application:
// a finished login or quick login (with the partner's user id, UTF-8), a
// login that did not succeed (no partner service) and a logout.
namespace platform {

class IPartnerDelegate {
 public:
  virtual ~IPartnerDelegate() = default;
  virtual void LoginCallBack(const char* userId) = 0;
  virtual void QuickLogCallBack(const char* userId) = 0;
  virtual void LoginFailedCallBack() = 0;
  virtual void LogOutCallBack() = 0;
};

}  // namespace platform
