# The tutorial's script, its banter and its save section run through the
# dispatcher at a fixed frame step; its step pictures drawn from the generated
# pack over the road and the shop in both editions (pictures to test-output/).
gv_test(tutorial DIRS tests/tutorial SOURCES ${PROJECT_SOURCE_DIR}/tests/render/render_test_support.cpp
        LIBS gv_tools_common gv_test_pictures)
gv_test(tutorial DIRS tests/tutorial SOURCES ${PROJECT_SOURCE_DIR}/tests/render/render_test_support.cpp
        EDITION base LIBS gv_tools_common gv_test_pictures)
