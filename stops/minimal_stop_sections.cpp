// Minimal stop save sections: the laboratory and the shop are not built yet, so
// their sections hold no fields; the W.S! stop stores no weapons yet.
#include "engine/imports/stops.h"

void SerializeLaboratory() {}
void SerializeShopState() {}
void ReturnStoredWeapons() {}
