// What the road's colour grade and chroma shake read of the current enemy car.
// The enemy cars are not part of the build yet, so these minimal versions say "no
// car": the grade is then the region's and the channel offset the plain one. They
// go once the car records exist (GetCurrentEnemyCar, its CarModel,
// IsCurrentEnemyDriverFlagged and CarTemplate::CheckWrecked).
#pragma once

// The CarModel of the current enemy car, -1 when there is none.
int MinimalCurrentEnemyCarModel();
bool MinimalIsCurrentEnemyDriverFlagged();
bool MinimalIsCurrentEnemyCarWrecked();
// Tests play a car model through these.
void MinimalSetCurrentEnemyCarForTest(int carModel, bool driverFlagged, bool wrecked);
