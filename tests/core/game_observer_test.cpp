// The game's observer: the installed watcher hears what the game asks for, a
// watcher put in place of another takes over, and with none installed the game
// runs on without telling anyone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/game_observer.h"
#include "engine/core/state_records.h"
#include "tests/support/recording_observer.h"

// The file's helpers and tests keep to a namespace of their own, so the
// names they share with other test files of the program never meet.
namespace game_observer_test {
namespace {

struct Listener : GameObserver {
  std::vector<std::string> heard;
  void OnUiSoundRequest(int sound) override { heard.push_back("sound " + std::to_string(sound)); }
  void OnClipRequest(int clip) override { heard.push_back("clip " + std::to_string(clip)); }
  void OnEvent(const char* event, int value) override { heard.push_back(std::string(event) + " " + std::to_string(value)); }
};

// Puts the test programs' recorder back however the test ends.
struct RestoreRecorder {
  ~RestoreRecorder() { SetGameObserver(&Observed()); }
};

TEST(GameObserver, TheInstalledWatcherHearsEachRequestInOrder) {
  RestoreRecorder restore;
  Listener listener;
  SetGameObserver(&listener);
  PlayUiSound(5);
  PlayClip(12);
  NoteGameEvent("LaneStep", 3);
  PlayUiSound(7);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"sound 5", "clip 12", "LaneStep 3", "sound 7"}));
  // The recorder was not installed meanwhile: it heard none of it.
  EXPECT_EQ(ObservedUiSoundRequestCount(), 0);
  EXPECT_EQ(ObservedEventCount("LaneStep"), 0);
}

TEST(GameObserver, WithNoWatcherTheRequestsStillRunAndNobodyHearsThem) {
  RestoreRecorder restore;
  SetGameObserver(nullptr);
  EXPECT_EQ(ActiveGameObserver(), nullptr);
  PlayUiSound(5);
  NoteGameEvent("LaneStep", 3);
  SetGameObserver(&Observed());
  EXPECT_EQ(ObservedUiSoundRequestCount(), 0);
  EXPECT_EQ(ObservedEventCount("LaneStep"), 0);
  // Installed again, the recorder hears the next request.
  PlayUiSound(9);
  EXPECT_EQ(ObservedLastUiSound(), 9);
  EXPECT_EQ(ObservedUiSoundRequestCount(), 1);
}

TEST(GameObserver, TheGameStateResetEmptiesTheRecorderButKeepsTheLastClip) {
  PlayUiSound(4);
  PlayClip(21);
  NoteGameEvent("GunnerShot");
  ResetStateRecords();
  EXPECT_EQ(ObservedUiSoundRequestCount(), 0);
  EXPECT_EQ(ObservedEventCount("GunnerShot"), 0);
  EXPECT_EQ(ObservedLastClip(), 21);
  ResetObservedClips();
  EXPECT_EQ(ObservedLastClip(), kNoClip);
}

}  // namespace
}  // namespace game_observer_test
