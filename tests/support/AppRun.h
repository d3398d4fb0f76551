#pragma once
#include <string>
#include <vector>

namespace TestSupport {

struct AppResult {
    int code;
    std::string out, err;
};

// Runs the whole app in-process with these arguments (without the program name), capturing
// what it writes to standard output and standard error.
AppResult RunApp(std::vector<std::string> args);

}  // namespace TestSupport
