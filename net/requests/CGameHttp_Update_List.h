#pragma once
// "update/list": the packages newer than the installed data, to the API
// base. The cover sets the device id; the request adds what it says of this
// client ("res_version" too, so the server can tell which resource
// packages are new). A code-0 reply keeps both lists (a missing one as
// empty) until the next code-0 reply and forgets the client download
// address; 1002 (a client too old) keeps that address. Entries whose
// "name" is not a plain file name or whose "url" is not http or https are
// left out: the name becomes a path and the address is fetched.
#include <cstdint>
#include <string>

#include "net/http/CGameHttpBase.h"

namespace cocos2d {
class CCArray;
}

class CGameHttp_Update_List : public CGameHttpBase {
 public:
  static CGameHttp_Update_List* GetSharedInstance();
  ~CGameHttp_Update_List() override;

  void SetDeviceUniqueId(const std::string& value) { m_strDeviceUniqueId = value; }

  // The lists of entries {"url", "name", "md5", "size", "unzip_size"}; null
  // before a code-0 reply. Owned by the request.
  cocos2d::CCArray* GetResUpdateList() const;
  cocos2d::CCArray* GetLvlUpdateList() const;
  // Sums of "size" and "unzip_size" over a list's entries; 0 without one.
  int64_t GetLvlDownloadSize() const;
  int64_t GetLvlUnzipSize() const;
  int64_t GetResDownloadSize() const;
  int64_t GetResUnzipSize() const;
  std::string GetClientDownUrl() const;
  void ClearCache() override;

 protected:
  const char* GetPath() const override;
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  static int64_t Sum(cocos2d::CCArray* list, const char* key);
  void Keep(cocos2d::CCArray*& slot, cocos2d::CCArray* list);

  std::string m_strDeviceUniqueId;
  cocos2d::CCArray* m_pResUpdateList = nullptr;
  cocos2d::CCArray* m_pLvlUpdateList = nullptr;
  std::string m_strClientDownUrl;
};
