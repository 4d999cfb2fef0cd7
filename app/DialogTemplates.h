#pragma once

namespace quilra {

// Makes dialog templates 100 and 102 known to the dialog layer.
void RegisterDialogTemplates();

}  // namespace quilra
