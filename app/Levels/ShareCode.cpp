/*
 * Packs a level plan into bytes and writes them as text, and back. Encode packs the fields, then
 * Seal adds the check and calls Base64; Decode goes through Open, Unbase64 and Unpack, and ends
 * with the builder's check. The bytes carry no field names, so Encode and Unpack must agree on the
 * order and width of each field.
 */
#include "app/Levels/ShareCode.h"

#include <cmath>

#include "app/Hash64.h"

namespace App::Levels {

namespace {

using Json = LevelBuilder::Json;

// A character's position is its six-bit value, so the order is part of the format.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// A name's position is the number stored in a code: reordering would make existing codes mean
// other obstacles. kPickup must stay the position of "Pickup", and the table sizes 7 and 5 are
// repeated in Encode and Unpack.
const char* const kCodeKinds[] = {"Sand", "Fire", "Rock", "Barrier", "Fall", "Enemy", "Pickup"};
const char* const kCodeLooks[] = {"Meadow", "Desert", "Quarry", "Dusk", "Snow"};
constexpr int kPickup = 6;
// The top bit of an item's first byte; the kind has the lower seven. A Pickup with money is 6 |
// 0x80 = 0x86.
constexpr unsigned char kHasMoney = 0x80;

int Index(const char* const* names, int count, const std::string& name) {
    for (int i = 0; i < count; ++i)
        if (name == names[i]) return i;
    return -1;
}

// High byte first: 1234 is 0x04D2 and goes out as 04, D2. Higher bits are dropped, so v must lie
// in 0 to 65535.
void Put16(std::string& out, int v) {
    out += static_cast<char>(v >> 8 & 0xff);
    out += static_cast<char>(v & 0xff);
}

uint32_t Check(std::string_view bytes) {
    Hash64 h;
    h.Add(bytes);
    return static_cast<uint32_t>(h.Value());
}

// Places and lengths are kept in tenths: what the editor snaps to.
bool Tenths(const Json& v, int& out) {
    const double t = v.get<double>() * 10.0;
    out = static_cast<int>(std::lround(t));
    // The tolerance forgives binary rounding, but 12.34 gives 123.4, which is 0.4 from 123, and is
    // refused. Two bytes reach 6553.5.
    return std::fabs(t - out) < 1e-6 && out >= 0 && out <= 65535;
}

// Whole places come back as integers: 200 gives 20, 125 gives 12.5.
Json FromTenths(int t) {
    return t % 10 == 0 ? Json(t / 10) : Json(t / 10.0);
}

// Reads the packed bytes in order; past the end it only says so.
struct Reader {
    const std::string& bytes;
    size_t at = 0;
    // Stays set once raised, so a caller can read several fields and ask once.
    bool short_ = false;
    int Byte() {
        if (at >= bytes.size()) {
            short_ = true;
            return 0;
        }
        return static_cast<unsigned char>(bytes[at++]);
    }
    int Word() {
        // Read in its own statement, because the two sides of | may be evaluated in either order.
        const int hi = Byte();
        return hi << 8 | Byte();
    }
};

}  // namespace

bool ShareCode::LooksLikeCode(const std::string& text) {
    if (text.empty() || text.size() > kLongestCode) return false;
    for (char c : text)
        if (std::string_view(kAlphabet).find(c) == std::string_view::npos) return false;
    return true;
}

bool ShareCode::Encode(const Json& plan, const LevelBuilder& builder, std::string& code,
                       std::string& error) {
    // Comes first because the steps below read finish, kind, place and part without asking whether
    // they are there.
    if (!builder.Check(plan, "the level", error)) return false;
    const Json course = plan.value("course", Json::array());
    if (course.size() > kMostItems) {
        error = "the level has more than 60 items for a code";
        return false;
    }
    std::string bytes(1, static_cast<char>(kVersion));
    const std::string title = plan.value("title", std::string());
    bytes += static_cast<char>(Index(kCodeLooks, 5, plan.value("look", std::string("Meadow"))));
    int finish = 0;
    if (!Tenths(plan["finish"], finish)) {
        error = "the level's finish is not in tenths";
        return false;
    }
    Put16(bytes, finish);
    // 10 also stands for a plan without "money"; Unpack leaves the field out when it reads 10.
    Put16(bytes, plan.value("money", 10));
    bytes += static_cast<char>(title.size());
    bytes += title;
    bytes += static_cast<char>(course.size());
    for (size_t i = 0; i < course.size(); ++i) {
        const Json& item = course[i];
        const int kind = Index(kCodeKinds, 7, item["kind"].get<std::string>());
        int at = 0;
        if (!Tenths(item["at"], at)) {
            error = "course[" + std::to_string(i) + "]'s place is not in tenths";
            return false;
        }
        bytes += static_cast<char>(kind | (item.contains("money") ? kHasMoney : 0));
        Put16(bytes, at);
        // The part is stored as its id less 200, so id 203 becomes 3.
        if (kind == kPickup) bytes += static_cast<char>(builder.Parts().at(item["part"]) - 200);
        if (item.contains("money")) Put16(bytes, item["money"].get<int>());
    }
    code = Seal(bytes);
    return true;
}

std::string ShareCode::Seal(const std::string& bytes) {
    const uint32_t check = Check(bytes);
    std::string sealed = bytes;
    for (int s = 24; s >= 0; s -= 8) sealed += static_cast<char>(check >> s & 0xff);
    return Base64(sealed);
}

bool ShareCode::Open(const std::string& code, std::string& body, std::string& error) {
    if (code.size() > kLongestCode) {
        error = "the code is too long (" + std::to_string(code.size()) +
                " characters; a level code has at most 512)";
        return false;
    }
    std::string bytes;
    bool cleanEnd = true;
    if (!Unbase64(code, bytes, cleanEnd, error)) return false;
    // The shortest body has 8 bytes: version, look, two each for finish and money, title length
    // and item count. The check adds 4.
    if (bytes.size() < 12) {
        error = "the code is cut short";
        return false;
    }
    body = bytes.substr(0, bytes.size() - 4);
    uint32_t check = 0;
    for (size_t i = body.size(); i < bytes.size(); ++i)
        check = check << 8 | static_cast<unsigned char>(bytes[i]);
    if (check != Check(body)) {
        error = "the code is damaged or cut short (its check does not match)";
        return false;
    }
    // Said after the check, so that a code cut short is called that.
    if (!cleanEnd) {
        error = "the code is damaged (its last character is not one a code ends with)";
        return false;
    }
    return true;
}

bool ShareCode::Decode(const std::string& code, const LevelBuilder& builder, Json& plan,
                       std::string& error) {
    std::string body;
    if (!Open(code, body, error)) return false;
    // Open leaves at least 8 bytes, so body[0] exists. The version is settled before Unpack, which
    // knows one layout.
    if (static_cast<unsigned char>(body[0]) != kVersion) {
        error = "the code is from a newer game (level code version " +
                std::to_string(static_cast<unsigned char>(body[0])) + "); update the game";
        return false;
    }
    return Unpack(body, builder, plan, error) && builder.Check(plan, "the code's level", error);
}

bool ShareCode::Unpack(const std::string& bytes, const LevelBuilder& builder, Json& plan,
                       std::string& error) {
    // Starts at 1, past the version byte.
    Reader r{bytes, 1};
    const int look = r.Byte();
    const int finish = r.Word();
    const int money = r.Word();
    std::string title;
    for (int n = r.Byte(); n > 0 && !r.short_; --n) title += static_cast<char>(r.Byte());
    const int count = r.Byte();
    // A byte can say up to 255, so look is bounded before it picks from the table, and count
    // before it drives the loop.
    if (look >= 5 || static_cast<size_t>(count) > kMostItems) {
        error = "the code is damaged (its look or item count is out of range)";
        return false;
    }
    // plan is replaced before the items are read, so after a false return it may lack its course.
    plan = Json{{"title", title}, {"look", kCodeLooks[look]}, {"finish", FromTenths(finish)}};
    if (money != 10) plan["money"] = money;
    Json course = Json::array();
    for (int i = 0; i < count && !r.short_; ++i) {
        const int head = r.Byte(), kind = head & 0x7f;
        if (kind >= 7) {
            error = "the code is damaged (course[" + std::to_string(i) + "] has no kind)";
            return false;
        }
        Json item{{"kind", kCodeKinds[kind]}, {"at", FromTenths(r.Word())}};
        if (kind == kPickup) {
            // An id missing from the catalogue leaves the item without "part", for the builder's
            // check to judge.
            const int id = 200 + r.Byte();
            for (const auto& [name, partId] : builder.Parts())
                if (partId == id) item["part"] = name;
        }
        if (head & kHasMoney) item["money"] = r.Word();
        course.push_back(std::move(item));
    }
    // Catches both misfits: fields running past the end, and bytes left over after the last item.
    if (r.short_ || r.at != bytes.size()) {
        error = "the code is damaged (its items do not fit its length)";
        return false;
    }
    plan["course"] = std::move(course);
    return true;
}

std::string ShareCode::Base64(const std::string& bytes) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        acc = acc << 8 | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[acc >> bits & 63];
        }
    }
    // The last 2 or 4 bits are filled up with zeros below: a lone byte 0x01 gives "AQ".
    if (bits > 0) out += kAlphabet[acc << (6 - bits) & 63];
    return out;
}

// cleanEnd is reported, not failed on, so that Open can compare the check first. "AQ" and "AR"
// both give the byte 0x01, but only "AQ" ends clean.
bool ShareCode::Unbase64(const std::string& text, std::string& bytes, bool& cleanEnd,
                         std::string& error) {
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t v = std::string_view(kAlphabet).find(text[i]);
        if (v == std::string_view::npos || text[i] == 0) {
            error =
                "the code holds a character no level code has (at " + std::to_string(i + 1) + ")";
            return false;
        }
        acc = acc << 6 | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>(acc >> bits & 0xff);
        }
    }
    // One character over a multiple of four adds 6 bits, too few for a byte, so Base64 makes no
    // such length.
    if (text.size() % 4 == 1) {
        error = "the code is cut short";
        return false;
    }
    // Only one text stands for a level: the bits past the last byte are zero.
    cleanEnd = (acc & ((1u << bits) - 1)) == 0;
    return true;
}

}  // namespace App::Levels
