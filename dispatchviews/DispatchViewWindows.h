#pragma once
// Installs the openers of this folder's windows that lower folders' buttons open.
void RegisterDispatchViewWindows();
