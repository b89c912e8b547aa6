// The R.R.! stop driven through the input layer: the stake, the spin, the pulls
// of both sides until one falls, the refused pull, the leave button's rules,
// the won game's stats, the wreck after the last passenger, the obituary notice
// when others live, the game-pad focus and the sounds of a game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "engine/app/screen_state.h"
#include "engine/app/screen_state_record.h"
#include "engine/assets/texture_table.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_random.h"
#include "engine/game_interface.h"
#include "screens/obituary_notice.h"
#include "trip/game_state.h"
#include "engine/input/input.h"
#include "cars/cars.h"
#include "cars/car_objects.h"
#include "actors/passenger.h"
#include "driving/hud_state.h"
#include "cars/victims_list.h"
#include "stops/russian_roulette.h"
#include "economy/shop_catalogue.h"
#include "stops/shop_screen.h"
#include "tests/support/stop_fixture.h"
#include "tests/support/audio_reads.h"
#include "tests/support/screen_states.h"
#include "tests/support/victims_state.h"
#include "cars/kill_register.h"
#include "trip/trip_state.h"
#include "tests/support/recording_observer.h"
#include "stops/pictures_internal.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace russian_roulette_test {
namespace {

using namespace stoptest;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kKeyUp = 38, kKeyDown = 40, kKeyLeft = 37, kKeyRight = 39, kKeyEnter = 13;

class Roulette : public StopTest {
 protected:
  void SetUp() override {
    ResetGameState();
    UseShopIcons(&small_);
    for (TextureRecord*& t : HudPictures.banner) t = &card_;
    for (int i = 0; i < kRouletteTextureCount; ++i) SetRouletteTexture(i, &small_);
    for (int i : {kRoulettePanelPull, kRoulettePanelChoose, kRoulettePanelSpin, kRoulettePanelLost, kRoulettePanelWon})
      SetRouletteTexture(i, &prompt_);
    for (int i : {kRouletteRevolverPulled, kRouletteRevolverAtRest, kRouletteSpinningCylinder})
      SetRouletteTexture(i, &revolver_);
    SetRouletteTexture(kRouletteLeaveButton, &leaveButton_);

    PlayerCar& car = PlayerCarObject;
    car.hull.SetMaximum(100.0f);
    car.hull.SetAllZones(100.0f);
    SeatCrew({3, 4, 5, kEmptySeatCharacter}, 1);
    static const char* const kFirst[4] = {"Ada", "Bram", "Cleo", nullptr};
    static const char* const kLast[4] = {"Lark", "Stoker", "Vance", nullptr};
    for (int s = 0; s < 4; ++s) {
      car.crew[s].firstName = kFirst[s];
      car.crew[s].secondName = kLast[s];
    }
    car.crew[3].health = 0.0f;
    PutScreenState(ScreenState::RussianRoulette, ScreenState::RussianRoulette, 0.0f);
    SetFrameDelta(kDt);
    EndSlowMotion();
    ClearInput();
    ForgetRecordedVictims();
    GameSrand(11);
  }
  void TearDown() override {
    ClearInput();
    ClearShopIcons();
    for (int i = 0; i < kRouletteTextureCount; ++i) SetRouletteTexture(i, nullptr);
    for (TextureRecord*& t : HudPictures.banner) t = nullptr;
    ScreenStates.Reset();
    ResetGameState();
  }

  static RouletteState& R() { return GetRouletteState(); }
  static PlayerCar& Car() { return PlayerCarObject; }

  // One frame of the game: the update (the notice's when it shows over the
  // stop), then the draw, then the frame's input is gone.
  static void Frame() {
    if (GetScreenState() == ScreenState::Obituary)
      UpdateObituaryScreen();
    else
      UpdateRussianRouletteStop();
    DrawRussianRouletteStop();
    ClearFrameInput();
  }
  static void ClickAt(float x, float y) {
    SetCursorPosition(x, y);
    SetMouseButtonState(0, true);
    SetMouseButtonState(0, false);
    Frame();
  }
  static void Click(const BoxedSprite& w) { ClickAt(w.x, w.y); }
  static void ReleaseKey(int key) {
    SetKeyState(key, true);
    SetKeyState(key, false);
    Frame();
  }
  // Frames until the stop is in `step` (false after ten seconds).
  static bool RunUntil(int step) {
    for (int i = 0; i < 600; ++i) {
      if (R().step == step) return true;
      SetCursorPosition(0.01f, 0.01f);
      Frame();
    }
    return R().step == step;
  }
  // Frames until the cylinder has stopped and a side is to pull.
  static bool SpinToFirstTurn() {
    for (int i = 0; i < 1200 && R().step == kRouletteSpinning; ++i) Frame();
    return R().step == kRoulettePlayerTurn || R().step == kRouletteOpponentTurn;
  }
  // Enters, stakes `seat` and spins; then loads the chamber that the pull number
  // `shot` (0-based, counting both sides) will fire, whoever pulls first.
  static bool StakeAndLoad(int seat, int shot) {
    EnterRussianRouletteStop();
    Frame();
    Click(R().cards[seat]);
    if (R().step != kRouletteChosen || R().chosenSeat != seat) return false;
    Click(R().revolver);
    if (R().step != kRouletteSpinning || !SpinToFirstTurn()) return false;
    for (int& c : R().chambers) c = 0;
    if (shot >= 0) R().chambers[shot] = 1;
    return true;
  }
  // Plays on, the player pulling at every turn, until someone is shot.
  static void PlayOut() {
    for (int i = 0; i < 2000; ++i) {
      const int step = R().step;
      if (step == kRoulettePassengerShot || step == kRouletteOpponentShot) return;
      if (step == kRoulettePlayerTurn)
        Click(R().revolver);
      else
        Frame();
    }
  }

  TextureRecord prompt_ = MakeTexture(0.3f, 0.08f);
  TextureRecord revolver_ = MakeTexture(0.3f, 0.48f);
  TextureRecord leaveButton_ = MakeTexture(0.15f, 0.08f);
  TextureRecord small_ = MakeTexture(0.05f, 0.08f);
};

TEST_F(Roulette, EntryDealsSixPullsAndShufflesOneCartridgeIntoTheSixChambers) {
  std::set<int> loadedPlaces;
  for (int visit = 0; visit < 40; ++visit) {
    EnterRussianRouletteStop();
    int loaded = 0, place = -1;
    for (int i = 0; i < kRouletteChamberCount; ++i)
      if (R().chambers[i] != 0) ++loaded, place = i;
    ASSERT_EQ(loaded, 1) << visit;
    loadedPlaces.insert(place);
    EXPECT_EQ(R().pullsLeft, 6);
    EXPECT_EQ(R().chamberPosition, 0);
    EXPECT_EQ(R().chosenSeat, -1);
    EXPECT_EQ(R().step, kRouletteChoosing);
    EXPECT_NE(R().opponentFirstName, nullptr);
    EXPECT_NE(R().opponentPortrait, nullptr);
    // The cards stand where the shop's seat tiles do.
    EXPECT_FLOAT_EQ(R().cards[2].y, GetShopScreenState().w.seatTile[2].y);
  }
  EXPECT_EQ(loadedPlaces.size(), 6u) << "every chamber can hold the cartridge";
}

// Many seeded games, the player pulling at every turn: whichever chamber holds
// the cartridge and whoever pulls first, one side dies within six pulls, and it
// is the side that pulled the loaded chamber.
TEST_F(Roulette, WithinSixPullsOneSideAlwaysDies) {
  std::set<std::pair<int, int>> seen;  // loaded place, first side
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    SCOPED_TRACE(seed);
    SetUp();
    GameSrand(seed);
    EnterRussianRouletteStop();
    Frame();
    int loaded = 0;
    while (R().chambers[loaded] == 0) ++loaded;
    Click(R().cards[1]);
    Click(R().revolver);
    ASSERT_TRUE(SpinToFirstTurn());
    const bool playerFirst = R().step == kRoulettePlayerTurn;
    seen.insert({loaded, playerFirst ? 0 : 1});
    PlayOut();
    EXPECT_EQ(6 - R().pullsLeft, loaded + 1) << "the shot falls at the loaded chamber";
    const bool passengerPulled = (loaded % 2 == 0) == playerFirst;
    EXPECT_EQ(GetLastVictimKind(), 5);
    if (passengerPulled) {
      ASSERT_EQ(R().step, kRoulettePassengerShot);
      EXPECT_STREQ(GetLastVictimFirstName(), "Bram");
      EXPECT_EQ(Car().crew[1].dead, 1);
      EXPECT_EQ(Car().crew[1].character, kEmptySeatCharacter) << "the seat is emptied";
      EXPECT_EQ(GetScreenState(), ScreenState::Obituary) << "two others live: the notice names him";
    } else {
      ASSERT_EQ(R().step, kRouletteOpponentShot);
      EXPECT_STREQ(GetLastVictimFirstName(), R().opponentFirstName);
      EXPECT_EQ(Car().crew[1].stats[0], 3);
    }
    TearDown();
  }
  EXPECT_EQ(seen.size(), 12u) << "every loaded chamber with either side first";
}

TEST_F(Roulette, OnlyALivingPassengerIsStakedAndTheStakeMayChangeBeforeTheSpin) {
  Car().crew[2].health = 0.0f;
  EnterRussianRouletteStop();
  Frame();
  for (int seat : {2, 3}) {
    Click(R().cards[seat]);
    EXPECT_EQ(R().step, kRouletteChoosing) << seat;
    EXPECT_EQ(R().chosenSeat, -1) << seat;
  }
  // The card under the cursor lights up.
  SetCursorPosition(R().cards[0].x, R().cards[0].y);
  Frame();
  EXPECT_LT(R().cards[0].colour[2], 0.5f);
  EXPECT_FLOAT_EQ(R().cards[1].colour[2], 1.0f);
  Click(R().cards[0]);
  EXPECT_EQ(R().chosenSeat, 0);
  EXPECT_EQ(R().step, kRouletteChosen);
  Click(R().cards[1]);
  EXPECT_EQ(R().chosenSeat, 1);
  EXPECT_EQ(R().panelTexture, kRoulettePanelSpin);
  // The action panel spins as the revolver does.
  Click(R().panel);
  EXPECT_EQ(R().step, kRouletteSpinning);
  EXPECT_GE(R().target, 127.0f);
  EXPECT_LE(R().target, 254.0f);
}

TEST_F(Roulette, WithNoPullsLeftTheRevolverRefusesAndNothingChanges) {
  ASSERT_TRUE(StakeAndLoad(1, 3));
  R().step = kRoulettePlayerTurn;
  R().pullsLeft = 0;
  R().chamberPosition = 3;
  const RouletteState before = R();
  Click(R().revolver);
  EXPECT_EQ(R().step, kRoulettePlayerTurn);
  EXPECT_EQ(R().pullsLeft, 0);
  EXPECT_EQ(R().chamberPosition, 3);
  EXPECT_FLOAT_EQ(R().v, before.v);
  EXPECT_EQ(Car().crew[1].health, 100.0f);
  EXPECT_EQ(GetRecordedVictimCount(), 0);
  // The opponent, with no pulls left, hands the turn back.
  R().step = kRouletteOpponentTurn;
  R().v = 0.0f;
  EXPECT_TRUE(RunUntil(kRoulettePlayerTurn));
  EXPECT_EQ(R().chamberPosition, 3);
}

TEST_F(Roulette, LeaveIsShutDuringTheHammerAfterTheOwnEmptyPullAndOpenInTheOpponentsTurn) {
  // The last chamber holds the cartridge: the first pulls are all empty.
  ASSERT_TRUE(StakeAndLoad(1, 5));
  if (R().step == kRouletteOpponentTurn) {
    ASSERT_TRUE(RunUntil(kRoulettePlayerTurn));
  }
  const BoxedSprite leave = R().leaveButton;
  Click(R().revolver);
  ASSERT_EQ(R().step, kRoulettePlayerEmpty);
  EXPECT_EQ(R().revolverTexture, kRouletteRevolverPulled);
  Click(leave);
  EXPECT_FALSE(R().leaveEnabled);
  EXPECT_FALSE(IsScreenChangePending()) << "no way out while the hammer falls";
  ASSERT_TRUE(RunUntil(kRouletteOpponentTurn));
  Frame();  // the looks follow the phase from the next frame on
  EXPECT_TRUE(R().revolverMirrored) << "the stranger holds the revolver";
  ResetObservedUiSounds();
  Click(leave);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
  EXPECT_EQ(ObservedLastUiSound(), kUiConfirmSound);
  EXPECT_EQ(Car().crew[1].health, 100.0f);
}

TEST_F(Roulette, AWonGameGivesTwoPointsPerStatCappedAtFourThenTheBannerLeadsToTheRoad) {
  const int32_t stats[4] = {0, 2, 3, 4};
  std::memcpy(Car().crew[2].stats, stats, sizeof stats);
  ASSERT_TRUE(StakeAndLoad(2, -1));
  // The opponent's first pull fires.
  R().chambers[R().step == kRouletteOpponentTurn ? 0 : 1] = 1;
  PlayOut();
  ASSERT_EQ(R().step, kRouletteOpponentShot);
  const int32_t expected[4] = {2, 4, 4, 4};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Car().crew[2].stats[k], expected[k]) << k;
  EXPECT_EQ(GetLastVictimKind(), 5);
  EXPECT_STREQ(GetLastVictimSurname(), R().opponentSurname);
  EXPECT_EQ(GetRunKills(), 1);
  Frame();  // the looks follow the phase from the next frame on
  EXPECT_FALSE(R().leaveEnabled);
  EXPECT_TRUE(R().revolverMirrored);
  // The banner zooms in for a second; a key before then does nothing.
  ReleaseKey(kKeyEnter);
  EXPECT_FALSE(IsScreenChangePending());
  for (int i = 0; i < 70; ++i) Frame();
  ReleaseKey(kKeyEnter);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
}

TEST_F(Roulette, LosingTheOnlyPassengerWrecksTheCarThenTheVictimsListThenTheMainMenu) {
  for (int s = 1; s < 4; ++s) {
    Car().crew[s].active = 0;
    Car().crew[s].character = kEmptySeatCharacter;
    Car().crew[s].health = 0.0f;
  }
  ASSERT_TRUE(StakeAndLoad(0, -1));
  R().chambers[R().step == kRoulettePlayerTurn ? 0 : 1] = 1;
  PlayOut();
  ASSERT_EQ(R().step, kRoulettePassengerShot);
  EXPECT_EQ(GetScreenState(), ScreenState::RussianRoulette) << "no notice for the last one";
  EXPECT_STREQ(GetLastVictimFirstName(), "Ada");
  Frame();
  EXPECT_TRUE(IsPlayerWrecked());
  EXPECT_EQ(Car().hull.Zone(0), 0.0f);
  // Nothing leads on before the banner is in.
  ClickAt(0.5f, 0.5f);
  EXPECT_FALSE(IsScreenChangePending());
  for (int i = 0; i < 70; ++i) Frame();
  ClickAt(0.5f, 0.5f);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::VictimsList);
  EXPECT_EQ(GetEndingState(), ScreenState::MainMenu);
}

TEST_F(Roulette, TheHullMendingCarStaysWholeWhileOthersLive) {
  Car().model = 66;
  Car().hull.SetZone(1, 10.0f);
  ASSERT_TRUE(StakeAndLoad(1, -1));
  R().chambers[R().step == kRoulettePlayerTurn ? 0 : 1] = 1;
  PlayOut();
  ASSERT_EQ(R().step, kRoulettePassengerShot);
  Frame();
  EXPECT_EQ(Car().hull.Zone(1), 100.0f);
  EXPECT_FALSE(IsPlayerWrecked());
}

TEST_F(Roulette, ArrowKeysMoveTheFocusAndPutTheCursorOnItsTarget) {
  EnterRussianRouletteStop();
  Frame();
  struct Move {
    int key, target;
  } const moves[] = {
      {kKeyDown, 1}, {kKeyDown, 2}, {kKeyRight, 4}, {kKeyDown, 5}, {kKeyRight, 0}, {kKeyUp, 0},
      {kKeyRight, 4}, {kKeyUp, 4}, {kKeyLeft, 0}, {kKeyDown, 1}, {kKeyDown, 2}, {kKeyDown, 3},
      {kKeyDown, 5}, {kKeyLeft, 3}, {kKeyUp, 2},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.target);
    ReleaseKey(m.key);
    EXPECT_EQ(R().focus, m.target);
    float x = 0.0f, y = 0.0f;
    GetRouletteFocusCentre(m.target, &x, &y);
    EXPECT_FLOAT_EQ(GetCursorX(), x);
    EXPECT_FLOAT_EQ(GetCursorY(), y);
  }
  // A click where the focus put the cursor stakes that card.
  SetMouseButtonState(0, true);
  SetMouseButtonState(0, false);
  Frame();
  EXPECT_EQ(R().chosenSeat, 2);
}

TEST_F(Roulette, ItRunsBeneathTheObituaryNoticeAndTheNoticeGoesOnToTheRoad) {
  ASSERT_TRUE(StakeAndLoad(0, -1));
  R().chambers[R().step == kRoulettePlayerTurn ? 0 : 1] = 1;
  PlayOut();
  ASSERT_EQ(GetScreenState(), ScreenState::Obituary);
  // The driver fell: a living passenger took his seat before the notice.
  EXPECT_EQ(Car().seat[0]->character, 4);
  const float v = R().v;
  Frame();
  EXPECT_GT(R().v, v) << "the stop's animation goes on behind the notice";
  for (int i = 0; i < 240; ++i) Frame();
  ClickAt(0.5f, 0.5f);
  EXPECT_EQ(GetRequestedScreenState(), ScreenState::Driving);
}

// The sounds of a game on the null audio driver: the stake, the spin, an empty
// pull, the shot, and the refusal when no pull is left.
class RouletteSounds : public Roulette {
 protected:
  void SetUp() override {
    Roulette::SetUp();
    // The test environment picks the null driver unless the run chose one.
    setenv("ALSOFT_DRIVERS", "null", 0);
    SetWindowFocus(true);
    ClearPaused();
    StartAudio();
    ASSERT_TRUE(IsAudioReady());
    for (int i = 0; i < 2000000 && !IsSoundDecodingDone(); ++i) std::this_thread::yield();
    ASSERT_TRUE(IsSoundDecodingDone());
  }
  void TearDown() override {
    ShutDownAudio();
    Roulette::TearDown();
  }
  // How many slots play `id` for the player's car.
  static int Playing(int id) {
    int n = 0;
    for (int i = 0; i < 32; ++i) {
      const SoundSlotView s = ReadSoundSlot(i);
      if (s.sound == id && s.owner == &PlayerCarObject) ++n;
    }
    return n;
  }
};

TEST_F(RouletteSounds, EachMoveSoundsOnThePlayersCar) {
  EnterRussianRouletteStop();
  Frame();
  Click(R().cards[1]);
  EXPECT_EQ(Playing(kPickUpSound), 1);
  Click(R().revolver);
  EXPECT_EQ(Playing(kRouletteSpinSound), 1);
  ASSERT_TRUE(SpinToFirstTurn());
  for (int& c : R().chambers) c = 0;
  R().chambers[1] = 1;
  if (R().step == kRoulettePlayerTurn)
    Click(R().revolver);
  else
    ASSERT_TRUE(RunUntil(kRouletteOpponentEmpty));
  EXPECT_EQ(Playing(kRouletteEmptySound), 1);
  PlayOut();
  EXPECT_EQ(Playing(kLossSound), 1);
  // No pull left: the refusal, and nothing else.
  R().step = kRoulettePlayerTurn;
  R().pullsLeft = 0;
  const int victims = GetRecordedVictimCount();
  Click(R().revolver);
  EXPECT_EQ(Playing(kRefusedSound), 1);
  EXPECT_EQ(R().step, kRoulettePlayerTurn);
  EXPECT_EQ(GetRecordedVictimCount(), victims);
}

}  // namespace
}  // namespace russian_roulette_test
