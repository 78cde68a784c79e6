#include "OnePage.h"
