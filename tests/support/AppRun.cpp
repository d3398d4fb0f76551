/*
 * Builds a C-style argv from strings and lends std::cout and std::cerr string buffers while the
 * app runs.
 */
#include "support/AppRun.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "app/App.h"

namespace TestSupport {

AppResult RunApp(std::vector<std::string> args) {
    // English whatever the machine's locale, unless the test chooses.
    if (std::find(args.begin(), args.end(), "--lang") == args.end())
        args.insert(args.begin(), {"--lang", "en"});
    // Goes in last to land at argv[0], before any inserted --lang en.
    args.insert(args.begin(), "scrapdash");
    std::vector<char*> argv;
    // These pointers reach into args, which must stay unchanged until Run returns.
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    const int code = App::Run(static_cast<int>(argv.size()), argv.data());
    // The streams must drop the local buffers before those are destroyed.
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {code, out.str(), err.str()};
}

}  // namespace TestSupport
