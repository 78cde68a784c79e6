#include "TestWizard.h"
