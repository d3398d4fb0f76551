/*
 * Plays a script of input and inspection commands against a running game, in passes made before a
 * frame. Loading parses the script and checks command names and arguments up front. A command acts
 * at once and may append steps (waits and later actions) to a queue; BeforeFrame drains that queue
 * before it starts the next line, and a wait that is not over ends the pass. The first failure
 * sets the exit code, drops the queue and ends the script. Further commands must be added before
 * loading, because names are looked up then.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/NodeDump.h"
#include "app/Presentation.h"
#include "engine/Core/ReadRegularFile.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/AppEvent.h"
#include "engine/Input/Pointer.h"
#include "engine/UI/KeyboardFocus.h"
#include "engine/UI/Layout.h"

namespace App {

namespace {

// Moves in a drag whose line gives no count; a move takes one frame.
constexpr int kDefaultDragSteps = 10;
// Upper bounds of the arguments (docs/SCENARIOS.md), checked when the file loads.
constexpr long kMaxDragSteps = 1000;
// Has to stay within an int, because the frames command casts its count to one.
constexpr long kMaxFrames = 1000000;
// The message of the wait command spells this number out, so the two change together.
constexpr double kMaxWaitSeconds = 3600.0;
constexpr double kMaxCoordinate = 100000.0;
// 1 MiB.
constexpr size_t kMaxScriptBytes = size_t{1} << 20;

// The whole word has to be used up, so "12px" fails at the p. The finite test refuses "inf" and
// "nan", and also "1e999", which strtod turns into infinity.
bool ParseNumber(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(value);
}

// Takes a whole number from 0 to max; a caller that needs at least 1 tests that itself. strtol
// reports an overflow through errno and leaves it alone on success, so it is cleared first or an
// older error would refuse a good number. "3.5" fails because parsing stops at the point.
bool ParseCount(const std::string& word, long& value, long max) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(word.c_str(), &end, 10);
    return end == word.c_str() + word.size() && errno == 0 && value >= 0 && value <= max;
}

// Returns an empty text when the arguments are good, as the other checks do; LoadText puts the
// line and the command before a problem.
std::string CheckPoint(const ScriptLine& line) {
    double v = 0.0;
    for (auto& word : line.args) {
        if (!ParseNumber(word, v)) return "\"" + word + "\" is not a number";
        if (std::fabs(v) > kMaxCoordinate)
            return "\"" + word + "\" is beyond " +
                   std::to_string(static_cast<long>(kMaxCoordinate)) + " pixels";
    }
    return {};
}

// Tabs, vertical tabs, form feeds and a carriage return (a CRLF file) are blanks.
bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f' || ch == '\r';
}

// Ignores the parse result, so it is for words that the command's check has already accepted.
float Number(const std::string& word) {
    double v = 0.0;
    ParseNumber(word, v);
    return static_cast<float>(v);
}

using Queue = void (Engine::Input::Pointer::*)(glm::vec2);

// Builds a command that queues one pointer event at a point in pixels and then lets one frame
// pass, so the game has taken the event before the next line runs. Without a pointer the run has
// failed by then, and the wait still queued is not reached.
ScriptRunner::Command PointerCommand(Queue queue) {
    return {2, 2, "X Y", CheckPoint, [queue](ScriptRunner::Context& ctx, const ScriptLine& line) {
                if (auto* pointer = ctx.Pointer())
                    (pointer->*queue)({Number(line.args[0]), Number(line.args[1])});
                ctx.WaitFrames(1);
            }};
}

void QueueAt(ScriptRunner::Context& ctx, Queue queue, glm::vec2 at) {
    if (auto* pointer = ctx.Pointer()) (pointer->*queue)(at);
}

// The same at the centre of a node's rect as the UI lays it out then: a hold can press on
// an icon, wait while the game goes on, and move on to a cell.
ScriptRunner::Command PointerOnNodeCommand(Queue queue) {
    // There is no check at load time, because whether the node exists and where it lies is known
    // only when the command runs. ScreenCenter has already reported the reason when it returns
    // false.
    return {1, 1, "PATH", nullptr, [queue](ScriptRunner::Context& ctx, const ScriptLine& line) {
                glm::vec2 at{0.0f};
                if (!ctx.ScreenCenter(line.args[0], at.x, at.y)) return;
                QueueAt(ctx, queue, at);
                ctx.WaitFrames(1);
            }};
}

// Press and release are a frame apart. The release must go through Then, as a direct call would
// queue it together with the press. The point is copied, so the release lands where the press did
// even if the node has moved or gone meanwhile. The whole tap takes two frames.
void Tap(ScriptRunner::Context& ctx, const ScriptLine& line) {
    glm::vec2 at;
    if (!ctx.ScreenCenter(line.args[0], at.x, at.y)) return;
    QueueAt(ctx, &Engine::Input::Pointer::QueuePress, at);
    ctx.WaitFrames(1);
    ctx.Then(
        [at](ScriptRunner::Context& c) { QueueAt(c, &Engine::Input::Pointer::QueueRelease, at); });
    ctx.WaitFrames(1);
}

// The order matters: PressKey casts the place of the first seven names to NavKey, and place 7,
// "back", is handled apart. A new name has to fit both, and the message in CheckKey lists them
// too.
constexpr const char* kKeyNames[] = {"up",   "down",     "left",    "right",
                                     "next", "previous", "confirm", "back"};

// Accepts a known name and, if a count is given, 1 to 100. "key down 3" passes, "key down 0" does
// not.
std::string CheckKey(const ScriptLine& line) {
    for (const char* name : kKeyNames)
        if (line.args[0] == name) {
            long n = 0;
            if (line.args.size() > 1 && (!ParseCount(line.args[1], n, 100) || n < 1))
                return "a key is pressed 1 to 100 times";
            return {};
        }
    return "\"" + line.args[0] +
           "\" is not a key (up, down, left, right, next, previous, "
           "confirm, back)";
}

// Keys reach the focus as the window's do, at the next frame's input step.
void PressKey(ScriptRunner::Context& ctx, const ScriptLine& line) {
    // The words passed CheckKey, so the name is found and the count parses. The presses are queued
    // together and share a single frame's wait: "key down 3" queues three and then lets one frame
    // pass.
    long times = 1;
    if (line.args.size() > 1) ParseCount(line.args[1], times, 100);
    const auto* at = std::find(std::begin(kKeyNames), std::end(kKeyNames), line.args[0]);
    const int index = static_cast<int>(at - std::begin(kKeyNames));
    for (long i = 0; i < times; ++i) {
        // Back is an app event and no navigation key, so it is published through the broker and
        // works without a keyboard focus.
        if (index == 7) {
            ctx.runtime.Broker().Publish(
                Engine::Input::AppEvent{Engine::Input::AppEvent::Kind::Back});
        } else if (auto* focus = ctx.runtime.GetSystem<Engine::UI::KeyboardFocus>()) {
            focus->Queue(static_cast<Engine::Input::NavKey>(index));
        } else {
            return ctx.Fail("this run has no keyboard focus");
        }
    }
    ctx.WaitFrames(1);
}

// Prints one JSON line, with an empty path where nothing is focused or nothing is carried over. It
// queues no wait, so it shows the state at this moment, and the next line runs in the same pass.
void DumpFocus(ScriptRunner::Context& ctx, const ScriptLine&) {
    auto* focus = ctx.runtime.GetSystem<Engine::UI::KeyboardFocus>();
    if (!focus) return ctx.Fail("this run has no keyboard focus");
    Engine::Json line;
    Engine::Node* node = focus->Focused();
    Engine::Node* over = focus->CarriedOver();
    line["focus"] = node ? node->Path() : "";
    line["carrying"] = focus->Carrying();
    line["over"] = over ? over->Path() : "";
    ctx.out << line.dump() << "\n" << std::flush;
}

// Both ends are resolved before anything is pressed, so a missing target fails without leaving the
// pointer down. They stay fixed for the whole drag, even if the nodes move. With the default 10
// steps it takes 12 frames: one for the press, ten for the moves, one for the release.
void Drag(ScriptRunner::Context& ctx, const ScriptLine& line) {
    glm::vec2 from, to;
    if (!ctx.ScreenCenter(line.args[0], from.x, from.y) ||
        !ctx.ScreenCenter(line.args[1], to.x, to.y))
        return;
    long steps = kDefaultDragSteps;
    if (line.args.size() > 2) ParseCount(line.args[2], steps, kMaxDragSteps);
    QueueAt(ctx, &Engine::Input::Pointer::QueuePress, from);
    ctx.WaitFrames(1);
    for (long i = 1; i <= steps; ++i) {
        // Step i covers i/steps of the way: from x 100 to 200 in 4 steps the moves go to 125, 150,
        // 175 and 200. The last reaches the target before the release comes there.
        const glm::vec2 at =
            from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        ctx.Then(
            [at](ScriptRunner::Context& c) { QueueAt(c, &Engine::Input::Pointer::QueueMove, at); });
        ctx.WaitFrames(1);
    }
    ctx.Then(
        [to](ScriptRunner::Context& c) { QueueAt(c, &Engine::Input::Pointer::QueueRelease, to); });
    ctx.WaitFrames(1);
}

// One JSON line per node of the subtree, parents before children, children in node order.
// A stack rather than recursion: a deep tree cannot run the stack out.
void WriteTree(std::ostream& out, Engine::Node& root) {
    std::vector<Engine::Node*> stack{&root};
    while (!stack.empty()) {
        Engine::Node* node = stack.back();
        stack.pop_back();
        // Its children are not pushed either, so the whole subtree is left out.
        if (node->IsDestroyPending()) continue;
        Engine::Json components = Engine::Json::array();
        for (auto& c : node->Components())
            if (!c->IsDestroyPending()) components.push_back(c->TypeName());
        Engine::Json line = Engine::Json::object();
        line["path"] = node->Path();
        line["active"] = node->ActiveSelf();
        line["components"] = std::move(components);
        out << line.dump() << "\n";
        const auto& children = node->Children();
        // Pushed in reverse because the stack hands back the last one first; this way the first
        // child is written first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    out << std::flush;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (auto& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

}  // namespace

// ---- context --------------------------------------------------------------------------------

void ScriptRunner::Context::Fail(const std::string& message) {
    // Carries the script line this context was made for, so a failure in a later step still names
    // the line that queued it.
    _runner.Fail(runtime, _line, message);
}

bool ScriptRunner::Context::Failed() const {
    // Asks the runner and not this context, so a failure from an earlier call in the same command
    // counts as well.
    return _runner._exitCode != 0;
}

namespace {

// A path may pick a child by its place: "Tray/Viewport/Content/#0" is the first child of
// Content, for nodes whose names are not unique (cloned icons).
Engine::Node* FindWithIndices(Engine::Runtime& runtime, const std::string& path) {
    // The part before the first "/#" is looked up in the scenes, and the rest is walked word by
    // word from that node. For "A/B/#2/Icon" that is Find("A/B"), then the child at place 2, then
    // Find("Icon"). The walk ends with null as soon as one word finds nothing.
    const auto hash = path.find("/#");
    if (hash == std::string::npos) return runtime.Scenes().Find(path);
    Engine::Node* node = runtime.Scenes().Find(path.substr(0, hash));
    size_t at = hash + 1;
    while (node && at < path.size()) {
        const auto end = std::min(path.find('/', at), path.size());
        const std::string word = path.substr(at, end - at);
        // At most five digits after the #, so stoul cannot overflow and throw. A word that does
        // not fit this form is looked up as a name.
        if (word.size() > 1 && word[0] == '#' && word.size() <= 6 &&
            word.find_first_not_of("0123456789", 1) == std::string::npos)
            node = node->Child(static_cast<size_t>(std::stoul(word.substr(1))));
        else
            node = node->Find(word);
        at = end + 1;
    }
    return node;
}

}  // namespace

// The quiet lookup: null for a node that is missing or about to be destroyed, without failing a
// run as FindNode does.
Engine::Node* ScriptRunner::NodeAt(Engine::Runtime& runtime, const std::string& path) {
    Engine::Node* node = FindWithIndices(runtime, path);
    return node && !node->IsDestroyPending() ? node : nullptr;
}

// Stops the script when the node is missing, so a command that gets null just returns. A node
// waiting to be destroyed counts as missing.
Engine::Node* ScriptRunner::Context::FindNode(const std::string& path) {
    Engine::Node* node = FindWithIndices(runtime, path);
    if (!node || node->IsDestroyPending()) {
        Fail("no node \"" + path + "\" in the active or the kept scene");
        return nullptr;
    }
    return node;
}

// Fails the run and leaves x and y as they were if the node is missing, inactive (itself or
// through a parent) or not on a canvas. The layout is updated just before the centre is read, so
// the point belongs to the nodes as they are now.
bool ScriptRunner::Context::ScreenCenter(const std::string& path, float& x, float& y) {
    Engine::Node* node = FindNode(path);
    if (!node) return false;
    if (!node->ActiveInHierarchy()) {
        Fail("node \"" + path + "\" is not active");
        return false;
    }
    if (!Engine::UI::Layout::IsOnCanvas(*node)) {
        Fail("node \"" + path + "\" is not on a canvas");
        return false;
    }
    Engine::UI::Layout::Update(runtime);
    const glm::vec2 c = Engine::UI::Layout::ScreenCenter(*node);
    x = c.x;
    y = c.y;
    return true;
}

// Fails the run when there is no pointer; callers still have to test for null, because Fail
// returns to them.
Engine::Input::Pointer* ScriptRunner::Context::Pointer() {
    auto* pointer = runtime.GetSystem<Engine::Input::Pointer>();
    if (!pointer) Fail("this run has no pointer input");
    return pointer;
}

// Appends a step and returns at once: the rest of the command runs before the wait does. What has
// to happen after it goes into Then.
void ScriptRunner::Context::WaitFrames(int frames) {
    Step step{Step::Kind::Frames, _line};
    step.frames = frames;
    _runner._steps.push_back(std::move(step));
}

// The time counts from when the step is reached, not from this call, so steps queued before it do
// not use it up.
void ScriptRunner::Context::WaitSeconds(double seconds) {
    Step step{Step::Kind::Seconds, _line};
    step.seconds = seconds;
    _runner._steps.push_back(std::move(step));
}

// Runs the function once the steps queued before it are done. It gets a new Context, as the one of
// the command is gone by then. Steps it queues itself go to the end of the queue, after those
// already waiting there.
void ScriptRunner::Context::Then(std::function<void(Context&)> run) {
    Step step{Step::Kind::Run, _line};
    step.run = std::move(run);
    _runner._steps.push_back(std::move(step));
}

// ---- runner ---------------------------------------------------------------------------------

ScriptRunner::ScriptRunner() : _out(&std::cout), _err(&std::cerr) {
    AddBuiltIns();
}

// A name that is already there is replaced, built-in or not.
void ScriptRunner::AddCommand(const std::string& name, Command command) {
    _commands[name] = std::move(command);
}

// A command is given as its least and greatest argument count (-1 for no upper limit), the usage
// text for the error, the check made at load, or null, and the function that runs it.
void ScriptRunner::AddBuiltIns() {
    AddCommand("press", PointerCommand(&Engine::Input::Pointer::QueuePress));
    AddCommand("move", PointerCommand(&Engine::Input::Pointer::QueueMove));
    AddCommand("release", PointerCommand(&Engine::Input::Pointer::QueueRelease));
    AddCommand("press-on", PointerOnNodeCommand(&Engine::Input::Pointer::QueuePress));
    AddCommand("move-to", PointerOnNodeCommand(&Engine::Input::Pointer::QueueMove));
    AddCommand("release-on", PointerOnNodeCommand(&Engine::Input::Pointer::QueueRelease));
    AddCommand("tap", {1, 1, "PATH", nullptr, Tap});
    AddCommand("key", {1, 2, "KEY [TIMES]", CheckKey, PressKey});
    AddCommand("focus", {0, 0, "", nullptr, DumpFocus});
    AddCommand("drag", {2, 3, "PATH PATH [STEPS]",
                        [](const ScriptLine& line) -> std::string {
                            long steps = 0;
                            if (line.args.size() > 2 &&
                                (!ParseCount(line.args[2], steps, kMaxDragSteps) || steps < 1))
                                return "steps must be a whole number from 1 to " +
                                       std::to_string(kMaxDragSteps);
                            return {};
                        },
                        Drag});
    AddCommand(
        "wait",
        {1, 1, "SECONDS",
         [](const ScriptLine& line) -> std::string {
             double s = 0.0;
             if (!ParseNumber(line.args[0], s) || s < 0.0 || s > kMaxWaitSeconds)
                 return "\"" + line.args[0] + "\" is not a number of seconds from 0 to 3600";
             return {};
         },
         [](Context& ctx, const ScriptLine& line) { ctx.WaitSeconds(Number(line.args[0])); }});
    AddCommand("frames", {1, 1, "N",
                          [](const ScriptLine& line) -> std::string {
                              long n = 0;
                              if (!ParseCount(line.args[0], n, kMaxFrames))
                                  return "\"" + line.args[0] +
                                         "\" is not a frame count from 0 to " +
                                         std::to_string(kMaxFrames);
                              return {};
                          },
                          [](Context& ctx, const ScriptLine& line) {
                              // The check has bounded the count to 1000000, so the cast keeps it
                              // whole. "frames 0" is accepted and lets the script go on in the
                              // same pass.
                              ctx.WaitFrames(
                                  static_cast<int>(std::strtol(line.args[0].c_str(), nullptr, 10)));
                          }});
    AddCommand("dump", {1, 1, "PATH", nullptr, [](Context& ctx, const ScriptLine& line) {
                            Engine::Node* node = ctx.FindNode(line.args[0]);
                            if (!node) return;
                            // Brings the layout up to date before the node is written, as
                            // ScreenCenter does before it reads a position.
                            Engine::UI::Layout::Update(ctx.runtime);
                            ctx.out << DumpNode(*node).dump() << "\n" << std::flush;
                        }});
    AddCommand("tree", {0, 1, "[PATH]", nullptr, [](Context& ctx, const ScriptLine& line) {
                            if (!line.args.empty()) {
                                if (Engine::Node* node = ctx.FindNode(line.args[0]))
                                    WriteTree(ctx.out, *node);
                                return;
                            }
                            // Without a path, both scenes are written root by root, the active one
                            // first and then the kept one.
                            auto& scenes = ctx.runtime.Scenes();
                            for (auto* scene : {&scenes.ActiveScene(), &scenes.KeptScene()})
                                for (auto& root : scene->Roots()) WriteTree(ctx.out, *root);
                        }});
    AddCommand("screenshot",
               {1, 1, "FILE", nullptr, [](Context& ctx, const ScriptLine& line) {
                    // Null in a run that shows nothing. The picture is the last frame rendered, so
                    // a change made since then needs a frame to pass before it can be seen.
                    if (!ctx.presentation) {
                        ctx.Fail("screenshot needs rendering, and this build has none");
                        return;
                    }
                    std::string error;
                    if (!ctx.presentation->SaveScreenshot(line.args[0], error)) ctx.Fail(error);
                }});
    AddCommand("log", {0, -1, "TEXT", nullptr, [](Context& ctx, const ScriptLine& line) {
                           ctx.runtime.GetLog().Info("Script: " + Joined(line.args));
                       }});
}

// Cuts a line at blanks; a word that starts with a quote runs to the next quote and may hold
// blanks or be empty. So drag "My Tray/Icon" Slot 5 gives four words. There is no escape for a
// quote, and one inside an unquoted word is an ordinary character.
bool ScriptRunner::Split(const std::string& text, std::vector<std::string>& words,
                         std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i >= text.size()) break;
        std::string word;
        if (text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            word = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < text.size() && !IsBlank(text[i])) word += text[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

bool ScriptRunner::Load(const std::filesystem::path& file, std::string& error) {
    std::string text, why;
    if (!Engine::ReadRegularFile(file, kMaxScriptBytes, text, why)) {
        error = "The script " + file.string() + " " + why;
        return false;
    }
    return LoadText(text, file.string(), error);
}

// Clears what an earlier script left behind, then checks the whole text before a command can run.
// The commands rely on this: they index their arguments and ignore parse results because the
// counts and checks passed here.
bool ScriptRunner::LoadText(const std::string& text, const std::string& label, std::string& error) {
    _label = label;
    _lines.clear();
    _steps.clear();
    _stepsHead = 0;
    _next = 0;
    _exitCode = 0;
    std::istringstream in(text);
    std::string raw;
    // Blank and comment lines are counted too, so the number in a message is the line an editor
    // shows.
    for (int number = 1; std::getline(in, raw); ++number) {
        size_t first = 0;
        while (first < raw.size() && IsBlank(raw[first])) ++first;
        // A # starts a comment only as the first character after blanks; later in the line it
        // belongs to a word, as paths like "Content/#0" need.
        if (first == raw.size() || raw[first] == '#') continue;
        const std::string where = label + ":" + std::to_string(number) + ": ";
        // Unsigned, because the bytes of UTF-8 text above 0x7f could be negative as plain char and
        // would then pass for control characters.
        for (unsigned char ch : raw)
            if ((ch < 0x20 && !IsBlank(static_cast<char>(ch))) || ch == 0x7f) {
                error = where + "control character " + std::to_string(ch) + " in the line";
                return false;
            }
        ScriptLine line{number};
        if (!Split(raw, line.args, error)) {
            error = where + error;
            return false;
        }
        if (line.args.empty()) continue;
        line.command = line.args.front();
        line.args.erase(line.args.begin());
        auto it = _commands.find(line.command);
        if (it == _commands.end()) {
            error = where + "unknown command \"" + line.command + "\"";
            return false;
        }
        const Command& c = it->second;
        const int count = static_cast<int>(line.args.size());
        // A negative maximum means no upper limit, as for log.
        if (count < c.minArgs || (c.maxArgs >= 0 && count > c.maxArgs)) {
            error = where + "expected \"" + line.command + " " + c.usage + "\"";
            return false;
        }
        if (c.check)
            if (std::string problem = c.check(line); !problem.empty()) {
                error = where + line.command + ": " + problem;
                return false;
            }
        _lines.push_back(std::move(line));
    }
    // A script of nothing but blanks and comments is over before its first frame.
    _finished = _lines.empty();
    return true;
}

// Only the first failure is told and kept; later calls return at once. Dropping the queue keeps
// the rest of a tap or drag from going on after the script has stopped.
void ScriptRunner::Fail(Engine::Runtime& runtime, int line, const std::string& message) {
    if (_exitCode != 0) return;
    const std::string text = _label + ":" + std::to_string(line) + ": " + message;
    *_err << text << "\n" << std::flush;
    runtime.GetLog().Info("Script stopped: " + text);  // an error line would repeat it on stderr
    _exitCode = 2;
    _steps.clear();
    _stepsHead = 0;
    _finished = true;
}

// Works on the step at the head of the queue. True means it is done and the pass may go on; false
// means it needs another frame.
bool ScriptRunner::RunStep(Engine::Runtime& runtime, Presentation* presentation) {
    Step& step = _steps[_stepsHead];
    switch (step.kind) {
        case Step::Kind::Frames:
            // A wait of 1 is counted down to 0 and ends this pass, one frame plays, and the next
            // pass finds 0 and goes on: exactly one frame in between.
            if (step.frames > 0) {
                --step.frames;
                return false;
            }
            break;
        case Step::Kind::Seconds:
            if (!step.started) {
                step.started = true;
                step.until = runtime.GetTime().time + step.seconds;
            }
            // The small allowance covers rounding in the added-up time, which could otherwise fall
            // a hair short of the target and cost one more frame.
            if (runtime.GetTime().time + 1e-9 < step.until) return false;
            break;
        case Step::Kind::Run: {
            // The function is moved out, the line number copied and the step popped before the
            // call. The function may queue steps, which can move the vector's storage, or fail,
            // which clears it; the step reference must not be used after that.
            auto run = std::move(step.run);
            Context ctx(*this, runtime, presentation, *_out, step.line);
            PopStep();
            if (run) run(ctx);
            return true;
        }
    }
    PopStep();
    return true;
}

// Moves an index along instead of erasing at the front, which would shift the remaining steps each
// time; a default drag alone queues 23. The storage is emptied once the last step is done.
void ScriptRunner::PopStep() {
    if (++_stepsHead < _steps.size()) return;
    _steps.clear();
    _stepsHead = 0;
}

// Goes on within one pass until a wait is not over, the script ends or a command fails. Commands
// that queue no wait, such as dump and log, therefore run one after another with no frame between
// them.
void ScriptRunner::BeforeFrame(Engine::Runtime& runtime, Presentation* presentation) {
    while (_exitCode == 0) {
        if (_stepsHead < _steps.size()) {
            if (!RunStep(runtime, presentation)) return;
            continue;
        }
        // Reached only with an empty queue, so the waits of the last command are played out before
        // the script counts as finished.
        if (_next >= _lines.size()) {
            _finished = true;
            return;
        }
        const ScriptLine& line = _lines[_next++];
        Context ctx(*this, runtime, presentation, *_out, line.number);
        _commands.at(line.command).run(ctx, line);
    }
}

}  // namespace App
