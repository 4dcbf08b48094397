// Where nodes live: Node's operator new and delete (see NodeStore.cpp).
#pragma once

#include <cstddef>

namespace pel {
namespace nodestore {

void* allocate(std::size_t size);
// `size` is the one allocate() was given.
void release(void* p, std::size_t size);

}  // namespace nodestore
}  // namespace pel
