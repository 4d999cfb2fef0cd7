#pragma once
// A class that a batch must draw from but whose every character is excluded.
// The generator copes (it then draws from the whole class, excluded or not);
// quilra-gen refuses such a batch instead of printing what the user excluded.
#include "generator/BatchOptions.h"

namespace quilra {

// The first such class: one with a placeholder in the template, or a chosen
// class when the passwords have any fill. 0 when there is none.
int FindEmptiedClass(const BatchOptions& options);

}  // namespace quilra
