#include "storage/lines.h"
#include "terminal/terminal.h"
