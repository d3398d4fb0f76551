/*
 * Checks level plans and turns each into two JSON documents: a course template and a scene that
 * names it by path. BuildFile reads, checks and builds one plan; MakeContent does this for each
 * level file and writes the results, then the scenery templates. Check has to pass before Build,
 * because the builders read fields and look up names without testing them. The road is shared out:
 * Scene lays it up to the first Fall, Course lays the stretches after each gap, and both must use
 * the same finish and PlanBounds.
 */
#include "app/Levels/LevelBuilder.h"

#include <cmath>
#include <cstdio>

#include "app/Levels/IndentedJson.h"
#include "app/Levels/PlanBounds.h"
#include "app/Solver/PartTable.h"
#include "engine/Core/AtomicFile.h"
#include "engine/Core/JsonReader.h"

namespace App::Levels {

namespace {

using Json = LevelBuilder::Json;
using B = PlanBounds;

// Each name is also a template name under Templates/Course, and CheckItem's error text spells the
// list out, so a new kind touches all three.
const char* const kKinds[] = {"Sand", "Fire", "Rock", "Barrier", "Fall", "Enemy", "Pickup"};
// The component that pays for each kind that is cleared: its `money` scene field.
const std::map<std::string, std::string> kPays = {{"Sand", "ObstacleSand"},
                                                  {"Fire", "ObstacleFire"},
                                                  {"Rock", "ObstacleRock"},
                                                  {"Barrier", "ObstacleRock"},
                                                  {"Fall", "Fall"}};
// Scene refers to Generated/Scenery/ plus one of these names, so each needs its entry in
// SceneryTemplates.
const char* const kSceneryKinds[] = {"Tree", "Pine", "Bush", "Cactus", "Boulder", "Crate"};

// Channels of 0 to 255 become fractions rounded to three decimals, with full alpha: 120 / 255 =
// 0.47058... is written as 0.471.
Json Rgb(int r, int g, int b) {
    auto c = [](int v) { return std::round(v / 255.0 * 1000.0) / 1000.0; };
    return Json::array({c(r), c(g), c(b), 1.0});
}

// `road` and `ground` are colours, while `sun` is the rotation given to the light's node.
struct Look {
    const char* name;
    Json road, ground, sun;
};

// Built on the first call and constant from then on, which is why FindLook may hand out pointers
// into it.
const std::vector<Look>& Looks() {
    static const std::vector<Look> looks = {
        {"Meadow", Json::array({0.36, 0.37, 0.4, 1}), Json::array({0.45, 0.72, 0.35, 1}),
         Json::array({50, -60, 0})},
        {"Desert", Rgb(120, 100, 80), Rgb(226, 190, 120), Json::array({60, -40, 0})},
        {"Quarry", Rgb(80, 80, 86), Rgb(150, 140, 130), Json::array({45, -70, 0})},
        {"Dusk", Rgb(70, 66, 80), Rgb(70, 110, 80), Json::array({25, -80, 0})},
        {"Snow", Rgb(110, 115, 125), Rgb(235, 240, 245), Json::array({40, -50, 0})},
    };
    return looks;
}

// Null for an unknown name. Check turns that into an error; Course and Scene use the pointer
// untested.
const Look* FindLook(const std::string& name) {
    for (const auto& look : Looks())
        if (name == look.name) return &look;
    return nullptr;
}

// For error texts: %g drops idle zeros, so 40.0 prints as 40.
std::string G(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

bool IsNumber(const Json& j) {
    return j.is_number();
}
double D(const Json& j) {
    return j.get<double>();
}
// A difference keeps a whole number whole, as the plan wrote it.
Json Minus(const Json& a, const Json& b) {
    // 30 and 12 give 18, but 30 and 12.5 give 17.5, and the two kinds look different in the
    // written file.
    if (a.is_number_integer() && b.is_number_integer())
        return a.get<long long>() - b.get<long long>();
    return D(a) - D(b);
}

// A missing key, a value that is no number and one out of range share one message. Both bounds are
// allowed values.
bool Number(const Json& obj, const std::string& where, const char* key, double low, double high,
            std::string& error) {
    const Json* v = obj.contains(key) ? &obj[key] : nullptr;
    if (v && IsNumber(*v) && D(*v) >= low && D(*v) <= high) return true;
    error = where + ": '" + key + "' must be a number from " + G(low) + " to " + G(high);
    return false;
}

// Callers must have seen that 'money' is there, as [] on a const object may not be used with a
// missing key. The 10000 in the text has to keep step with kMostMoney.
bool Coins(const Json& obj, const std::string& where, std::string& error) {
    const Json& v = obj["money"];
    if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= B::kMostMoney)
        return true;
    error = where + ": 'money' must be a whole number of coins from 0 to 10000";
    return false;
}

// Titles are printed and drawn: no control character, nothing longer than a line.
bool PlainText(const Json& v, size_t shortest) {
    if (!v.is_string()) return false;
    const std::string text = v.get<std::string>();
    // Read as unsigned, the bytes of UTF-8 letters are 0x80 and up; as signed chars they could be
    // negative and pass for control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return text.size() >= shortest && text.size() <= B::kLongestTitle;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

Json Mesh(const char* kind, Json size, const Json& color) {
    return Json{{"type", "MeshRenderer"},
                {"mesh", kind},
                {"size", std::move(size)},
                {"materials", Json::array({Json{{"color", color}}})}};
}

// Without a rotation the field is left out altogether, not written as null.
Json Shape(const char* name, const char* kind, Json size, const Json& color, Json position,
           Json rotation = nullptr) {
    Json n{{"name", name}, {"position", std::move(position)}};
    if (!rotation.is_null()) n["rotation"] = std::move(rotation);
    n["components"] = Json::array({Mesh(kind, std::move(size), color)});
    return n;
}

}  // namespace

bool LevelBuilder::ReadCatalogue(const std::filesystem::path& contentDir,
                                 std::map<std::string, int>& parts, std::string& error) {
    // Read into a local table first, so a failed read leaves the caller's `parts` as it was.
    Solver::PartTable table;
    if (!Solver::PartTable::Read(contentDir, table, error)) return false;
    parts = table.Ids();
    return true;
}

// Stops at the first fault and describes it in `error`. The finish comes first because the ranges
// for course and scenery items are worked out from it.
bool LevelBuilder::Check(const Json& plan, const std::string& where, std::string& error) const {
    if (!plan.is_object()) {
        error = where + ": not an object";
        return false;
    }
    if (!Number(plan, where, "finish", B::kShortestRoad, B::kLongestRoad, error)) return false;
    const double finish = D(plan["finish"]);
    if (plan.contains("money") && !Coins(plan, where, error)) return false;
    if (plan.contains("title") && !PlainText(plan["title"], 0)) {
        error = where + ": 'title' must be text of at most 40 characters, none a control";
        return false;
    }
    // A look that is not text becomes "?", which is no look's name, so it gets the same message as
    // an unknown one.
    const std::string look =
        plan.contains("look") && plan["look"].is_string() ? plan["look"].get<std::string>() : "?";
    if (plan.contains("look") && !FindLook(look)) {
        std::vector<std::string> names;
        for (const auto& l : Looks()) names.push_back(l.name);
        error = where + ": 'look' must be one of " + Joined(names);
        return false;
    }
    if (plan.contains("tutorial") && !plan["tutorial"].is_boolean()) {
        error = where + ": 'tutorial' must be true or false";
        return false;
    }
    // A plan without a course counts as having an empty one.
    const Json course = plan.contains("course") ? plan["course"] : Json::array();
    if (!course.is_array() || course.size() > B::kMostItems) {
        error = where + ": 'course' must be a list of at most 500 items";
        return false;
    }
    // Starts far down so that the first item has nothing to come after. CheckItem updates `last`
    // and `taken` as it goes, so the items must be checked in list order.
    double last = -1e9;
    std::map<double, size_t> taken;
    for (size_t i = 0; i < course.size(); ++i)
        if (!CheckItem(course[i], where + ", course[" + std::to_string(i) + "]", finish, last,
                       taken, i, error))
            return false;
    return CheckScenery(plan, where, finish, error);
}

bool LevelBuilder::CheckItem(const Json& item, const std::string& where, double finish,
                             double& last, std::map<double, size_t>& taken, size_t index,
                             std::string& error) const {
    bool known = false;
    // is_object is asked first because value() throws on anything else. A missing kind gives null,
    // which equals none of the names.
    for (const char* k : kKinds)
        known = known || (item.is_object() && item.value("kind", Json()) == k);
    if (!known) {
        error = where + ": 'kind' must be one of Sand, Fire, Rock, Barrier, Fall, Enemy, Pickup";
        return false;
    }
    if (!Number(item, where, "at", B::kFirstItem, finish - B::kClearOfFinish, error)) return false;
    const double at = D(item["at"]);
    // Equal distances pass here: a crate may stand at 40 together with Sand at 40, while Sand and
    // Fire both at 40 are refused below.
    if (at < last) {
        error = where + ": 'at' " + G(at) + " comes before the item above it (" + G(last) +
                "); keep the course in order";
        return false;
    }
    last = at;
    const std::string kind = item["kind"].get<std::string>();
    if (kind != "Pickup") {  // monsters too: the game keeps one obstacle per distance
        // emplace keeps the older entry when the distance is taken, so `other` gives the index of
        // the item that was there first, for the message.
        const auto [other, fresh] = taken.emplace(at, index);
        if (!fresh) {
            error = where + ": 'at' " + G(at) + " is where course[" +
                    std::to_string(other->second) +
                    "] stands; two obstacles cannot share a distance";
            return false;
        }
    }
    if (item.contains("money")) {
        // Enemy and Pickup have no entry in kPays, hence the two wordings.
        if (!kPays.count(kind)) {
            error = where + ": 'money': " + (kind == "Enemy" ? "a monster" : "a crate") +
                    " pays nothing";
            return false;
        }
        if (!Coins(item, where, error)) return false;
    }
    // The order of the tests matters: the name is fetched and looked up only once it is known to
    // be there and to be text. Course later calls at() on the same map.
    if (kind == "Pickup" && (!item.contains("part") || !item["part"].is_string() ||
                             !_parts.count(item["part"].get<std::string>()))) {
        std::vector<std::string> names;
        for (const auto& [name, id] : _parts) names.push_back(name);
        error = where + ": 'part' must be one of " + Joined(names);
        return false;
    }
    // Checked on any kind of item, though Course reads it for crates alone.
    if (item.contains("height") &&
        !Number(item, where, "height", B::kLowestCrate, B::kHighestCrate, error))
        return false;
    if (item.contains("name") && !PlainText(item["name"], 1)) {
        error = where + ": 'name' must be text of 1 to 40 characters, none a control";
        return false;
    }
    return true;
}

// Unlike the course, scenery may come in any order and share a distance. It may also stand up to
// 40 past the end of the road.
bool LevelBuilder::CheckScenery(const Json& plan, const std::string& where, double finish,
                                std::string& error) const {
    const Json scenery = plan.contains("scenery") ? plan["scenery"] : Json::array();
    if (!scenery.is_array() || scenery.size() > B::kMostItems) {
        error = where + ": 'scenery' must be a list of at most 500 items";
        return false;
    }
    for (size_t i = 0; i < scenery.size(); ++i) {
        const Json& item = scenery[i];
        const std::string at = where + ", scenery[" + std::to_string(i) + "]";
        bool known = false;
        for (const char* k : kSceneryKinds)
            known = known || (item.is_object() && item.value("kind", Json()) == k);
        if (!known) {
            error = at + ": 'kind' must be one of Tree, Pine, Bush, Cactus, Boulder, Crate";
            return false;
        }
        if (!Number(item, at, "at", B::kRoadStart, finish + B::kRoadPastFinish + 40, error))
            return false;
        if (item.contains("side") && item["side"] != "far" && item["side"] != "near") {
            error = at + ": 'side' must be far or near";
            return false;
        }
        // Never negative: the side decides the sign when Scene places the item.
        if (item.contains("distance") && !Number(item, at, "distance", 2, 60, error)) return false;
    }
    return true;
}

// `coursePath` goes only into the scene, as the name it finds the course by, so the caller must
// store the course under that path.
LevelBuilder::Built LevelBuilder::Build(const Json& plan, const std::string& coursePath) const {
    return Built{Course(plan), Scene(plan, coursePath)};
}

// Lays a box 6 wide and 1 thick from `start` to `end` along z. A node's position is its centre, so
// z is the midpoint, and y = -0.5 brings the road's surface to 0.
Json LevelBuilder::RoadPiece(const std::string& name, const Json& start, const Json& end,
                             const Json& look, bool stripes) {
    const Json length = Minus(end, start);
    Json n{{"name", name},
           {"position", Json::array({0, -0.5, (D(start) + D(end)) / 2})},
           {"components",
            Json::array({Json{{"type", "BoxCollider"}, {"size", Json::array({6, 1, length})}},
                         Mesh("Box", Json::array({6, 1, length}), look["road"])})}};
    if (stripes) {
        Json list = Json::array();
        // Stripes stand 4, 12, 20... from the start, the last at least 1 before the end: a length
        // of 30 gives floor(25 / 8) + 1 = 4, at 4, 12, 20 and 28. floor matters for short pieces:
        // a length of 4 gives -1 + 1 = 0 stripes, where plain truncation would give one.
        const long long count = static_cast<long long>(std::floor((D(length) - 5) / 8)) + 1;
        for (long long k = 0; k < count; ++k)
            list.push_back(Json{{"template", "Templates/RoadStripe"},
                                {"name", "Stripe" + std::to_string(k)},
                                {"position", Json::array({0, 0.51, 4 + 8 * k})}});
        // Moved back by half the length, so that the stripes count from the start of the piece and
        // not from its centre. Their 0.51 lies just above the box's top at 0.5.
        n["children"] = Json::array({Json{{"name", "Stripes"},
                                          {"position", Json::array({0, 0, -D(length) / 2})},
                                          {"children", std::move(list)}}});
    }
    return n;
}

Json LevelBuilder::Course(const Json& plan) const {
    const Json look = [&] {
        const Look* l = FindLook(plan.value("look", std::string("Meadow")));
        return Json{{"road", l->road}, {"ground", l->ground}};
    }();
    const Json course = plan.value("course", Json::array());
    // The plan's amount stands in for items that name none of their own; without either it is
    // kDefaultMoney.
    const Json planMoney = plan.value("money", Json(B::kDefaultMoney));
    Json children = Json::array();
    std::map<std::string, int> counts;
    std::vector<Json> falls;
    for (const auto& item : course) {
        const std::string kind = item["kind"].get<std::string>();
        // A named item leaves the numbering of the others as it was.
        if (!item.contains("name")) ++counts[kind];
        Json inst{{"name", item.contains("name") ? item["name"].get<std::string>()
                                                 : kind + std::to_string(counts[kind])},
                  {"template", "Templates/Course/" + kind},
                  {"position", Json::array({0, 0, item["at"]})}};
        // The crate hangs at its own height, and the part's name becomes the catalogue's id,
        // written over the template's BonusBase field.
        if (kind == "Pickup") {
            inst["position"] = Json::array({0, item.value("height", Json(1.2)), item["at"]});
            inst["overrides"] = Json::array({Json{
                {"node", ""},
                {"component", "BonusBase"},
                {"fields", Json{{"_idDetail", _parts.at(item["part"].get<std::string>())}}}}});
        }
        const Json money = item.value("money", planMoney);
        // An amount equal to kDefaultMoney gets no override, which leaves the template's own in
        // force. Assigning the whole list loses nothing, since Pickup, the other kind with
        // overrides, is not in kPays.
        if (kPays.count(kind) && D(money) != B::kDefaultMoney)
            inst["overrides"] = Json::array({Json{
                {"node", ""}, {"component", kPays.at(kind)}, {"fields", Json{{"money", money}}}}});
        children.push_back(std::move(inst));
        // Check keeps the course in order, so these distances rise, as the loop below needs.
        if (kind == "Fall") falls.push_back(item["at"]);
    }
    // The road after each gap, to the next gap or past the finish.
    const Json end = D(plan["finish"]) + B::kRoadPastFinish;
    // With falls at 60 and 100, the first piece runs from 60 + kGap to 100 and the second from 100
    // + kGap to the road's end. Without a fall there is no piece here, and Scene's road covers the
    // full length.
    for (size_t k = 0; k < falls.size(); ++k) {
        const Json start = D(falls[k]) + B::kGap;
        const Json stop = k + 1 < falls.size() ? falls[k + 1] : end;
        // When the next fall begins before this gap is over, there is no road between them, and a
        // piece would have no length or a negative one.
        if (D(stop) > D(start))
            children.push_back(
                RoadPiece(k == 0 ? "RoadAfterFall" : "RoadAfterFall" + std::to_string(k + 1), start,
                          stop, look, true));
    }
    children.push_back(Json{{"name", "Finish"},
                            {"template", "Templates/Course/Finish"},
                            {"position", Json::array({0, 0, plan["finish"]})}});
    children.push_back(Json{
        {"name", "Pool"},
        {"position", Json::array({0, 0, 0})},
        {"components",
         Json::array(
             {Json{{"type", "Pool"}, {"_template", "Templates/Course/HitFx"}, {"_amount", 6}}})}});
    return Json{{"type", "NodeTemplate"},
                {"node", Json{{"name", "Course"},
                              {"position", Json::array({0, 0, 0})},
                              {"components", Json::array()},
                              {"children", std::move(children)}}}};
}

Json LevelBuilder::Scene(const Json& plan, const std::string& coursePath) {
    const Look* l = FindLook(plan.value("look", std::string("Meadow")));
    const Json look{{"road", l->road}, {"ground", l->ground}};
    const Json finish = plan["finish"];
    // The first stretch ends at the first Fall, or past the finish if there is none. What follows
    // a gap is laid by Course.
    Json end = D(finish) + B::kRoadPastFinish;
    for (const auto& item : plan.value("course", Json::array()))
        if (item["kind"] == "Fall") {
            end = item["at"];
            break;
        }
    // The full length with its gaps, for the ground; `end` may lie well before it.
    const double length = D(finish) + B::kRoadPastFinish - B::kRoadStart;
    Json nodes = Json::array({Json{{"name", "LevelMarker"}}});
    // The ground is a child of this node, so its z is the distance between two centres. For a road
    // from 0 to 200 with the first fall at 60, that is 100 - 30 = 70. Its extra 200 of length
    // gives 100 beyond each end.
    Json road = RoadPiece("Road", B::kRoadStart, end, look, true);
    // The ground lies under the whole course, not only under this first stretch of road.
    road["children"].push_back(
        Json{{"name", "Ground"},
             {"position", Json::array({0, -0.6,
                                       (B::kRoadStart + D(finish) + B::kRoadPastFinish) / 2 -
                                           (B::kRoadStart + D(end)) / 2})},
             {"components",
              Json::array({Mesh("Box", Json::array({400, 0.2, length + 200}), l->ground)})}});
    nodes.push_back(std::move(road));
    nodes.push_back(Json{{"name", "GameManager"},
                         {"components", Json::array({Json{{"type", "GameManager"},
                                                          {"_player", "Templates/Player"},
                                                          {"_cam", "MainCamera"},
                                                          {"_fps", 30}}})}});
    // The camera stands at x = 16 and looks across the road, so positive x is the near side and
    // negative x the far side for the scenery below.
    nodes.push_back(Json{{"name", "MainCamera"},
                         {"position", Json::array({16, 4.6, 0.5})},
                         {"rotation", Json::array({0, -90, 0})},
                         {"components", Json::array({Json{{"type", "Camera"}, {"fieldOfView", 55}},
                                                     Json{{"type", "FollowCamera"},
                                                          {"offset", Json::array({16, 3, 0.5})},
                                                          {"lookOffset", Json::array({0, -4, 0.5})},
                                                          {"smoothTime", 0.15}}})}});
    nodes.push_back(Json{{"name", "Sun"},
                         {"rotation", l->sun},
                         {"components", Json::array({Json{{"type", "Light"}}})}});
    nodes.push_back(Json{{"template", "Templates/Screens"}, {"name", "Canvas"}});
    if (plan.value("tutorial", false))
        nodes.push_back(Json{{"template", "Templates/Tutorial"}, {"name", "Tutorial"}});
    nodes.push_back(Json{{"name", "Course"}, {"template", coursePath}});
    Json scenery = Json::array();
    const Json items = plan.value("scenery", Json::array());
    for (size_t i = 0; i < items.size(); ++i) {
        const Json& item = items[i];
        const bool far = item.value("side", std::string("far")) == "far";
        const Json distance = item.value("distance", Json(far ? 8 : 5));
        // A whole distance stays whole after the sign is put on: 8 on the far side is written as
        // -8, not -8.0.
        const Json x = distance.is_number_integer()
                           ? Json((far ? -1 : 1) * distance.get<long long>())
                           : Json((far ? -1 : 1) * D(distance));
        const std::string kind = item["kind"].get<std::string>();
        // The number is the place in the plan's list, counted over all kinds, so a Tree followed
        // by a Bush become Tree0 and Bush1 and no name comes twice.
        scenery.push_back(Json{{"template", "Generated/Scenery/" + kind},
                               {"name", kind + std::to_string(i)},
                               {"position", Json::array({x, 0, item["at"]})}});
    }
    if (!scenery.empty()) nodes.push_back(Json{{"name", "Scenery"}, {"children", scenery}});
    return Json{{"type", "Scene"}, {"nodes", std::move(nodes)}};
}

// Each entry is the list of child shapes for one kind, placed around a node that stands at ground
// height. The Tree's trunk, 2.4 high and centred at 1.2, starts at 0; its crown, 2.4 high and
// centred at 3.2, starts at 2.0 and so covers the top of the trunk.
Json LevelBuilder::SceneryTemplates() {
    const Json trunk = Rgb(110, 75, 45), pineTrunk = Rgb(100, 70, 40), cactus = Rgb(70, 140, 80);
    auto a = [](auto... v) { return Json::array({v...}); };
    return Json{
        {"Tree", a(Shape("Trunk", "Cylinder", a(0.5, 2.4, 0.5), trunk, a(0, 1.2, 0)),
                   Shape("Crown", "Sphere", a(2.6, 2.4, 2.6), Rgb(60, 140, 60), a(0, 3.2, 0)))},
        {"Pine", a(Shape("Trunk", "Cylinder", a(0.4, 1.4, 0.4), pineTrunk, a(0, 0.7, 0)),
                   Shape("Crown", "Cone", a(2.2, 3.6, 2.2), Rgb(40, 110, 70), a(0, 3.0, 0)))},
        {"Bush", a(Shape("Leaves", "Sphere", a(1.6, 1.0, 1.4), Rgb(80, 150, 70), a(0, 0.45, 0)))},
        {"Cactus",
         a(Shape("Stem", "Cylinder", a(0.6, 3.0, 0.6), cactus, a(0, 1.5, 0)),
           Shape("Arm", "Cylinder", a(0.35, 1.2, 0.35), cactus, a(0, 1.9, 0.6), a(30, 0, 0)))},
        {"Boulder",
         a(Shape("Stone", "Sphere", a(2.2, 1.5, 1.9), Rgb(130, 128, 125), a(0, 0.6, 0)))},
        {"Crate",
         a(Shape("Box", "Box", a(1.2, 1.2, 1.2), Rgb(170, 120, 70), a(0, 0.6, 0), a(0, 20, 0)))},
    };
}

// `built` is set only when reading, parsing and checking have all passed. Each error starts with
// the file's path.
bool LevelBuilder::BuildFile(const std::filesystem::path& file, const std::string& coursePath,
                             Built& built, std::string& error) const {
    std::string text, problem;
    Json plan;
    const std::string where = file.string();
    if (!Engine::JsonReader::ReadFile(file, text, problem)) {
        error = where + ": " + problem;
        return false;
    }
    // With false as the last argument, bad JSON gives a discarded value instead of an exception.
    plan = Json::parse(text, nullptr, false);
    if (plan.is_discarded()) {
        error = where + ": not a JSON file";
        return false;
    }
    if (!Check(plan, where, error)) return false;
    built = Build(plan, coursePath);
    return true;
}

// Returns 0, or 1 at the first failure after describing it on `err`; files written before that
// stay.
int LevelBuilder::MakeContent(const std::filesystem::path& contentDir,
                              const std::filesystem::path& outDir, std::ostream& err) const {
    // Sorted by number, so Level2 is built before Level10 and the order does not depend on how the
    // directory lists its files.
    std::map<int, std::filesystem::path> plans;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(contentDir / "Levels", ec)) {
        const std::string name = e.path().filename().string();
        // `tail` shows that the match got as far as the final n, since sscanf cannot otherwise
        // report unmatched text after %d. Comparing with the rebuilt name then refuses
        // Level03.json, which reads as 3, and Level3.jsonx.
        int n = 0;
        char tail = 0;
        if (std::sscanf(name.c_str(), "Level%d.jso%c", &n, &tail) == 2 && tail == 'n' &&
            name == "Level" + std::to_string(n) + ".json")
            plans[n] = e.path();
    }
    const auto generated = outDir / "Generated";
    // Reports its own failure, so the callers below just return.
    auto write = [&](const std::filesystem::path& file, const Json& j) {
        std::string cause;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (Engine::AtomicFile::Write(file, IndentedJson::Write(j), cause)) return true;
        err << file.string() << ": " << cause << "\n";
        return false;
    };
    for (const auto& [n, file] : plans) {
        Built built;
        std::string error;
        const std::string level = "Level" + std::to_string(n);
        // This path has to match the file written below, less the output folder and the .json
        // ending.
        if (!BuildFile(file, "Generated/Courses/" + level, built, error)) {
            err << error << "\n";
            return 1;
        }
        // The course goes first: if it cannot be written, no scene that refers to it is written
        // either.
        if (!write(generated / "Courses" / (level + ".json"), built.course) ||
            !write(generated / "Scenes" / (level + ".json"), built.scene))
            return 1;
    }
    // Held in a variable because items() merely refers to its object; called on a temporary, it
    // would leave the loop reading a destroyed value.
    const Json scenery = SceneryTemplates();
    for (const auto& [kind, children] : scenery.items())
        if (!write(generated / "Scenery" / (kind + ".json"),
                   Json{{"type", "NodeTemplate"},
                        {"node", Json{{"name", kind},
                                      {"components", Json::array()},
                                      {"children", children}}}}))
            return 1;
    return 0;
}

}  // namespace App::Levels
