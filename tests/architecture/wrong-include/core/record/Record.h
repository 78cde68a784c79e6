#pragma once
#include "Dialogs.h"

#include <QWidget>
#include <zip.h>
