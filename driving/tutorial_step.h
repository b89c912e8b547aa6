// The tutorial's step of the driving frame.
#pragma once

void UpdateTutorial();
