#!/bin/sh
# Prints how many times the game folders compare a car model with a number
# (add --list to see each place). The rules of what counts are in the .py.
exec python3 "$(dirname "$0")/count-model-literals.py" "$@"
