# The road objects: movement, contacts, saves, loaders, the world lists, their
# picture sheet and the extras drawn on the driving screen (PNGs to
# test-output/). The contacts', saves' and loaders' tests run in the extended
# edition only.
gv_test(road_objects DIRS tests/road_objects LIBS gv_tools_common gv_test_frames gv_test_pictures)
gv_test(road_objects DIRS tests/road_objects LIBS gv_tools_common gv_test_frames gv_test_pictures EDITION base
        EXTENDED_ONLY road_object_contacts_test.cpp road_object_saves_test.cpp road_object_textures_test.cpp)
