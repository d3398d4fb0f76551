#include "engine/Render/Window.h"

#include <SDL.h>
#include <stb_image_write.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Core/AtomicFile.h"
#include "engine/Render/GlFunctions.h"

namespace Engine::Render {

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kWeb = true;
#else
constexpr bool kWeb = false;
#endif

// Core first; ES where core is missing. SCRAPDASH_GL=es tries ES first (to check that path).
// The web has ES alone (WebGL 2).
std::vector<bool> EsChoices() {
    const char* pick = std::getenv("SCRAPDASH_GL");
    const bool esFirst = kWeb || (pick && std::string(pick) == "es");
    std::vector<bool> out;
    for (bool es : {esFirst, !esFirst})
        if (es || !kWeb) out.push_back(es);
    return out;
}

// The context made is the kind asked for, at 3.0 or later.
bool ContextIsAsAsked(bool es) {
#ifdef __EMSCRIPTEN__
    // A WebGL 2 context is ES 3.0 by definition; SDL fails to make one where it is missing.
    return es;
#else
    return epoxy_gl_version() >= 30 && epoxy_is_desktop_gl() != es;
#endif
}

void ChooseVideoDriver(bool offscreen) {
    if (kWeb) return;  // the browser's canvas is the one display
    if (offscreen) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return;
    }
    // With an X display, insist on X so a broken display fails here instead of quietly
    // falling back to another driver.
    if (std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "x11", 1);
}

// Portrait windows taller than the desktop are shrunk to fit, keeping their shape.
void FitToDisplay(int& width, int& height) {
    if (kWeb) return;  // the page sizes the canvas to the viewport
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    const float room = 0.92f * static_cast<float>(usable.h);
    if (static_cast<float>(height) <= room) return;
    const float k = room / static_cast<float>(height);
    width = std::max(1, static_cast<int>(static_cast<float>(width) * k));
    height = std::max(1, static_cast<int>(room));
}

// llvmpipe, softpipe and SwiftShader fill pixels on the CPU: 4x multisampling costs them
// 2.5 to 3 ms a frame at 540x960; a phone's or desktop's GPU resolves it almost for free.
int DefaultSamples() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (name.find(software) != std::string::npos) return 0;
    return 4;
}

}  // namespace

glm::u8vec4 FramePixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool FramePixels::WritePng(const std::filesystem::path& file, std::string& error) const {
    if (width <= 0 || height <= 0) {
        error = "No frame has been drawn to write to " + file.string();
        return false;
    }
    // Encoded in memory, then written whole: a full disk or a failed close is an error and
    // leaves the old file (or none), never a cut picture.
    std::string png;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "Could not encode the screenshot " + file.string();
        return false;
    }
    // A device or a pipe (/dev/full, /dev/stdout) takes the bytes as they are: renaming a
    // temporary over it would replace the device itself.
    struct stat st {};
    const bool special = ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    if (special && S_ISDIR(st.st_mode)) {
        error = "Could not write the screenshot " + file.string() + ": it is a folder";
        return false;
    }
    std::string cause;
    if (!(special ? AtomicFile::WriteInPlace(file, png, cause)
                  : AtomicFile::Write(file, png, cause))) {
        error = "Could not write the screenshot " + file.string() + ": " + cause;
        return false;
    }
    return true;
}

std::shared_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    ChooseVideoDriver(settings.offscreen);
    std::shared_ptr<Window> window(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        error = std::string("Could not start the video driver") +
                (driver ? std::string(" \"") + driver + "\"" : std::string()) + ": " +
                SDL_GetError();
        return nullptr;
    }
    window->_videoStarted = true;
    std::string last;
    // The window's own framebuffer takes no samples: the renderer draws the 3D view into a
    // multisampled target of its own and the UI after the resolve.
    for (bool es : EsChoices())
        if (window->TryCreate(settings, es, last)) {
            window->_samples = settings.samples >= 0 ? settings.samples : DefaultSamples();
            return window;
        }
    error = "Could not open an OpenGL 3.3 or OpenGL ES 3.0 window: " + last;
    return nullptr;
}

bool Window::TryCreate(const WindowSettings& settings, bool es, std::string& error) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    int width = settings.width, height = settings.height;
    if (!settings.offscreen) FitToDisplay(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        error = SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context || SDL_GL_MakeCurrent(_window, _context) != 0 || !ContextIsAsAsked(es)) {
        error = _context ? std::string("the context is not the one asked for") : SDL_GetError();
        if (_context) SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
        _context = nullptr;
        _window = nullptr;
        return false;
    }
    _es = es;
    return true;
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::ShaderHeader() const {
    return _es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

void Window::MakeCurrent() {
    if (SDL_GL_GetCurrentContext() != _context) SDL_GL_MakeCurrent(_window, _context);
}

bool Window::PacedByHost() const {
    return kWeb;
}

bool Window::SetSwapInterval(int interval) {
    if (kWeb) return true;  // the browser calls each frame on its refresh
    interval = std::max(interval, 0);
    if (interval == _swapInterval) return _swapTaken;
    _swapInterval = interval;
    _swapTaken = SDL_GL_SetSwapInterval(interval) == 0;
    if (!_swapTaken && interval > 1) _swapTaken = SDL_GL_SetSwapInterval(1) == 0;
    return _swapTaken;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

void Window::Finish() {
    glFinish();
}

FramePixels Window::ReadPixels() const {
    FramePixels frame;
    ReadPixels(frame);
    return frame;
}

void Window::ReadPixels(FramePixels& frame) const {
    const glm::ivec2 size = DrawableSize();
    frame.width = std::max(size.x, 0);
    frame.height = std::max(size.y, 0);
    const size_t row = static_cast<size_t>(frame.width) * 4;
    frame.rgba.resize(row * frame.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    // GL's rows run from the bottom: turn them over in place.
    for (int top = 0, bottom = frame.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(frame.rgba.begin() + static_cast<std::ptrdiff_t>(row * top),
                         frame.rgba.begin() + static_cast<std::ptrdiff_t>(row * (top + 1)),
                         frame.rgba.begin() + static_cast<std::ptrdiff_t>(row * bottom));
    for (size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;  // opaque picture
}

}  // namespace Engine::Render
