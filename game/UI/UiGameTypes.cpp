#include "UI/UiGameTypes.h"

#include "ShowFPS.h"
#include "UI/ClickLogger.h"
#include "UI/CoinCounter.h"
#include "UI/MoveAndDrop.h"
#include "UI/RotateUI.h"
#include "UI/StartButton.h"
#include "engine/Core/Runtime.h"

void RegisterUiGameTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<UI::RotateUI>("RotateUI");
    components.Register<ShowFPS>("ShowFPS");
    components.Register<UI::ClickLogger>("ClickLogger");
    components.Register<UI::MoveAndDrop>("MoveAndDrop");
    components.Register<UI::StartButton>("StartButton");
    components.Register<UI::CoinCounter>("CoinCounter");
}
