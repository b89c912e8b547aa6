gv_module(input DIRS engine/input DEPS platform core store neighbours app)
gv_test(input DIRS tests/input DEPS input store)
