// The sound effects the game plays, by name. Each constant is the index of the
// sound's buffer, the key the sound rows are generated and loaded by
// (tools/soundgen makes them in this order); the name says what the game plays
// it for. A "first" constant with a count is a run of variants, one picked at
// random. The few the audio code names itself are in engine/audio/sound_ids.h.
#pragma once

#include "engine/audio/sound_ids.h"

// ---- Screens and menus ----
inline constexpr SoundId kShopPurchaseSound = 75;   // coins: something bought, sold or paid out
inline constexpr SoundId kPickUpSound = 76;         // a widget or loot item picked up to drag
inline constexpr SoundId kRefusedSound = 77;        // not allowed: a drop that changes nothing, too dear
inline constexpr SoundId kPlacedSound = 78;         // a dragged item given, hired or placed
inline constexpr SoundId kVersusBannerSound = 130;  // the lead enemy car arrives and the banner comes up
inline constexpr SoundId kKillTickLoop = 221;       // the kill counter ticking, looped on the car that scored
inline constexpr SoundId kLogoDroneLoop = 0;        // loops under the logo screen
inline constexpr SoundId kTitleSound = 1;           // the title comes up
inline constexpr SoundId kMenuHoverSound = 3;       // the pointer moves onto another menu entry
inline constexpr SoundId kWeaponMovedSound = 79;    // a dragged weapon given to a member or moved between seats
inline constexpr SoundId kModeChangeSound = 128;    // another game mode picked on the mode selection
inline constexpr SoundId kModuleMovedSound = 129;   // a dragged seat module placed or moved between seats
inline constexpr SoundId kPictureShownSound = 131;  // a picture screen opens; the seat walk moves to the next seat
inline constexpr SoundId kPassengerFallenSound = 132;  // the notice of a crew member fallen on the road
inline constexpr SoundId kAchievementSound = 183;   // an achievement's banner comes up
inline constexpr SoundId kCardRevealSound = 186;    // a picture card turned face up, a trip-end card under the pointer
inline constexpr SoundId kTrainerVoiceSound = 224;  // the training driver talks: his tooltips, the shop lesson's end
inline constexpr SoundId kMountKitSound = 269;      // a mount kit fitted to the car at the trip's end

// ---- Stops ----
inline constexpr SoundId kRerollDoneSound = 87;      // the re-roll's animation ends (one of the dying cries)
inline constexpr SoundId kSlotSpinSound = 150;       // the slot machine's lever pulled
inline constexpr SoundId kSlotReelLoop = 151;        // loops while the slot machine's reels turn
inline constexpr SoundId kSlotReelStopSound = 152;   // a slot machine reel comes to rest
inline constexpr SoundId kSlotWinSound = 153;        // the slot machine pays out
inline constexpr SoundId kLossSound = 154;           // a loss at the games of chance: the slot's skull, the roulette's shot
inline constexpr SoundId kRouletteSpinSound = 155;   // the roulette's cylinder spun
inline constexpr SoundId kRouletteEmptySound = 156;  // the roulette's hammer falls on an empty chamber
inline constexpr SoundId kWeaponUpgradeSound = 204;  // a weapon upgraded at the W.S. stop

// ---- Car bodies and the road ----
inline constexpr SoundId kGyroEngineSound = 55;     // the gyrocopter's engine, replayed while it flies
inline constexpr SoundId kMotoEngineSound = 56;     // the motorbike's engine, replayed while it rides
inline constexpr SoundId kTruckEngineSound = 57;    // the truck's engine, replayed while it drives
inline constexpr SoundId kPotHoleBumpSound = 74;     // a car hits a pot-hole, once per hole and side
inline constexpr SoundId kCarExplosionSound = 144;   // a car blowing up; one of a pair with the next
inline constexpr SoundId kCarExplosionSoundB = 145;  // the other of the pair, picked by a coin
inline constexpr SoundId kPotHoleRumbleLoop = 226;   // loops while a car crosses a rough pot-hole
inline constexpr SoundId kAmbientLoopA = 233;        // the first road layouts' ambience, loops on the player's car
inline constexpr SoundId kAmbientLoopB = 234;        // the dusty road layouts' ambience, loops on the player's car
inline constexpr SoundId kTruckSprayLoop = 225;      // the truck turret's spray, looping while it fires
inline constexpr SoundId kVergeScrapeLoop = 58;      // loops while a car scrapes along the verge
inline constexpr SoundId kRoadEdgeScrapeLoop = 65;   // loops while a car grinds along the road's edge
inline constexpr SoundId kFireOrJamLoop = 113;       // loops while a car burns or its weapons are jammed

// ---- Hits, blood and crews ----
inline constexpr SoundId kRicochetSound = 62;          // a shot glancing off
inline constexpr SoundId kDeflectSound = 136;          // a shot turned back by a reflecting car; one of a pair
inline constexpr SoundId kDeflectSoundB = 137;         // the other of the pair, picked by a coin
inline constexpr SoundId kFirstExplosionSound = 63;    // an entity exploding: 63 or 64, by a coin
inline constexpr SoundId kFirstHurtSound = 66;         // a body struck: 66 or 67, by a coin
inline constexpr SoundId kFirstKnockdownSound = 68;    // a body knocked down: 68 or 69, by a coin
inline constexpr SoundId kFirstReactionSound = 70;     // a crew's grunt: 70..72, one at random
inline constexpr SoundId kReactionSoundCount = 3;
inline constexpr SoundId kRemainsGibSound = 146;       // a crew member torn apart who leaves remains
inline constexpr SoundId kGibSound = 147;              // a crew member torn apart, nothing left
inline constexpr SoundId kBloodCatchSound = 148;       // a car catches a splash of blood and gibs
inline constexpr SoundId kFirstBossReactionSound = 188;  // the grunt of the model-31 boss: 188 or 189, by a coin

// ---- Crew items ----
inline constexpr SoundId kBoostSound = 54;            // a crew member takes a boost from his spare weapon
inline constexpr SoundId kMineDropSound = 149;        // a mine dropped from the car
inline constexpr SoundId kHealKitSound = 216;         // a heal kit used on the weakest crew member
inline constexpr SoundId kSmallRepairKitSound = 217;  // the small repair kit (spare weapon 45) used
inline constexpr SoundId kLargeRepairKitSound = 218;  // the large repair kit used

// ---- Guns and their shots ----
inline constexpr SoundId kBulletShotSound = 118;           // a plain bullet (shot types 0 and 22), the rocket soldier's shot
inline constexpr SoundId kType1ShotSound = 116;            // a type-1 shot
inline constexpr SoundId kType1UpgradedShotSound = 208;    // the same, upgraded
inline constexpr SoundId kType2ShotSound = 114;            // a type-2 shot
inline constexpr SoundId kType2UpgradedShotSound = 207;    // the same, upgraded
inline constexpr SoundId kType4ShotSound = 117;            // a type-4 shot
inline constexpr SoundId kType4UpgradedShotSound = 209;    // the same, upgraded
inline constexpr SoundId kType7ShotSound = 119;            // a type-7 shot
inline constexpr SoundId kType7UpgradedShotSound = 210;    // the same, upgraded
inline constexpr SoundId kType8ShotSound = 121;            // a type-8 shot, at most once per frame
inline constexpr SoundId kType8FlaggedShotSound = 212;     // the same with its flag
inline constexpr SoundId kType9ShotSound = 120;            // a type-9 shot
inline constexpr SoundId kType9UpgradedShotSound = 211;    // the same, upgraded
inline constexpr SoundId kScatterShotSound = 123;          // a scatter of type-3 pellets
inline constexpr SoundId kScatterUpgradedShotSound = 213;  // the same, upgraded
inline constexpr SoundId kType16ShotSound = 241;           // a type-16 shot
inline constexpr SoundId kType25ShotSound = 122;           // a type-25 shot
inline constexpr SoundId kType30ShotSound = 222;           // a type-30 shot
inline constexpr SoundId kType31ShotSound = 228;           // a type-31 shot
inline constexpr SoundId kFirstType32ShotSound = 229;      // a type-32 shot, now and then: 229..231, one at random
inline constexpr SoundId kType32ShotSoundCount = 3;
inline constexpr SoundId kSpinnerLaunchSound = 239;        // a type-34 spinner leaves the gun
inline constexpr SoundId kSpinnerFlightLoop = 240;         // loops under a type-34 spinner in flight
inline constexpr SoundId kType41FieldLoop = 245;           // loops on the player's car while any type-41 shot lives
inline constexpr SoundId kGunLoop = 104;                   // a held gun's burst: its loop (type-13 shots)
inline constexpr SoundId kGunLoopEnd = 105;                // its last shot when the trigger is let go
inline constexpr SoundId kGunLoopStart = 106;              // its first shot
inline constexpr SoundId kUpgradedGunLoop = 198;           // the same three, upgraded
inline constexpr SoundId kUpgradedGunLoopEnd = 199;
inline constexpr SoundId kUpgradedGunLoopStart = 200;
inline constexpr SoundId kLoopedGunStart = 205;            // the looped type-13 gun: its first shot
inline constexpr SoundId kLoopedGunLoop = 206;             // and its loop
inline constexpr SoundId kFlameLoop = 242;                 // type-35 flames: the loop
inline constexpr SoundId kFlameLoopEnd = 243;              // their end when the trigger is let go
inline constexpr SoundId kFlameLoopStart = 244;            // their start
inline constexpr SoundId kType10BeamLoop = 125;       // loops on the car while its type-10 beam fires
inline constexpr SoundId kType10BeamEnd = 126;        // that beam cut off when firing is no longer allowed
inline constexpr SoundId kChargedSpotsSound = 135;    // the charged spots' release, fired or not
inline constexpr SoundId kBlastSound = 143;           // a rocket or a mount's volley bursting
inline constexpr SoundId kConvoySideFireSound = 236;  // a convoy side mount fires its burst
inline constexpr SoundId kGyroRocketSound = 219;      // the gyrocopter fires its rocket

// ---- Melee weapons and mounts ----
inline constexpr SoundId kDrawFrameSound = 227;      // a model-64 car's draw reaches its last frame
inline constexpr SoundId kHeavyBlowSound = 247;      // weapon 58's swung blow lands
inline constexpr SoundId kSwayStrikeSound = 248;     // weapon 60's swaying head first touches a car
inline constexpr SoundId kSpinningBladeLoop = 249;   // weapon 57's spinning blade, looping
inline constexpr SoundId kGrinderStopSound = 251;    // weapon 59's grinder lets go
inline constexpr SoundId kGrinderLoop = 252;         // weapon 59's grinder cuts, looping

// ---- Enemy gunners ----
inline constexpr SoundId kFireAllowedSound = 134;  // an enemy gunner's aim pattern lets him fire again
inline constexpr SoundId kFireHeldSound = 133;     // it holds his fire

// ---- Bosses ----
inline constexpr SoundId kPatternFlashASound = 138;  // the lead car's sound after a shock flash beside it
inline constexpr SoundId kPatternFlashBSound = 140;  // the lead car's sound after a flash on a crew member

// ---- Crew melee classes ----
// Each melee class (weapons 8..15) has its own sounds, and its upgraded twin
// (weapons 24..31) its own copy of them. A swung class plays its swing; a held
// class starts, loops while it cuts and plays its stop when it lets go.
inline constexpr SoundId kMeleeClass8SwingSound = 96;
inline constexpr SoundId kMeleeClass8UpgradedSwingSound = 190;
inline constexpr SoundId kMeleeClass9StartSound = 100;
inline constexpr SoundId kMeleeClass9UpgradedStartSound = 194;
inline constexpr SoundId kMeleeClass9Loop = 98;
inline constexpr SoundId kMeleeClass9UpgradedLoop = 192;
inline constexpr SoundId kMeleeClass9StopSound = 99;
inline constexpr SoundId kMeleeClass9UpgradedStopSound = 193;
inline constexpr SoundId kMeleeClass10SwingSound = 110;
inline constexpr SoundId kMeleeClass10UpgradedSwingSound = 204;
inline constexpr SoundId kMeleeClass11SwingSound = 127;
inline constexpr SoundId kMeleeClass11UpgradedSwingSound = 214;
inline constexpr SoundId kMeleeClass12SwingSound = 97;
inline constexpr SoundId kMeleeClass12UpgradedSwingSound = 191;
inline constexpr SoundId kMeleeClass13StartSound = 103;
inline constexpr SoundId kMeleeClass13UpgradedStartSound = 197;
inline constexpr SoundId kMeleeClass13Loop = 101;
inline constexpr SoundId kMeleeClass13UpgradedLoop = 195;
inline constexpr SoundId kMeleeClass13StopSound = 102;
inline constexpr SoundId kMeleeClass13UpgradedStopSound = 196;
inline constexpr SoundId kMeleeClass14StartSound = 111;  // weapon 14 only: its twin (30) fires the looped gun
inline constexpr SoundId kMeleeClass14Loop = 112;
inline constexpr SoundId kMeleeClass15StartSound = 109;
inline constexpr SoundId kMeleeClass15UpgradedStartSound = 203;
inline constexpr SoundId kMeleeClass15Loop = 107;
inline constexpr SoundId kMeleeClass15UpgradedLoop = 201;
inline constexpr SoundId kMeleeClass15StopSound = 108;
inline constexpr SoundId kMeleeClass15UpgradedStopSound = 202;
