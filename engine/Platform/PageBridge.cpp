#include "engine/Platform/PageBridge.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Platform {

PageBridge* PageBridge::_live = nullptr;

PageBridge::PageBridge(Answer answer) : _answer(std::move(answer)) {
    _live = this;
}

PageBridge::~PageBridge() {
    if (_live == this) _live = nullptr;
}

std::string PageBridge::Ask(const std::string& question) {
    return _live && _live->_answer ? _live->_answer(question) : std::string();
}

}  // namespace Engine::Platform

#ifdef __EMSCRIPTEN__
// The page's entry point (app/web/pre.js wraps it as Module.scrapdashQuery). The answer lives
// until the next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* scrapdash_query(const char* question) {
    static std::string answer;
    answer = Engine::Platform::PageBridge::Ask(question ? question : "");
    return answer.c_str();
}
#endif
