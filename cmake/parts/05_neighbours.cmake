# Services of the later subsystems (driving, AI, screens, stops, entities) that
# the engine calls; minimal versions until those subsystems are built.
gv_module(neighbours
  DIRS world screens stops entities ai
  DEPS platform core store input assets render audio app tuning gamedata sounddata)
