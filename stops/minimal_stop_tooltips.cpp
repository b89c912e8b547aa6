// Stand-in for the stops' tooltips and hover highlights until they are built:
// nothing is tinted and no tooltip is drawn.
#include "stops/stop_tooltips.h"

void HighlightShopHover() {}
void DrawShopTooltip() {}
void DrawWsTooltip(float, float) {}
void DrawSwTooltip() {}
