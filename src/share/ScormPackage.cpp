#include "ScormPackage.h"
