// What the road bots share: the hands on the wheel (the keys they hold, the
// fire button), the plain ramming policy against one enemy car, and the parent
// that plays each run in a child process of its own, a few at a time.
//
// The hands post through the replay player's hands (tests/replay/replay_player.h),
// so that everything they do is written down as replay-trace lines.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/app_test_support.h"
#include "tests/app/trip_script.h"

struct CarTemplate;
struct PlayerCar;

namespace botcommon {

constexpr int kKeyW = 'W', kKeyA = 'A', kKeyS = 'S', kKeyD = 'D';

// The keys and the fire button as the hands hold them.
struct RoadHands {
  bool held[256] = {};
  bool firing = false;
  int lastMouseFrame = -100;

  void Hold(int vk, bool down);
  // Lets go of the steering keys and the fire button.
  void ReleaseAll();
};

// The four hull zones summed, each at least 0.
float HullSum(const CarTemplate& c);

// Holds the keys a road policy asks for this frame (never both of a pair) and,
// when it fires, the fire button with the cursor where it aims.
void Drive(RoadHands& h, const tripscript::RamWish& w);
// One frame of the ramming policy (tripscript::RamEnemyCar) against enemy slot
// `target`.
inline void SteerAtEnemy(RoadHands& h, int target) { Drive(h, tripscript::RamEnemyCar(target)); }

// The game's folders for a program run from the build, false (with a line on
// stderr) when the build holds no asset pack.
bool PrepareGame(const char* who);

// Plays runs 0..runs-1, each in a child process with a fresh user folder, at
// most `jobs` at a time: play(seed) runs in the child and its outcome (a plain
// record) is sent back; done(seed, outcome) runs in the parent as each child
// ends, in the order they were started. A child that sends nothing back gives
// a default outcome.
template <class Outcome>
void RunChildren(int runs, unsigned firstSeed, int jobs, const std::function<Outcome(unsigned)>& play,
                 const std::function<void(unsigned, const Outcome&)>& done) {
  struct Child {
    pid_t pid;
    int fd;
    unsigned seed;
    std::string folder;
  };
  std::vector<Child> running;
  auto reap = [&](Child& c) {
    Outcome out{};
    if (::read(c.fd, &out, sizeof out) != static_cast<ssize_t>(sizeof out)) out = Outcome{};
    ::close(c.fd);
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    std::error_code ec;
    std::filesystem::remove_all(c.folder, ec);
    done(c.seed, out);
  };
  for (int run = 0; run < runs; ++run) {
    while (static_cast<int>(running.size()) >= jobs) {
      reap(running.front());
      running.erase(running.begin());
    }
    const unsigned seed = firstSeed + static_cast<unsigned>(run);
    const std::string folder = apptest::UseTemporaryUserFolder();
    int fds[2];
    if (::pipe(fds) != 0) std::exit(2);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) std::exit(2);
    if (pid == 0) {
      ::close(fds[0]);
      const Outcome out = play(seed);
      if (::write(fds[1], &out, sizeof out) != static_cast<ssize_t>(sizeof out)) std::perror("bot: write");
      ::close(fds[1]);
      std::exit(0);
    }
    ::close(fds[1]);
    running.push_back({pid, fds[0], seed, folder});
  }
  for (Child& c : running) reap(c);
}

}  // namespace botcommon
