#pragma once
// Where the program's controls lie, taken from the program's own dialog made
// off screen in this process: the same template and fonts as on the X server.
#include <map>
#include <string>

struct LayoutRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int CentreX() const { return (left + right) / 2; }
  int CentreY() const { return (top + bottom) / 2; }
};

struct DialogLayout {
  int width = 0;  // of the client area
  int height = 0;
  std::map<int, LayoutRect> controls;  // by control number, client coordinates
  LayoutRect aboutLink;                // inside the status bar
  LayoutRect statusPane0;
};

// Makes the main dialog off screen and measures it; a fresh settings folder
// keeps the real one untouched.
DialogLayout MeasureMainDialog();
