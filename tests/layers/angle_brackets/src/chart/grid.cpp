#include "chart/grid.h"

#include <analysis/series.h>
