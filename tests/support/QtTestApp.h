#pragma once
// One QApplication for a whole test program, on the offscreen platform
// unless the environment names another.
void EnsureQtTestApp();
