gv_test(input DIRS tests/input)
