#pragma once
// The multi-line edit box as assistive technology (a screen reader) sees it:
// its text, caret and selection in UTF-16 offsets, found through the
// component's index of lines rather than by counting from the start of a
// text of millions of lines; and what changed, told as it happens.
#include <QAccessible>
#include <memory>
#include <vector>

class EditMultiWidget;

QAccessibleInterface* CreateEditMultiAccessible(EditMultiWidget* box);

// What assistive technology is to be told, in the order to tell it.
using AccessibleEvents = std::vector<std::unique_ptr<QAccessibleEvent>>;

// The box has updated (Scintilla's SC_UPDATE_* flags): the caret moved, and
// text typed, deleted or replaced at the caret since the last telling.
AccessibleEvents ChangeEvents(EditMultiWidget* box, int updated);
// The program set the whole text, or put bytes of text at a byte position.
AccessibleEvents NewTextEvents(EditMultiWidget* box);
AccessibleEvents InsertionEvents(EditMultiWidget* box, long position, long bytes);
// Hands them to Qt, which passes them on while assistive technology listens.
void Tell(const AccessibleEvents& events);
