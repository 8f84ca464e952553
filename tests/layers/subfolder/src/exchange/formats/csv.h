#pragma once
#include "ui/menu_box.h"
