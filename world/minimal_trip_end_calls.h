// Test hooks of the units the trip end uses whose stand-ins are not built yet:
// pictures handed in and what the stand-ins were asked. Each is declared by its
// unit's header.
#pragma once

#include "screens/obituary_notice.h"
#include "screens/picture_card_pictures.h"
#include "screens/prompt_pictures.h"
