#pragma once
// The accessible face of the windows that the layer draws itself (static
// controls, up-down controls, dialogs, status bars): their role and name as
// the window layer knows them (a status bar's name is what its panes show),
// and a link's press as a click on its text; and of the multi-line edit box.
// Qt's own interfaces serve the one-line edits and buttons, which are Qt's
// widgets.

// Puts the layer's interfaces before Qt's and the text component's.
void InstallHostAccessibility();
