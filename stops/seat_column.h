// The seat column the S.W.! and !@#$ stops show at their left: four seats (seat 0
// the driver), each a card, a tile and badges for the two weapons, the extra
// item and the seat module. The stops keep their own widgets and drag state;
// these routines tint, lay out, pick up from, drop onto and draw a column for
// the player car's crew, with the cursor the stop passes in.
#pragma once

#include "engine/render/sprite.h"
#include "economy/crew_records.h"
#include "stops/stop_tooltips.h"
#include "trip/car_models.h"
#include "trip/sound_names.h"

struct Passenger;

// A part of the column being dragged; the drag's index is its seat.
enum class SeatColumnDrag { None, SeatCard, Primary, Second, Extra, Module };

// ---- The player car's seats ----
// An empty seat that shows nothing at all, not even the "no seat" plate: any
// missing seat of the turret car, and the hearse's fourth.
inline bool EmptySeatShowsNoPlate(int model, int seat) {
  return model == kTurretCarModel || (model == kHearseModel && seat == 3);
}
Passenger* SeatMember(int s);
bool SeatExists(int s);
bool IsMemberAlive(const Passenger* m);
bool SeatAlive(int s);

// ---- Widget tints ----
void PlaceWidget(BoxedSprite& w, TextureRecord* texture, float x, float y);
void SetWidgetColour(BoxedSprite& w, float r, float g, float b);
// The red pulse as an add-colour at a quarter strength, and as a colour.
void AddWidgetPulse(BoxedSprite& w, float p);
void ColourWidgetPulse(BoxedSprite& w, float p);
// The add-colour of the seat a drop would choose (and of a sale panel under it).
void AddWidgetChosen(BoxedSprite& w);
// The highlight of a button under the cursor.
void HighlightWidget(BoxedSprite& w);
// The leave button: under the cursor it is highlighted and every member lets go
// of a held spare weapon, and a click plays the button's sound and answers true;
// elsewhere it is white.
bool AnswerLeaveButton(BoxedSprite& button, bool under, bool click);
// Full colour, no add-colour.
void ResetWidgetColour(BoxedSprite& w);
// The stops' hover pulse, 0..1.
float StopPulse();
// True while any mouse button is held (the hover highlights wait for none).
bool AnyMouseButtonDown();

// ---- The column ----
// The widget of a dragged part at a seat; null for none or a seat out of range.
BoxedSprite* SeatColumnWidget(SeatColumnWidgets& column, SeatColumnDrag kind, int seat);
// Every widget of the column back to full colour.
void ResetSeatColumnColours(SeatColumnWidgets& column);
// The column's widgets under (x, y) pulse: a badge, else a member's card; and a
// living member's seat module.
void HighlightSeatColumnHover(SeatColumnWidgets& column, float x, float y);
// The four seats laid out for the crew as it is now.
void LayOutSeatColumn(SeatColumnWidgets& column);
// Of the column's widgets under (x, y), the last tested (a badge, as they lie on
// the cards, else a living member's card); kind None when there is none.
void FindSeatColumnPickUp(const SeatColumnWidgets& column, float x, float y, SeatColumnDrag* kind, int* seat);
// The dragged widget's copy at (x, y), its box refitted (half size for a module).
BoxedSprite SeatColumnProbe(const BoxedSprite* dragged, bool module, float x, float y);
// Whether seat b takes a part of the column dragged from seat a.
bool SeatColumnAccepts(SeatColumnDrag kind, int a, int b);
// Of the seats that accept the drag and lie under the probe, the nearest to
// (x, y): a module measures from the tile, everything else from the card; -1 for
// none.
int FindSeatColumnDropSeat(const SeatColumnWidgets& column, const BoxedSprite& probe, bool module,
                           const bool accepts[4], float x, float y);
// The drop targets lit: a dragged module lights the living members' module
// badges (full where the probe lies over one); anything else pulses the cards
// of the seats that accept it and marks the chosen one.
void LightSeatModuleTargets(SeatColumnWidgets& column, const BoxedSprite& probe);
void LightSeatCardTargets(SeatColumnWidgets& column, const bool accepts[4], int chosen);
// Moves a dragged part from seat a to seat b (members swap records and seat
// modules, weapons keep their bonus with them); the sound of the move, 0 when
// nothing moved (no seat, or its own).
int MoveSeatColumnPart(SeatColumnDrag kind, int a, int b);

// ---- Crew records ----
// The crew's names pinned in the column's own storage.
void PinCrewNames();

// ---- The picture ----
// The four seats as a stop shows them: tiles, cards, badges, pips and names.
void DrawSeatColumn(const SeatColumnWidgets& column);
