# Crew combat: the crew weapons' fire routines and dispatch, the crew controller
# and the melee strikes, tested against the spawners' call log.
gv_test(crew DIRS tests/crew)
