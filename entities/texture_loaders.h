// Start-up texture loaders of the crews, the vehicles and the road objects.
//
// The crew and road-object loaders are static operations of their classes. Until
// those classes are written, these minimal declarations carry only the loaders, so
// the start-up calls them by their final names.
#pragma once

struct Passenger {
  static void LoadTextures();  // 1853 registrations, 425 with empty names: 1428 rows
};
struct Moto {
  static void LoadTextures();  // 2 rows
};
struct Junk {
  static void LoadTextures();  // 60 rows
};
struct Truck {
  static void LoadTextures();  // 25 rows
};
struct Oil {
  static void LoadTextures();  // 4 rows
};
struct Pedestrian {
  static void LoadTextures();  // 31 rows
};
struct PotHole {
  static void LoadTextures();  // 10 rows
};
struct RPG {
  static void LoadTextures();  // 5 rows
};
struct SuicideBomber {
  static void LoadTextures();  // 7 rows
};
struct Mine {
  static void LoadTextures();  // 2 rows
};
struct Gyro {
  static void LoadTextures();  // 2 rows
};

// The vehicle texture bank: 909 registrations, 19 with empty names: 890 rows.
void LoadVehicleTextures();
