gv_module(app DIRS engine/app DEPS platform core store input assets render audio neighbours tuning)
