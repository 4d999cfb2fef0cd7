/*
 * Moves and closes the owned descriptor, with -1 marking that none is held.
 */
#include "platform/files/FileDescriptor.h"

#include <unistd.h>

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = other.m_fd;
    other.m_fd = -1;
  }
  return *this;
}

bool FileDescriptor::Close() {
  const bool ok = m_fd < 0 || ::close(m_fd) == 0;
  // Reset even when close() fails, so a later Close does not close it again.
  m_fd = -1;
  return ok;
}
