#pragma once
// Installs every folder's window openers; the program calls it once before its first window.
void RegisterProgramWindows();
