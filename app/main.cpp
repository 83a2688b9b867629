/*
 * Passes the command line to runApp and returns its result as the exit code.
 */
#include "app/app_start.h"

int main(int argc, char* argv[]) {
    return runApp(argc, argv);
}
