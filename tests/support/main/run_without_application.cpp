// Runs every registered test class with no application object, for code that
// must need none; the exit status counts the failures.

#include "tests/support/test_registry.h"

int main(int argc, char **argv) { return run_registered_tests(argc, argv); }
