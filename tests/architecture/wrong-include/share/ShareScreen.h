#pragma once
#include "Dialogs.h"

#include <QWidget>
