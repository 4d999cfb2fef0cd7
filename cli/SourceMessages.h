#pragma once
// quilra-gen's words about the random source and the strength of its
// passwords, kept together for translation. Each is one line without the
// program's name in front.
#include <string>
#include <string_view>

#include "generator/BatchStrength.h"

namespace source_messages {

std::string UnknownSource(std::string_view value);
std::string SeedWithSystemSource();
std::string PredictableBatch();
std::string EmptiedClass(std::string_view className);
std::string Strength(const quilra::PasswordStrength& strength, RandomSource source);

}  // namespace source_messages
