gv_module(store DIRS engine/store DEPS platform core neighbours app)
