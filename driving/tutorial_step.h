// The tutorial's step of the driving frame. An up-call: the driving frame and
// the shop's lessons call it, and the screens implement it
// (screens/tutorial_script.cpp), since the tutorial's script lives there.
#pragma once

void UpdateTutorial();
