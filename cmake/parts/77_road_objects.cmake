# The road objects: movement, contacts, saves, loaders and their picture sheet
# (written with the tools' PNG encoder).
gv_test(road_objects DIRS tests/road_objects LIBS gv_tools_common gv_test_pictures)
