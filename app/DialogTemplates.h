#pragma once

// Makes dialog templates 100 and 102 known to the dialog layer.
void RegisterDialogTemplates();
