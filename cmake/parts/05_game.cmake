# The game: entities, driving and world, AI and effects, screens, road stops.
# It implements what the engine declares under engine/imports/.
gv_layer(game DIRS entities world ai screens stops)
