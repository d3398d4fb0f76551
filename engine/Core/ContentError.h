#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// Thrown only while content is being read; caught at the load boundary and turned
// into one log line naming the file and the field.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string field, std::string problem)
        : std::runtime_error(Format(file, field, problem)),
          file(std::move(file)),
          field(std::move(field)),
          problem(std::move(problem)) {}

    static std::string Format(const std::string& file, const std::string& field,
                              const std::string& problem) {
        std::string text = "Content error in " + (file.empty() ? std::string("<memory>") : file);
        if (!field.empty()) text += ", field '" + field + "'";
        return text + ": " + problem;
    }

    std::string file;
    std::string field;
    std::string problem;
};

}  // namespace Engine
