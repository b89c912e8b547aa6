// The passengers found dead in the player's car: gathered from their seats,
// queued for the obituary notice, and the notice handed over to its screen.
#include "driving/fallen_passengers.h"

#include <cstring>

#include "engine/app/screen_state.h"
#include "engine/audio/audio.h"
#include "engine/core/state_records.h"
#include "actors/passenger.h"
#include "trip/name_tables.h"
#include "driving/obituary_state.h"
#include "cars/car_objects.h"
#include "trip/sound_names.h"

StateRecord<ObituaryState> Obituaries;


// His name carries its prefix only when he has been through an experiment, as
// on the crew cards; every rolled name has a prefix.
void GatherFallenPassengers() {
  for (int s = 0; s < 4; ++s) {
    Passenger* m = PlayerCarObject.seat[s];
    if (!m || m->character == kEmptySeatCharacter || m->health > 0.0f) continue;
    const char* prefix = m->experimented ? m->namePrefix : nullptr;
    if (Obituaries.waitingCount < kObituaryQueueCapacity)
      Obituaries.waiting[Obituaries.waitingCount++] = FallenMember{m->character, prefix, m->firstName, m->secondName};
    m->character = kEmptySeatCharacter;
  }
}

bool TakeNextObituaryNotice() {
  if (Obituaries.waitingCount == 0) return false;
  Obituaries.current = Obituaries.waiting[0];
  std::memmove(Obituaries.waiting, Obituaries.waiting + 1, sizeof(FallenMember) * (Obituaries.waitingCount - 1));
  --Obituaries.waitingCount;
  Obituaries.waiting[Obituaries.waitingCount] = FallenMember{};
  Obituaries.phrase = RandomObituaryPhrase();
  return true;
}

void StartObituaryNotice() {
  Obituaries.clock = 0.0f;
  Obituaries.flash = 1.0f;
  PlaySound(kPassengerFallenSound, nullptr);
}

// ---- Hand-over ----
void SetObituaryReturn(int interruptedState, int nextState) {
  Obituaries.interrupted = interruptedState;
  Obituaries.next = nextState;
}

void PrepareObituaryNotice(int interruptedState, int returnState) {
  if (GetScreenState() == ScreenState::Obituary) {
    // A death behind the notice: the notice already knows where it came from.
    GatherFallenPassengers();
    if (Obituaries.current.character < 0 && TakeNextObituaryNotice()) StartObituaryNotice();
    return;
  }
  SetObituaryReturn(interruptedState, returnState);
  RunScreenEnter(ScreenState::Obituary);
}
