#include "search/Strategy.h"
