# The front end and the screens around a trip: car and mode selection, options,
# key bindings and the confirm dialog, picture screens and cards, the obituary,
# the victims list and achievements, endings and credits, the texture browser and
# the tutorial's script; the picture tests draw from the generated pack. The
# front end's, car and mode selection's tests run in the extended edition only.
gv_test(screens DIRS tests/screens LIBS gv_tools_common gv_test_frames gv_test_pictures)
gv_test(screens DIRS tests/screens LIBS gv_tools_common gv_test_frames gv_test_pictures EDITION base
        EXTENDED_ONLY car_selection_test.cpp front_end_test.cpp mode_selection_test.cpp)
