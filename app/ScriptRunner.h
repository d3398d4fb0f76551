#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class Node;
class Runtime;
namespace Input {
class Pointer;
}
}  // namespace Engine

namespace App {

class Presentation;

// One scenario line split into words; "double quotes" keep spaces inside a word.
struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
};

// Plays a scenario file, one command a line, for tests and automated play (the language is
// in docs/SCENARIOS.md). The whole file is checked when it loads; a command that fails while
// playing (a missing node, say) stops the script with one line naming the file and line,
// and exit code 2. Commands are a table: the game adds its own with AddCommand before Load.
class ScriptRunner {
public:
    // What a command sees while it runs. Waits and follow-up steps run in the order they
    // were asked for, across as many frames as the waits take.
    class Context {
    public:
        Engine::Runtime& runtime;
        Presentation* presentation;
        std::ostream& out;

        // Stops the script with "<file>:<line>: <message>".
        void Fail(const std::string& message);
        bool Failed() const;
        // The node at a path from a scene root (active scene, then kept); fails when missing.
        Engine::Node* FindNode(const std::string& path);
        // The centre of a UI node's rect on screen; fails when it is inactive or not on a canvas.
        bool ScreenCenter(const std::string& path, float& x, float& y);
        Engine::Input::Pointer* Pointer();

        void WaitFrames(int frames);
        void WaitSeconds(double seconds);
        void Then(std::function<void(Context&)> step);

    private:
        friend class ScriptRunner;
        Context(ScriptRunner& runner, Engine::Runtime& r, Presentation* p, std::ostream& o,
                int line)
            : runtime(r), presentation(p), out(o), _runner(runner), _line(line) {}
        ScriptRunner& _runner;
        int _line;
    };

    struct Command {
        int minArgs = 0;
        int maxArgs = 0;  // -1: any number
        std::string usage;
        // Checks the words at load; returns an error text, or empty when they are good.
        std::function<std::string(const ScriptLine&)> check;
        std::function<void(Context&, const ScriptLine&)> run;
    };

    ScriptRunner();
    void AddCommand(const std::string& name, Command command);

    // Reads and checks the whole file; false with a message naming the line when it is bad.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool LoadText(const std::string& text, const std::string& label, std::string& error);
    // Runs the commands due before the next frame.
    void BeforeFrame(Engine::Runtime& runtime, Presentation* presentation);
    bool Finished() const { return _finished; }
    // Whether any loaded line uses this command (a script that takes screenshots needs a picture).
    bool Uses(const std::string& command) const {
        for (const auto& line : _lines)
            if (line.command == command) return true;
        return false;
    }
    // 0 while all is well; 2 after a command failed (its line was written to the error stream).
    int ExitCode() const { return _exitCode; }
    // The node at a scenario path ("Player/Canvas/Construct/Tray/Viewport/Content/#0"), in the
    // active scene, then in the kept one; null when there is none.
    static Engine::Node* NodeAt(Engine::Runtime& runtime, const std::string& path);
    // Where dumps and errors go (standard output and standard error by default).
    void SetStreams(std::ostream& out, std::ostream& err) {
        _out = &out;
        _err = &err;
    }

private:
    struct Step {
        enum class Kind { Run, Frames, Seconds } kind;
        int line = 0;
        std::function<void(Context&)> run;
        int frames = 0;
        double seconds = 0.0;
        bool started = false;
        double until = 0.0;
    };
    void AddBuiltIns();
    void Fail(Engine::Runtime& runtime, int line, const std::string& message);
    // Runs one queued step; false when it has to wait for a frame.
    bool RunStep(Engine::Runtime& runtime, Presentation* presentation);
    static bool Split(const std::string& text, std::vector<std::string>& words, std::string& error);

    std::map<std::string, Command> _commands;
    std::vector<ScriptLine> _lines;
    size_t _next = 0;
    // The queue of steps, from _stepsHead on; emptied (its room kept) whenever it runs dry,
    // so a script of one pointer move a frame allocates nothing in the frames it measures.
    std::vector<Step> _steps;
    size_t _stepsHead = 0;
    void PopStep();
    std::string _label;
    std::ostream* _out;
    std::ostream* _err;
    bool _finished = true;
    int _exitCode = 0;
};

}  // namespace App
