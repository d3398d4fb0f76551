/*
 * Draws a frame in two stages. The Collect methods gather the visible meshes, particles and 2D
 * quads into lists and fold what they show into a Signature; if it equals that of the last drawn
 * frame, Render stops there, otherwise DrawScene and DrawUi turn the lists into GL calls. Meshes
 * go to the GPU on first use, while collecting, and stay in caches that are tidied after drawing.
 * Init must succeed before Render does anything, and GL work needs the window's context current.
 */
#include "engine/Render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Assets/Sprite.h"
#include "engine/Core/DrawnPoses.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/Camera.h"
#include "engine/Render/GlFunctions.h"
#include "engine/Render/Light.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/RenderScene.h"
#include "engine/Render/SkinnedMesh.h"
#include "engine/Render/Window.h"

namespace Engine::Render {

namespace {

// The attribute locations must match the pointers Upload sets: 0 position, 1 normal, 2 uv. The
// sources hold no version line; Init passes the window's header to Build with each of them.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat3 uNormal;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormal * aNormal;
    vUv = aUv;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Flat faces, a soft sun and a generous ambient: bright colours that never go black.
const char* const kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec4 base = uColor * texture(uTexture, vUv);
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
}
)";

// The same light on colour alone, worked out once per face: most surfaces wear no texture,
// and per-pixel lighting and sampling plain white are most of a software rasteriser's cost.
const char* const kLitPlainVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
flat out vec4 vShade;
void main() {
    vec3 n = normalize(uNormal * aNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vShade = vec4(uColor.rgb * (uAmbient + uLightColor * diffuse), uColor.a);
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// `flat` takes the value of one corner for the whole triangle. That is exact here because Upload
// gives all three corners the same normal.
const char* const kLitPlainFragment = R"(
flat in vec4 vShade;
out vec4 fragColor;
void main() { fragColor = vShade; }
)";

// The colour travels with each vertex, so particles of different colours can share a draw.
// CollectParticles places the corners in the world, so uMvp is the view-projection alone.
const char* const kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

const char* const kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// The 2D passes. kind 0: colour times the texture; 1: text and outline in one picture, the
// letters' coverage in red, the outline's in alpha, the letters laid over the outline as two
// blended draws would; 2: colour times the alpha alone (an outlined text's shadow).
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aKind;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
flat out int vKind;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vKind = int(aKind + 0.5);
    gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
}
)";

// In kind 1 the outline counts only where the fill leaves room. With t.r 0.5, t.a 1 and both
// colours opaque, fill is 0.5, edge 1 * (1 - 0.5) = 0.5 and alpha 1, half of each colour. The sum
// is divided by alpha because blending multiplies by it again; the floor of 1e-6 avoids 0 / 0
// outside the letters.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
flat in int vKind;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (vKind == 1) {
        float fill = t.r * vColor.a;
        float edge = t.a * vOutline.a * (1.0 - fill);
        float alpha = fill + edge;
        vec3 rgb = (vColor.rgb * fill + vOutline.rgb * edge) / max(alpha, 1e-6);
        fragColor = vec4(rgb, alpha);
    } else if (vKind == 2) {
        fragColor = vec4(vColor.rgb, vColor.a * t.a);
    } else {
        fragColor = vColor * t;
    }
}
)";

const glm::vec4 kNoMaterialColor{0.75f, 0.75f, 0.75f, 1.0f};
const glm::vec4 kNoCameraColor{0.08f, 0.09f, 0.11f, 1.0f};

void SetMatrix(int location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

// The six planes of the view volume, pointing inwards (rows of the view-projection).
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        for (int i = 0; i < 3; ++i) {
            // GL keeps points with -w <= x <= w, and the same for y and z. x + w >= 0 gives the
            // first plane of a pair, w - x >= 0 the second.
            planes[i * 2] = t[3] + t[i];
            planes[i * 2 + 1] = t[3] - t[i];
        }
        // Unit normals make the dot product in Outside a distance that can be compared with a
        // radius.
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    }
    // True only when the sphere lies wholly behind one plane. A sphere near a corner of the view
    // may be out of sight and still be kept, which costs a draw but loses nothing.
    bool Outside(const glm::vec3& center, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), center) + p.w < -radius) return true;
        return false;
    }
};

// The mesh's bounding sphere taken into the world: the largest axis scale covers any shear;
// a hair more radius keeps rounding from dropping a mesh that touches the edge. A degenerate
// view gives planes of NaN, which leave nothing out.
bool OutsideView(const Frustum& frustum, const glm::mat4& model, const glm::vec3& center,
                 float radius) {
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    return frustum.Outside(glm::vec3(model * glm::vec4(center, 1.0f)), radius * scale * 1.001f);
}

}  // namespace

// One corner as it lies in the vertex buffer. Upload passes the field offsets to GL, so a change
// here needs the attribute pointers and the lit shaders' inputs changed with it.
struct Renderer::LitVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

Renderer::Renderer(Runtime& runtime, std::shared_ptr<Window> window)
    : _runtime(runtime),
      _drawn(&DrawnPoses::Of(runtime)),
      _scene(RenderScene::Of(runtime)),
      _window(std::move(window)) {}

// GL objects can be deleted only with their context current. It is done in the body, while _window
// is still held; without a window there is no context to delete from.
Renderer::~Renderer() {
    if (!_window) return;
    _window->MakeCurrent();
    ReleaseAll();
}

bool Renderer::Init(std::string& error) {
    _window->MakeCurrent();
    const std::string header = _window->ShaderHeader();
    if (!_lit.program.Build(header, kLitVertex, kLitFragment, error) ||
        !_litPlain.program.Build(header, kLitPlainVertex, kLitPlainFragment, error) ||
        !_unlit.Build(header, kUnlitVertex, kUnlitFragment, error) ||
        !_ui.Build(header, kUiVertex, kUiFragment, error))
        return false;
    for (LitProgram* lit : {&_lit, &_litPlain}) {
        const GlProgram& p = lit->program;
        // The names follow the order of the fields they fill. The plain program has no uTexture;
        // GL gives a missing uniform the location -1 and ignores writes to it, so both programs
        // can be handled alike here and in DrawScene.
        lit->uniforms = {p.Uniform("uMvp"),     p.Uniform("uNormal"),  p.Uniform("uColor"),
                         p.Uniform("uTexture"), p.Uniform("uToLight"), p.Uniform("uLightColor"),
                         p.Uniform("uAmbient")};
    }
    _unlitUniforms = {_unlit.Uniform("uMvp"), _unlit.Uniform("uTexture")};
    _uiUniforms = {_ui.Uniform("uMvp"), _ui.Uniform("uTexture")};
    _ready = true;
    return true;
}

void Renderer::ReleaseAll() {
    for (auto& [key, gpu] : _primitives) Release(gpu);
    _primitives.clear();
    for (auto& [key, entry] : _skinned) Release(entry.mesh);
    _skinned.clear();
    _textures.Release();
    _particleBatch.Release();
    _uiBatch.Release();
    _atlas.Release();
    _sceneTarget.Release();
    _ui.Release();
    _lit.program.Release();
    _litPlain.program.Release();
    _unlit.Release();
}

void Renderer::Release(GpuMesh& gpu) {
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    gpu.vbo = gpu.vao = 0;
}

// ---- the frame --------------------------------------------------------------------------

// What a frame shows, folded into 64 bits: equal signatures, the same picture.
struct Renderer::Signature {
    uint64_t value = 14695981039346656037ull;
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        // Reads the raw bytes, so T must have no padding, whose content is not fixed. A pointer
        // adds its address alone, which is why a version is added beside mesh and sprite pointers.
        Bytes(&v, sizeof v);
    }
};

void Renderer::Render() {
    if (!_ready) return;
    _window->MakeCurrent();
    _stats = {};
    const Screen& screen = _runtime.GetScreen();
    Camera* camera = _scene ? _scene->MainCamera() : nullptr;
    // A height of 0 would divide by zero in the aspect ratio. Without a view the frame is still
    // cleared and the UI still drawn.
    const bool view = camera && screen.height > 0;
    const glm::vec4 clear = camera ? camera->ClearColor() : kNoCameraColor;
    Signature sign;
    sign.Add(screen.width);
    sign.Add(screen.height);
    sign.Add(clear);
    _opaque.clear();
    _blended.clear();
    _particleBatch.Clear();
    if (view)
        CollectScene(*camera, static_cast<float>(screen.width) / static_cast<float>(screen.height),
                     sign);
    CollectUi(sign);
    if (!_redraw && sign.value == _drawnSignature) {
        // Nothing has been cleared or drawn at this point, and the tidying at the end is not
        // reached either: caches are swept on drawn frames only.
        _stats.unchanged = true;
        return;
    }
    _redraw = false;
    _drawnSignature = sign.value;
    ++_framesDrawn;

    // The view's pixels: fewer than the screen's where it is dense (a phone) or slow.
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
    const float fraction =
        _viewResolution.Next(screen.dpiScale, _lastRenderAt > 0.0 ? now - _lastRenderAt : 0.0,
                             _window->PacedByHost(), screen.width, screen.height);
    _lastRenderAt = now;
    // Example: 1080 pixels at a fraction of 0.75 become 810. The floor of 1 keeps a small screen
    // from giving an empty target.
    const int viewWidth = std::max(1, static_cast<int>(std::lround(screen.width * fraction)));
    const int viewHeight = std::max(1, static_cast<int>(std::lround(screen.height * fraction)));
    const bool smaller = viewWidth != screen.width || viewHeight != screen.height;
    // The separate target is needed for a reduced size or for multisampling, and a reduced view
    // goes without the samples. If Begin returns false, the view is drawn straight to the screen
    // at full size.
    const bool offscreen =
        view && (smaller || _window->Samples() > 0) &&
        _sceneTarget.Begin(viewWidth, viewHeight, smaller ? 0 : _window->Samples());
    glViewport(0, 0, offscreen ? viewWidth : screen.width, offscreen ? viewHeight : screen.height);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    if (view) DrawScene();
    if (offscreen) {
        // The UI comes after this so that it is drawn in the screen's own pixels, whatever size
        // the view had.
        _sceneTarget.Resolve(screen.width, screen.height);
        glViewport(0, 0, screen.width, screen.height);
    }
    DrawUi();
    glBindVertexArray(0);
    // After the drawing, because the collected draws hold texture ids and pointers to cached
    // meshes.
    _textures.Sweep();
    _atlas.Sweep();
    ForgetGoneMeshes();
}

void Renderer::CollectScene(Camera& camera, float aspect, Signature& sign) {
    glm::vec3 eye;
    glm::quat turn;
    _scene->DrawnView(camera, *_drawn, _runtime.DrawMoment(), eye, turn);
    _viewProj = camera.ProjectionMatrix(aspect) * Camera::ViewMatrix(eye, turn);
    // Whatever DrawScene reads must be added to the signature, or a change in it would go undrawn.
    // The matrix covers the camera's pose, its field of view and clip planes, and the aspect.
    sign.Add(_viewProj);
    const Light* light = _scene->MainLight();
    const Light& l = light ? *light : _defaultLight;
    sign.Add(light ? light->Direction() : Light::DefaultDirection());
    sign.Add(l.Color());
    sign.Add(l.Intensity());
    sign.Add(l.Ambient());
    CollectMeshDraws(eye, _viewProj, _opaque, _blended, sign);
    CollectParticles(turn * glm::vec3(1, 0, 0), turn * glm::vec3(0, 1, 0), sign);
}

void Renderer::DrawScene() {
    const glm::mat4& viewProj = _viewProj;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    const Light* light = _scene->MainLight();
    const glm::vec3 toLight = -(light ? light->Direction() : Light::DefaultDirection());
    const Light& l = light ? *light : _defaultLight;
    const glm::vec3 sun = glm::vec3(l.Color()) * l.Intensity();
    for (const LitProgram* lit : {&_lit, &_litPlain}) {
        // Uniform values belong to their program, so both need them. The loop leaves _litPlain in
        // use, and _litInUse below must say so or DrawMesh would skip a needed switch.
        lit->program.Use();
        glUniform1i(lit->uniforms.texture, 0);
        glUniform3f(lit->uniforms.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(lit->uniforms.lightColor, sun.r, sun.g, sun.b);
        glUniform3f(lit->uniforms.ambient, l.Ambient().r, l.Ambient().g, l.Ambient().b);
    }
    _litInUse = &_litPlain;

    // Near to far, so the depth test spares the software rasteriser most hidden pixels. Equal
    // distances keep the scene's order (an in-place sort: stable_sort would take a buffer).
    std::sort(_opaque.begin(), _opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    for (const MeshDraw& d : _opaque) DrawMesh(d, viewProj);
    // See-through surfaces last, far to near, over what is behind them.
    std::sort(_blended.begin(), _blended.end(), [](const MeshDraw& a, const MeshDraw& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    glEnable(GL_BLEND);
    // The alpha channel has factors of its own so that an opaque target stays opaque: 0.5 drawn
    // over 1 gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones in front, but write no depth, so they do
    // not cut out each other or the particles.
    glDepthMask(GL_FALSE);
    for (const MeshDraw& d : _blended) DrawMesh(d, viewProj);
    DrawParticles(viewProj);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
}

void Renderer::CollectMeshDraws(const glm::vec3& eye, const glm::mat4& viewProj,
                                std::vector<MeshDraw>& opaque, std::vector<MeshDraw>& blended,
                                Signature& sign) {
    opaque.clear();
    blended.clear();
    const Frustum frustum(viewProj);
    for (const Ref<MeshRenderer>& ref : _scene->Renderers()) {
        const MeshRenderer* r = ref.Get();
        if (!r) continue;
        const SkinnedMesh* skinned = r->AsSkinned();
        // Looked up before the view test because the bounds come with the upload, so a mesh
        // outside the view may be uploaded too.
        const GpuMesh& gpu =
            skinned ? SkinnedGpuMesh(*skinned) : PrimitiveMesh(r->Primitive(), r->Segments());
        const glm::mat4 world = _drawn->Drawn(r->GetNode(), r->GetNode().LocalToWorld());
        const glm::mat4 model = skinned ? world : world * r->MeshToNode();
        // The course runs far past the view: what lies wholly outside it costs no draw.
        if (OutsideView(frustum, model, gpu.boundCenter, gpu.boundRadius)) {
            ++_stats.culled;
            continue;
        }
        // Measured to the node's origin, not to the middle of the mesh.
        const float distance = glm::length(glm::vec3(world[3]) - eye);
        ++_stats.meshes;
        sign.Add(&gpu);
        sign.Add(gpu.version);
        sign.Add(model);
        for (size_t i = 0; i < gpu.submeshes.size(); ++i) {
            const Material* m = r->MaterialFor(i);
            Assets::Sprite* sprite = m ? m->texture.Get() : nullptr;
            MeshDraw d{&gpu,
                       static_cast<int>(i),
                       model,
                       m ? m->color : kNoMaterialColor,
                       _textures.Get(sprite),
                       distance,
                       static_cast<int>(opaque.size() + blended.size())};
            // Only the material's colour decides between the lists below: alpha 0.5 blends, while
            // transparency in the texture alone does not.
            sign.Add(d.color);
            sign.Add(sprite);
            sign.Add(sprite ? sprite->Version() : 0u);
            (d.color.a < 0.999f ? blended : opaque).push_back(d);
        }
    }
}

void Renderer::DrawMesh(const MeshDraw& d, const glm::mat4& viewProj) {
    const auto [first, count] = d.mesh->submeshes[d.submesh];
    if (count == 0) return;
    // The view mirrors z, so outward faces wind clockwise on screen; a mirrored node flips
    // them back.
    const glm::mat3 linear(d.model);
    glFrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    const bool plain = d.texture == _textures.White();
    LitProgram* lit = plain ? &_litPlain : &_lit;
    if (lit != _litInUse) {
        lit->program.Use();
        _litInUse = lit;
    }
    const auto& u = lit->uniforms;
    SetMatrix(u.mvp, viewProj * d.model);
    // Keeps normals at right angles to stretched faces. Under a scale of 2, 1, 1 the normal 1, 1,
    // 0 becomes 0.5, 1, 0 and not 2, 1, 0; the shaders bring its length back to 1.
    const glm::mat3 normal = glm::inverseTranspose(linear);
    glUniformMatrix3fv(u.normal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(u.color, d.color.r, d.color.g, d.color.b, d.color.a);
    if (!plain) glBindTexture(GL_TEXTURE_2D, d.texture);
    glBindVertexArray(d.mesh->vao);
    glDrawArrays(GL_TRIANGLES, first, count);
    ++_stats.drawCalls;
}

void Renderer::CollectParticles(const glm::vec3& right, const glm::vec3& up, Signature& sign) {
    const unsigned dot = _textures.Dot();
    static const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Particles out of the view are neither drawn nor part of what the frame shows: a fire
    // burning down the road leaves a still screen still.
    const Frustum frustum(_viewProj);
    for (const Ref<ParticleSystem>& ref : _scene->Particles()) {
        ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        const bool local = !ps->Main().worldSpace;
        const glm::mat4 toWorld =
            local ? _drawn->Drawn(ps->GetNode(), ps->GetNode().LocalToWorld()) : glm::mat4(1.0f);
        for (const auto& p : ps->Particles()) {
            const glm::vec3 c =
                local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
            const float h = ps->SizeOf(p) * 0.5f;
            // A corner is 1.414 h from the centre, so 1.5 h takes in the whole quad. At size 0.2,
            // h is 0.1, a corner lies at 0.141 and the test uses 0.15.
            if (frustum.Outside(c, h * 1.5f)) continue;
            const glm::vec3 corners[4] = {c - right * h + up * h, c + right * h + up * h,
                                          c + right * h - up * h, c - right * h - up * h};
            const glm::vec4 color = ps->ColorOf(p);
            // The corners need no place in the signature: they follow from the centre, the half
            // size and the view matrix, which CollectScene has added.
            sign.Add(c);
            sign.Add(h);
            sign.Add(color);
            _particleBatch.Quad(corners, uv, color, dot);
        }
    }
}

void Renderer::DrawParticles(const glm::mat4& viewProj) {
    if (_particleBatch.Empty()) return;
    _stats.particles = static_cast<int>(_particleBatch.QuadCount());
    glDisable(GL_CULL_FACE);
    _unlit.Use();
    glUniform1i(_unlitUniforms.texture, 0);
    SetMatrix(_unlitUniforms.mvp, viewProj);
    _stats.drawCalls += _particleBatch.Draw();
}

void Renderer::CollectUi(Signature& sign) {
    // Looked up again only when systems were added since (between frames).
    if (_uiSourcesSeen != _runtime.SystemCount()) {
        _uiSourcesSeen = _runtime.SystemCount();
        _uiSources = _runtime.GetSystems<UiDrawSource>();
        std::stable_sort(
            _uiSources.begin(), _uiSources.end(),
            [](UiDrawSource* a, UiDrawSource* b) { return a->DrawOrder() < b->DrawOrder(); });
    }
    _uiList.Clear();
    for (UiDrawSource* source : _uiSources) {
        _uiList.BeginGroup();
        source->CollectQuads(_uiList);
    }
    for (const UiQuad& q : _uiList.quads) {
        // Added field by field because UiQuad has padding after `kind`.
        sign.Add(q.corners);
        sign.Add(q.uv);
        sign.Add(q.color);
        sign.Add(q.sprite);
        sign.Add(q.sprite ? q.sprite->Version() : 0u);
        sign.Add(q.outlineColor);
        sign.Add(q.kind);
    }
}

void Renderer::DrawUi() {
    // An atlas emptied to make room took the places given out before: once more from the
    // empty atlas, where whatever still does not fit draws from its own texture.
    if (!BatchUi(true)) BatchUi(false);
    if (_uiBatch.Empty()) return;
    _stats.quads = static_cast<int>(_uiBatch.QuadCount());
    const Screen& screen = _runtime.GetScreen();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _ui.Use();
    glUniform1i(_uiUniforms.texture, 0);
    // Puts pixel row 0 at the top: on a screen 1080 high, y 0 maps to 1 and y 1080 to -1.
    SetMatrix(_uiUniforms.mvp, glm::ortho(0.0f, static_cast<float>(screen.width),
                                          static_cast<float>(screen.height), 0.0f, -1.0f, 1.0f));
    _stats.uiDrawCalls = _uiBatch.Draw();
    _stats.uiUploaded = _uiBatch.Uploaded();
    _stats.uiGroupsWritten = _uiBatch.GroupsWritten();
    _stats.drawCalls += _stats.uiDrawCalls;
}

bool Renderer::BatchUi(bool mayEmpty) {
    _uiBatch.Clear();
    // Drops a mark left from earlier, so that the check in the loop sees only an emptying caused
    // by this pass.
    _atlas.TakeEmptied();
    const unsigned atlas = _atlas.Texture();
    size_t group = 0;
    for (size_t i = 0; i < _uiList.quads.size(); ++i) {
        const UiQuad& q = _uiList.quads[i];
        // Groups are opened before clear quads are skipped, so a group with nothing but clear
        // quads is opened too and the groups after it keep their number.
        for (; group < _uiList.groupStarts.size() && _uiList.groupStarts[group] <= i; ++group)
            _uiBatch.BeginGroup();
        // A clear image (a mask's area, a hit target) changes no pixel: it costs no fill.
        const bool clear = q.kind == UiQuadKind::Outlined
                               ? q.color.a <= 0.0f && q.outlineColor.a <= 0.0f
                               : q.color.a <= 0.0f;
        if (clear) continue;
        UiAtlas::Place place;
        const bool placed = _atlas.Find(q.sprite, place, mayEmpty);
        // The quads batched so far point to places that no longer hold their pictures, so the pass
        // is given up and DrawUi starts it again.
        if (_atlas.TakeEmptied()) return false;
        glm::vec2 uv[4] = {q.uv[0], q.uv[1], q.uv[2], q.uv[3]};
        if (placed)
            for (glm::vec2& p : uv) p = place.Map(p);
        _uiBatch.Quad(q.corners, uv, q.color, q.outlineColor, static_cast<float>(q.kind),
                      placed ? atlas : _textures.Get(q.sprite));
    }
    return true;
}

// ---- meshes on the GPU ------------------------------------------------------------------

const Renderer::GpuMesh& Renderer::PrimitiveMesh(PrimitiveKind kind, int segments) {
    // Each pair of kind and segment count is uploaded once and kept until ReleaseAll. MeshDraw
    // holds the entry's address while more are added, so the container must not move its entries.
    auto [it, made] = _primitives.try_emplace({kind, segments});
    if (made) {
        const Mesh mesh = Mesh::Primitive(kind, segments);
        Upload(it->second, mesh, mesh.positions, false);
    }
    return it->second;
}

void Renderer::ForgetGoneMeshes() {
    for (auto it = _skinned.begin(); it != _skinned.end();) {
        if (it->second.owner) {
            ++it;
            continue;
        }
        Release(it->second.mesh);
        it = _skinned.erase(it);
    }
}

const Renderer::GpuMesh& Renderer::SkinnedGpuMesh(const SkinnedMesh& skinned) {
    auto [it, made] = _skinned.try_emplace(&skinned);
    SkinnedEntry& entry = it->second;
    // The key is an address, which a new mesh may get after an old one is gone. Comparing the
    // owner catches that, and version 0 forces an upload, which needs real versions to differ from
    // 0. The old GL objects are used again.
    if (made || entry.owner.Get() != &skinned) {
        entry.owner = const_cast<SkinnedMesh*>(&skinned);
        entry.mesh.version = 0;
    }
    const uint64_t version = skinned.Version();
    if (entry.mesh.version != version) {
        Upload(entry.mesh, skinned.BaseMesh(), skinned.Positions(), true);
        entry.mesh.version = version;
    }
    return entry.mesh;
}

void Renderer::Upload(GpuMesh& gpu, const Mesh& mesh, const std::vector<glm::vec3>& positions,
                      bool dynamic) {
    // Kept between uploads: a changing skinned mesh uploads every frame.
    std::vector<LitVertex>& vertices = _uploadScratch;
    vertices.clear();
    vertices.reserve(mesh.corners.size());
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        // The corners of a face are written out in full, since neighbours that share a position
        // can differ in normal: 12 triangles give 36 vertices, at 32 bytes each 1152 bytes.
        const glm::vec3 n = mesh.FaceNormal(t, positions);
        for (int k = 0; k < 3; ++k) {
            const Mesh::Corner& c = mesh.corners[t * 3 + k];
            vertices.push_back({positions[c.position], n, c.uv});
        }
    }
    const bool fresh = gpu.vao == 0;
    if (fresh) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    const size_t bytes = vertices.size() * sizeof(LitVertex);
    // The same mesh again (a skinned one that changed shape) fits the store it has.
    if (fresh || bytes > gpu.capacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices.data(),
                     dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        // The largest store so far. A smaller mesh leaves old bytes behind its own, outside its
        // submesh ranges.
        gpu.capacity = bytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    }
    // The vertex array remembers these settings together with the buffer's id, and the id stays
    // when the store is replaced, so once is enough.
    if (fresh) {
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex),
                              reinterpret_cast<void*>(offsetof(LitVertex, position)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex),
                              reinterpret_cast<void*>(offsetof(LitVertex, normal)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(LitVertex),
                              reinterpret_cast<void*>(offsetof(LitVertex, uv)));
    }
    SetBounds(gpu, positions);
    gpu.submeshes.clear();
    gpu.submeshes.reserve(mesh.submeshes.size());
    // Turned from triangles to vertices for glDrawArrays: first 4, count 2 becomes 12 and 6.
    for (const Mesh::Submesh& s : mesh.submeshes)
        gpu.submeshes.emplace_back(static_cast<int>(s.firstTriangle * 3),
                                   static_cast<int>(s.triangleCount * 3));
}

void Renderer::SetBounds(GpuMesh& gpu, const std::vector<glm::vec3>& positions) {
    if (positions.empty()) {
        gpu.boundCenter = glm::vec3(0.0f);
        gpu.boundRadius = 0.0f;
        return;
    }
    glm::vec3 lo = positions[0], hi = positions[0];
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The sphere sits at the middle of the bounding box and reaches the farthest position. It may
    // be larger than the smallest possible, but holds all positions; the corners of a unit cube
    // give sqrt(0.75) = 0.866.
    gpu.boundCenter = (lo + hi) * 0.5f;
    float radius2 = 0.0f;
    for (const glm::vec3& p : positions)
        radius2 = std::max(radius2, glm::dot(p - gpu.boundCenter, p - gpu.boundCenter));
    gpu.boundRadius = std::sqrt(radius2);
}

}  // namespace Engine::Render
