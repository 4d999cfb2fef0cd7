#include "cli/WipedBuffer.h"

#include <string.h>  // explicit_bzero, which the compiler may not drop as dead

void WipedBuffer::Replace(std::size_t size) {
  Wipe();
  m_data.reset(new char[size]);
  m_size = size;
}

void WipedBuffer::Wipe() { explicit_bzero(m_data.get(), m_size); }
