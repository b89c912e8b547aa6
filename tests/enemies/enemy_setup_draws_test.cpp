// The enemy car's set-up as a whole: for every model, a run of set-ups over
// the regions, early and later stages, the lead and another slot, seat masks,
// drive patterns (the mirror car's among them), aims, weapons and the lead's
// model must leave the game's random generator and the cars exactly where they
// were recorded. It holds the random draws of a set-up to their order and
// count, and every field they decide to its value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/game_random.h"
#include "tests/support/enemy_fixture.h"
#include "trip/trip_state.h"
#include "enemies/enemy_car.h"

using namespace enemy_test;

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace enemy_setup_draws_test {
namespace {

constexpr int kModels = 111;

// FNV-1a over 64-bit words; floats count to a thousandth.
struct Digest {
  uint64_t h = 1469598103934665603ull;
  void Add(int64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xFFu;
      h *= 1099511628211ull;
    }
  }
  void AddFloat(float f) {
    if (!std::isfinite(f) || std::fabs(f) > 1e12f) {
      Add(-7);
      return;
    }
    Add(std::llround(static_cast<double>(f) * 1000.0));
  }
};

void AddCar(Digest& d, const EnnemyCar& car) {
  d.Add(GetGameRandState());
  d.Add(car.model);
  d.Add(car.kind);
  d.Add(car.side);
  d.Add(car.bossPhase);
  d.Add(car.launchStock);
  d.Add(car.crewCount);
  d.Add(car.lookVariant);
  d.Add(car.sideFlag);
  d.Add(car.seats.crewDiesWithWreck);
  d.AddFloat(car.setupFactor);
  d.AddFloat(car.speedFactor);
  d.AddFloat(car.widget.x);
  d.AddFloat(car.widget.y);
  d.AddFloat(car.widget.chromaU);
  d.AddFloat(car.widget.chromaV);
  for (float c : car.widget.colour) d.AddFloat(c);
  for (int s : car.stats) d.Add(s);
  for (float z : car.hull.Zones()) d.AddFloat(z);
  d.AddFloat(car.hull.Maximum());
  d.AddFloat(car.hull.Quarter());
  for (int i = 0; i < 20; ++i) d.Add(car.mimicOrder[i]);
  for (int i = 0; i < 8; ++i) {
    d.AddFloat(car.mounts.mountHealth[i]);
    d.Add(car.mounts.mountLook[i]);
    d.Add(car.mounts.mountType[i]);
  }
  d.Add(car.aiDriver.pattern);
  for (int k = 0; k < 4; ++k) {
    const Passenger& m = car.crew[k];
    d.Add(m.character);
    d.Add(m.weapon);
    d.Add(m.spareWeapon);
    d.Add(m.active);
    d.Add(m.dead);
    d.Add(m.seatNumber);
    d.Add(m.upgradeLevel);
    for (int s : m.stats) d.Add(s);
    d.AddFloat(m.health);
    d.AddFloat(m.maxHealth);
    d.AddFloat(m.weaponTimer);
    d.AddFloat(m.widget.pivotY);
    d.AddFloat(m.widget.chromaU);
    d.AddFloat(m.widget.chromaV);
    d.AddFloat(car.seatChromaU[k]);
    d.AddFloat(car.seatChromaV[k]);
    const CrewGunner& g = car.gunner[k];
    d.Add(g.aimPattern);
    d.Add(g.burstGating);
    d.Add(g.orderNumber);
    d.AddFloat(g.burstRate);
    for (uint8_t b : g.burstPattern) d.Add(b);
  }
}

// Twenty set-ups of one model, each from a seed of its own, folded into one digest.
uint64_t DigestOfModel(int model) {
  static constexpr int kPatterns[4] = {0, kMirrorCarPattern, 48, 5};
  static constexpr int kFirstAims[4] = {0, 1, 94, 5};
  static constexpr int kFirstWeapons[8] = {0, 1, 4, 5, 61, 13, 20, kNoWeapon};
  static constexpr int kLeadModels[3] = {100, 102, 0};
  Digest d;
  int variant = 0;
  for (int region = 0; region <= 4; ++region)
    for (int stage : {1, 5})
      for (int slot : {0, 1}) {
        Wave w;
        w.model = model;
        w.region = region;
        w.stage = stage;
        w.slot = slot;
        w.seatMask = variant % 8;
        w.drivePattern = kPatterns[variant % 4];
        w.aim[0] = kFirstAims[variant % 4];
        w.aim[1] = 1;
        w.aim[2] = 3;
        w.weapon[0] = kFirstWeapons[variant % 8];
        w.weapon[1] = variant % 2 == 0 ? 4 : 2;
        w.weapon[2] = variant % 3 == 0 ? kNoWeapon : 7;
        w.hull = 60.0f + 10.0f * static_cast<float>(variant % 5);
        w.crew = 80.0f;
        w.y = variant % 2 == 0 ? -0.2f : -3.0f;
        w.seed = static_cast<uint32_t>(model * 100 + variant);
        CurrentTrip.roadLayoutCode = variant % 3 == 0 ? 0 : 48;
        if (slot == 1) EnnemyCars[0].model = kLeadModels[variant % 3];
        AddCar(d, SetUpWave(w));
        ++variant;
      }
  return d.h;
}

// Recorded from the set-up as it stands; a change here is a change of the
// game's course.
constexpr uint64_t kExpected[kModels] = {
    0x3fc4a1aa87246f52ull, 0xefb9db507b42cbabull, 0xa280aad630a9669bull, 0xccd544c2c87134ddull,
    0xca2743b30fe3123aull, 0xe98ea3c52ca368f6ull, 0xa959ba2f5cee29d5ull, 0x515ed2838b3cd496ull,
    0xd4fdfe94035364f9ull, 0x49082f7825a6c022ull, 0x2bfc3a220d517d1ull, 0x6fe3fc3b71a6f493ull,
    0x5e79d8a67b7d1d2full, 0x52d8aef3f34b2d57ull, 0xf6de28dc534569c4ull, 0x500276cb47a53d63ull,
    0x5ab8a9420379ebf6ull, 0x2f475f77c149548aull, 0xdf95b7e2bca64627ull, 0xb94200066b1c5b08ull,
    0xe1d4b3942b5264deull, 0x3542e42a99765d99ull, 0xe2a047c91e62480eull, 0xebcf27727dbcd8b4ull,
    0x36c24f5f4cfd5094ull, 0xab3f7f86bf90392full, 0xcb79d5f7dc44a351ull, 0x21a6034e8a001eceull,
    0x120a15bd338f6a9full, 0x5de72f129528bd0cull, 0x7ca5f501fe5110ddull, 0xb81cfef43bd79517ull,
    0xcee6631ef28b53f4ull, 0xcc88c6e9eb7925eaull, 0xff3d8dd7d18fd9efull, 0x93db7c1755c691efull,
    0x9216e0f60470b9b9ull, 0x8e03d167e69bfa34ull, 0x45a594b760e22377ull, 0xec32ba1028b60026ull,
    0xd0db32cf7afabb1eull, 0x7a72edec4165c5cull, 0xc8eb0faa36d4e878ull, 0xf01e595b97e1fe9cull,
    0xa917cda91bf32445ull, 0xad0d868586ada338ull, 0x71fead847d7318daull, 0xeedeb5b4f8f6e208ull,
    0x14d9a06552a526fcull, 0x3c10ed9d4556310full, 0xaf929e286d093f56ull, 0xd93974e1faca82bdull,
    0xe2988af11903da8eull, 0xce6475058f64be3dull, 0x470a9ce320d56db7ull, 0x8553cbfb4f0a0056ull,
    0xa457a3035ab72a5eull, 0xdaa9cef9291e910aull, 0xc374bd5bf2d5e144ull, 0x5b1a7d1cacc7e678ull,
    0xfe62d4f7d5914901ull, 0x74b4dafc7b6ac586ull, 0x4b22570b767e2284ull, 0xfc46c47bb1ef7805ull,
    0x14447f6fb2353e3aull, 0xe5cb740b5c6d0a6full, 0xe38c8a46e53d0234ull, 0xdffdc9f44f6d64dfull,
    0xe9b4c3addc1381ffull, 0xd3ac4adb80510857ull, 0x1bd85440c363acf0ull, 0x3449ede10eca2a20ull,
    0x3a6ef06b48041038ull, 0x1d87a2acaee4ce20ull, 0xee24ac673525b9caull, 0x53322402ad94b43bull,
    0x10fcb501b01a51a9ull, 0xe2f76446b60b3f3ull, 0xc5d537f847149b8cull, 0x3dc11d6baf8941f2ull,
    0xfcd24d7fab2edc57ull, 0xf594ab7d514648afull, 0x2136c1235ea1eaacull, 0x1417d659c8d7e7d7ull,
    0xbf8d6e519b97a8a6ull, 0xe2acde640ddb903bull, 0x9ce3052d56f2a20bull, 0x10add30d8e6e6bc1ull,
    0x6381646948e98feeull, 0x40dafb2970d3d017ull, 0xd5a0a2c44a0a7f90ull, 0x306247b6474bcf6cull,
    0xbbf277a9bf0a9591ull, 0x4c2bbc5e2d6e5ea2ull, 0xfd53ee50ad99764full, 0xd27b2a2d4238f5full,
    0x289e20b64d60d133ull, 0xf49f0d5a43759fa7ull, 0x773c02c209d5b9f7ull, 0x3084e391812b7f98ull,
    0x42d979a622b8597full, 0x5c03f07f21f873e6ull, 0x8cef1a8aaef72f0dull, 0xf8060a02c659cfbfull,
    0x439b0a14cb4763ccull, 0xcaac248b6069023cull, 0x803648836883a6bdull, 0xf84c9c5531836631ull,
    0xb33ae0605fbf7d67ull, 0xe2197c5dc7fa14d2ull, 0x20b9ec9b2cae44aaull,
};

}  // namespace

TEST(EnemySetUpDraws, EveryModelKeepsItsRecordedDrawsAndResults) {
  for (int model = 0; model < kModels; ++model) {
    const uint64_t digest = DigestOfModel(model);
    EXPECT_EQ(digest, kExpected[model]) << "model " << model << " digest 0x" << std::hex << digest;
  }
}

}  // namespace enemy_setup_draws_test
