// Stand-in for the stops' tooltips, hover highlights and the tutorial's ghost
// hints until they are built: nothing is tinted and nothing is drawn.
#include "stops/stop_tooltips.h"

void HighlightShopHover() {}
void DrawShopTooltip() {}
void DrawWsTooltip(float, float) {}
void DrawSwTooltip() {}
void DrawRerollTooltip() {}

void DrawCarUpgradeLessonHint() {}
void DrawOfferLessonHintA() {}
void DrawServiceLessonHint() {}
void DrawLessonHintToSeatCard() {}
void DrawSeatModuleHintA() {}
void DrawLessonHintSeatCards() {}
void DrawSeatSwapHint() {}
void DrawOfferLessonHintB() {}
void DrawPrimaryWeaponHint() {}
void DrawSecondWeaponHint() {}
void DrawSeatModuleHintB() {}
