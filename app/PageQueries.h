#pragma once
#include <string>

namespace Engine {
class Runtime;
}

namespace App {

// What the web page may ask the game (its browser test reads the game's state so), one JSON
// text per question; empty for a question it does not know or a node that is not there:
//   "dump PATH"   the node's state, as the scenario command dump writes it
//   "settings"    the saved progress as settings.json holds it
//   "scene"       {"buildIndex":N} of the active scene (a level's is its number)
//   "screen"      {"width":W,"height":H} in drawable pixels
std::string AnswerPage(Engine::Runtime& runtime, const std::string& question);

}  // namespace App
