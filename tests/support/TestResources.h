#pragma once
// The tests' own icon 7 and bitmaps 9 and 300. They sit in a static library,
// whose resources a program must register by hand; EnsureQtTestApp does it.
void LoadTestResources();
