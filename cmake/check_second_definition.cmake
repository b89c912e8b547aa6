# Links the game's object files of one edition relocatably, as the programs do,
# first alone (must succeed: nothing is defined twice) and then together with an
# object that defines a game function again (must fail with "multiple definition").
# Run by CTest: cmake -DLINKER=... -DOBJECTS=a.o|b.o|... -DPROBE=p.o -DOUT=dir -P <this>
string(REPLACE "|" ";" objects "${OBJECTS}")
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${LINKER} -r -o ${OUT}/game_alone.o ${objects}
  RESULT_VARIABLE alone_rc ERROR_VARIABLE alone_err)
if(NOT alone_rc EQUAL 0)
  message(FATAL_ERROR "the game's objects do not link on their own:\n${alone_err}")
endif()
execute_process(COMMAND ${LINKER} -r -o ${OUT}/game_twice.o ${PROBE} ${objects}
  RESULT_VARIABLE twice_rc ERROR_VARIABLE twice_err)
if(twice_rc EQUAL 0)
  message(FATAL_ERROR "a second definition of EnterShopScreen() linked without an error")
endif()
if(NOT twice_err MATCHES "multiple definition of `EnterShopScreen\\(\\)'")
  message(FATAL_ERROR "the link failed for another reason than the second definition:\n${twice_err}")
endif()
file(REMOVE ${OUT}/game_alone.o ${OUT}/game_twice.o)
message(STATUS "second definition refused: ${twice_err}")
