#include "platform/ui/DialogTemplate.h"

#include <map>

namespace {

// The program's templates by resource number, like a resource section.
std::map<UINT, const DialogTemplate*>& Templates() {
  static std::map<UINT, const DialogTemplate*> templates;
  return templates;
}

}  // namespace

void AfxRegisterDialogTemplate(UINT id, const DialogTemplate* dialogTemplate) {
  if (dialogTemplate) Templates()[id] = dialogTemplate;
  else Templates().erase(id);
}

const DialogTemplate* AfxFindDialogTemplate(UINT id) {
  const auto it = Templates().find(id);
  return it == Templates().end() ? nullptr : it->second;
}
