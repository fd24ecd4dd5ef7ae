#pragma once
// The product's names by device class, apart from the other product texts
// so that screens, whose own text look-up shares a name with theirs, can
// name the product. Each call refills its buffer of 1024 bytes and returns
// it; the text stays valid until the next call. Main thread only.

const char* GetProductFullName();
const char* GetProductShortName();
