# The game: its trip records, cars, road objects, enemies, the road, its screens and stops,
# in the include order the README gives. It implements what the engine declares
# under engine/imports/.
gv_layer(game DIRS trip actors effects cars economy road_objects enemies road driving stops screens)
