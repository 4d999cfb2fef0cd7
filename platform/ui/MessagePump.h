#pragma once
// Lets waiting window messages run in the middle of a long piece of work.
// Whatever a handler does then (closing the dialog included) must leave the
// caller's window in place: dialogs go only once every handler has returned.
void AfxPumpWaitingMessages();
