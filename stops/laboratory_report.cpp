// The laboratory's experiment: the report's words and templates, the outcome
// tables with their effects, and the report's line wrapping.
#include "stops/laboratory_report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "engine/core/game_random.h"
#include "actors/passenger.h"
#include "trip/trip_state.h"
#include "cars/car_slots.h"

namespace {

// Stats run from 0 to 4. ClampStats enforces the range, and AddRandomStatPoints takes a stat at
// this value for full.
constexpr int kMaxStat = 4;
// Hurt and Cripple stop here and not at 0, because the screen counts a member as living only while
// health is above 0.
constexpr float kHealthFloor = 0.01f;

// ---- The report's words ----

const char kWordsA[50][kLabWordBytes] = {
    "ether", "a lullaby", "laughing gas", "a rubber mallet", "cold coffee", "a lecture on taxes", "a frying pan",
    "warm milk", "a tranquilizer dart", "elevator music", "a wet towel", "pickle juice", "a sock full of sand",
    "an old encyclopedia", "engine oil", "a pillow", "a pendulum watch", "a cartoon marathon", "a bucket of ice",
    "lemonade", "cough syrup", "a folk song", "a tuba solo", "mouthwash", "a garden hose", "an accordion", "mint tea",
    "a chloroform rag", "strong cheese", "a wooden spoon", "a sermon", "a traffic cone", "a feather duster",
    "a lava lamp", "dish soap", "a hair dryer", "three aspirins", "a slide show", "a bag of flour", "pepper spray",
    "a phone book", "a stuffed animal", "tomato soup", "a bicycle pump", "a loud whistle", "hot sauce",
    "a vacuum cleaner", "a pinecone", "a jazz record", "window cleaner",
};
const char kWordsB[25][kLabWordBytes] = {
    "sedated", "hypnotized", "blindfolded", "tied up", "tickled", "soothed", "relaxed", "shaved", "disinfected",
    "rinsed", "weighed", "measured", "frightened", "bored to tears", "lulled", "restrained", "strapped down",
    "scrubbed", "marinated", "dazed", "pacified", "interviewed", "examined", "x-rayed", "sprayed",
};
const char kWordsC[80][kLabWordBytes] = {
    "a fork", "a butter knife", "a power drill", "a hacksaw", "a stapler", "a glue gun", "a soldering iron",
    "a paperclip", "a toothbrush", "a cheese grater", "a melon baller", "a nutcracker", "a pair of tweezers",
    "a pair of pliers", "a wrench", "a crowbar", "a chisel", "a paintbrush", "a paint roller", "a trowel", "a rake",
    "a shovel", "a garden hoe", "a toothpick", "a chopstick", "a ladle", "a whisk", "a rolling pin",
    "a potato peeler", "a can opener", "a corkscrew", "a bottle opener", "a hole punch", "a magnifying glass",
    "a flashlight", "a magnet", "a tuning fork", "a metronome", "a stethoscope", "a thermometer", "a syringe",
    "a funnel", "a sponge", "a feather", "a ruler", "a protractor", "a compass", "a calculator", "a remote control",
    "a joystick", "a hair clip", "a safety pin", "a sewing needle", "a crochet hook", "a knitting needle",
    "a clothespin", "a coat hanger", "a plunger", "a mop", "a broom", "a dustpan", "a blender", "a toaster",
    "a waffle iron", "a curling iron", "a nail file", "an eyelash curler", "a pizza cutter", "an ice pick",
    "a harpoon", "a slingshot", "a boomerang", "a yo-yo", "a jump rope", "a kazoo", "a harmonica", "a trumpet",
    "a rubber duck", "a garden gnome", "a tape measure",
};
const char kWordsD[86][kLabWordBytes] = {
    "poking", "probing", "stitching", "drilling", "stretching", "polishing", "scraping", "inflating", "tapping",
    "rotating", "sanding", "scanning", "squeezing", "peeling", "painting", "measuring", "tattooing", "rewiring",
    "unscrewing", "replacing", "rinsing", "freezing", "warming", "kneading", "pinching", "bending", "straightening",
    "reattaching", "removing", "labelling", "weighing", "shaking", "prodding", "stapling", "gluing", "taping",
    "buttering", "seasoning", "whisking", "folding", "knotting", "untangling", "sterilizing", "reinforcing",
    "upgrading", "downgrading", "recalibrating", "tuning", "oiling", "greasing", "poking at", "examining",
    "photographing", "interrogating", "sniffing", "licking", "flossing", "combing", "braiding", "trimming", "shaving",
    "buffing", "waxing", "sharpening", "blunting", "magnetizing", "electrifying", "defrosting", "microwaving",
    "vacuuming", "patching", "sewing", "knitting", "crocheting", "darning", "hammering", "jiggling", "twisting",
    "wiggling", "spinning", "stamping", "reshaping", "reinflating", "rearranging", "decorating", "serenading",
};
const char kWordsE[100][kLabWordBytes] = {
    "the left ear", "the right ear", "the nose", "the chin", "the elbow", "the knee", "the kneecap", "the spleen",
    "the liver", "the appendix", "the tonsils", "the left lung", "the right lung", "the big toe", "the little toe",
    "the thumb", "the index finger", "the earlobe", "the eyebrow", "the eyelid", "the forehead", "the scalp",
    "the neck", "the spine", "the tailbone", "the hip", "the belly button", "the stomach", "the gallbladder",
    "the kidneys", "the bladder", "the heel", "the ankle", "the shin", "the calf", "the thigh", "the buttocks",
    "the lower back", "the shoulder blade", "the collarbone", "the ribcage", "the sternum", "the wrist", "the palm",
    "the knuckles", "the fingernails", "the toenails", "the teeth", "the gums", "the tongue", "the uvula",
    "the sinuses", "the nostrils", "the jaw", "the cheekbones", "the temples", "the brain stem", "the left brain",
    "the right brain", "the funny bone", "the armpit", "the biceps", "the triceps", "the forearm", "the pinky",
    "the throat", "the vocal cords", "the eardrum", "the retina", "the pupils", "the cornea", "the tear ducts",
    "the skull", "the pelvis", "the femur", "the tibia", "the fibula", "the humerus", "the radius", "the ulna",
    "the diaphragm", "the esophagus", "the colon", "the small intestine", "the large intestine", "the bone marrow",
    "the hair follicles", "the sweat glands", "the adenoids", "the thyroid", "the pituitary gland",
    "the back of the head", "the inner ear", "the soles of the feet", "the love handles", "somewhere unclear",
    "the general area", "the wrong side", "every limb", "the midsection",
};

// The rows of one word table with their number. The length is stored beside the pointer because an
// array that decays to a pointer no longer carries it.
struct WordTable {
  const char (*words)[kLabWordBytes];
  // Both the modulus for drawing a word and the bound GetLabWord checks, so it must not exceed the
  // rows of the array it stands with.
  int size;
};
// Indexed by the LabWordTable enum, so the entries must keep its order, A to E. A table whose
// length changes needs its number changed here too.
constexpr WordTable kTables[kLabWordTableCount] = {
    {kWordsA, 50}, {kWordsB, 25}, {kWordsC, 80}, {kWordsD, 86}, {kWordsE, 100}};

// The eight words' tables in drawing order.
constexpr int kSlotTables[kLabWordCount] = {kLabWordsB, kLabWordsA, kLabWordsD, kLabWordsE,
                                            kLabWordsC, kLabWordsD, kLabWordsE, kLabWordsC};

// Each template takes its eight %s in the order of kSlotTables: B, A, D, E, C, D, E, C. With the
// first row of each table, the first template begins "the subject was sedated by ether. Procedure
// involved poking the left ear with a fork." A new template must keep that order and exactly eight
// places.
constexpr const char* kTemplates[kLabTemplateCount] = {
    "Prior to the intervention, the subject was %s by %s. Procedure involved %s %s with %s. Later a second "
    "attempt was made by %s %s using %s.",
    "Beforehand, the test subject was %s using %s. The surgery consisted in %s %s with %s. It was then "
    "followed by %s %s with %s.",
    "First the subject was %s by %s. The actual experiment was %s %s with %s. After we tried %s %s using %s "
    "for fun.",
};

// ---- The outcomes ----

constexpr const char* kGoodTexts[kLabOutcomeCount] = {
    "Subject lost weight.",
    "Subject smells pretty good.",
    "Subject got ripped.",
    "Subject tastes like kobe beef steak.",
    "Subject is pretty sexy.",
    "Subject knows 4 languages.",
    "Subject is now photogenic.",
    "Subject is good at motivational speeches.",
    "Subject raised funds using dickstarter! (+10% Cash)",
    "Subject got a stat point in his weak skills.",
    "Subject got 1 more stat point.",
    "Subject has now 110% health.",
    "Subject healed 10%.",
    "Subject get one stat point per skill.",
    "Subject raised funds using dickstarter! (+25% Cash)",
    "Subject got a stat point in his strong skills.",
    "Subject got 2 more stat points.",
    "Subject has now 125% health.",
    "Subject healed 25%.",
    "Subject get two stats point per skill.",
    "Subject invested your money successfully in stock options! (+50% Cash)",
    "Subject got a stat point in his weak and strong skills.",
    "Subject got 4 more stat points.",
    "Subject has now 150% health.",
    "Subject healed 50%.",
    "Subject doubled its stats points.",
    "Subject invested your money successfully in stock options! (+75% cash)",
    "Subject got its lost health as a health bonus.",
    "Subject got 8 more stat points.",
    "Subject has now 175% health.",
    "Subject healed 100%.",
    "Subject maxed its stat points.",
};

// The row number is the outcome number, so a text must stay in step with its case in
// ApplyLabBadOutcome. Rows 4, 9, 14 and 19 are the money demands, whose amounts come from
// GetLabBadMoneyCharge; rows 23 to 31 change nothing on the subject.
constexpr const char* kBadTexts[kLabOutcomeCount] = {
    "Subject is near-death (10% Health).",
    "Subject is now permanently crippled (Energy 10%).",
    "Subject lost 4 stat points.",
    "Subject lost all stats points.",
    "Subject failed a dickstarter campaign and needs all of your money right now (Only applies if you get the "
    "subject and quit the Lab.).",
    "Subject is in need of medical attention (25% Health).",
    "Subject is now permanently weak (25% Energy).",
    "Subject lost 3 stat points.",
    "Subject lost 75% stat points.",
    "Subject needs 75% of your money right now to get his lung and kidney back (Only applies if you get the "
    "subject and quit the Lab.).",
    "Subject is in need of medical attention (50% Health).",
    "Subject is now permanently crippled (50% Energy).",
    "Subject lost 2 stat points.",
    "Subject lost half of his stat points.",
    "Subject needs 50% of your money right now to get his liver back (Only applies if you get the subject and "
    "quit the Lab.).",
    "Subject is in need of medical attention (75% Health). (The doctor doesn't do this.)",
    "Subject is now permanently crippled (75% Energy).",
    "Subject lost one stat point.",
    "Subject lost one stat point per skill.",
    "Subject got greedy and needs to be paid 25% of your money now (Only applies if you get the subject and "
    "quit the Lab.).",
    "Subject swapped attack type.",
    "Subject swapped attack and defense stats.",
    "Subject shuffled its stat points.",
    "Subject got a nice pair of breasts.",
    "Subject grew an extra-testicle.",
    "Subject now needs to wear diapers.",
    "Subject gets orgasms from yelling.",
    "Subject now has ebola.",
    "Subject is now a know-it-all hipster.",
    "Subject got a monstrous diarrhea.",
    "Subject is now a game developer.",
    "Subject now has a depression.",
};

// Indexed by the number of points. Row 0 is null because a roll of no points has no sentence, and
// tier 8 can roll at most 4 + 1 = 5, the last row.
constexpr const char* kStatPointTexts[6] = {
    nullptr,
    "Subject got 1 more stat point.",
    "Subject got 2 more stats point.",
    "Subject got 3 more stats point.",
    "Subject got 4 more stats point.",
    "Subject got 5 more stats point.",
};

// Brings each stat back into 0..4. The helpers and outcomes that add, double or subtract without
// looking at the limits rely on this call afterwards.
void ClampStats(Passenger& p) {
  for (int32_t& s : p.stats) s = std::clamp(s, 0, kMaxStat);
}

// n times, one of the stats above 0 loses a point.
void LoseRandomStatPoints(Passenger& p, int n) {
  // The candidates are gathered anew in each round, since the point just taken may have brought a
  // stat to 0. Stats 1, 0, 2, 0 with n = 4 lose three points, and the fourth round finds nothing
  // and returns.
  for (int k = 0; k < n; ++k) {
    int candidates[4];
    int count = 0;
    for (int s = 0; s < 4; ++s)
      if (p.stats[s] > 0) candidates[count++] = s;
    // Leaves before the modulo below would divide by zero.
    if (count == 0) return;
    --p.stats[candidates[GameRand() % count]];
  }
}

// Every stat whose trait passes the test goes up by one.
template <typename Test>
void RaiseStatsByTrait(Passenger& p, Test test) {
  // The callers test for a trait of -1 (weak), 1 (strong) or anything but 0. A matching stat
  // already at 4 goes to 5 and is clamped back, so its point is lost and not passed to another
  // stat.
  for (int s = 0; s < 4; ++s)
    if (test(p.GetTrait(s))) ++p.stats[s];
  ClampStats(p);
}

// Points above the maximum are lost: 3, 0, 4, 1 raised by 2 become 4, 2, 4, 3.
void RaiseEveryStat(Passenger& p, int by) {
  for (int32_t& s : p.stats) s += by;
  ClampStats(p);
}

// Health and maximum both multiplied (the gains).
void ScaleHealthAndMaximum(Passenger& p, float f) {
  // Scaling both keeps the proportion of health to maximum: 40 of 80 times 1.25 gives 50 of 100.
  p.health *= f;
  p.maxHealth *= f;
}
// The factor applies to the current health, not to the maximum, so 40 of 100 healed by 1.5 gives
// 60. The result stops at the maximum, which stays as it was.
void Heal(Passenger& p, float f) { p.health = std::clamp(p.health * f, 0.0f, p.maxHealth); }
// The losses: health, or health and maximum, with their floor.
void Hurt(Passenger& p, float f) { p.health = std::max(p.health * f, kHealthFloor); }
// The maximum shrinks as well, so a later Heal cannot bring the old health back: 80 of 100 times
// 0.25 leaves 20 of 25.
void Cripple(Passenger& p, float f) {
  p.health = std::max(p.health * f, kHealthFloor);
  p.maxHealth = std::max(p.maxHealth * f, kHealthFloor);
}

void PayShare(double share) {
  const double amount = std::trunc(static_cast<double>(GetMoney()) * share);
  // The clamp comes before the cast, because converting a double outside the int32_t range is
  // undefined. It also turns a negative balance into a payment of 0 instead of a deduction.
  AddMoney(static_cast<int32_t>(std::clamp(amount, 0.0, 2147483647.0)), false);
}

}  // namespace

// A const array would normally be private to its source file; the extern declaration in the
// included header is what lets the screen link to it. The screen shows it in place of a good
// outcome's text.
const char kLabCreatureText[] = "Due to excessive experimentation, subject turned into Quillo.";

// A caller that uses the result as a modulus must pass a valid table, since an unknown one gives
// 0.
int GetLabWordTableSize(int table) { return table >= 0 && table < kLabWordTableCount ? kTables[table].size : 0; }
// Out-of-range arguments give a string literal and not a null pointer, because FormatLabReport
// hands the result straight to a %s.
const char* GetLabWord(int table, int index) {
  if (table < 0 || table >= kLabWordTableCount || index < 0 || index >= kTables[table].size) return "";
  return kTables[table].words[index];
}
// An unknown slot falls back to a real table, which keeps the size drawn from it above 0 for the
// modulo in RunLabExperiment.
int GetLabWordSlotTable(int slot) { return slot >= 0 && slot < kLabWordCount ? kSlotTables[slot] : kLabWordsA; }

std::string FormatLabReport(int reportTemplate, const int (&words)[kLabWordCount]) {
  const char* w[kLabWordCount];
  // Each index counts within its own slot's table: 90 is a valid word for slot 3, which has 100
  // rows, but not for slot 0, which has 25.
  for (int i = 0; i < kLabWordCount; ++i) w[i] = GetLabWord(kSlotTables[i], words[i]);
  // Eight words of at most 39 characters make 312, and the templates' own text adds fewer than
  // 150, so the report fits. Longer templates or a larger kLabWordBytes need this sum redone.
  char text[512];
  // The template number is clamped to an existing row. The arguments are fixed at eight, so a
  // template with more %s than that would read arguments that were not passed.
  std::snprintf(text, sizeof text, kTemplates[std::clamp(reportTemplate, 0, kLabTemplateCount - 1)], w[0], w[1],
                w[2], w[3], w[4], w[5], w[6], w[7]);
  return text;
}

// An outcome outside the table gives null, which the screen takes as no text to add.
const char* GetLabGoodText(int outcome) {
  return outcome >= 0 && outcome < kLabOutcomeCount ? kGoodTexts[outcome] : nullptr;
}
const char* GetLabBadText(int outcome) {
  return outcome >= 0 && outcome < kLabOutcomeCount ? kBadTexts[outcome] : nullptr;
}
// Negative counts give null like 0, and counts above 5 use the sentence for five.
const char* GetLabStatPointText(int points) { return kStatPointTexts[std::clamp(points, 0, 5)]; }

// The tier chooses the ranges. Good outcomes mostly grow with their number while the bad ones'
// losses shrink, so shifting a draw to 16..31 favours the subject. Tiers up to 2 cap the good
// outcome at 15, tiers 3 and 4 draw both from all 32, tiers 5 and 6 spare the subject the harsher
// bad half, and higher tiers also guarantee the better good half.
LabRoll RollLabOutcomes(int tier) {
  LabRoll r;
  if (tier <= 2) {
    // The bad outcome is drawn first in each branch. Swapping the draws would give different
    // results from the same sequence of random numbers.
    r.bad = GameRand() & 31;
    r.good = GameRand() & 15;
  } else if (tier <= 4) {
    r.bad = GameRand() & 31;
    r.good = GameRand() & 31;
  } else if (tier <= 6) {
    // The masked value 0..15 moves up to 16..31. Of the money demands only number 19, the
    // smallest, remains possible.
    r.bad = 16 + (GameRand() & 15);
    r.good = GameRand() & 31;
  } else {
    r.bad = 16 + (GameRand() & 15);
    r.good = 16 + (GameRand() & 15);
  }
  // The halving drops the remainder, so tier 5 gives 2 or 3 points and tier 1 gives 0 or 1.
  r.statPoints = (GameRand() & 1) + tier / 2;
  return r;
}

// Full stats are left out of each draw, so no point is wasted while another stat has room.
void AddRandomStatPoints(Passenger& p, int n) {
  for (int k = 0; k < n; ++k) {
    int candidates[4];
    int count = 0;
    for (int s = 0; s < 4; ++s)
      if (p.stats[s] < kMaxStat) candidates[count++] = s;
    // All stats are full: the remaining points are dropped, and the modulo below is kept from
    // dividing by zero. Stats 4, 3, 4, 4 with n = 4 gain one point and return here.
    if (count == 0) return;
    ++p.stats[candidates[GameRand() % count]];
  }
  ClampStats(p);
}

// RunLabExperiment calls this after the rolled stat points and before the bad outcome, so doubling
// or maxing works on the raised stats and the bad outcome can take the gain away again.
void ApplyLabGoodOutcome(Passenger& p, int outcome) {
  switch (outcome) {
    case 8: PayShare(0.1); break;
    case 9: RaiseStatsByTrait(p, [](int t) { return t == -1; }); break;
    case 10: AddRandomStatPoints(p, 1); break;
    case 11: ScaleHealthAndMaximum(p, 1.1f); break;
    case 12: Heal(p, 1.1f); break;
    case 13: RaiseEveryStat(p, 1); break;
    case 14: PayShare(0.25); break;
    case 15: RaiseStatsByTrait(p, [](int t) { return t == 1; }); break;
    case 16: AddRandomStatPoints(p, 2); break;
    case 17: ScaleHealthAndMaximum(p, 1.25f); break;
    case 18: Heal(p, 1.25f); break;
    case 19: RaiseEveryStat(p, 2); break;
    case 20: PayShare(0.5); break;
    case 21: RaiseStatsByTrait(p, [](int t) { return t != 0; }); break;
    case 22: AddRandomStatPoints(p, 4); break;
    case 23: ScaleHealthAndMaximum(p, 1.5f); break;
    case 24: Heal(p, 1.5f); break;
    case 25:
      // A stat of 0 stays 0, and 3 becomes 6 and is clamped to 4.
      for (int32_t& s : p.stats) s *= 2;
      ClampStats(p);
      break;
    case 26: PayShare(0.75); break;
    case 27: {
      // The health lost so far comes back on top, as a bonus to both.
      const float lost = std::max(p.maxHealth - p.health, 0.0f);
      // The loss is measured before either value changes. Health 60 of 100 has lost 40 and ends at
      // 100 of 140; an unhurt subject gains nothing.
      p.health += lost;
      p.maxHealth += lost;
      break;
    }
    case 28: AddRandomStatPoints(p, 8); break;
    case 29: ScaleHealthAndMaximum(p, 1.75f); break;
    case 30: p.health = p.maxHealth; break;
    case 31:
      for (int32_t& s : p.stats) s = kMaxStat;
      break;
    default: break;  // 0..7: words only
  }
}

// Works on the subject as the good outcome left it. Money demands fall through to the default,
// because they are owed only if the subject leaves with the player, which is not known until then.
void ApplyLabBadOutcome(Passenger& p, int outcome) {
  switch (outcome) {
    case 0: p.health *= 0.1f; break;
    case 1: Cripple(p, 0.1f); break;
    case 2: LoseRandomStatPoints(p, 4); break;
    case 3:
      for (int32_t& s : p.stats) s = 0;
      break;
    case 5: Hurt(p, 0.25f); break;
    case 6: Cripple(p, 0.25f); break;
    case 7: LoseRandomStatPoints(p, 3); break;
    case 8: {
      // The sum is taken once, before any point goes. 192/256 is three quarters, rounded down: a
      // sum of 7 gives 1344 / 256 = 5 points to lose.
      const int sum = p.stats[0] + p.stats[1] + p.stats[2] + p.stats[3];
      LoseRandomStatPoints(p, sum * 192 / 256);
      break;
    }
    case 10: Hurt(p, 0.5f); break;
    case 11: Cripple(p, 0.5f); break;
    case 12: LoseRandomStatPoints(p, 2); break;
    case 13:
      // Integer halving rounds down, so 3 becomes 1 and a single point is lost altogether.
      for (int32_t& s : p.stats) s /= 2;
      break;
    case 15: Hurt(p, 0.75f); break;
    case 16: Cripple(p, 0.75f); break;
    case 17: LoseRandomStatPoints(p, 1); break;
    case 18:
      // A stat of 0 goes to -1 for a moment; the ClampStats after the switch brings it back to 0.
      for (int32_t& s : p.stats) s -= 1;
      break;
    case 20: std::swap(p.stats[1], p.stats[2]); break;
    case 21:
      // The stats change places in pairs: 1, 2, 3, 4 become 2, 1, 4, 3.
      std::swap(p.stats[0], p.stats[1]);
      std::swap(p.stats[2], p.stats[3]);
      break;
    case 22: {
      // Eight rows let a mask of 7 pick one without a modulo. The pairs 0-3 and 1-2 stand twice,
      // so each comes up in two of eight draws and the other four pairs in one.
      static constexpr int kPairs[8][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 3}, {1, 2}, {1, 3}, {2, 3}, {1, 2}};
      // Swaps only move points about, so the total is unchanged. Later swaps may undo earlier
      // ones, and the stats can end as they began.
      for (int k = 0; k < 8; ++k) {
        const int* pair = kPairs[GameRand() & 7];
        std::swap(p.stats[pair[0]], p.stats[pair[1]]);
      }
      break;
    }
    default: break;  // the money outcomes (charged on leaving) and 23..31
  }
  ClampStats(p);
}

// Returns the charge as a positive amount and takes nothing itself; KeepLabOnLeaving negates it
// for AddMoney. The charge never exceeds the money given.
int GetLabBadMoneyCharge(int outcome, int money) {
  // A debt counts as no money, so it yields no charge. The 64 bits are needed because money times
  // 192 can pass the int range long before the division brings it back.
  const int64_t m = std::max(money, 0);
  switch (outcome) {
    case 4: return static_cast<int>(m);
    // Three quarters rounded down: 1001 gives 192192 / 256 = 750.
    case 9: return static_cast<int>(m * 192 / 256);
    case 14: return static_cast<int>(m / 2);
    // One quarter rounded down: 1001 gives 250.
    case 19: return static_cast<int>(m * 64 / 256);
    default: return 0;
  }
}

// The width must be at least 1; with 0, a text without spaces would never get shorter and the loop
// would not end. An empty text gives no lines. At width 10, "one two three" finds its last usable
// space at index 7 and becomes "one two" and "three".
std::vector<std::string> WrapLabText(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (static_cast<int>(rest.size()) > width) {
    // The last space within the first `width` characters; a word longer than
    // that is broken at the width.
    const size_t space = rest.rfind(' ', static_cast<size_t>(width - 1));
    // A space at index 0 counts as no break, since cutting there would add an empty line.
    if (space == std::string::npos || space == 0) {
      // Taking exactly the width guarantees progress even for one long word: "abcdefgh" at width 3
      // gives "abc", "def" and "gh".
      lines.push_back(rest.substr(0, static_cast<size_t>(width)));
      rest.erase(0, static_cast<size_t>(width));
      // A break that falls just before a space does not start the next line with it.
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    } else {
      // The space itself belongs to neither line. The search ended at index width - 1, so a line
      // cut here has at most width - 1 characters.
      lines.push_back(rest.substr(0, space));
      rest.erase(0, space + 1);
    }
  }
  // What remains fits the width. It can be empty when the text ended in the space just removed,
  // and then no blank line is added.
  if (!rest.empty()) lines.push_back(rest);
  return lines;
}
