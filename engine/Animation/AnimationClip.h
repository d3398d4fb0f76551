#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animation/AnimationCurve.h"
#include "engine/Core/Asset.h"
#include "engine/Core/Json.h"

namespace Engine::Animation {

class AnimationProperties;

// Curves that animate node properties over a span of time, and named events at given times.
// File ("Animations/Clips/Hit.json", or inline as a state's "clip" in a controller):
//   {"type":"AnimationClip", "length":0.5, "loop":false,
//    "curves":[{"path":"Panel", "property":"position", "y":{"keys":[[0,0],[0.5,120]]}},
//              {"path":"", "property":"scale", "all":{"keys":[[0,0],[0.5,1]]}}],
//    "events":[{"time":0.25, "name":"Hit"}]}
// "path" names a node below the animated one ("" or absent: that node itself). A curve entry
// holds one curve per channel of its property ("all": every channel it does not name).
// "length" defaults to the last key or event time.
class AnimationClip : public Asset {
public:
    SCRAPDASH_TYPE_NAME("AnimationClip");

    AnimationClip();
    ~AnimationClip() override;

    struct Track {
        std::string path;
        std::string property;
        std::array<std::optional<AnimationCurve>, 4> channels;
    };
    struct Event {
        float time = 0.0f;
        std::string name;
    };

    void Describe(Fields& f) override;
    void OnLoaded(Runtime& runtime) override;

    // Reads a clip body; throws ContentError naming `file` and the field below `prefix`.
    void Read(const Json& body, const std::string& file, const std::string& prefix,
              const AnimationProperties& properties);

    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<Track>& Tracks() const { return _tracks; }
    // In time order.
    const std::vector<Event>& Events() const { return _events; }

    // Building in code (tests, generated content).
    void SetLength(float seconds) { _length = seconds; }
    void SetLoop(bool loop) { _loop = loop; }
    void AddCurve(const std::string& path, const std::string& property, int channel,
                  AnimationCurve curve);
    void AddEvent(float time, std::string name);

private:
    Track& TrackFor(const std::string& path, const std::string& property);
    void ReadTrack(const Json& j, const std::string& file, const std::string& field,
                   const AnimationProperties& properties);
    void ReadEvent(const Json& j, const std::string& file, const std::string& field);

    // As read from the file, built in OnLoaded; boxed, so this header needs Json declared only.
    std::unique_ptr<Json> _source;
    float _length = 0.0f;
    bool _loop = false;
    std::vector<Track> _tracks;
    std::vector<Event> _events;
};

}  // namespace Engine::Animation
