# The game: its trip records, cars, road objects, enemies, the road, its screens and stops,
# in the include order the README gives. It implements the calls the engine makes
# into it, declared in engine/game_interface.h.
gv_layer(game DIRS trip actors effects cars economy road_objects enemies road driving stops screens)
