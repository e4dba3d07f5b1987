#pragma once
// Starts the program: application object, database, main window, message loop.
int runProgram(int argc, char** argv);
