/*
 * Zeroes the bytes noted by Hold, then forgets that count.
 */
#include "cli/WipedBuffer.h"

#include "platform/text/Wipe.h"

namespace quilra {

void WipedBuffer::Replace(std::size_t size) {
  Wipe();
  // Wiped first, so the old block is zeroed before unique_ptr frees it.
  m_data.reset(new char[size]);
  m_size = size;
  m_held = 0;
}

void WipedBuffer::Wipe() {
  WipeBytes(m_data.get(), m_held);
  m_held = 0;
}

}  // namespace quilra
