#pragma once
// uthash as the framework uses it: tables allocate through the counted
// operator new, and a table that cannot grow ends the process with status -1
// (it would be unusable), as uthash does by default.
#include <cstdlib>
#include <new>

#undef uthash_malloc
#undef uthash_free
#undef uthash_fatal
#define uthash_malloc(sz) ::operator new((sz), std::nothrow)
#define uthash_free(ptr, sz) ::operator delete(ptr)
#define uthash_fatal(msg) std::exit(-1)
#include <uthash.h>
