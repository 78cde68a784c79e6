#include "SheetMedia.h"
