#pragma once
// Applies the formula constants that the game server's replies carry: the
// server-enter reply (player-record load) and every fight-start reply. A field
// the reply lacks leaves its constant as it is; fields are read from boxed
// text or integers, any other object counts as missing.
namespace cocos2d {
class CCDictionary;
}

class CFormulaReplyHooks {
 public:
  // "exp_ratio", "gold_pack_big_ratio", "gold_pack_middle_ratio",
  // "gold_pack_small_ratio" (the integer value, kept as a float),
  // "fatigue_power_interval" and "fatigue_power_recover_val" (stamina
  // recovery), "mhp_a", "mhp_b", "re_a", "re_b" (HP and repair prices, only
  // above 0.001) and "bc_a", "bc_b", "ctbc_k", "ctbc_b" (coin purchase, only
  // 1 or more). A null reply changes nothing.
  static void ApplyServerEnterReply(const cocos2d::CCDictionary* reply);
  // The experience and coin-pack ratios of a single, multiplayer or arena
  // fight start.
  static void ApplyFightStartReply(const cocos2d::CCDictionary* reply);
};
