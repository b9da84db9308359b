// The widget tests need one application object for the whole run.
#include "QtApp.h"
