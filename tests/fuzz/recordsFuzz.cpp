// The stored part records: decoding is bounded, and a decoded record encodes to text that
// decodes to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Construct/StartDetail.h"
#include "Core/Managament/DetailsId.h"
#include "engine/Storage/RecordJson.h"

namespace {

template <class T>
void RoundTrip(const std::string& text) {
    using Engine::Storage::RecordJson;
    T record;
    if (!RecordJson::Decode(text, record)) return;
    const std::string encoded = RecordJson::Encode(record);
    T again;
    if (!RecordJson::Decode(encoded, again) || RecordJson::Encode(again) != encoded) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RoundTrip<Core::Managament::DetailsId>(text);
    RoundTrip<Construct::StartDetail>(text);
    return 0;
}
