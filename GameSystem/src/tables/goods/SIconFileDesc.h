#pragma once
// The picture file of an icon: name and extension, pointing into "Icon.txt".
struct SIconFileDesc {
  const char* m_szFileName = nullptr;
  const char* m_szFileExt = nullptr;
};
