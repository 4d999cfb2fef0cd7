// The settings file's parser and writer: whatever the text, parsing it gives
// a tree that the writer turns into a clean text, and that text parses back
// into the same tree and is written again byte for byte the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry/RegFileFormat.h"
#include "platform/registry/RegistryTree.h"

namespace {

void Require(bool ok, const char* what, const std::string& written) {
  if (ok) return;
  std::fprintf(stderr, "%s\n--- written ---\n%s\n", what, written.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RegistryTree parsed;
  ParseRegFile(text, parsed);
  const std::string written = FormatRegFile(parsed);

  RegistryTree reparsed;
  const RegFileDamage damage = ParseRegFile(written, reparsed);
  Require(!damage.Any(), "the writer wrote a line the parser cannot read", written);
  Require(reparsed == parsed, "the written text parses into another tree", written);
  Require(FormatRegFile(reparsed) == written, "writing the tree again gives another text", written);
  return 0;
}
