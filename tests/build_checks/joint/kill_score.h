// A unit's header as the game writes them: the one declaration of each of its
// functions, included by the file that defines them and by every caller.
#pragma once

int KillScore(int kills, float multiplier);
