// The baseline of a rendered frame: a bare SDL2 + OpenGL window made as the game makes its
// own (core 3.3, else ES 3.0; double buffered, 24-bit depth, RGB8, the same multisampling),
// which only pumps events, clears and swaps, vertical sync off. It prints its frame times in
// the shape of the game's --frame-stats line, so a script can set the two side by side:
//     BareWindow [--frames N] [--screen WxH] [--samples N]
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The defaults hold for each option left out; zero samples means no multisampling.
struct Settings {
    int frames = 1200;
    int width = 540;
    int height = 960;
    int samples = 0;
};

// Reads options as name and value pairs. A valid line has an odd argc, so a lone --frames (argc 2)
// skips the loop and is refused by the final check. Text that is no number becomes 0 through atoi,
// which is refused for frames but means no multisampling for samples.
bool Parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--frames")
            s.frames = std::atoi(argv[i + 1]);
        else if (a == "--samples")
            s.samples = std::atoi(argv[i + 1]);
        else if (a == "--screen" && std::sscanf(argv[i + 1], "%dx%d", &s.width, &s.height) == 2)
            continue;
        else
            return false;
    }
    return (argc % 2) == 1 && s.frames > 0 && s.width > 0 && s.height > 0 && s.samples >= 0;
}

// Makes a window and its context together. On failure it returns null with window null too, so the
// caller can try again with the other profile.
SDL_GLContext TryContext(SDL_Window*& window, const Settings& s, bool es) {
    // SDL applies these attributes when it creates the window and context, so they must be set
    // first; the reset clears what an earlier try left.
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
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, s.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, s.samples);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                              s.height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        // The window was created for the profile that failed, so the next try needs a new one.
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    return context;
}

// Nearest-rank percentile: 0.5 of 1200 values gives rank 600, hence index 599. The list must not
// be empty. It is taken by value because nth_element reorders it.
double Percentile(std::vector<double> values, double fraction) {
    const size_t rank =
        static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    // Rank counts from 1; the clamp keeps a fraction of 0 or a rounding excess inside the list.
    const size_t index = std::clamp<size_t>(rank, 1, values.size()) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!Parse(argc, argv, s)) {
        std::fprintf(stderr, "Usage: BareWindow [--frames N] [--screen WxH] [--samples N]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Could not start the video driver: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext context = TryContext(window, s, false);
    // Desktop core 3.3 is tried first, and ES 3.0 only when that fails.
    if (!context) context = TryContext(window, s, true);
    if (!context) {
        std::fprintf(stderr, "Could not open a GL window: %s\n", SDL_GetError());
        return 1;
    }
    // Acts on the current context, which SDL_GL_CreateContext has just set. With vertical sync on,
    // the times would show the display's refresh interval instead.
    SDL_GL_SetSwapInterval(0);
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(s.frames));
    int w = 0, h = 0;
    // With high DPI allowed the drawable can have more pixels than the window size asked for, and
    // the viewport needs pixels.
    SDL_GL_GetDrawableSize(window, &w, &h);
    for (int i = 0; i < s.frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        SDL_Event e;
        // Events are drained and dropped, as part of the timed frame; a close request does not end
        // the run.
        while (SDL_PollEvent(&e)) {
        }
        glViewport(0, 0, w, h);
        glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        // The clock is read before the value is stored, so the time covers events, clear and swap.
        frames.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Times are kept in seconds and printed in milliseconds.
    std::printf("Frame stats: %d frames; frame (wall clock) median %.3f ms, p99 %.3f ms\n",
                s.frames, Percentile(frames, 0.5) * 1e3, Percentile(frames, 0.99) * 1e3);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
