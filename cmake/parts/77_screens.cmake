# The front-end screens.
gv_test(screens DIRS tests/screens)
