// zorbelix: trading histories and trend charts in a terminal.
#include "app/startup.h"

int main(int argc, char** argv) { return zorbelix::runZorbelix(argc, argv); }
