gv_test(input DIRS tests/input ENGINE_ONLY)
