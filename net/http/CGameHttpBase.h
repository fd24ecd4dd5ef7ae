#pragma once
// The base of every game-server request. A request class has one instance,
// made on first use by its GetSharedInstance and registered then; the frame
// delivers every registered request's finished reply once per frame, in the
// order the instances were made (DispatchAllHttpResponses).
//
// Send (main thread) builds the class's fields, adds "uid", "login_token"
// and "client_time", and queues the signed body on the one HTTP worker. The
// worker stores the parsed reply, its "code" and "msg" under the request's
// lock and marks it done; it touches nothing else. Dispatch (main thread)
// then runs the reply rules:
//   -1 (no valid reply)  overlay hidden; failure callback, else notification
//   0                    parse hook, the class's ApplyResponse, success
//                        callback (else notification), then the balances
//                        the reply carries set on my record
//   1..999               error box (3 also forgets the saved login token),
//                        nothing applied; a background request (no overlay,
//                        callback or notification) only logs, but for 3
//   1000 and above       parse hook, success callback or notification;
//                        nothing applied (screens read GetCode and GetMsg)
// Callbacks and notification names belong to one send and are cleared after
// its dispatch. Send refuses while a send is in flight or not yet
// dispatched.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "cocos2d/core/CCObject.h"
#include "net/wire/CWireReader.h"

namespace cocos2d {
class CCDictionary;
}
class CWireWriter;
struct SWebSavePlayerData;

class CGameHttpBase : public cocos2d::CCObject {
 public:
  ~CGameHttpBase() override;

  // Queues the request; false (nothing sent) while the last send is in
  // flight or undispatched.
  bool Send();
  // The class's request operation; by default just Send.
  virtual bool Request() { return Send(); }

  int32_t GetCode() const;
  std::string GetMsg() const;
  // Why the last transfer gave no valid reply (no secrets, no body).
  std::string GetFailReason() const;
  bool IsInFlight() const;
  // Sent and its reply not yet dispatched (in flight, or arrived).
  bool IsPending() const;
  // The reply lock (recursive): request classes guard what they keep with it.
  void Lock() const { m_Lock.lock(); }
  void Unlock() const { m_Lock.unlock(); }

  // One-shot: the target's member is called with this request.
  void SetSuccessCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
  void SetFailCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
  // Posted with this request when no callback of that kind is set; an empty
  // name posts nothing.
  void SetSuccessNotification(const std::string& name);
  void SetFailNotification(const std::string& name);

  // Delivers the finished reply, if any (main thread).
  void Dispatch();
  // Forgets what the class keeps of earlier replies.
  virtual void ClearCache() {}

  // The reply as 2D-framework objects: objects to dictionaries (a key keeps
  // its last 256 characters), arrays to arrays, every scalar to a string
  // (true "1", false "0"); nulls are left out. A new, retained object the
  // caller releases; null for anything but an object.
  static cocos2d::CCDictionary* ToCCDictionary(const json_object* object);
  // Copies `source` turning the two-character escapes backslash-n and
  // backslash-r into line feed and carriage return.
  static std::string UnescapeLineBreaks(const std::string& source);

  // Every instance made so far, in creation order.
  static const std::vector<CGameHttpBase*>& Registered();
  // The logged-in player's record, which code-0 replies apply to; null
  // when there is none.
  static SWebSavePlayerData* MyRecord();

  // For the worker only: the transfer's outcome.
  void StoreReply(int32_t code, const std::string& msg, CWireReader::JsonPtr reply, const std::string& failReason);

 protected:
  CGameHttpBase() = default;

  // Makes T's one instance on first use and registers it.
  template <class T>
  static T* SharedInstance() {
    static T* instance = static_cast<T*>(Register(new T()));
    return instance;
  }

  // The API path ("prop/shop_list").
  virtual const char* GetPath() const = 0;
  // The class's own fields.
  virtual void FillFields(CWireWriter& fields) { (void)fields; }
  // Reads what the class keeps of a reply with code 0 or 1000 and above
  // (main thread, before ApplyResponse); `reply` is never null.
  virtual void ParseResponse(cocos2d::CCDictionary* reply) { (void)reply; }
  // Writes a code-0 reply into the records.
  virtual void ApplyResponse(cocos2d::CCDictionary* reply) { (void)reply; }
  virtual void OnSuccess();
  virtual void OnFail();
  // Last in every delivery, whatever the code (a background refusal too),
  // once the request may be sent again.
  virtual void OnDelivered() {}
  // Codes 1 to 999: hides the overlay and shows the code's text; 3 also
  // forgets the saved login token and its box goes back to the cover.
  virtual void ShowErrorMessage();
  // A failure callback is set for the send being delivered.
  bool HasFailCallback() const;

 private:
  struct SCallback {
    cocos2d::CCObject* target = nullptr;
    cocos2d::SEL_CallFuncO selector = nullptr;
  };

  static CGameHttpBase* Register(CGameHttpBase* request);
  // Runs the callback (cleared first) or posts the name; both then cleared.
  void Finish(SCallback& callback, std::string& notification);
  void ApplyBalances(cocos2d::CCDictionary* reply);
  void FailNow(const char* reason);

  mutable std::recursive_mutex m_Lock;
  int32_t m_nCode = -1;
  std::string m_Msg;
  std::string m_FailReason;
  CWireReader::JsonPtr m_pReply;
  bool m_bDone = false;
  bool m_bInFlight = false;
  // Sent without the overlay, a callback or a notification name.
  bool m_bBackground = false;
  SCallback m_Success;
  SCallback m_Fail;
  std::string m_SuccessNotification;
  std::string m_FailNotification;
};

// Every registered request's Dispatch, in creation order (main thread, once
// per frame).
void DispatchAllHttpResponses();
// Forgets every request's kept reply lists and the merchandise cache.
void ClearAllHttpRequestCaches();
