#pragma once
// What the generator's tests build their cases from.
#include <array>
#include <cstdint>
#include <ctime>
#include <functional>

#include "generator/BatchOptions.h"

namespace generator_testing {

// An option set from the fields a table of cases varies; the count keeps its
// default.
inline quilra::BatchOptions OptionsOf(const char* tmpl, const char* excluded, int length,
                                      const std::array<BOOL, quilra::kClassCount>& classes,
                                      quilra::RandomSource source = quilra::RandomSource::kClassic) {
  quilra::BatchOptions options;
  options.templateText = tmpl;
  options.excluded = excluded;
  options.length = length;
  options.classes = classes;
  options.source = source;
  return options;
}

// A local time that is always the same day (month 1 to 12), so that date
// fields do not change with the day the tests run.
inline std::function<bool(std::int64_t, std::tm&)> FixedDay(int year, int month, int day) {
  return [=](std::int64_t, std::tm& local) {
    local = std::tm{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    return true;
  };
}

}  // namespace generator_testing
