#!/bin/sh
# Prints the code's readability figures, measured the same way every time:
# up-call headers, upward link symbols, game sources including the engine's
# game interface, numbered function names, Play*Sound calls with a number,
# literal car-model comparisons, the ten longest functions and the pairs of
# repeated code. All but one are measured on the sources (universal-ctags and
# text rules); the upward link symbols are read with nm from the build folder's
# object files, and are left out without one. Each rule is written in
# scripts/code_figures.py.
# Usage: code-figures.sh [--list] [source tree] [build folder]
#   (defaults: this repository, and its build/ folder)
exec python3 "$(dirname "$0")/code_figures.py" "$@"
