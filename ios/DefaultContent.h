#pragma once
// Where the programs look for the built content when not told: the build's
// content folder, or "content" beside them.
#ifdef ZORVO_CONTENT_DIR
inline constexpr char kDefaultContent[] = ZORVO_CONTENT_DIR;
#else
inline constexpr char kDefaultContent[] = "content";
#endif
