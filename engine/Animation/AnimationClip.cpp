/*
 * Turns a clip's JSON into tracks of channel curves and a time-ordered list of events, and lets
 * code add curves and events directly. Loading takes two steps: Describe only stores the raw
 * values in _source, and OnLoaded passes them to Read once the registered properties can be looked
 * up. Read hands the entries to ReadTrack and ReadEvent, then settles the length and sorts the
 * events. Errors carry the file and the path of the field, down to the array index.
 */
#include "engine/Animation/AnimationClip.h"

#include <algorithm>

#include "engine/Animation/AnimationCurveCodec.h"
#include "engine/Animation/AnimationProperties.h"
#include "engine/Core/FieldsJson.h"
#include "engine/Core/Runtime.h"

namespace Engine::Animation {

namespace {
const char* const kClipKeys[] = {"length", "loop", "curves", "events"};

std::string Indexed(const Fields& f, const std::string& name, size_t i) {
    return f.FieldPath(name + "[" + std::to_string(i) + "]");
}

std::string ChannelList(const AnimatedProperty& p) {
    std::string out;
    for (auto& c : p.channels) out += (out.empty() ? "" : ", ") + c;
    return out;
}
}  // namespace

// _source starts as an empty object, not null, so a clip with no fields still passes Read's object
// check.
AnimationClip::AnimationClip() : _source(std::make_unique<Json>(Json::object())) {}
AnimationClip::~AnimationClip() = default;

void AnimationClip::Describe(Fields& f) {
    // Kept as written; OnLoaded checks it against the registered properties.
    for (const char* key : kClipKeys) {
        Json& source = *_source;
        // A key the clip never had is left out when writing, so it does not turn up as a null.
        if (f.Writing() && !source.contains(key)) continue;
        Json value = source.contains(key) ? source[key] : Json();
        f(key, value);
        if (f.Reading() && !value.is_null()) source[key] = value;
    }
}

void AnimationClip::OnLoaded(Runtime& runtime) {
    const std::string file = Path() + ".json";
    Read(*_source, file, "", AnimationProperties::ForLoading(runtime, file));
}

void AnimationClip::Read(const Json& body, const std::string& file, const std::string& prefix,
                         const AnimationProperties& properties) {
    if (!body.is_object()) throw ContentError(file, prefix, "expected a clip object");
    // Fields works on a mutable Json, so the const body is copied first.
    Json copy = body;
    Fields f(Fields::Mode::Read, copy, nullptr, file, prefix);
    // Stays negative when the clip gives no length; an explicit negative is refused below, so the
    // later test for a negative length means "derive it".
    float length = -1.0f;
    f("length", length);
    if (copy.contains("length") && length < 0.0f) f.Fail("length", "must not be negative");
    f("loop", _loop);
    Json curves = Json::array(), events = Json::array();
    f("curves", curves);
    f("events", events);
    if (!curves.is_array()) f.Fail("curves", "expected an array of curve entries");
    if (!events.is_array()) f.Fail("events", "expected an array of events");
    // Has to follow the reads above, since a key counts as known only once it has been visited; a
    // misspelt one is reported here.
    for (auto& key : f.UnvisitedKeys()) f.Fail(key, "no such field on an animation clip");

    // Reading again replaces the earlier tracks and events instead of adding to them.
    _tracks.clear();
    _events.clear();
    for (size_t i = 0; i < curves.size(); ++i)
        ReadTrack(curves[i], file, Indexed(f, "curves", i), properties);
    for (size_t i = 0; i < events.size(); ++i) ReadEvent(events[i], file, Indexed(f, "events", i));

    // The derived length is the latest curve end or event time: curves ending at 0.5 and 1.2 with
    // an event at 1.5 give 1.5, and an empty clip gives 0.
    if (length < 0.0f) {
        length = 0.0f;
        for (auto& t : _tracks)
            for (auto& c : t.channels)
                if (c) length = std::max(length, c->EndTime());
        for (auto& e : _events) length = std::max(length, e.time);
    }
    _length = length;
    // Runs before the sort, while i is still the event's position in the file and the message can
    // point at the right entry.
    for (size_t i = 0; i < _events.size(); ++i)
        if (_events[i].time > _length)
            throw ContentError(file, Indexed(f, "events", i) + ".time",
                               "is after the end of the clip (" + std::to_string(_length) + " s)");
    // Stable, so events at the same time keep their order from the file.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
}

void AnimationClip::ReadTrack(const Json& j, const std::string& file, const std::string& field,
                              const AnimationProperties& properties) {
    if (!j.is_object())
        throw ContentError(file, field, "expected {\"path\", \"property\", channel curves...}");
    Json copy = j;
    Fields f(Fields::Mode::Read, copy, nullptr, file, field);
    Track track;
    f("path", track.path);
    if (!copy.contains("property")) f.Fail("property", "missing: which property to animate");
    f("property", track.property);
    const AnimatedProperty* property = properties.Find(track.property);
    if (!property)
        f.Fail("property",
               "unknown property \"" + track.property + "\" (known: " + properties.Names() + ")");
    // An absent curve gives nullopt, which lets the caller fall back to "all"; a curve that is
    // present but has no keys is an error.
    auto readCurve = [&f, &copy](const std::string& name) -> std::optional<AnimationCurve> {
        if (!copy.contains(name)) return std::nullopt;
        AnimationCurve curve;
        f(name, curve);
        if (curve.Empty()) f.Fail(name, "a curve needs at least one key");
        return curve;
    };
    const std::optional<AnimationCurve> all = readCurve("all");
    bool any = false;
    for (size_t c = 0; c < property->channels.size(); ++c) {
        auto curve = readCurve(property->channels[c]);
        // A channel's own curve wins over "all". For r, g, b, a with "all" and "a" given, r, g and
        // b take "all" and a takes its own.
        track.channels[c] = curve ? curve : all;
        any = any || track.channels[c].has_value();
    }
    // The allowed names depend on the property, so this check waits until its channels have been
    // read.
    for (auto& key : f.UnvisitedKeys())
        f.Fail(key, "no such channel on \"" + track.property +
                        "\" (channels: " + ChannelList(*property) + ", or all)");
    if (!any) throw ContentError(file, field, "names no channel curve");
    _tracks.push_back(std::move(track));
}

void AnimationClip::ReadEvent(const Json& j, const std::string& file, const std::string& field) {
    if (!j.is_object()) throw ContentError(file, field, "expected {\"time\", \"name\"}");
    Json copy = j;
    Fields f(Fields::Mode::Read, copy, nullptr, file, field);
    Event event;
    if (!copy.contains("time")) f.Fail("time", "missing");
    if (!copy.contains("name")) f.Fail("name", "missing");
    f("time", event.time);
    f("name", event.name);
    if (event.time < 0.0f) f.Fail("time", "must not be negative");
    if (event.name.empty()) f.Fail("name", "must not be empty");
    for (auto& key : f.UnvisitedKeys()) f.Fail(key, "no such field on an animation event");
    _events.push_back(std::move(event));
}

// Finds the first track with this path and property, or appends an empty one. ReadTrack does not
// merge this way: two entries for the same pair in a file stay separate tracks.
AnimationClip::Track& AnimationClip::TrackFor(const std::string& path,
                                              const std::string& property) {
    for (auto& t : _tracks)
        if (t.path == path && t.property == property) return t;
    _tracks.push_back({path, property, {}});
    return _tracks.back();
}

// Replaces any curve already on the channel. An out-of-range channel is clamped, so -1 lands on 0
// and 7 on 3. _length is not updated.
void AnimationClip::AddCurve(const std::string& path, const std::string& property, int channel,
                             AnimationCurve curve) {
    TrackFor(path, property).channels[static_cast<size_t>(std::clamp(channel, 0, 3))] =
        std::move(curve);
}

// Relies on _events being sorted and keeps it so; a new event goes after those at the same time,
// matching the stable sort in Read.
void AnimationClip::AddEvent(float time, std::string name) {
    auto at = std::upper_bound(_events.begin(), _events.end(), time,
                               [](float t, const Event& e) { return t < e.time; });
    _events.insert(at, {time, std::move(name)});
}

}  // namespace Engine::Animation
