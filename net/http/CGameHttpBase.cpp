/*
 * Carries a game server request from its fields to its answer and hands that answer to whoever
 * asked. Send gathers the fields and queues a job; StoreReply records the outcome and sets
 * m_bDone; Dispatch, reached through DispatchAllHttpResponses, then picks success, failure or an
 * error box and frees the request for another Send. The flags and the result change hands under
 * m_Lock, which Dispatch releases before callbacks run. Replies are converted from json-c values
 * to cocos2d containers, with numbers and booleans turned into CCString texts.
 */
#include "net/http/CGameHttpBase.h"

#include <json-c/json.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "net/http/CGameHttpConfig.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/http/CSystemErrorMsgDelegate.h"
#include "net/http/HttpLog.h"
#include "net/http/SAccountInfo.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/CUITexts.h"

using cocos2d::CCArray;
using cocos2d::CCDictionary;
using cocos2d::CCObject;
using cocos2d::CCString;

namespace {

// Built on the first call, so a request registered during static initialisation finds it ready.
std::vector<CGameHttpBase*>& HttpRegistry() {
  static std::vector<CGameHttpBase*> registry;
  return registry;
}

constexpr size_t kMaxReplyKeyLength = 256;

CCObject* ToCCObject(json_object* value);

// The caller owns the returned reference. JSON nulls are dropped, so [1,null,3] becomes two
// elements and positions need not match the reply's.
CCArray* ToCCArray(json_object* array) {
  auto* out = new CCArray();
  const size_t count = json_object_array_length(array);
  for (size_t i = 0; i < count; ++i) {
    if (CCObject* element = ToCCObject(json_object_array_get_idx(array, i))) {
      out->addObject(element);
      element->release();
    }
  }
  return out;
}

// A new, retained object; null for JSON null.
CCObject* ToCCObject(json_object* value) {
  switch (json_object_get_type(value)) {
    case json_type_null: return nullptr;
    case json_type_object: return CGameHttpBase::ToCCDictionary(value);
    case json_type_array: return ToCCArray(value);
    case json_type_boolean: return new CCString(json_object_get_boolean(value) ? "1" : "0");
    case json_type_string:
      return new CCString(std::string(json_object_get_string(value),
                                      static_cast<size_t>(json_object_get_string_len(value))));
    case json_type_int: return new CCString(std::to_string(static_cast<long long>(json_object_get_int64(value))));
    case json_type_double: return new CCString(json_object_get_string(value));
  }
  return nullptr;
}

// A reply's integer member, from a number or a decimal text, that fits 32 bits.
bool ReadReplyInt32(CCDictionary* reply, const char* key, int32_t& value) {
  auto* text = dynamic_cast<CCString*>(reply->objectForKey(key));
  if (text == nullptr || text->length() == 0) return false;
  char* end = nullptr;
  errno = 0;
  const long long read = std::strtoll(text->getCString(), &end, 10);
  // strtoll sets errno on overflow but never clears it, hence the reset above. "12abc" and "12.5"
  // stop before the end and 2147483648 exceeds 32 bits; each is refused with value unchanged.
  if (errno != 0 || *end != '\0' || read < INT32_MIN || read > INT32_MAX) return false;
  value = static_cast<int32_t>(read);
  return true;
}

}  // namespace

CGameHttpBase::~CGameHttpBase() = default;

// The registry keeps the bare pointer and the destructor does not remove it, so a registered
// request must never be deleted.
CGameHttpBase* CGameHttpBase::Register(CGameHttpBase* request) {
  HttpRegistry().push_back(request);
  return request;
}

const std::vector<CGameHttpBase*>& CGameHttpBase::Registered() { return HttpRegistry(); }

// False means an earlier send is still in flight or its result awaits Dispatch. A request that
// gets no URL still returns true: FailNow stores the failure, and Dispatch delivers it like any
// other result.
bool CGameHttpBase::Send() {
  {
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    if (m_bInFlight || m_bDone) return false;
    m_nCode = -1;
    m_Msg.clear();
    m_FailReason.clear();
    m_pReply.reset();
  }
  CWireWriter fields;
  FillFields(fields);
  if (!fields.Has(ApiNames::kUid)) fields.SetInt(ApiNames::kUid, g_AccountInfo.m_nUid);
  if (!fields.Has(ApiNames::kLoginToken)) fields.Set(ApiNames::kLoginToken, g_AccountInfo.m_strLoginToken);
  fields.SetInt(ApiNames::kClientTime, static_cast<int64_t>(std::time(nullptr)));
  RegisterLogSecret(g_AccountInfo.m_strLoginToken);

  // Decided at send time: with no waiting display, callback target or notification, nobody is
  // waiting, and Dispatch logs errors other than a bad token instead of opening a box. Callbacks
  // must therefore be set before Send to count here.
  m_bBackground = !IsHttpWaitingShown() && m_Success.target == nullptr && m_Fail.target == nullptr &&
                  m_SuccessNotification.empty() && m_FailNotification.empty();
  CGameHttpConfig& config = CGameHttpConfig::Shared();
  std::string why;
  CGameHttpWorker::SJob job;
  job.url = config.UrlFor(GetPath(), &why);
  if (job.url.empty()) {
    FailNow(why.c_str());
    return true;
  }
  job.path = GetPath();
  job.json = fields.ToJson();
  job.secret = config.GetSecret();
  job.connectTimeoutMs = config.GetConnectTimeoutMs();
  job.totalTimeoutMs = config.GetTotalTimeoutMs();
  job.request = this;
  {
    // Must come before Queue: if StoreReply had already run, setting the flag now would leave it
    // true with nothing left to clear it, and Send would keep refusing.
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    m_bInFlight = true;
  }
  // No retain: the worker must not touch the reference count, and a
  // registered request lives as long as the process.
  CGameHttpWorker::Shared().Queue(std::move(job));
  return true;
}

void CGameHttpBase::FailNow(const char* reason) {
  HttpLog("Warning: game server request %s not sent: %s", GetPath(), reason);
  StoreReply(-1, "", nullptr, reason);
}

// m_bDone is set under the same lock as the result, so Dispatch cannot see it with half-stored
// values. Ownership of the reply passes to the request.
void CGameHttpBase::StoreReply(int32_t code, const std::string& msg, CWireReader::JsonPtr reply,
                               const std::string& failReason) {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  m_nCode = code;
  m_Msg = msg;
  m_FailReason = failReason;
  m_pReply = std::move(reply);
  m_bInFlight = false;
  m_bDone = true;
}

int32_t CGameHttpBase::GetCode() const {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  return m_nCode;
}

std::string CGameHttpBase::GetMsg() const {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  return m_Msg;
}

std::string CGameHttpBase::GetFailReason() const {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  return m_FailReason;
}

bool CGameHttpBase::IsInFlight() const {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  return m_bInFlight;
}

void CGameHttpBase::SetSuccessCallback(CCObject* target, cocos2d::SEL_CallFuncO selector) {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  m_Success = {target, selector};
}

void CGameHttpBase::SetFailCallback(CCObject* target, cocos2d::SEL_CallFuncO selector) {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  m_Fail = {target, selector};
}

bool CGameHttpBase::IsPending() const {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  return m_bInFlight || m_bDone;
}

bool CGameHttpBase::HasFailCallback() const {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  return m_Fail.target != nullptr && m_Fail.selector != nullptr;
}

void CGameHttpBase::SetSuccessNotification(const std::string& name) { m_SuccessNotification = name; }

void CGameHttpBase::SetFailNotification(const std::string& name) { m_FailNotification = name; }

// m_bDone stays set until the callbacks have run, so a Send of this request from its own callback
// is refused; by OnDelivered it is accepted again.
void CGameHttpBase::Dispatch() {
  int32_t code;
  CWireReader::JsonPtr reply;
  {
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    if (!m_bDone) return;
    code = m_nCode;
    reply = std::move(m_pReply);
  }
  CCDictionary* dictionary = nullptr;
  if (code == ApiNames::kCodeNoReply || code < 0 || !reply) {
    ShowHttpWaiting(0);
    OnFail();
  } else if (code <= ApiNames::kCodeLastError && code != ApiNames::kCodeOk) {
    // Server error codes come here and call neither OnSuccess nor OnFail, so the callbacks are
    // dropped by the reset below. Even a background request opens the box for a bad token.
    if (m_bBackground && code != ApiNames::kCodeBadToken) {
      HttpLog("Warning: game server request %s answered code=%d", GetPath(), code);
    } else {
      ShowErrorMessage();
    }
  } else {
    // Codes above kCodeLastError arrive here along with kCodeOk, but only kCodeOk goes on to
    // ApplyResponse and ApplyBalances.
    dictionary = ToCCDictionary(reply.get());
    if (dictionary == nullptr) dictionary = new CCDictionary();
    ParseResponse(dictionary);
    if (code == ApiNames::kCodeOk) ApplyResponse(dictionary);
    OnSuccess();
    // Runs after OnSuccess, so a callback does not yet see what ApplyBalances stores.
    if (code == ApiNames::kCodeOk) ApplyBalances(dictionary);
  }
  // Drops the reference made above, so ParseResponse and ApplyResponse must retain whatever they
  // keep from the dictionary.
  if (dictionary) dictionary->release();
  {
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    m_Success = {};
    m_Fail = {};
    m_bDone = false;
  }
  m_SuccessNotification.clear();
  m_FailNotification.clear();
  OnDelivered();
}

// Takes the callback and the name out before calling, so each fires at most once and this lock is
// not held meanwhile. A usable callback wins; the notification is posted only without one.
void CGameHttpBase::Finish(SCallback& callback, std::string& notification) {
  SCallback call;
  {
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    call = callback;
    callback = {};
  }
  const std::string name = notification;
  notification.clear();
  if (call.target && call.selector) {
    (call.target->*call.selector)(this);
  } else if (!name.empty()) {
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(name.c_str(), this);
  }
}

void CGameHttpBase::OnSuccess() { Finish(m_Success, m_SuccessNotification); }

void CGameHttpBase::OnFail() { Finish(m_Fail, m_FailNotification); }

void CGameHttpBase::ShowErrorMessage() {
  ShowHttpWaiting(0);
  const int32_t code = GetCode();
  if (code == ApiNames::kCodeBadToken) {
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    store->setStringForKey(ApiNames::kLoginToken, "");
    store->flush();
  }
  char title[CUITexts::kBufferSize];
  char text[CUITexts::kBufferSize];
  GetUITextByKey(title, sizeof title, "GAME_MSG_TITLE_NOTES");
  GetUITextById(text, sizeof text, code);
  // Only a login the server no longer knows ends the battle and the room:
  // any other error just closes its box.
  CMsgBoxDelegate* delegate = code == ApiNames::kCodeBadToken ? CSystemErrorMsgDelegate::Shared() : nullptr;
  CGameUI_messagebox::MessageBox(nullptr, 0, delegate, title, text, 0);
}

SWebSavePlayerData* CGameHttpBase::MyRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

// Each balance stands alone: a missing, unreadable or negative one keeps its old value while the
// others are stored. The player bar is refreshed once, and only if something was stored.
void CGameHttpBase::ApplyBalances(CCDictionary* reply) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  bool changed = false;
  const struct {
    const char* key;
    void (SWebSaveRoleInfo::*set)(int32_t);
  } balances[] = {{ApiNames::kUserGold, &SWebSaveRoleInfo::SetCoins},
                  {ApiNames::kUserPoint, &SWebSaveRoleInfo::SetCredits},
                  {ApiNames::kUserPops, &SWebSaveRoleInfo::SetPop}};
  for (const auto& balance : balances) {
    int32_t value = 0;
    if (!ReadReplyInt32(reply, balance.key, value)) continue;
    // No balance is ever below 0: such a reply is damaged, not a debt.
    if (value < 0) {
      HttpLog("Warning: game server request %s replied %s=%d; my balance is kept", GetPath(), balance.key, value);
      continue;
    }
    (mine->m_Role.*balance.set)(value);
    changed = true;
  }
  if (changed) NotifyUI_RefreshPlayerBar();
}

CCDictionary* CGameHttpBase::ToCCDictionary(const json_object* object) {
  if (!json_object_is_type(object, json_type_object)) return nullptr;
  auto* out = new CCDictionary();
  json_object_object_foreach(const_cast<json_object*>(object), key, value) {
    CCObject* converted = ToCCObject(value);
    if (converted == nullptr) continue;
    std::string name(key);
    // A key of 300 characters loses its first 44; long keys sharing their last 256 would fall on
    // one entry.
    if (name.size() > kMaxReplyKeyLength) name.erase(0, name.size() - kMaxReplyKeyLength);
    out->setObject(converted, name);
    converted->release();
  }
  return out;
}

// Works in one left-to-right pass: a backslash and n become a line feed, a backslash and r a
// carriage return, and a lone trailing backslash stays. Two backslashes and an n give one
// backslash and a line feed, since the first backslash is copied as it is.
std::string CGameHttpBase::UnescapeLineBreaks(const std::string& source) {
  std::string out;
  out.reserve(source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '\\' && i + 1 < source.size() && (source[i + 1] == 'n' || source[i + 1] == 'r')) {
      out += source[i + 1] == 'n' ? '\n' : '\r';
      ++i;
    } else {
      out += source[i];
    }
  }
  return out;
}

void DispatchAllHttpResponses() {
  // A callback may make a new request: index, not iterator.
  const std::vector<CGameHttpBase*>& registry = CGameHttpBase::Registered();
  // The size is reread each turn, so a request registered by a callback is visited in this same
  // pass; its Dispatch returns at once unless it already has a result.
  for (size_t i = 0; i < registry.size(); ++i) registry[i]->Dispatch();
}

void ClearAllHttpRequestCaches() {
  // ClearCache must not register a request: growing the vector would invalidate this loop's
  // iterators.
  for (CGameHttpBase* request : CGameHttpBase::Registered()) request->ClearCache();
  CMSvrInfoMng::GetSharedInstance()->Clear();
}
