/*
 * Turns fixed names into 32-bit numbers while compiling, so that a test at run time is a single
 * integer compare. The quoted text alone decides a value; the identifier plays no part in it and
 * writes the dot of ".ogg" as an underscore. The sound constants also serve the two functions at
 * the end: GetComboRewardSound picks among the combo constants and the error sound, while
 * GetSoundNameHash hashes a name known only at run time so that it can be compared with the
 * constants here.
 */
#pragma once
// The name hashes the game compares against instead of hashing the names
// again: animations, hit boxes, bones and dummy points, weapon parts,
// render-flow names and sound files. Computed at compile time; a name that
// backs two or three constants gives them the same value. Beside them the
// two functions that turn a combo count or a sound base name into a sound
// name hash.
#include <cstdint>

#include "VoEngine/src/core/VoHashName.h"

// Render flow and UI.
inline constexpr uint32_t kKeyword_Medium = Engine::HashName("Medium");
// If the quoted text is edited, the value changes with it, and a comparison with the hash of the
// old name then fails without any compile error.
inline constexpr uint32_t kKeyword_FrameBuffer = Engine::HashName("FrameBuffer");
inline constexpr uint32_t kKeyword_Global_UI_Manager = Engine::HashName("Global_UI_Manager");

// Player body animations.
inline constexpr uint32_t kKeyword_c_idle = Engine::HashName("c_idle");
// The prefix is part of the hashed text: "walking" alone does not stand for this animation, so a
// name built at run time needs its "c_" too.
inline constexpr uint32_t kKeyword_c_walking = Engine::HashName("c_walking");
inline constexpr uint32_t kKeyword_c_running = Engine::HashName("c_running");
inline constexpr uint32_t kKeyword_c_sprinting = Engine::HashName("c_sprinting");
// Each direction of the change between standing and crouching has its own name, and c_crouch below
// is a third one. A test for one of them does not cover the others.
inline constexpr uint32_t kKeyword_c_stand_to_crouch = Engine::HashName("c_stand_to_crouch");
inline constexpr uint32_t kKeyword_c_crouch_to_stand = Engine::HashName("c_crouch_to_stand");
inline constexpr uint32_t kKeyword_c_crouch = Engine::HashName("c_crouch");

// Weapon and arm animations.
inline constexpr uint32_t kKeyword_l_deploy = Engine::HashName("l_deploy");
inline constexpr uint32_t kKeyword_l_pick_back = Engine::HashName("l_pick_back");
inline constexpr uint32_t kKeyword_l_slash = Engine::HashName("l_slash");
inline constexpr uint32_t kKeyword_l_throw = Engine::HashName("l_throw");
// A hash cannot be tested for a common beginning. Code that wants to know whether any of the three
// fill animations is meant has to compare with all three constants.
inline constexpr uint32_t kKeyword_l_fill_1st = Engine::HashName("l_fill_1st");
inline constexpr uint32_t kKeyword_l_fill_following = Engine::HashName("l_fill_following");
inline constexpr uint32_t kKeyword_l_fill_close = Engine::HashName("l_fill_close");
inline constexpr uint32_t kKeyword_l_change_magazine = Engine::HashName("l_change_magazine");
// A name of its own, not a variant that also matches l_change_magazine; equality is the only
// relation these values offer.
inline constexpr uint32_t kKeyword_l_change_magazine_l = Engine::HashName("l_change_magazine_l");
inline constexpr uint32_t kKeyword_l_load = Engine::HashName("l_load");
inline constexpr uint32_t kKeyword_l_idle = Engine::HashName("l_idle");
inline constexpr uint32_t kKeyword_l_fire = Engine::HashName("l_fire");
// Separate from l_fire, so a check for firing that should include this animation has to name both
// constants, and l_a_fire as well if that one counts.
inline constexpr uint32_t kKeyword_l_fire_silence = Engine::HashName("l_fire_silence");
inline constexpr uint32_t kKeyword_l_prefire = Engine::HashName("l_prefire");
inline constexpr uint32_t kKeyword_l_stopfire = Engine::HashName("l_stopfire");
inline constexpr uint32_t kKeyword_l_aim = Engine::HashName("l_aim");
inline constexpr uint32_t kKeyword_l_aim_r = Engine::HashName("l_aim_r");
// Differs from l_idle only by the "a_" in the middle. The two constants are easily confused, and
// the compiler cannot tell them apart because both are plain uint32_t values.
inline constexpr uint32_t kKeyword_l_a_idle = Engine::HashName("l_a_idle");
inline constexpr uint32_t kKeyword_l_a_fire = Engine::HashName("l_a_fire");
// The three death names are independent values; code that must recognise any death animation
// compares with l_death, l_death_stay and l_death_headshot.
inline constexpr uint32_t kKeyword_l_death = Engine::HashName("l_death");
inline constexpr uint32_t kKeyword_l_death_stay = Engine::HashName("l_death_stay");
inline constexpr uint32_t kKeyword_l_death_headshot = Engine::HashName("l_death_headshot");
// The numbers have two digits and start at 01. A name put together at run time must be padded the
// same way, since "l_hit_up1" is a different text from "l_hit_up01".
inline constexpr uint32_t kKeyword_l_hit_up01 = Engine::HashName("l_hit_up01");
inline constexpr uint32_t kKeyword_l_hit_up02 = Engine::HashName("l_hit_up02");
inline constexpr uint32_t kKeyword_l_hit_up03 = Engine::HashName("l_hit_up03");
// Stands alone without a number, unlike the "up" and "crouch" names around it, which run from 01
// to 03. Code that appends a number to a base name must leave this one out.
inline constexpr uint32_t kKeyword_l_hit_down = Engine::HashName("l_hit_down");
inline constexpr uint32_t kKeyword_l_hit_crouch01 = Engine::HashName("l_hit_crouch01");
inline constexpr uint32_t kKeyword_l_hit_crouch02 = Engine::HashName("l_hit_crouch02");
inline constexpr uint32_t kKeyword_l_hit_crouch03 = Engine::HashName("l_hit_crouch03");

// Aim targets.
inline constexpr uint32_t kKeyword_Target_Head = Engine::HashName("Target_Head");
inline constexpr uint32_t kKeyword_Target_Body = Engine::HashName("Target_Body");
// The side is written "_L" or "_R" here, but as a bare letter in the hit box names, as in
// "HitBox_thighL". One rule for building names therefore does not fit both groups.
inline constexpr uint32_t kKeyword_Target_Leg_L = Engine::HashName("Target_Leg_L");
inline constexpr uint32_t kKeyword_Target_Leg_R = Engine::HashName("Target_Leg_R");

// Hit boxes.
inline constexpr uint32_t kKeyword_HitBox_head = Engine::HashName("HitBox_head");
// Together with the head there are fourteen hit boxes: three for the body, two for each arm, and a
// thigh, calf and foot for each leg.
inline constexpr uint32_t kKeyword_HitBox_body01 = Engine::HashName("HitBox_body01");
inline constexpr uint32_t kKeyword_HitBox_body02 = Engine::HashName("HitBox_body02");
inline constexpr uint32_t kKeyword_HitBox_body03 = Engine::HashName("HitBox_body03");
// The side letter comes before the number, so the second left arm box is "armL02" and not
// "arm02L".
inline constexpr uint32_t kKeyword_HitBox_armL01 = Engine::HashName("HitBox_armL01");
inline constexpr uint32_t kKeyword_HitBox_armL02 = Engine::HashName("HitBox_armL02");
inline constexpr uint32_t kKeyword_HitBox_armR01 = Engine::HashName("HitBox_armR01");
inline constexpr uint32_t kKeyword_HitBox_armR02 = Engine::HashName("HitBox_armR02");
inline constexpr uint32_t kKeyword_HitBox_thighL = Engine::HashName("HitBox_thighL");
inline constexpr uint32_t kKeyword_HitBox_calfL = Engine::HashName("HitBox_calfL");
inline constexpr uint32_t kKeyword_HitBox_thighR = Engine::HashName("HitBox_thighR");
inline constexpr uint32_t kKeyword_HitBox_calfR = Engine::HashName("HitBox_calfR");
inline constexpr uint32_t kKeyword_HitBox_footL = Engine::HashName("HitBox_footL");
inline constexpr uint32_t kKeyword_HitBox_footR = Engine::HashName("HitBox_footR");

// Dummy points, bones and meshes.
inline constexpr uint32_t kKeyword_Head = Engine::HashName("Head");
// Not interchangeable with Target_Body or the HitBox_body names: these are different texts with
// different values, so a lookup has to use the constant of its own group.
inline constexpr uint32_t kKeyword_Body = Engine::HashName("Body");
inline constexpr uint32_t kKeyword_TurretBed = Engine::HashName("TurretBed");
inline constexpr uint32_t kKeyword_play_effect = Engine::HashName("play_effect");
inline constexpr uint32_t kKeyword_Camera = Engine::HashName("Camera");
inline constexpr uint32_t kKeyword_Weapon = Engine::HashName("Weapon");
// The name with "_Bone" is a separate entry from plain "Camera"; the same holds for Weapon and
// Weapon_Bone.
inline constexpr uint32_t kKeyword_Camera_Bone = Engine::HashName("Camera_Bone");
inline constexpr uint32_t kKeyword_Weapon_Bone = Engine::HashName("Weapon_Bone");
inline constexpr uint32_t kKeyword_fire = Engine::HashName("fire");
// Unrelated in value to "fire" above and to the animation "l_fire"; a lookup that should accept
// either fire point has to try both names.
inline constexpr uint32_t kKeyword_fire01 = Engine::HashName("fire01");
inline constexpr uint32_t kKeyword_root = Engine::HashName("root");
// The same text as kKeyword_root, hence the same value. The two cannot both be case labels of one
// switch, because duplicate labels do not compile.
inline constexpr uint32_t kKeyword_root2 = Engine::HashName("root");
inline constexpr uint32_t kKeyword_laser = Engine::HashName("laser");
// Equal to kKeyword_laser. If the name ever changes, both lines must change together, or code
// using one will no longer match code using the other.
inline constexpr uint32_t kKeyword_laser2 = Engine::HashName("laser");
inline constexpr uint32_t kKeyword_Weaponhand = Engine::HashName("Weaponhand");
inline constexpr uint32_t kKeyword_vip_packet = Engine::HashName("vip_packet");

// Weapon parts and their meshes.
inline constexpr uint32_t kKeyword_qiangshuan01 = Engine::HashName("qiangshuan01");
// The name without the number is a different entry from "qiangshuan01" above, and matching one
// does not match the other.
inline constexpr uint32_t kKeyword_qiangshuan = Engine::HashName("qiangshuan");
// Hashes the five letters of the word. kKeyword_Empty at the end of the list hashes a text with no
// characters; the two identifiers differ only in one capital letter.
inline constexpr uint32_t kKeyword_empty = Engine::HashName("empty");
inline constexpr uint32_t kKeyword_acog = Engine::HashName("acog");
inline constexpr uint32_t kKeyword_reddot = Engine::HashName("reddot");
inline constexpr uint32_t kKeyword_holographic = Engine::HashName("holographic");
inline constexpr uint32_t kKeyword_aimer_bottom = Engine::HashName("aimer_bottom");
inline constexpr uint32_t kKeyword_silencer = Engine::HashName("silencer");
inline constexpr uint32_t kKeyword_danjia = Engine::HashName("danjia");

// Interface sounds.
inline constexpr uint32_t kKeyword_ui_error_ogg = Engine::HashName("ui_error.ogg");
// GetSoundNameHash("ui_click") gives this same value, because it carries the hash of the base name
// on over ".ogg". Passing "ui_click.ogg" would add the ending a second time and miss it.
inline constexpr uint32_t kKeyword_ui_click_ogg = Engine::HashName("ui_click.ogg");
inline constexpr uint32_t kKeyword_ui_slide_ogg = Engine::HashName("ui_slide.ogg");
inline constexpr uint32_t kKeyword_ui_achievement_ogg = Engine::HashName("ui_achievement.ogg");
inline constexpr uint32_t kKeyword_ui_levelup_ogg = Engine::HashName("ui_levelup.ogg");
// Equal to kKeyword_ui_levelup_ogg, so a comparison cannot tell which of the two constants a
// caller used.
inline constexpr uint32_t kKeyword_ui_levelup_ogg2 = Engine::HashName("ui_levelup.ogg");
inline constexpr uint32_t kKeyword_ui_number_ogg = Engine::HashName("ui_number.ogg");
inline constexpr uint32_t kKeyword_ui_number_ogg2 = Engine::HashName("ui_number.ogg");
// GetComboRewardSound does not return this one; a headshot reward has to be chosen by the caller.
inline constexpr uint32_t kKeyword_ui_rewards_headshot_ogg = Engine::HashName("ui_rewards_headshot.ogg");
// The first of the five values GetComboRewardSound gives for combos. There is none for a single
// kill, so a count of 1 ends at the error sound.
inline constexpr uint32_t kKeyword_ui_rewards_combo_2_ogg = Engine::HashName("ui_rewards_combo_2.ogg");
inline constexpr uint32_t kKeyword_ui_rewards_combo_3_ogg = Engine::HashName("ui_rewards_combo_3.ogg");
inline constexpr uint32_t kKeyword_ui_rewards_combo_4_ogg = Engine::HashName("ui_rewards_combo_4.ogg");
inline constexpr uint32_t kKeyword_ui_rewards_combo_5_ogg = Engine::HashName("ui_rewards_combo_5.ogg");
// The highest step: a count of 6 and anything above it end here. A further step would need a new
// constant and a new case in GetComboRewardSound.
inline constexpr uint32_t kKeyword_ui_rewards_combo_6_ogg = Engine::HashName("ui_rewards_combo_6.ogg");
inline constexpr uint32_t kKeyword_ui_timer_tick_ogg = Engine::HashName("ui_timer_tick.ogg");
inline constexpr uint32_t kKeyword_ui_timer_done_ogg = Engine::HashName("ui_timer_done.ogg");
inline constexpr uint32_t kKeyword_ui_mission_accomplished_ogg = Engine::HashName("ui_mission_accomplished.ogg");
inline constexpr uint32_t kKeyword_ui_gameover_ogg = Engine::HashName("ui_gameover.ogg");
inline constexpr uint32_t kKeyword_ui_rage_start_ogg = Engine::HashName("ui_rage_start.ogg");
inline constexpr uint32_t kKeyword_ui_rage_end_ogg = Engine::HashName("ui_rage_end.ogg");
inline constexpr uint32_t kKeyword_ui_pickup_ogg = Engine::HashName("ui_pickup.ogg");
inline constexpr uint32_t kKeyword_ui_aim_alarm_ogg = Engine::HashName("ui_aim_alarm.ogg");

// World and body sounds.
inline constexpr uint32_t kKeyword_3d_body_explode0_ogg = Engine::HashName("3d_body_explode0.ogg");
// Three constants share this sound name, so a new file name has to be entered on all three lines
// to keep them equal.
inline constexpr uint32_t kKeyword_3d_body_explode0_ogg2 = Engine::HashName("3d_body_explode0.ogg");
inline constexpr uint32_t kKeyword_3d_body_explode0_ogg3 = Engine::HashName("3d_body_explode0.ogg");
inline constexpr uint32_t kKeyword_p_box_break_ogg = Engine::HashName("p_box_break.ogg");
// The kKeyword_ prefix is what allows a name starting with a digit to appear in an identifier at
// all.
inline constexpr uint32_t kKeyword_3d_b_meat_ogg = Engine::HashName("3d_b_meat.ogg");
inline constexpr uint32_t kKeyword_3d_b_metal_ogg = Engine::HashName("3d_b_metal.ogg");
inline constexpr uint32_t kKeyword_3d_b_other_ogg = Engine::HashName("3d_b_other.ogg");
// The "3d_k_" names cover only meat and other, while the "3d_b_" names also have metal. Code that
// swaps one letter for the other has no metal constant to compare with here.
inline constexpr uint32_t kKeyword_3d_k_meat_ogg = Engine::HashName("3d_k_meat.ogg");
inline constexpr uint32_t kKeyword_3d_k_other_ogg = Engine::HashName("3d_k_other.ogg");
inline constexpr uint32_t kKeyword_3d_grenade0_ogg = Engine::HashName("3d_grenade0.ogg");
inline constexpr uint32_t kKeyword_3d_grenade1_ogg = Engine::HashName("3d_grenade1.ogg");
// The same value as kKeyword_3d_grenade1_ogg, not a third grenade sound; the distinct names are
// only 0 and 1.
inline constexpr uint32_t kKeyword_3d_grenade1_ogg2 = Engine::HashName("3d_grenade1.ogg");
inline constexpr uint32_t kKeyword_3d_rpg_fire_trail_ogg = Engine::HashName("3d_rpg_fire_trail.ogg");

// Player sounds.
inline constexpr uint32_t kKeyword_h_heartbeat_ogg = Engine::HashName("h_heartbeat.ogg");
// Numbered from 0, whereas the h_grenade names below start at 1. A random pick between the two
// sounds therefore needs a different base number in each group.
inline constexpr uint32_t kKeyword_h_be_injured0_ogg = Engine::HashName("h_be_injured0.ogg");
inline constexpr uint32_t kKeyword_h_be_injured1_ogg = Engine::HashName("h_be_injured1.ogg");
inline constexpr uint32_t kKeyword_h_tied_ogg = Engine::HashName("h_tied.ogg");
inline constexpr uint32_t kKeyword_h_grenade1_ogg = Engine::HashName("h_grenade1.ogg");
inline constexpr uint32_t kKeyword_h_grenade2_ogg = Engine::HashName("h_grenade2.ogg");
inline constexpr uint32_t kKeyword_h_running_ogg = Engine::HashName("h_running.ogg");
inline constexpr uint32_t kKeyword_h_sprinting_ogg = Engine::HashName("h_sprinting.ogg");
inline constexpr uint32_t kKeyword_h_jump_ogg = Engine::HashName("h_jump.ogg");
inline constexpr uint32_t kKeyword_h_fall_ogg = Engine::HashName("h_fall.ogg");

// Weapon and equipment sounds.
inline constexpr uint32_t kKeyword_w_minigun_wind_up_ogg = Engine::HashName("w_minigun_wind_up.ogg");
inline constexpr uint32_t kKeyword_w_minigun_wind_down_ogg = Engine::HashName("w_minigun_wind_down.ogg");
inline constexpr uint32_t kKeyword_w_com_aim_ogg = Engine::HashName("w_com_aim.ogg");
// Repeats the value of kKeyword_w_com_aim_ogg, while the "_r" name on the next line is a different
// sound.
inline constexpr uint32_t kKeyword_w_com_aim_ogg2 = Engine::HashName("w_com_aim.ogg");
inline constexpr uint32_t kKeyword_w_com_aim_r_ogg = Engine::HashName("w_com_aim_r.ogg");
inline constexpr uint32_t kKeyword_p_claymore_deploy_ogg = Engine::HashName("p_claymore_deploy.ogg");
inline constexpr uint32_t kKeyword_p_satellite_scan_ogg = Engine::HashName("p_satellite_scan.ogg");
inline constexpr uint32_t kKeyword_p_f18_pass_ogg = Engine::HashName("p_f18_pass.ogg");
inline constexpr uint32_t kKeyword_p_bomber_pass_ogg = Engine::HashName("p_bomber_pass.ogg");

// Announcer sounds.
inline constexpr uint32_t kKeyword_m_com_incoming_ogg = Engine::HashName("m_com_incoming.ogg");
inline constexpr uint32_t kKeyword_m_gogogo_ogg = Engine::HashName("m_gogogo.ogg");
// The three outcomes completed, failed and draw have a name each, and all of them are separate
// from the interface sound "ui_mission_accomplished.ogg".
inline constexpr uint32_t kKeyword_m_mission_completed_ogg = Engine::HashName("m_mission_completed.ogg");
inline constexpr uint32_t kKeyword_m_mission_failed_ogg = Engine::HashName("m_mission_failed.ogg");
inline constexpr uint32_t kKeyword_m_mission_draw_ogg = Engine::HashName("m_mission_draw.ogg");
inline constexpr uint32_t kKeyword_m_vip_bekill_ogg = Engine::HashName("m_vip_bekill.ogg");
inline constexpr uint32_t kKeyword_m_vip_tanger_spot_ogg = Engine::HashName("m_vip_tanger_spot.ogg");
inline constexpr uint32_t kKeyword_m_vip_tanger_down_ogg = Engine::HashName("m_vip_tanger_down.ogg");
inline constexpr uint32_t kKeyword_m_de_bomb_defused_ogg = Engine::HashName("m_de_bomb_defused.ogg");
inline constexpr uint32_t kKeyword_m_de_bomb_deplaned_ogg = Engine::HashName("m_de_bomb_deplaned.ogg");
// Rescued and taken differ only in the last word, but their hashes must be compared in full;
// nothing in the value shows that they belong together.
inline constexpr uint32_t kKeyword_m_cq_point_has_been_rescued_ogg = Engine::HashName("m_cq_point_has_been_rescued.ogg");
inline constexpr uint32_t kKeyword_m_cq_point_has_been_taken_ogg = Engine::HashName("m_cq_point_has_been_taken.ogg");

// Background music.
inline constexpr uint32_t kKeyword_bgm_level_01_ogg = Engine::HashName("bgm_level_01.ogg");
// The level number has two digits, so a name built from the number 2 must be "bgm_level_02" before
// GetSoundNameHash adds the ending.
inline constexpr uint32_t kKeyword_bgm_level_02_ogg = Engine::HashName("bgm_level_02.ogg");

// The empty name.
inline constexpr uint32_t kKeyword_Empty = Engine::HashName("");

// "ui_rewards_combo_2.ogg" to "_5" for 2 to 5, "_6" above 5, "ui_error.ogg"
// for 1 or less.
uint32_t GetComboRewardSound(int count);
// The hash of the base name followed by ".ogg", whatever its length;
// "ui_error.ogg" for null.
uint32_t GetSoundNameHash(const char* baseName);
