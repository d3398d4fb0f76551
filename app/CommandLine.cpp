/*
 * Turns the program's arguments into an Options value, or into one message saying why they can't
 * be used. Reading happens in two stages: a loop takes the arguments from left to right and checks
 * each value by itself, then a run of tests after the loop rejects options that don't fit
 * together, so the order in which they were typed doesn't matter there. The first problem found
 * ends the parse, and a non-empty error is the sign of failure that App::Run looks at before it
 * uses the options. Nothing here touches files or the display; names, dates and level codes are
 * passed on as text.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace App {

namespace {

// True when the whole text is one number that fits T; trailing characters make it fail, so "12x"
// is refused rather than read as 12. Callers must use out after a true result only, since the
// floating-point branch may already have written to it when it returns false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            // stod throws on text that is no number and on one too large for a double, hence the
            // catch below. It also skips leading spaces and reads "inf" and "nan", which isfinite
            // then turns away; without that, a "nan" would pass a caller's test such as s < 0,
            // because comparing with NaN is false.
            out = static_cast<T>(std::stod(text, &used));
            return used == text.size() && std::isfinite(out);
        } catch (...) {
            return false;
        }
    } else {
        // from_chars takes neither leading spaces nor a plus sign, and takes a minus for signed
        // types only. A number too large for T comes back as an error in ec instead of wrapping
        // round.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

}  // namespace

// Printed to standard output for --help and to standard error after a parse error. Nothing ties
// this text to ParseCommandLine, so a new option or a changed range has to be edited in both
// places.
std::string Usage() {
    return "Usage: scrapdash [options]\n"
           "  --headless          run without a window\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --frames N          stop after N frames\n"
           "  --data-dir DIR      keep saved progress in DIR\n"
           "  --content DIR       read the game's content from DIR\n"
           "  --level N           start at level N instead of the saved one\n"
           "  --workshop          open the workshop (the first construction set), not a level\n"
           "  --lang CODE         speak this language (en, de, es, fr, ru) for this run\n"
           "  --log               echo the engine log to standard output\n"
           "  --reset-progress    empty the saved progress before starting\n"
           "  --mute              play without any sound\n"
           "  --screenshot FILE   write the last frame as a PNG (works without a display)\n"
           "  --script FILE       play a scenario of taps, drags and waits\n"
           "  --seed N            the seed of every random draw (a whole number); the same\n"
           "                      seed and the same inputs play the same game\n"
           "  --screen WxH        the window's size (headless: the screen's), 540x960 otherwise\n"
           "  --safe-area T,R,B,L the edges a phone keeps for itself, in points (0,0,0,0)\n"
           "  --view-scale S      the 3D view's resolution: auto (at most 2 pixels per point,\n"
           "                      lowered in a browser while frames run long) or a fraction\n"
           "                      of the screen's from 0.25 to 1\n"
           "  --record FILE       write a replay of this run: its inputs and state checks\n"
           "  --replay FILE       play a replay back and check that it plays the same\n"
           "  --fps N             cap the frame rate at N frames a second (0: no cap)\n"
           "  --vsync on|off      wait for the display's refresh before each frame, or not\n"
           "  --samples 0|2|4     multisampled edges of the 3D view (the UI has none); by default\n"
           "                      4 on a GPU, 0 on a software rasteriser\n"
           "  --frame-stats       print at exit the frame count and the median and p99 frame\n"
           "                      time (wall clock of the whole frame, CPU time of the game)\n"
           "  --solve N|all       prove level N (or every level) winnable from the body alone\n"
           "                      and from the car the levels before it hand on\n"
           "  --plan-out DIR      with --solve: write each winning plan as DIR/level-N.txt\n"
           "                      beside the saved progress it starts from\n"
           "  --make-levels DIR   build every level plan's scene under DIR/Generated\n"
           "  --verify-level FILE|CODE  is that level winnable from the body alone? (with\n"
           "                      --plan-out DIR: its winning plan as DIR/level.txt)\n"
           "  --level-code FILE   the share code of a winnable level plan\n"
           "  --play-level FILE|CODE    play that level (its progress is its own)\n"
           "  --daily YYYY-MM-DD  the level of that day (--print-level: its plan and code)\n"
           "  --jobs N            with --solve all: the body-alone measures in N processes\n"
           "  --demo              the campaign plays itself with the solver's plans\n"
           "  --screenshots DIR   with --demo: a picture of each level built, mid-course and\n"
           "                      at the finish, in DIR\n"
           "  --demo-level N      with --demo: level N alone, from START to its win screen\n"
           "  --every N           with --screenshots: also DIR/frame-F.png every N fixed frames\n"
           "  --draw-rate N       offscreen: draw N times a second of game time (with --every,\n"
           "                      a picture every N draws)\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

// Expects the arguments without the program's name. On failure the result holds the options read
// so far beside the message, so they may be half filled. An option given twice keeps its last
// value, and a plain switch can be turned on but not off again.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current option as its value. One that starts with "--"
        // counts as the next option, so "--record --mute" reports that --record needs a value. A
        // single dash passes, which lets "--level -1" reach the range check and its clearer
        // message. An empty argument passes too, so options that can't accept one test for it
        // themselves.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            // Moving i here makes the loop step over the value, which would otherwise be read as
            // an option of its own. The reference a still names the option, as it was bound before
            // the move.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--workshop") {
            o.workshop = true;
        } else if (a == "--reset-progress") {
            o.resetProgress = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--fps") {
            int n = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, n) || n < 0) return {o, "--fps takes a whole number >= 0"};
            o.fps = n;
        } else if (a == "--vsync") {
            if (!value(v)) return r;
            if (v != "on" && v != "off") return {o, "--vsync takes on or off"};
            // Leaving the option out differs from "off": ApplyPacing changes the game's own
            // setting only when a value is present.
            o.vsync = v == "on";
        } else if (a == "--samples") {
            int n = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, n) || (n != 0 && n != 2 && n != 4))
                return {o, "--samples takes 0, 2 or 4"};
            o.samples = n;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a mistake elsewhere on the line wins over the help
            // text: Run looks at the error first.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, s) || s < 0) return {o, "--seconds takes a number of seconds >= 0"};
            o.seconds = s;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, n) || n < 0) return {o, "--frames takes a whole number >= 0"};
            // A given 0 is still a bound, so Play doesn't replace it with the 60 frames it
            // otherwise sets for a screenshot with no length.
            o.frames = n;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, n) || n < 0) return {o, "--level takes a whole number >= 0"};
            o.level = n;
        } else if (a == "--lang") {
            if (!value(v)) return r;
            // The codes themselves are the content's (Data/Languages.json), checked at start.
            if (v.empty() || v.size() > 16)
                return {o, "--lang takes a language code (en, de, ...)"};
            o.lang = v;
        } else if (a == "--seed") {
            // The unsigned type makes "-1" an error instead of the largest seed, and
            // 18446744073709551616, one past the top, is out of range. Without this option the run
            // draws its seed from the device.
            uint64_t n = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, n))
                return {o, "--seed takes a whole number from 0 to 18446744073709551615"};
            o.seed = n;
        } else if (a == "--screen") {
            if (!value(v)) return r;
            const size_t x = v.find('x');
            int w = 0, h = 0;
            // The missing "x" must be tested first: npos + 1 wraps to 0, so "540" alone would
            // otherwise be read as both width and height. In "540x960x2" the second part is
            // "960x2", which ParseNumber refuses.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
                return {o, "--screen takes WIDTHxHEIGHT, each from 1 to 16384 (540x960)"};
            // Both sizes are set together; Play tests the width alone before it reads the two.
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (a == "--view-scale") {
            if (!value(v)) return r;
            float f = 0.0f;
            if (v == "auto")
                o.viewScale = 0.0f;
            else if (ParseNumber(v, f) && f >= 0.25f && f <= 1.0f)
                o.viewScale = f;
            else
                return {o, "--view-scale takes auto or a fraction from 0.25 to 1"};
        } else if (a == "--safe-area") {
            if (!value(v)) return r;
            std::array<int, 4> edges{};
            size_t at = 0;
            bool ok = true;
            for (int i = 0; i < 4 && ok; ++i) {
                // The first three edges end at a comma and the last takes all that remains.
                // "10,0,20,0" is cut at 2, 4, 7 and the end; with a fifth number the last piece
                // would be "4,5", say, and fail. With too few, find gives npos, ok turns false and
                // the loop stops before the wrapped value of at is used.
                const size_t comma = i < 3 ? v.find(',', at) : v.size();
                ok = comma != std::string::npos &&
                     ParseNumber(v.substr(at, comma - at), edges[i]) && edges[i] >= 0 &&
                     edges[i] <= 4096;
                at = comma + 1;
            }
            if (!ok) return {o, "--safe-area takes TOP,RIGHT,BOTTOM,LEFT, each from 0 to 4096"};
            o.safeArea = edges;
        } else if (a == "--record") {
            if (!value(o.record)) return r;
        } else if (a == "--replay") {
            if (!value(o.replay)) return r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
            if (o.screenshot.empty())
                return {o, "--screenshot takes a file name, not an empty one"};
        } else if (a == "--script") {
            if (!value(o.script)) return r;
            // An empty name would silently play without the script.
            if (o.script.empty()) return {o, "--script takes a file name, not an empty one"};
        } else if (a == "--solve") {
            if (!value(v)) return r;
            int n = 0;
            if (v == "all")
                o.solve = 0;
            else if (ParseNumber(v, n) && n >= 1)
                o.solve = n;
            else
                return {o, "--solve takes a level number >= 1 or all"};
        } else if (a == "--make-levels") {
            if (!value(o.makeLevels)) return r;
        } else if (a == "--verify-level") {
            if (!value(o.verifyLevel)) return r;
        } else if (a == "--level-code") {
            if (!value(o.levelCode)) return r;
        } else if (a == "--play-level") {
            if (!value(o.playLevel)) return r;
        } else if (a == "--daily") {
            if (!value(o.daily)) return r;
        } else if (a == "--print-level") {
            o.printLevel = true;
        } else if (a == "--plan-out") {
            if (!value(o.planOut)) return r;
        } else if (a == "--jobs") {
            int n = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, n) || n < 1 || n > 64)
                return {o, "--jobs takes a number of processes from 1 to 64"};
            o.jobs = n;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--screenshots") {
            if (!value(o.screenshots)) return r;
            if (o.screenshots.empty())
                return {o, "--screenshots takes a folder name, not an empty one"};
        } else if (a == "--demo-level") {
            int n = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, n) || n < 1) return {o, "--demo-level takes a level number >= 1"};
            o.demoLevel = n;
        } else if (a == "--every") {
            int n = 0;
            if (!value(v)) return r;
            // Play divides the frame count by this number, so 0 must not get through.
            if (!ParseNumber(v, n) || n < 1)
                return {o, "--every takes a whole number of frames >= 1"};
            o.every = n;
        } else if (a == "--draw-rate") {
            int n = 0;
            if (!value(v)) return r;
            // The lower bound also keeps Play's clock step, 1.0 divided by the rate, finite: a
            // rate of 50 moves it 0.02 seconds a pass.
            if (!ParseNumber(v, n) || n < 1 || n > 1000)
                return {o, "--draw-rate takes a whole number of draws a second, 1 to 1000"};
            o.drawRate = n;
        } else {
            // Stray words without dashes end up here as well, since no option takes its value from
            // anywhere but the argument right after it.
            r.error = "unknown option " + a;
            return r;
        }
    }
    if (o.printLevel && o.daily.empty()) return {o, "--print-level needs --daily YYYY-MM-DD"};
    if (!o.planOut.empty() && !o.solve && o.verifyLevel.empty())
        return {o, "--plan-out needs --solve or --verify-level"};
    // The comparison with 0 is true for a missing --solve as well as for a single level, so both
    // are refused. "--jobs 1" passes anywhere, because it asks for no extra processes.
    if (o.jobs != 1 && o.solve != 0) return {o, "--jobs needs --solve all"};
    if (!o.screenshots.empty() && !o.demo) return {o, "--screenshots needs --demo"};
    if (o.demoLevel && !o.demo) return {o, "--demo-level needs --demo"};
    // The test above has already tied --screenshots to --demo, so asking for the folder is enough
    // to require both.
    if (o.every && o.screenshots.empty()) return {o, "--every needs --demo --screenshots DIR"};
    // Demo writes its own scenario and puts its path in the script option, so a script given by
    // the player would be lost.
    if (o.demo && (o.solve || !o.script.empty() || o.level || o.workshop))
        return {
            o,
            "--demo plays the campaign by itself; drop --solve, --script, --level and --workshop"};
    // The values are tested for presence, not for being non-zero, so "--level 0" is caught too.
    // When several clash, the message names the first in this list, whatever the order on the
    // command line.
    if (!o.replay.empty()) {
        // A replay brings its own start: these would only make it play another game.
        for (auto [given, flag] : {std::pair{o.level.has_value(), "--level"},
                                   {o.workshop, "--workshop"},
                                   {o.seed.has_value(), "--seed"},
                                   {o.resetProgress, "--reset-progress"},
                                   {!o.script.empty(), "--script"},
                                   {!o.record.empty(), "--record"},
                                   {o.frames.has_value(), "--frames"},
                                   {o.seconds.has_value(), "--seconds"}})
            if (given)
                return {o, std::string("--replay takes the level, the seed, the progress and "
                                       "the length from the file; drop ") +
                               flag};
    }
    return r;
}

}  // namespace App
