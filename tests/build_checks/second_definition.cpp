// A second definition of a function the game already defines (the shop screen's
// enter callback). Linked with the game's objects it must fail the link: a real
// screen can never silently lose to the stand-in it replaces, nor the reverse.
void EnterShopScreen() {}
