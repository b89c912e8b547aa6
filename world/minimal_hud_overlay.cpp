// Minimal HUD overlay and crew panels: nothing is reset, uploaded or drawn yet.
#include "world/driving_neighbours.h"

void ResetCrewPanels() {}
void UploadCrewSurfaces() {}
void DrawHudOverlay() {}
