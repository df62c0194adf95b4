/*
 * Hands the command line to App::main and returns its result.
 */
#include "app/App.h"

int main(int argc, char** argv)
{
    return App::main(argc, argv);
}
