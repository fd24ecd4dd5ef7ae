/*
 * Gathers the settings for sound, rage, aiming, movement, AI, levels, camera, drops, options and
 * on-screen text in one flat struct with a global instance. The file reader writes the fields,
 * then works out the values at the end from them: squared distances, the AI IQ in use, sensitivity
 * ranges, gravity vectors and the skill-position table. Those have to be brought up to date
 * whenever their source fields change, since nothing here recomputes them. Consumers read the
 * fields at will and see whatever was stored last. Some values also change outside a read, such as
 * the current AI IQ.
 */
#pragma once
// The game settings of "Game.xml": one process-wide value per key, named
// after its key and typed by its prefix, holding its default until a read of
// the file stores another value (a later read stores over the current values;
// nothing is reset first). Consumers read g_GameSettings directly. Lengths
// are kept in world units (64 per metre) and angles in radians; a few values
// the reader derives from the keys follow the keys.
#include <cstdint>
#include <vector>

#include "GameSystem/src/config/SDeviceSensitivityRange.h"
#include "platform/physics/math/PxVec3.h"

// Holds a std::vector, so the global may be constructed at start-up in an order that C++ leaves
// open between source files; the constructor of another global must not read it. There is no lock
// around the fields.
struct SGameSettings {
  // Size of a text buffer with its terminating zero, so 259 characters fit.
  static constexpr int kTextSize = 260;
  // Same numbering as the strike kinds 0 to 3 of FormulaAccessors.h, and the index into
  // n_CS_MerchID. Reordering it would give strikes each other's merchandise; kCSCount must stay
  // last because it sizes the array.
  enum { kCS_SatelliteScan, kCS_KineticStrike, kCS_AirStrike, kCS_CarpetBombing, kCSCount };
  // Index into m_SensitivityRange. The count must stay last, as it sizes that array.
  enum { kSensitivityTouch, kSensitivityMouse, kSensitivityStick, kSensitivityGyroscope, kSensitivityCount };

  // AudioSystem
  int32_t n_maxchannels = 16;
  float f_dopplerscale = 1.0f;
  // Equal to the 64 world units in a metre; another value would put sound distances out of scale
  // with the world.
  float f_distancefactor = 64.0f;
  float f_rolloffscale = 1.0f;
  float f_MinDistance = 1.0f;
  float f_MaxDistance = 20.0f;
  float f_dopplerscale_bullettime = 5.0f;
  float f_rolloffscale_bullettime = 1.0f;
  float f_LevelBGMusicInterval_min = 5.0f;
  float f_LevelBGMusicInterval_max = 15.0f;

  // RageSystem
  float f_MaxValue = 10000.0f;
  float f_Ki = 1.0f;
  float f_Kf_A = 0.8f;
  float f_Kf_B = 2.0f;
  float f_Kf_C = 1.0f;
  float f_UseLimit = 0.5f;
  int32_t i_TimeIncSpeed = 83;
  int32_t i_ComboFactorA = 10;
  int32_t i_ComboFactorB = 20;
  int32_t i_ComboFactorC = 35;
  int32_t i_ComboFactorD = 55;
  int32_t i_HeadShotFactor = 20;
  float f_HurtFactorA = 30.0f;
  float f_HurtFactorB = 10.0f;
  float f_CooldownRadio = 1000.0f;
  float f_Bullettime_SlowRatio = 0.5f;
  float f_Bullettime_TransitionTime = 1.0f;
  float f_Bullettime_TargetGrayAlpha = 0.2f;
  float f_Fd = 2.0f;
  float f_Fr = 2.0f;
  float f_SoundFrequencyScale = 0.5f;
  // Overlay colour parts on a scale up to 255, unlike the f_CommonHintInfo_FlashClr and flash-bomb
  // colours, whose full value is 1.
  int32_t n_RageOverlayColorR = 255;
  int32_t n_RageOverlayColorG = 100;
  int32_t n_RageOverlayColorB = 100;
  float f_RageOverlayFactor = 1.0f;
  float f_RageBloomBrightLuminance = 0.025f;

  // VirtualInput
  float f_ClickT = 0.0f;
  float f_HoldT = 0.0f;
  int32_t n_ClickPixelRage = 2;

  // AimSystem
  float f_Kam_PVE = 1.0f;
  float f_Kam_PVP = 1.0f;
  float f_A1x = 0.2f;
  float f_A1y = 0.2f;
  float f_A1_Scale_Touch = 1.0f;
  // A mouse scale of 0 cancels what it multiplies, while touch at 1 leaves it unchanged; the same
  // holds for f_Va3_Scale_Mouse.
  float f_A1_Scale_Mouse = 0.0f;
  float f_A1_Scale_Stick = 0.5f;
  float f_A2x = 0.49f;
  float f_A2y = 0.49f;
  float f_VK_PVE = 1.0f;
  float f_VK_PVP = 1.0f;
  float f_Va1 = 50.0f;
  float f_Va2 = 50.0f;
  float f_Va3 = 50.0f;
  float f_Va3_Scale_Touch = 1.0f;
  float f_Va3_Scale_Mouse = 0.0f;
  float f_Va3_Scale_Stick = 4.0f;
  float f_Td1 = 0.5f;
  float f_Td2 = 0.5f;
  float f_CrosshairLengthCoefficient = 0.021f;
  float f_Shotgun_CrosshairLengthCoefficient = 0.064f;
  float f_AutoAimRatioXZ = 0.5f;
  float f_HitMarkShowTime = 1.0f;
  float f_HitMarkLengthFactor = 16.0f;
  int32_t n_DynamicGrade = 100;
  int32_t b_GunSightAutoTurn = 1;
  int32_t b_SightCenterDot = 1;
  float f_SightCenterDotLen = 8.0f;
  float f_ValidRectScale_X = 32.0f;
  float f_ValidRectScale_Y = 32.0f;
  int32_t n_Sight_ReticuleID_ACOG = 301103;
  int32_t n_Sight_ReticuleID_RedDot = 301104;
  int32_t n_Sight_ReticuleID_Holographic = 301105;
  // The four UAV ids follow the UAV kind order, so 130000 + kind finds them at these defaults.
  int32_t n_SilhouetteID_UBLV = 130000;
  int32_t n_SilhouetteID_MINIGUN = 130001;
  int32_t n_SilhouetteID_UCLV = 130002;
  int32_t n_SilhouetteID_UCAV = 130003;
  // These ids do not follow the strike kind order: carpet bombing, kind 3, has 130006 and air
  // strike, kind 2, has 130007. Adding the kind to a base id would swap the two, so pick the field
  // by name.
  int32_t n_cfg_SilhouetteID_KineticStrike = 130005;
  int32_t n_cfg_SilhouetteID_CarpetBombing = 130006;
  int32_t n_cfg_SilhouetteID_AirStrike = 130007;

  // MoveSystem
  float f_A1 = 0.0f;
  float f_A2 = 0.0f;
  // This run of speeds and thresholds defaults to 0 and needs the file for a working value.
  float f_VTwalk = 0.0f;
  float f_VTrun = 0.0f;
  float f_A1_Crouch = 0.0f;
  float f_A2_Crouch = 0.0f;
  float f_VTwalk_Crouch = 0.0f;
  float f_VTrun_Crouch = 0.0f;
  float f_VTsprint = 0.0f;
  float f_VTHighScale = 0.0f;
  float f_VTLowScale = 0.0f;
  // At the defaults a full 100 is spent in five units of f_Sprint_Dec and restored in ten of
  // f_Sprint_Inc. Keep f_Sprint_Start at or below this maximum, or the starting amount can never
  // be reached.
  float f_Sprint_Max = 100.0f;
  float f_Sprint_Inc = 10.0f;
  float f_Sprint_Dec = 20.0f;
  float f_Sprint_Start = 40.0f;
  float f_Player3rd3dMaxVelocityWalk = 1.0f;
  float f_Player3rd3dMaxVelocityRun = 1.0f;
  float f_Player3rd3dMaxVelocitySprint = 1.0f;
  float f_Player3rd3dMaxVelocityCrouch = 1.0f;
  float f_StandToCrouch_Time = 1.0f;
  float f_CrouchToStand_Time = 2.0f;
  float f_DoubleClickShootTime = 0.35f;
  float f_InteractJumpingTotalTime = 2.0f;
  // Half a metre.
  float f_InteractJumpDeltaMaxHeightDefault = 32.0f;
  float f_FreeJumpMoveSpeed_Y = 2.0f;
  float f_FallGroundWaitingTime = 0.3f;
  float f_FallGroundCameraDownMaxHeight = 19.2f;

  // AISystem
  int32_t n_MaxNumLivingCharactors = 8;
  float f_ZombieBodyKeepTime = 6.0f;
  int32_t n_ChooseWaypointRandNum = 3;
  int32_t b_AI_Findpath_Enable = 1;
  // 0.201 metres. Its square is kept in m_fAIMarchToDistSquared, which must be stored along with
  // it.
  float f_AI_MarchTo_Dist = 12.864f;
  float f_AI_ShootSkill_RandDuration_Min = 1.21f;
  float f_AI_ShootSkill_RandDuration_Max = 4.01f;
  int32_t n_AI_ShootSkill_RandCouchRatio = 25;
  float f_AI_ShootSkill_ArmsDist = 28.0f;
  float f_AI_SkillPosHeightRatio_Melee = 0.501f;
  float f_AI_SkillPosHeightRatio_Shoot = 0.701f;
  float f_AI_AimPos_HeightRatio = 0.701f;
  // 30.01 degrees in radians.
  float f_AI_MaxDeltaAngle_InAim = 0.523773f;
  float f_AI_FindSkillPos_RangeFactor = 0.8f;
  float f_AI_FindCanDoSkillPosWaitTimer = 2.01f;
  float f_AI_IQ_AccuracySniperScale = 0.5f;
  // 20.1 metres above, with the lower limit below at 1.1 metres under zero.
  float f_ZombieGetGoundAltitudeMax = 1286.4f;
  float f_ZombieGetGoundAltitudeMin = -70.4f;
  // 0.49 metres, the same as the player's; the flying kind has 1.49 metres and the UAV 2.2.
  float f_Zombie_StepOffset = 31.36f;
  float f_Player_StepOffset = 31.36f;
  float f_FlyZombie_StepOffset = 95.36f;
  float f_UAV_StepOffset = 140.8f;
  float f_AI_CheckTaskInterval = 1.01f;
  float f_AI_MovingTimeoutInterval = 3.0f;
  float f_AI_FindPathFailedIntervalMin = 1.6f;
  float f_AI_FindPathFailedIntervalMax = 0.8f;
  int32_t Stroll_bEnable = 0;
  float f_ZombieDeafultRadius = 19.2f;
  float f_AI_ZombieDeafultHight = 108.8f;
  // Multiplies a height: the default zombie height of 108.8 becomes 119.68.
  float f_AI_ZombieCurrentHightModifyScale = 1.1f;
  // 35 degrees; the lower limit below is -65 degrees, so the range is not even around level.
  float f_AI_Turret_MaxPitch = 0.610865f;
  float f_AI_Turret_MinPitch = -1.13446f;
  float f_AI_3rdLazerLenth = 128.0f;
  int32_t f_AI_3rdLazerEnd = 0;  // a flag despite its prefix
  float f_AI_TestPos_Height = 25.6f;
  float f_AI_FOOT_Height = 0.64f;
  // Arrival is judged by separate tolerances for ground distance, 0.1 metre, and height, half a
  // metre. The ground one also has a stored square near the end.
  float f_AI_ArriveTryMoveTo_Dist2D = 6.4f;
  float f_AI_ArriveTryMoveTo_DistH = 32.0f;
  // 5 degrees in radians.
  float f_AI_ArriveTryMoveTo_DeltaYaw = 0.0872665f;
  float f_AI_ArriveMoving_Dist2D = 3.2f;
  float f_AI_ArriveMoving_DistH = 3.2f;
  float f_AI_ArriveTruning_DeltaYaw = 0.0872665f;
  int32_t n_AI_FindCanDoSkillPosTabLayers = 2;
  float f_AI_ReturnFireTime = 3.0f;
  float f_Player_DefaultKnife_Range = 115.264f;
  // 45 degrees in radians.
  float f_Player_DefaultKnife_Angle = 0.785398f;
  float f_Player_DefaultKnife_TopHeight = 128.0f;
  float f_Player_DefaultKnife_BottomHeight = 32.0f;
  float f_Player_DefaultKnife_Damage = 20.0f;
  float f_Player_DefaultKnife_CheckTimer = 3.0f;
  float f_Player_DefaultKnife_CoolDownTimer = 10.0f;
  float f_Player_DefaultKnife_TargetMoveDist = 32.0f;
  float f_Player_DefaultKnife_MinDistance = 6.464f;
  float f_Player_DefaultKnife_HeadDeciMin = 0.4f;
  float f_Player_DefaultKnife_HeadDeciMax = 0.6f;
  float f_CreateUAV_TestRadius = 12.8f;
  // Half a metre a step, so the three steps set below cover 96 units or 1.5 metres.
  float f_CreateUAV_TestStepDis = 32.0f;
  int32_t n_CreateUAV_TestStepNum = 3;
  int32_t n_CreateUAV_TestStepRadNum = 4;
  float f_Player_DeafultRadius = 19.264f;
  // 1.701 metres; crouched and prone below are 1.301 and 0.401.
  float f_Player_DeafultHight_Stand = 108.864f;
  float f_Player_DeafultHight_Crouch = 83.264f;
  float f_Player_DeafultHight_Prone = 25.664f;
  int32_t n_AIPlayer_BaseMonsterID = 990;
  int32_t n_AIPlayer_MinIQ = 0;
  int32_t n_AIPlayer_MaxIQ = 9;
  // A read also stores this value, clamped, in m_nCurrentAIIQ. Reading the file again therefore
  // replaces an IQ the lobby has set.
  int32_t n_AIPlayer_DefaultIQ = 8;
  int32_t n_Enemy_AI_Player_IQ_ChallengeAdd = 4;
  int32_t n_AIPlayer_1vsN = 6;
  float f_PlayerBeAimerInterval = 1.0f;

  // LevelSystem
  int32_t Level_nSurvivalWaveStartTick = 5;
  int32_t Level_nSurvivalWaveRedTime = 30;
  float Level_fSurvivalWaveRedKill = 0.8f;
  float Level_fSurvivalWaveWinSlowTime = 3.8f;
  float MissionAccomplished_fSlowRatio = 0.25f;
  float MissionAccomplished_fTransitionTime = 1.0f;
  // One flag for each competition mode. By default the twelve modes down to DE are open and the
  // last four, VIP, Infect, Protect and TeamKill, are closed.
  int32_t b_MP_CompetitionMode_Survive_Open = 1;
  int32_t b_MP_CompetitionMode_Kill_Open = 1;
  int32_t b_MP_CompetitionMode_Boss_Open = 1;
  int32_t b_MP_CompetitionMode_Escape_Open = 1;
  int32_t b_MP_CompetitionMode_Defense_Open = 1;
  int32_t b_MP_CompetitionMode_PassWave_Open = 1;
  int32_t b_MP_CompetitionMode_KillTarget_Open = 1;
  int32_t b_MP_CompetitionMode_DM_Open = 1;
  int32_t b_MP_CompetitionMode_TDM_Open = 1;
  int32_t b_MP_CompetitionMode_Conquer_Open = 1;
  int32_t b_MP_CompetitionMode_CTF_Open = 1;
  int32_t b_MP_CompetitionMode_DE_Open = 1;
  int32_t b_MP_CompetitionMode_VIP_Open = 0;
  int32_t b_MP_CompetitionMode_Infect_Open = 0;
  int32_t b_MP_CompetitionMode_Protect_Open = 0;
  int32_t b_MP_CompetitionMode_TeamKill_Open = 0;
  int32_t n_PrologTrainLevelID = 100;
  int32_t n_PrologChapterFinalLevelID_1 = 10116;
  int32_t n_PrologChapterFinalLevelID_2 = 10216;
  int32_t n_PrologChapterFinalLevelID_3 = 10316;
  int32_t n_AnyLevelIconID = 300000;
  int32_t n_FirstChapterFinalLevelID = 11100;
  int32_t n_SecondChapterFinalLevelID = 12100;
  int32_t n_ThirdChapterFinalLevelID = 13100;
  int32_t n_TimeToPlayBattleEndMusic = 60;
  int32_t n_Game_Stamina_per_buy = 20;
  float f_BuyStaminaParam_A = 0.5f;
  float f_BuyStaminaParam_B = 4.5f;
  float f_BuyStaminaParam_C = 20.0f;
  int32_t n_FAD_MerchID = 21011;
  int32_t n_Manufacture_MerchID = 20009;
  int32_t n_ComboDec_MerchID = 20006;
  int32_t n_TeamCombo_MerchID = 20007;
  // Combat-support merchandise ids, walked by index: "n_CS_SatelliteScan_MerchID", "n_CS_KineticStrike_MerchID",
  // "n_CS_AirStrike_MerchID", "n_CS_CarpetBombing_MerchID".
  int32_t n_CS_MerchID[kCSCount] = {50001, 50002, 50003, 50004};
  int32_t n_UAV_CD_MerchID = 20008;
  int32_t n_GloriousGrenade_EquipID = 21010;
  int32_t n_BlastKineticStrikeID = 101;
  int32_t n_BlastAirStrikeID = 102;
  int32_t n_BlastCarpetBombingID = 103;

  // EffectEntitySystem
  int32_t i_BulletMarkMaxNum = 5;
  int32_t i_BloodMarkMaxNum = 5;
  int32_t i_BlastMarkMaxNum = 5;
  int32_t i_BloodSpurtMaxNum = 5;
  int32_t i_BloodSpurt_Gs_MaxNum = 4;
  int32_t i_BloodGroundMaxNum = 5;
  int32_t i_BulletTraceMaxNum = 5;

  // CameraShakeSystem
  float f_SprintScale = 0.75f;
  float f_Scale = 0.1f;
  float f_AimScale = 0.03f;
  float f_ScaleChangeSpeed = 1.0f;

  // CameraControlSystem
  float f_Camera_FOV_X = 65.0f;
  // 0.1 metre, with the far plane at 100 metres. The near plane must stay above 0 for a
  // perspective projection, and a wider ratio between the two costs depth precision.
  float Camera_Z_Near = 6.4f;
  float f_Camera_Z_Far = 6400.0f;
  // 90 degrees a second; f_PlayerAutoLevelSpeed is 45.
  float f_PlayerAutoTurnSpeed = 1.5708f;
  float f_PlayerAutoLevelTime = 5.0f;
  float f_PlayerAutoLevelSpeed = 0.785398f;
  float f_AimDragRatio_480x320 = 0.375f;
  float f_AimDragRatio_1024x768 = 0.175f;
  // 60 degrees in radians.
  float f_MaxAngle_X = 1.0472f;
  float f_ShowKill_CameraPushTime = 1.0f;
  float f_ShowKill_CameraPullTime = 1.0f;
  float f_ShowKill_WatchTime = 2.0f;
  float f_ShowKill_WatchDistance = 64.0f;
  // Smaller than the switch back at 11, so that an object moving around one distance does not flip
  // between models: at 10 it keeps the detail it already has.
  float f_LOD_Distance_LowToHigh = 9.0f;
  float f_LOD_Distance_HighToLow = 11.0f;
  int32_t b_3DRoleMainmenuEable = 0;
  char sz_3DRoleMainmenuDesignName[kTextSize] = {};
  char sz_3DRoleMainmenuMapName[kTextSize] = {};
  float f_3DRoleMainmenuPlayerYaw = 0.0f;
  float f_3DRoleMainmenuPlayerDeltaPosX = 0.0f;
  float f_3DRoleMainmenuPlayerDeltaPosY = 0.0f;
  float f_3DRoleMainmenuPlayerDeltaPosZ = 0.0f;
  float f_3DRoleMainmenuCameraDeltaPosX = 0.0f;
  float f_3DRoleMainmenuCameraDeltaPosY = 0.0f;
  float f_3DRoleMainmenuCameraDeltaPosZ = 0.0f;
  float f_3DRoleMainmenuCameraFovX = 65.0f;
  float f_3DRoleMainmenuCamera_Z_Near = 6.4f;
  float f_3DRoleMainmenuCamera_Z_Far = 6400.0f;
  // Pi, a half turn in radians.
  float f_3DRoleMainmenuTurnAngleFactor = 3.14159f;
  float f_3DRole_TurnSpeedFactor_GamePad = 3.14159f;

  // DropItemSystem
  float f_Default_ReSpawnIntervale = 60.0f;
  // Half a metre.
  float f_Default_PickupDist = 32.0f;
  int32_t i_Coins_Random = 100;
  int32_t i_Others_Random = 50;
  // Up to 1 metre along X and Z; the 0 for Y leaves the height without random spread.
  float f_MaxRandX = 64.0f;
  float f_MaxRandY = 0.0f;
  float f_MaxRandZ = 64.0f;
  float f_AutoPickupCheckInterval = 0.5f;
  int32_t n_FilterWeaponPickupAmmo_M134 = -1;
  float f_Default_PlayerDropItem_DeltaHeight = 32.0f;
  float f_Default_PlayerDropWeapon_KeepTime = 12.0f;
  float f_MonsterDorpItemBeAutoPickDelayTime = 1.0f;

  // Others
  int32_t n_Show_UI_Hint_Radar_StringID = 15005;
  int32_t n_NewList_TimeID = 20;
  float f_ServerHeart_TimeID = 30.0f;
  int32_t n_Team_Kill_RoundNum = 3;
  int32_t n_Team_Death_Match_RoundNum = 1;
  int32_t n_Death_Match_RoundNum = 1;
  int32_t n_VIP_RoundNum = 1;
  float f_PlayerRadarTag_ShowTimeOnFire = 3.0f;
  float f_PVP_ReviveRulesPlayerScale = 0.666f;
  float f_RevivePointCheckRadius = 64.0f;
  int32_t n_TestFreshGuideIndex = 10000;
  float f_BaseKillRewardShowClipRectScaleW = 0.2f;
  float f_BaseKillRewardShowClipRectScaleH = 0.4f;
  float f_SocketMP_FastInRoom_GetRewardScale = 0.5f;
  float f_HttpMP_Faied_GetRewardScale = 0.5f;
  int32_t n_HttpChallengeWinGetPop_ParamA = 30;
  int32_t n_HttpChallengeWinGetPop_ParamB = 1000;
  int32_t n_fps = 1;
  // 1/120 second. Together with f_MaxFrameInterval it bounds a frame's interval from 1/120 to 1
  // second.
  float f_MinFrameInterval = 0.008333334f;
  float f_MaxFrameInterval = 1.0f;
  float f_WebSaveSystemUpdateInterval = 3.0f;
  int32_t n_ModifyLivingObjPos_TestNum = 3;
  // 3 metres.
  float f_ModifyLivingObjPos_TestDeltaDis = 192.0f;
  float f_ModifyLivingObjPos_Interval = 1.0f;

  // OptionSystem (the sensitivity keys land in m_SensitivityRange)
  int32_t n_RealoadHintMaxNum = 5;
  int32_t n_TurnbackHintMaxNum = 5;
  int32_t n_BullettimeHintMaxNum = 5;
  int32_t n_AutoAimingHintMaxNum = 5;
  int32_t n_MilliatrySupportHintMaxNum = 5;
  int32_t n_AdvControlHintMaxNum = 3;
  int32_t n_GamePadHintMaxNum = 3;
  int32_t b_GameAutofireDefault = 1;
  float f_MoveStickDeadZone = 0.3f;
  float f_RotateStickDeadZone = 0.3f;
  float f_LTStickDeadZone = 0.8f;
  float f_RTStickDeadZone = 0.8f;
  float f_MoveStickScale = 100.0f;
  float f_RotateStickScale = 100.0f;
  // The option record's volume limits.
  int32_t n_MaxVolume = 100;
  int32_t n_MinVolume = 0;

  // RenderTextSystem
  float f_MonsterHPHeadHeight = 6.4f;
  float f_MonsterHPWidth = 0.05f;
  float f_MonsterHPHeight = 0.007f;
  float f_MonsterHPShowTime = 3.0f;
  float f_CommonHintInfo_FlashClrR = 1.0f;
  float f_CommonHintInfo_FlashClrG = 1.0f;
  float f_CommonHintInfo_FlashClrB = 1.0f;
  float f_CommonHintInfo_ShowTime = 3.0f;
  float f_BlackScreenFadeInTime_PlayVideo = 1.0f;
  float f_BlackScreenFadeOutTime = 1.0f;
  float f_GameInfoString_ShowTime = 3.0f;
  float f_KillInfo_ShowTime = 3.0f;
  float f_GameInfoString_DenfenceObjBeAttacked_CDTime = 10.0f;
  float f_FlashBomb_EnterFlashTime = 1.0f;
  float f_FlashBomb_LeaveFlashTime = 1.0f;
  float f_FlashBomb_TotalFlashTime = 5.0f;
  float f_FlashBomb_FlashColor_R = 1.0f;
  float f_FlashBomb_FlashColor_G = 1.0f;
  float f_FlashBomb_FlashColor_B = 1.0f;

  // Physics: the gravity keys land in m_vGlobalGravity and m_vJumpGravity.

  // log: the room-socket log level.
  int32_t nSocketLogLevel_distribution = 0;

  // RankExpSystem
  int32_t n_ExpPerM = 60;
  int32_t n_ExpPerK = 1;
  int32_t n_PlayerMaxRankLevel = 100;
  // The three rank levels rise, 6, 10 and 14; keep them in that order.
  int32_t n_RateMeRankLevel0 = 6;
  int32_t n_RateMeRankLevel1 = 10;
  int32_t n_RateMeRankLevel2 = 14;
  int32_t n_RateMeRandProb = 5;
  int32_t n_Adv_Ctrl_RankLevel = 4;
  int32_t n_ArmoryAddLevel_RankLevel = 8;
  int32_t n_RankNameTextIDStart = 13001;

  // ProtectObjHintTextureInfo
  int32_t n_LoadingPicIndexMin = 0;
  int32_t n_LoadingPicIndexMax = 7;
  float f_TextHint_ShowTime = 2.0f;

  // GunSystem
  int32_t n_RB_SniperRifle_AfterReloadAutoArm = 0;
  int32_t nPreloadWeaponRankLimit = 11;
  int32_t nTeachPreLoadWeaponID = 10220;

  // Derived by the reader.
  // Squares of the stored AI distances, for comparisons with squared lengths.
  float m_fAIMarchToDistSquared = 12.864f * 12.864f;
  // 40.96 by default. The initialiser repeats the distance as a literal, so a new default for
  // f_AI_ArriveTryMoveTo_Dist2D has to be entered here as well; a new stored distance needs a new
  // square.
  float m_fAIArriveTryMoveToDist2DSquared = 6.4f * 6.4f;
  // 10.24, a quarter of the one above because the distance is half as long.
  float m_fAIArriveMovingDist2DSquared = 3.2f * 3.2f;
  // The AI IQ in use: the clamped "n_AIPlayer_DefaultIQ" after a read; the
  // lobby changes it.
  int32_t m_nCurrentAIIQ = 8;
  // Sensitivity limits and defaults per input device (the phone or the pad
  // keys fill the touch record, by the kind of device).
  SDeviceSensitivityRange m_SensitivityRange[kSensitivityCount];
  // World and jump gravity, world units per second squared.
  physx::PxVec3 m_vGlobalGravity{0.0f, -9.8f, 0.0f};
  // Stored apart from m_vGlobalGravity, so changing one leaves the other as it was; both start
  // equal.
  physx::PxVec3 m_vJumpGravity{0.0f, -9.8f, 0.0f};
  // Where the AI tries to stand for a skill: rings of points around the
  // target, rebuilt with "n_AI_FindCanDoSkillPosTabLayers" rings after each
  // complete read.
  std::vector<physx::PxVec3> m_AISkillPosSampleTable;
};

// Do not keep references or iterators into m_AISkillPosSampleTable across a read: rebuilding the
// vector can invalidate them.
extern SGameSettings g_GameSettings;
