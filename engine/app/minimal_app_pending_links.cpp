// Temporary definitions of services whose owners have not landed them yet. Each
// goes as soon as the real one exists.
#include "engine/app/minimal_app_pending_services.h"

void LoadFonts() {}
