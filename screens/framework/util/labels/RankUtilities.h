#pragma once
// Ranks as the screens show them (names, icons, the rank-up pop-up) and the
// check of the rank and experience the game server reports against the
// record kept on the device. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>

namespace cocos2d {
class CCNode;
}

// Ranks below 1 count as 1, above the highest rank as the highest, each
// with its warning logged.
std::string FillRankNameString(int rank);
std::string MakeRankIconFilename(int rank);

// The rank-up picture sequence (kept on the parent at z-order 100, played
// once under kLevelUpActionTag) and the rank-up toast; a null parent is the
// running scene. The sequence's node, or null when none was shown.
constexpr int kLevelUpActionTag = 2999;
cocos2d::CCNode* ShowLevelUpPopup(int rank, cocos2d::CCNode* parent);

// Compares with the logged-in record: another experience (all 64 bits)
// sends "error_svrExp"; the same experience with another rank sends
// "error_svrRank"; either way the server's experience is stored and the
// rank follows from it. Always 1.
int CheckServerRankExp(int64_t serverExp, int serverRank);
