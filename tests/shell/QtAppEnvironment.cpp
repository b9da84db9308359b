// The widget tests need one application object for the whole run.
#include "../support/QtApp.h"
