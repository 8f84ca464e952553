#pragma once

#include <string>

#include "app/program.h"
#include "platform/screen.h"
