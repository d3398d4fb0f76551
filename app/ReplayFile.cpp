/*
 * Turns a recorded run into JSON text and back, refusing a text whose fields do not fit together.
 * Reading goes from the file's text through the JSON parser to a Reader, which fills a Replay in
 * place and stops at the first bad field; its phrase, with the file name put before it, becomes
 * the error. Writing builds the whole text in memory and hands it to the atomic writer. The two
 * directions share the kind names and must agree on field names, ranges and order, so a change to
 * one side needs the matching change on the other.
 */
#include "app/ReplayFile.h"

#include <cmath>

#include "app/Hash64.h"
#include "engine/Core/AtomicFile.h"
#include "engine/Core/JsonReader.h"

namespace App {

namespace {

using Engine::Json;

// Pointer positions are fractions of the screen; a drag may leave it, but not by this much.
constexpr double kMaxFraction = 100.0;
// ReadScreen's message spells this number out, and ReadOptions' does the same for the level bound,
// so a new value has to go in both places.
constexpr int kMaxScreen = 16384;
constexpr int kMaxLevel = 100000;

// The kinds ReadKind can recognise, by trying the name of each. A kind with a name in KindName but
// no place here could be written to a replay and then refused when it is read.
constexpr InputEvent::Kind kKinds[] = {
    InputEvent::Kind::Press,  InputEvent::Kind::Move,      InputEvent::Kind::Release,
    InputEvent::Kind::Back,   InputEvent::Kind::FocusLost, InputEvent::Kind::FocusGained,
    InputEvent::Kind::Up,     InputEvent::Kind::Down,      InputEvent::Kind::Left,
    InputEvent::Kind::Right,  InputEvent::Kind::Next,      InputEvent::Kind::Previous,
    InputEvent::Kind::Confirm};

// Takes a whole number from min to max; 3.0 and "3" are refused as the wrong type. The maximum
// must not be negative, because it is cast to unsigned for a comparison. When the result is false,
// out may already hold a number outside the range.
bool Whole(const Json& v, long long min, long long max, long long& out) {
    if (!v.is_number_integer()) return false;
    // The JSON library keeps unsigned values apart, and one above the signed range would turn
    // negative in the cast: 18446744073709551615 would become -1. Comparing as unsigned first
    // rules that out.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(max)) return false;
        out = static_cast<long long>(u);
    } else {
        out = v.get<long long>();
    }
    return out >= min && out <= max;
}

// Takes exactly 16 digits, lowercase only, the most significant first. Each digit shifts the value
// left by four bits, so "000000000000001f" gives 1 * 16 + 15 = 31, and 16 digits fill the 64 bits
// without overflow. After a bad digit, out is left partly built.
bool HexState(const Json& v, uint64_t& out) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() != 16) return false;
    out = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        out = out << 4 | static_cast<uint64_t>(d);
    }
    return true;
}

// Reads the document field by field; the first problem found is the one told.
class Reader {
public:
    // Both are held by reference and have to outlive the reader; Parse uses it within one
    // statement.
    Reader(const Json& root, Replay& replay) : _root(root), _r(replay) {}

    // Returns an empty text when the document is good, otherwise the problem, worded to follow a
    // file name. The replay is filled on the way, so after a problem it holds the fields read up
    // to then.
    std::string Read() {
        if (!_root.is_object()) return "is not a replay (not a JSON object)";
        if (!_root.contains("replay")) return "is not a replay (no \"replay\" format number)";
        long long n = 0;
        if (!Whole(_root["replay"], 0, 1'000'000, n)) return "\"replay\" is not a format number";
        // Tested before the other fields, since another format may lay them out differently.
        // Format 2 is answered with "is replay format 2; this game reads format 1" and not with a
        // complaint about some field.
        if (n != Replay::kFormat)
            return "is replay format " + std::to_string(n) + "; this game reads format " +
                   std::to_string(Replay::kFormat);
        if (!Need("game", &Json::is_string, "a version text")) return _problem;
        _r.game = _root["game"].get<std::string>();
        if (!Need("content", &Json::is_string, "16 hex digits") ||
            !Check(HexState(_root["content"], _r.content), "content", "16 hex digits"))
            return _problem;
        // The seed may use the full unsigned 64-bit range, which Whole cannot return through its
        // signed result. The type test is enough: a negative or fractional number is not unsigned.
        if (!Need("seed", &Json::is_number_unsigned, "a whole number >= 0")) return _problem;
        _r.seed = _root["seed"].get<uint64_t>();
        if (!Need("progress", &Json::is_object, "an object (saved progress)")) return _problem;
        _r.progress = _root["progress"];
        // ReadFrames has to come before ReadEvents and ReadChecks, which hold their frame numbers
        // against _r.frames; until it has run, that is 0 and an event at frame 1 would be out of
        // range.
        if (!ReadScreen() || !ReadOptions() || !ReadFrames() || !ReadEvents() || !ReadChecks())
            return _problem;
        if (!Need("state", &Json::is_string, "16 hex digits") ||
            !Check(HexState(_root["state"], _r.state), "state", "16 hex digits"))
            return _problem;
        return {};
    }

private:
    // Returns false so that a caller can note the problem and give up in one return statement.
    bool Fail(const std::string& text) {
        _problem = text;
        return false;
    }
    bool Check(bool good, const std::string& field, const std::string& wanted) {
        return good || Fail("\"" + field + "\" is not " + wanted);
    }
    // Tests presence before type, because a const JSON object must not be indexed with a key it
    // lacks. The type test is one of the library's own, such as &Json::is_array; ranges and
    // contents are left to the caller.
    bool Need(const char* field, bool (Json::*is)() const noexcept, const std::string& wanted) {
        if (!_root.contains(field)) return Fail(std::string("has no \"") + field + "\"");
        return Check((_root[field].*is)(), field, wanted);
    }

    bool ReadScreen() {
        if (!Need("screen", &Json::is_array, "[width, height]")) return false;
        const Json& s = _root["screen"];
        long long w = 0, h = 0;
        // The size is tested first, since s[0] and s[1] may be read only when they exist.
        const bool good =
            s.size() == 2 && Whole(s[0], 1, kMaxScreen, w) && Whole(s[1], 1, kMaxScreen, h);
        _r.screenWidth = static_cast<int>(w);
        _r.screenHeight = static_cast<int>(h);
        return Check(good, "screen", "[width, height] in pixels, 1 to 16384");
    }

    // Both options may be missing, which leaves level unset and workshop false, as in a new
    // Replay. An unknown key and a known key with a bad value end in the same failure, so a
    // misspelt option is not silently dropped.
    bool ReadOptions() {
        if (!Need("options", &Json::is_object, "an object")) return false;
        for (auto& [key, value] : _root["options"].items()) {
            long long level = 0;
            if (key == "level" && Whole(value, 0, kMaxLevel, level))
                _r.level = static_cast<int>(level);
            else if (key == "workshop" && value.is_boolean())
                _r.workshop = value.get<bool>();
            else
                return Fail("\"options\" has a bad \"" + key +
                            "\" (level: 0 to 100000, workshop: true or false)");
        }
        return true;
    }

    // Does without Need because Whole tests type and range together. 0 is accepted: a run that
    // played no frame, which then can have no events and no checks.
    bool ReadFrames() {
        long long n = 0;
        if (!_root.contains("frames")) return Fail("has no \"frames\"");
        if (!Whole(_root["frames"], 0, Replay::kMaxFrames, n))
            return Fail("\"frames\" is not a whole number from 0 to " +
                        std::to_string(Replay::kMaxFrames));
        _r.frames = static_cast<long>(n);
        return true;
    }

    bool ReadEvents() {
        if (!Need("events", &Json::is_array, "a list")) return false;
        const Json& list = _root["events"];
        _r.events.reserve(list.size());
        // Frames may repeat but not go back, since this becomes the lower bound for the next
        // event. With 40 frames, events at 5, 5 and 12 pass, and a following 9 fails against the
        // range 12 to 40.
        long last = 1;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "\"events\"[" + std::to_string(i) + "]";
            const Json& e = list[i];
            long long frame = 0;
            if (!e.is_array() || e.size() < 2 || !Whole(e[0], last, _r.frames, frame))
                return Fail(at + " is not [frame, kind, ...] with a frame from " +
                            std::to_string(last) + " to the last (" + std::to_string(_r.frames) +
                            ")");
            Replay::Event event;
            event.frame = last = static_cast<long>(frame);
            if (!ReadKind(e[1], event.input.kind)) return Fail(at + " has an unknown kind");
            // The entry count has to match the kind exactly, so a surplus value is an error and
            // not ignored.
            if (event.input.IsPointer()) {
                if (e.size() != 4 || !Fraction(e[2], event.input.x) ||
                    !Fraction(e[3], event.input.y))
                    return Fail(at +
                                " is not [frame, kind, x, y] with x and y fractions of the screen");
            } else if (e.size() != 2) {
                return Fail(at + " is not [frame, kind]");
            }
            _r.events.push_back(event);
        }
        return true;
    }

    static bool ReadKind(const Json& v, InputEvent::Kind& kind) {
        if (!v.is_string()) return false;
        // Matches against the names the writer uses, so reading and writing cannot drift apart.
        for (InputEvent::Kind k : kKinds)
            if (v.get_ref<const std::string&>() == ReplayFile::KindName(k)) {
                kind = k;
                return true;
            }
        return false;
    }

    // Whole numbers such as 0 or 1 are as good as 0.5 here, and negative ones pass within the
    // limit.
    static bool Fraction(const Json& v, double& out) {
        if (!v.is_number()) return false;
        out = v.get<double>();
        return std::isfinite(out) && std::fabs(out) <= kMaxFraction;
    }

    bool ReadChecks() {
        if (!Need("checks", &Json::is_array, "a list")) return false;
        const Json& list = _root["checks"];
        // A check must sit exactly where the recorder puts it, so Whole gets this number as both
        // lower and upper bound. For 100 frames that means 30, 60 and 90; a fourth check at 120 is
        // in step but lies past the last frame and is refused.
        long next = Replay::kCheckEvery;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = "\"checks\"[" + std::to_string(i) + "]";
            const Json& c = list[i];
            long long frame = 0;
            Replay::Check check;
            if (!c.is_array() || c.size() != 2 || !Whole(c[0], next, next, frame) ||
                !HexState(c[1], check.state) || frame > _r.frames)
                return Fail(at + " is not [" + std::to_string(next) + ", 16 hex digits]");
            check.frame = static_cast<long>(frame);
            next += Replay::kCheckEvery;
            _r.checks.push_back(check);
        }
        // The loop catches a misplaced check but not a list that stops early; the count does. 100
        // / 30 gives 3, so two checks for 100 frames are refused.
        if (static_cast<long>(_r.checks.size()) != _r.frames / Replay::kCheckEvery)
            return Fail("\"checks\" holds " + std::to_string(_r.checks.size()) + " checks; " +
                        std::to_string(_r.frames) + " frames have " +
                        std::to_string(_r.frames / Replay::kCheckEvery));
        return true;
    }

    const Json& _root;
    Replay& _r;
    std::string _problem;
};

}  // namespace

// These names are part of the file format: renaming one makes replays already written with it
// unreadable. The "?" at the end is for a value outside the cases, and ReadKind accepts no such
// name.
const char* ReplayFile::KindName(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::Press:
            return "press";
        case InputEvent::Kind::Move:
            return "move";
        case InputEvent::Kind::Release:
            return "release";
        case InputEvent::Kind::Back:
            return "back";
        case InputEvent::Kind::FocusLost:
            return "focus-lost";
        case InputEvent::Kind::FocusGained:
            return "focus-gained";
        case InputEvent::Kind::Up:
            return "up";
        case InputEvent::Kind::Down:
            return "down";
        case InputEvent::Kind::Left:
            return "left";
        case InputEvent::Kind::Right:
            return "right";
        case InputEvent::Kind::Next:
            return "next";
        case InputEvent::Kind::Previous:
            return "previous";
        case InputEvent::Kind::Confirm:
            return "confirm";
    }
    return "?";
}

// The replay is reset after the JSON has parsed and before its fields are read, so an option from
// an earlier use cannot survive a document that lacks it. On false the replay may be untouched or
// half filled and is not to be played.
bool ReplayFile::Parse(const std::string& text, Replay& replay, std::string& problem) {
    Json root;
    if (!Engine::JsonReader::Parse(text, root, problem)) return false;
    replay = Replay{};
    problem = Reader(root, replay).Read();
    return problem.empty();
}

bool ReplayFile::Read(const std::filesystem::path& file, Replay& replay, std::string& error) {
    std::string text, problem;
    // The problem is worded as the rest of a sentence that starts with the file, as in: run.json
    // has no "seed".
    if (!Engine::JsonReader::ReadFile(file, text, problem) || !Parse(text, replay, problem)) {
        error = file.string() + " " + problem;
        return false;
    }
    return true;
}

// Puts the outer object together by hand, which fixes the order of the fields and the line breaks;
// the values that may need quoting or nesting go through dump().
std::string ReplayFile::Text(const Replay& r) {
    Json options = Json::object();
    // An option is left out when it has its default, which ReadOptions keeps for a missing key.
    // Level 0 is still written, since the test is whether a level is set.
    if (r.level) options["level"] = *r.level;
    if (r.workshop) options["workshop"] = true;
    std::string text = "{\"replay\":" + std::to_string(Replay::kFormat) + ",\n";
    text += "\"game\":" + Json(r.game).dump() + ",\n";
    text += "\"content\":\"" + Hash64::Hex(r.content) + "\",\n";
    text += "\"seed\":" + std::to_string(r.seed) + ",\n";
    text += "\"progress\":" + r.progress.dump() + ",\n";
    text += "\"screen\":[" + std::to_string(r.screenWidth) + "," + std::to_string(r.screenHeight) +
            "],\n";
    text += "\"options\":" + options.dump() + ",\n";
    text += "\"frames\":" + std::to_string(r.frames) + ",\n";
    text += "\"events\":[";
    for (size_t i = 0; i < r.events.size(); ++i) {
        const Replay::Event& e = r.events[i];
        // A press in frame 12 at the middle of the screen becomes [12,"press",0.5,0.5], and a back
        // in that frame [12,"back"]: the four and two entries ReadEvents asks for.
        Json line = Json::array({e.frame, KindName(e.input.kind)});
        if (e.input.IsPointer()) {
            line.push_back(e.input.x);
            line.push_back(e.input.y);
        }
        // The comma goes before an entry, not after it, so the last one has none; JSON allows no
        // trailing comma.
        text += (i ? ",\n" : "\n") + line.dump();
    }
    text += "],\n\"checks\":[";
    for (size_t i = 0; i < r.checks.size(); ++i)
        text += std::string(i ? ",\n" : "\n") + "[" + std::to_string(r.checks[i].frame) + ",\"" +
                Hash64::Hex(r.checks[i].state) + "\"]";
    text += "],\n\"state\":\"" + Hash64::Hex(r.state) + "\"}\n";
    return text;
}

bool ReplayFile::Write(const std::filesystem::path& file, const Replay& replay,
                       std::string& error) {
    std::string cause;
    if (!Engine::AtomicFile::Write(file, Text(replay), cause)) {
        error = file.string() + " cannot be written: " + cause;
        return false;
    }
    return true;
}

}  // namespace App
