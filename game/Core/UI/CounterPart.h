#pragma once
#include <span>
#include <vector>

#include "Details/DetailData.h"
#include "Details/ObstacleType.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Image.h"

namespace Core::UI {

// The part kind that clears an obstacle kind, shown to the player as its tray icon so the
// car can be planned before Done.
class CounterPart {
public:
    // The first catalogue part (never a car body) that counters `kind`; null when none does.
    static const Details::DetailData* For(const std::vector<Details::DetailData*>& catalogue,
                                          Details::ObstacleType kind);
    // Puts that part's icon (and tint) into `image`, or hides the image when there is none.
    static void Show(Engine::UI::Image& image, const Details::DetailData* part);
    // One part to an image, in order; the images left over are hidden.
    static void ShowAll(std::span<Engine::Ref<Engine::UI::Image>> images,
                        const std::vector<const Details::DetailData*>& parts);
};

}  // namespace Core::UI
