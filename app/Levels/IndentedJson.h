#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace App::Levels {

// The generated content's one text form: keys in the order written, one space of indent per
// level, ASCII only, and a list of plain numbers kept on one line ("[0, -0.5, 12.0]"). A
// float always shows a fraction ("46.0"), so a value keeps its kind in the file.
class IndentedJson {
public:
    static std::string Write(const nlohmann::ordered_json& value);
    // A level plan as designers write one: a line per key, a line per course item.
    static std::string Plan(const nlohmann::ordered_json& plan);

private:
    static void Add(const nlohmann::ordered_json& value, int depth, std::string& out);
    static std::string Number(const nlohmann::ordered_json& value);
    static std::string Quoted(const std::string& text);
};

}  // namespace App::Levels
