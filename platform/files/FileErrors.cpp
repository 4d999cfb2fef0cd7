#include "platform/files/FileErrors.h"

#include <cstring>

std::string FileErrorText(int error) {
  switch (error) {
    case kOwnedByAnotherUser: return "it, or a link on the way to it, belongs to another user";
    case kNotRegularFile: return "it is not a regular file";
    case kTooLargeToRewrite: return "it is too large to be rewritten in place safely";
    default: {
      // In English whatever the locale, like the rest of the line.
      const char* text = strerrordesc_np(error);
      return text ? text : "error " + std::to_string(error);
    }
  }
}
