// Minimal ending state: until the victims list and the endings exist, the state
// that follows the victims list is always the main menu (3), its default.
#include "screens/services.h"

int GetEndingState() { return 3; }
