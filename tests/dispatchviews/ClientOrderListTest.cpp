#include "tests/dispatchviews/DispatchListFixture.h"
