// Program entry: starts the frame; everything else lives in the library.
#include "frame/Startup.h"

int main(int argc, char** argv) {
    return runProgram(argc, argv);
}
