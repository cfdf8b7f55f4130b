/*
 * Passes the command line to the runner, whose result becomes the exit status.
 */
#include "app/Runner.h"

int main(int argc, char** argv) { return app::runMain(argc, argv); }
