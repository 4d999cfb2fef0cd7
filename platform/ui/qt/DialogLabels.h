#pragma once
// A dialog's static labels and the controls they stand for, as the dialog
// manager pairs them: a field, up-down control or picture is named by its
// label for assistive technology, and a label's mnemonic hands the focus
// to the control after it.
#include <QWidget>
#include <vector>

#include "platform/ui/DialogTemplate.h"

// controls[i] is the widget made for item i of the template (null when none
// was made).
void PairLabels(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& controls);
