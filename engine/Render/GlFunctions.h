#pragma once
// The GL entry points, for Render/ sources only: epoxy loads them on the desktop; the web's
// WebGL 2 offers them as OpenGL ES 3.0, linked directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
