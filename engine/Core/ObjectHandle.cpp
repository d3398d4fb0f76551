#include "engine/Core/ObjectHandle.h"

#ifndef NDEBUG
#include <cassert>
#include <thread>
#endif

namespace Engine {

void ObjectHandle::Free(Life* life) {
    delete life;
}

#ifndef NDEBUG
// The first thread to touch a handle is the game's; any other holds one by mistake.
void ObjectHandle::CheckThread() {
    static const std::thread::id game = std::this_thread::get_id();
    assert(std::this_thread::get_id() == game && "an object handle used off the main thread");
}
#endif

}  // namespace Engine
