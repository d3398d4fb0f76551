#pragma once
#include <functional>
#include <string>

namespace Engine::Platform {

// Lets the web page ask the running game a question in text and get its answer in text (the
// browser test reads the game's state this way). While one is alive, the page's
// Module.scrapdashQuery(text) calls `answer`; elsewhere than the web it does nothing.
class PageBridge {
public:
    using Answer = std::function<std::string(const std::string& question)>;
    explicit PageBridge(Answer answer);
    ~PageBridge();
    PageBridge(const PageBridge&) = delete;
    PageBridge& operator=(const PageBridge&) = delete;

    // What the page's call reaches: the live bridge's answer, empty without one.
    static std::string Ask(const std::string& question);

private:
    Answer _answer;
    static PageBridge* _live;
};

}  // namespace Engine::Platform
