# The trip's records: trip state and its saves, the kill-free state records,
# shuffle bags and car-model decks, the game's reset, the tutorial's section and
# the name tables (checked against the generator, hence its path and its output's).
gv_test(trip DIRS tests/trip LIBS gv_tools_common gv_test_frames gv_test_pictures DEFINES ${gv_namegen_defines})
gv_test(trip DIRS tests/trip LIBS gv_tools_common gv_test_frames gv_test_pictures EDITION base DEFINES ${gv_namegen_defines})
foreach(t test_trip test_trip_base)
  add_dependencies(${t} gv_namegen)
endforeach()
