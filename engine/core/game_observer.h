// One watcher of the game's running, outside the game itself: the game tells it
// what it asked for at points nothing in the game reads back (spawner calls,
// effect requests, clips and interface sounds asked for, money paid, pictures
// drawn, steps taken, hooks reached). The game installs none; while none is
// installed each point costs one load and one test. The hooks have empty
// defaults, so a watcher overrides only those it wants.
#pragma once

struct Sprite;

// One spawner call or effect request: the spawner's name without "Spawn"
// (e.g. "BulletType3", "MuzzleFlash7", "Dust") and its arguments.
struct SpawnEvent {
  const char* name = "";
  float x = 0.0f, y = 0.0f;    // world point, or the offset from the object followed
  float vx = 0.0f, vy = 0.0f;  // velocity (zero where the spawner takes none)
  float angle = 0.0f;
  int side = 0;
  const void* owner = nullptr;    // the firing car, or the object an effect follows
  const void* shooter = nullptr;  // the firing member
  int flagA = 0, flagB = 0;       // the spawner's own flags, or its look
  float value = 0.0f;             // beam strength, or opacity
  const void* texture = nullptr;  // the picture handed in, where one is
};

class GameObserver {
 public:
  virtual ~GameObserver() = default;
  // A projectile, flash or object-following effect spawner was called.
  virtual void OnSpawnerCall(const SpawnEvent&) {}
  // An effect was asked for (counted whether or not its pool had room).
  virtual void OnEffectRequest(const SpawnEvent&) {}
  // A road object was spawned: the object, its kind, the point and the variant
  // (look, motion, pattern or flag) it was asked for.
  virtual void OnRoadObjectSpawn(const void* /*object*/, int /*kind*/, float /*x*/, float /*y*/, int /*variant*/) {}
  // A voice clip was asked for, whether or not audio plays.
  virtual void OnClipRequest(int /*clip*/) {}
  // An interface sound was asked for.
  virtual void OnUiSoundRequest(int /*sound*/) {}
  // The mouse cursor was drawn: its picture, whether it is drawn by its centre,
  // and its scale (0 for a plain draw).
  virtual void OnCursorDrawn(const void* /*texture*/, bool /*centred*/, float /*scale*/) {}
  // A named game rule whose condition held was applied.
  virtual void OnRuleApplied(const char* /*rule*/) {}
  // A step nothing in the game reads back was taken: a hook with no effect of
  // its own reached, a gunner's update or shot, a driver's lane step (with its
  // slot), the screen transition drawn. `event` names it, `value` qualifies it.
  virtual void OnEvent(const char* /*event*/, int /*value*/) {}
  // Money was paid out for a hit or a kill: the amount asked for, before the
  // trip's own rules apply, and whether it goes by the car's seats.
  virtual void OnMoneyPaid(int /*amount*/, bool /*bySeats*/) {}
  // A loot burst was asked for at `object`, from its corner or its centre.
  virtual void OnLootBurst(const void* /*object*/, bool /*fromCorner*/) {}
  // A HUD picture was drawn, at `w` x `h` (0 x 0 for the picture's own size).
  virtual void OnHudSpriteDrawn(const Sprite& /*sprite*/, float /*w*/, float /*h*/) {}
  // One sprite of a car's draw passes was handed to the renderer: the sprite,
  // how it is drawn (the car drawing's draw kind), its mask picture, its scale
  // and its drawn size.
  virtual void OnCarSpriteDrawn(const Sprite& /*sprite*/, int /*kind*/, const void* /*mask*/, float /*scale*/,
                                float /*width*/, float /*height*/) {}
  // The driving screen began the named step of its frame or its stage entry.
  virtual void OnDrivingStep(const char* /*step*/) {}
  // A hazard layout laid its road objects: the layout and the rows it laid.
  virtual void OnHazardLayoutLaid(int /*layout*/, int /*rows*/) {}
};

namespace game_observer_detail {
inline GameObserver* g_observer = nullptr;
}  // namespace game_observer_detail

// Installs `observer` (null removes it). Not owned.
inline void SetGameObserver(GameObserver* observer) { game_observer_detail::g_observer = observer; }
// The installed watcher, or null.
inline GameObserver* ActiveGameObserver() { return game_observer_detail::g_observer; }

// Tells the installed watcher, if any, of the event.
inline void NoteGameEvent(const char* event, int value = 0) {
  if (GameObserver* o = ActiveGameObserver()) o->OnEvent(event, value);
}

// Tells the installed watcher, if any, that the driving screen began `step`.
inline void NoteDrivingStep(const char* step) {
  if (GameObserver* o = ActiveGameObserver()) o->OnDrivingStep(step);
}
