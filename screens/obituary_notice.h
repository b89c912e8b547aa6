// The obituary notice shown over an interrupted screen.
#pragma once

// Tells the notice the interrupted screen and where it returns, and runs its enter.
void PrepareObituaryNotice(int interruptedState, int returnState);

// What the notice was last told (tests).
int GetObituaryInterruptedStateForTest();
int GetObituaryReturnStateForTest();
