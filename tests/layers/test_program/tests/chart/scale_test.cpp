#include "chart/scale.h"
#include "support/screen_dump.h"
#include "storage/stock_table.h"
