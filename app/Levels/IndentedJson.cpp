/*
 * Renders JSON as text by walking the value and appending to one string. Write leaves the whole
 * tree to the recursive Add, while Plan lays out the top level and its lists itself and calls Add
 * for the values inside. Number and Quoted produce the single values for both.
 */
#include "app/Levels/IndentedJson.h"

#include <cstdio>

namespace App::Levels {

std::string IndentedJson::Write(const nlohmann::ordered_json& value) {
    std::string out;
    Add(value, 0, out);
    return out + "\n";
}

std::string IndentedJson::Plan(const nlohmann::ordered_json& plan) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : plan.items()) {
        out += std::string(first ? "\n" : ",\n") + " " + Quoted(key) + ": ";
        first = false;
        // Single values and empty lists take the general form; a list that gets past here is
        // written as objects, one to a line, such as {"kind": "Sand", "at": 15}.
        if (!value.is_array() || value.empty()) {
            Add(value, 1, out);
            continue;
        }
        out += "[\n";
        for (size_t i = 0; i < value.size(); ++i) {
            out += (i ? ",\n" : "") + std::string("  {");
            bool firstField = true;
            for (const auto& [k, v] : value[i].items()) {
                out += (firstField ? "" : ", ") + Quoted(k) + ": ";
                // Depth 0 suits the plain values of a course item; an object in here would be
                // broken over several lines.
                Add(v, 0, out);
                firstField = false;
            }
            out += "}";
        }
        out += "\n ]";
    }
    return out + "\n}\n";
}

std::string IndentedJson::Number(const nlohmann::ordered_json& value) {
    if (!value.is_number_float()) return value.dump();
    std::string text = value.dump();  // the shortest form that reads back the same
    // Integers have left above, so 46 stays "46" and cannot turn into a float.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

std::string IndentedJson::Quoted(const std::string& text) {
    // Non-ASCII as \u escapes, as every other tool of the content writes it.
    return nlohmann::ordered_json(text).dump(-1, ' ', true);
}

// `depth` is the indent of the line the value starts on. The caller has already written that
// indent and any key, so Add indents just the children and the closing bracket.
void IndentedJson::Add(const nlohmann::ordered_json& value, int depth, std::string& out) {
    const std::string inner(depth + 1, ' '), outer(depth, ' ');
    if (value.is_object()) {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            out += (first ? "" : ",\n") + inner + Quoted(key) + ": ";
            Add(item, depth + 1, out);
            first = false;
        }
        out += "\n" + outer + "}";
    } else if (value.is_array()) {
        if (value.empty()) {
            out += "[]";
            return;
        }
        // A number printed with a positive exponent, such as 1e+20, also sends the list to one
        // item per line.
        bool numbers = true;
        for (const auto& item : value)
            numbers = numbers && item.is_number() && Number(item).find('+') == std::string::npos;
        if (numbers) {
            out += "[";
            for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + Number(value[i]);
            out += "]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < value.size(); ++i) {
            out += (i ? ",\n" : "") + inner;
            Add(value[i], depth + 1, out);
        }
        out += "\n" + outer + "]";
    } else if (value.is_number()) {
        out += Number(value);
    } else if (value.is_string()) {
        out += Quoted(value.get<std::string>());
    } else {
        out += value.dump();
    }
}

}  // namespace App::Levels
