#pragma once
#include <filesystem>
#include <string>

namespace Engine {
class Runtime;
}

namespace App {

class Presentation;

// Plays a scenario file, one command a line, for tests and automated play.
class ScriptRunner {
public:
    // Reads and checks the whole file; false with a message naming the line when it is bad.
    bool Load(const std::filesystem::path& file, std::string& error);
    // Runs the commands due before the next frame.
    void BeforeFrame(Engine::Runtime& runtime, Presentation* presentation);
    bool Finished() const { return _finished; }
    // 0 while all is well; 2 after a command failed (its line was logged).
    int ExitCode() const { return _exitCode; }

private:
    bool _finished = true;
    int _exitCode = 0;
};

}  // namespace App
