/*
 * Runs two stacked screens, the settings popup and the credits over it, and applies the large text
 * setting to the fonts. _open and _creditsOpen record which are up, and Back closes the upper one
 * first. The text scale is set once in OnCreate, then again whenever the watch from OnStart sees
 * the stored value change.
 */
#include "Core/UI/UISettings.h"

#include "engine/Core/Fields.h"
#include "engine/Core/JsonReader.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"
#include "engine/UI/Fonts.h"

namespace Core::UI {

namespace {
// The settings key read both at creation and by the watch. A missing value reads as 0, which means
// normal size.
constexpr const char* kLargeText = "LargeText";
// The read limit for one credits file, 1,048,576 bytes. It applies to each file and not to the
// joined text.
constexpr size_t kMaxCreditBytes = size_t{1} << 20;

// The files are wrapped for a terminal; the screen wraps them again at its own width, so a
// line break inside a paragraph becomes a space. Blank lines still part paragraphs.
std::string Reflowed(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') continue;
        // A break is lone when no other break stands next to it: "a\nb\n\nc" becomes "a b\n\nc".
        // One at the very end also turns into a space, which the trim below removes.
        const bool lone = c == '\n' && (i == 0 || text[i - 1] != '\n') &&
                          (i + 1 >= text.size() || (text[i + 1] != '\n' && text[i + 1] != '\r'));
        out += lone ? ' ' : c;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}
}  // namespace

const std::vector<std::string>& UISettings::CreditFiles() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good.
    static const std::vector<std::string> files = {"Licences/ScrapDash.txt",
                                                   "Licences/Libraries.txt", "Licences/Fonts.txt"};
    return files;
}

void UISettings::OnCreate() {
    // Before the first frame draws a label at the wrong size.
    ApplyTextScale(GetRuntime().Settings().GetInt(kLargeText, 0) != 0);
}

void UISettings::OnStart() {
    Click(_open_btn.Get(), &UISettings::Open);
    Click(_pauseOpen_btn.Get(), &UISettings::Open);
    Click(_close_btn.Get(), &UISettings::Close);
    Click(_credits_btn.Get(), &UISettings::OpenCredits);
    Click(_creditsClose_btn.Get(), &UISettings::CloseCredits);
    if (_popup) _popup->SetActive(false);
    if (_credits) _credits->SetActive(false);
    // Watches the stored value, so whatever changes the setting only has to write it and need not
    // know this class.
    GetRuntime()
        .WatchChanges<bool>([this] { return GetRuntime().Settings().GetInt(kLargeText, 0) != 0; })
        .Subscribe(*this, [this](bool large) { ApplyTextScale(large); });
}

void UISettings::OnDestroy() {
    _open = _creditsOpen = false;
}

// Null buttons are skipped, so a scene may lack any of them.
void UISettings::Click(Engine::UI::Button* button, void (UISettings::*action)()) {
    if (!button) return;
    button->OnClick().Subscribe(
        *this, [this, action](const Engine::Reactive::Unit&) { (this->*action)(); });
}

void UISettings::Open() {
    _open = true;
    if (_popup) _popup->SetActive(true);
}

// The credits go first, otherwise _creditsOpen would stay true behind a closed popup and the next
// Back would be spent on it.
void UISettings::Close() {
    CloseCredits();
    _open = false;
    if (_popup) _popup->SetActive(false);
}

void UISettings::OpenCredits() {
    // Read each time it opens: nothing is held while nobody reads it.
    _creditsOpen = true;
    if (_credits) _credits->SetActive(true);
    if (!_credits_t) return;
    _credits_t->SetText(CreditsText());
    if (_creditsContent) {
        // Only the height follows the text; the width is kept. The text has to be set before this,
        // because its size is what gets measured.
        const glm::vec2 size = _creditsContent->SizeDelta();
        _creditsContent->SetSizeDelta({size.x, _credits_t->TextSize().y});
    }
}

void UISettings::CloseCredits() {
    _creditsOpen = false;
    if (_credits) _credits->SetActive(false);
    if (_credits_t) _credits_t->SetText("");
}

// One layer per call: with the credits up, the first call closes them, the second closes the popup
// and the third returns false, leaving the key to the caller.
bool UISettings::Back() {
    if (_creditsOpen) {
        CloseCredits();
        return true;
    }
    if (!_open) return false;
    Close();
    return true;
}

std::string UISettings::CreditsText() const {
    std::string out;
    for (const std::string& name : CreditFiles()) {
        const auto file = GetRuntime().Options().contentDir / name;
        std::string text, problem;
        // A failed read is logged and its message takes the file's place, so the loop goes on and
        // the other files still show.
        if (!Engine::JsonReader::ReadFile(file, text, problem, kMaxCreditBytes)) {
            GetRuntime().GetLog().Error("Credits: " + file.string() + ": " + problem);
            text = "(" + name + " cannot be read: " + problem + ")\n";
        }
        if (!out.empty()) out += "\n\n";
        out += Reflowed(text);
    }
    return out;
}

// Does nothing when the runtime has no fonts. Turning the setting off puts the scale back to
// exactly 1.
void UISettings::ApplyTextScale(bool large) {
    if (auto* fonts = Engine::UI::Fonts::Of(GetRuntime()))
        fonts->SetTextScale(large ? kLargeTextScale : 1.0f);
}

void UISettings::Describe(Engine::Fields& f) {
    f("_popup", _popup)("_open_btn", _open_btn)("_pauseOpen_btn", _pauseOpen_btn)("_close_btn",
                                                                                  _close_btn);
    f("_credits_btn", _credits_btn)("_credits", _credits)("_creditsClose_btn", _creditsClose_btn)(
        "_credits_t", _credits_t)("_creditsContent", _creditsContent);
}

}  // namespace Core::UI
