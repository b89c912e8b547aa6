// Minimal road objects: their updates and contacts do nothing until the
// road-object code is built.
#include "entities/road_objects.h"

void Junk::Update(float) {}
void Junk::OnContact(AI*) {}
void PotHole::Update(float) {}
void PotHole::OnContact(AI*) {}
void Truck::Update(float) {}
void Truck::OnContact(AI*) {}
void Oil::Update(float) {}
void Oil::OnContact(AI*) {}
void Pedestrian::Update(float) {}
void Pedestrian::OnContact(AI*) {}
void RPG::Update(float) {}
void RPG::OnContact(AI*) {}
void SuicideBomber::Update(float) {}
void SuicideBomber::OnContact(AI*) {}
void Moto::Update(float) {}
void Moto::OnContact(AI*) {}
void Gyro::Update(float) {}
void Gyro::OnContact(AI*) {}
void Mine::Update(float) {}
void Mine::OnContact(AI*) {}
