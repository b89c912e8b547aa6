// The game's sections of the saved trip, in the file's order. The order is the
// file format: a section moved, added or renamed makes every older saved trip
// unreadable.
#include "engine/game_interface.h"

#include "actors/passenger.h"
#include "cars/hit_spots.h"
#include "cars/kill_register.h"
#include "cars/vehicle_texture_bank.h"
#include "driving/hud_state.h"
#include "driving/new_trip.h"
#include "economy/laboratory_state.h"
#include "economy/shop_catalogue.h"
#include "effects/effects.h"
#include "effects/projectiles.h"
#include "road_objects/world_lists.h"
#include "cars/victims_list.h"
#include "trip/tutorial_state.h"

namespace {

// The engine streams its own screen state (LEVL) between LAB and SHOP.
constexpr GameSaveSection kGameSections[kGameSaveSectionCount] = {
    {"BLOD", SerializeBloodDecals},
    {"BULT", SerializeBullets},
    {"FX", SerializeEffects},
    {"VREL", SerializeTyreTracks},
    {"DUST", SerializeDust},
    {"DECO", SaveKillStats},
    {"LERT", SerializeTutorial},
    {"HUDR", SerializeHud},
    {"LVL", SerializeVictimsList},
    {"LAB", SerializeLaboratory},
    {"SHOP", SerializeShopState},
    {"ROAD", SaveRunState},
    {"RGEN", SerializeSpawnState},
    {"GLBL", SaveHitSpots},
    {"GLB2", SaveCrewGlobals},
    {"CARS", SaveVehicleSurfaces},
};

}  // namespace

const GameSaveSection* GetGameSaveSections() { return kGameSections; }
