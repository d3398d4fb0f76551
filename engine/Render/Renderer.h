#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/RuntimeSystem.h"
#include "engine/Render/DrawList2D.h"
#include "engine/Render/GlProgram.h"
#include "engine/Render/Light.h"
#include "engine/Render/PrimitiveKind.h"
#include "engine/Render/SceneTarget.h"
#include "engine/Render/SpriteTextures.h"
#include "engine/Render/UiAtlas.h"
#include "engine/Render/UiBatch.h"
#include "engine/Render/UnlitBatch.h"
#include "engine/Render/ViewResolution.h"

namespace Engine {
class DrawnPoses;
class Runtime;
}  // namespace Engine

namespace Engine::Render {

class Camera;
class MeshRenderer;
class RenderScene;
class SkinnedMesh;
class Window;
struct Material;
struct Mesh;

// Draws the runtime's scene from the main camera with the scene's light (into a multisampled
// target when the window asks for samples, resolved before the UI), then the 2D quads of
// every UiDrawSource system (in DrawOrder, then the order the systems were added) from one
// atlas texture, in one draw call unless a picture is too large for the atlas. It owns no
// game state: everything comes from the RenderScene and the systems, each frame. A frame that
// would come out the same as the one drawn last (the same meshes where they were, the same
// quads, the same view) is not drawn again: LastFrame().unchanged says so, and the window
// keeps showing the last picture. Moving bodies are drawn where DrawnPoses puts them.
class Renderer : public RuntimeSystem {
public:
    struct FrameStats {
        int drawCalls = 0;
        int meshes = 0;
        int particles = 0;
        int quads = 0;
        int culled = 0;  // meshes wholly outside the view, not drawn
        int uiDrawCalls = 0;
        bool uiUploaded = false;  // the UI's vertices were written this frame (they changed)
        int uiGroupsWritten = 0;  // of the UI's groups (a canvas each), those written
        bool unchanged = false;   // the same picture as the last drawn: nothing drawn
    };

    Renderer(Runtime& runtime, std::shared_ptr<Window> window);
    ~Renderer() override;
    // Builds the shaders; false with the reason when the context cannot run them.
    bool Init(std::string& error);

    void Render() override;
    const FrameStats& LastFrame() const { return _stats; }
    // Frames drawn so far (not those found unchanged).
    int64_t FramesDrawn() const { return _framesDrawn; }
    // The next Render draws even an unchanged frame: the window was exposed, or its pixels
    // are wanted.
    void Redraw() { _redraw = true; }
    bool RedrawAsked() const { return _redraw; }
    // The 3D view's resolution (the UI is drawn at full resolution).
    ViewResolution& View() { return _viewResolution; }

private:
    struct LitVertex;
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        std::vector<std::pair<int, int>> submeshes;  // first vertex, vertex count
        uint64_t version = 0;
        size_t capacity = 0;          // bytes in the vertex buffer's store
        glm::vec3 boundCenter{0.0f};  // a sphere around every vertex, in mesh space
        float boundRadius = 0.0f;
    };
    struct SkinnedEntry {
        Ref<MeshRenderer> owner;
        GpuMesh mesh;
    };
    struct MeshDraw {
        const GpuMesh* mesh;
        int submesh;
        glm::mat4 model;
        glm::vec4 color;
        unsigned texture;
        float distance;
        int order;  // place in the scene's list, for equal distances
    };

    struct Signature;
    // What the frame shows, gathered before anything is drawn; its signature in `sign`.
    void CollectScene(Camera& camera, float aspect, Signature& sign);
    void CollectMeshDraws(const glm::vec3& eye, const glm::mat4& viewProj,
                          std::vector<MeshDraw>& opaque, std::vector<MeshDraw>& blended,
                          Signature& sign);
    // Billboards facing the view: `right` and `up` are the camera's.
    void CollectParticles(const glm::vec3& right, const glm::vec3& up, Signature& sign);
    void CollectUi(Signature& sign);
    void DrawScene();
    void DrawMesh(const MeshDraw& d, const glm::mat4& viewProj);
    void DrawParticles(const glm::mat4& viewProj);
    void DrawUi();
    // The frame's quads into the UI batch; false when the atlas had to be emptied under it
    // (only when `mayEmpty`).
    bool BatchUi(bool mayEmpty);

    const GpuMesh& PrimitiveMesh(PrimitiveKind kind, int segments);
    const GpuMesh& SkinnedGpuMesh(const SkinnedMesh& skinned);
    // Frees the buffers of skinned meshes that are gone.
    void ForgetGoneMeshes();
    void Upload(GpuMesh& gpu, const Mesh& mesh, const std::vector<glm::vec3>& positions,
                bool dynamic);
    static void SetBounds(GpuMesh& gpu, const std::vector<glm::vec3>& positions);
    void Release(GpuMesh& gpu);
    void ReleaseAll();

    Runtime& _runtime;
    const DrawnPoses* _drawn;
    RenderScene* _scene;  // null on a runtime without the render module: nothing 3D is drawn
    std::vector<UiDrawSource*> _uiSources;
    size_t _uiSourcesSeen = 0;  // the runtime's system count when _uiSources was looked up
    std::shared_ptr<Window> _window;
    bool _ready = false;
    struct LitProgram {
        GlProgram program;
        struct {
            int mvp, normal, color, texture, toLight, lightColor, ambient;
        } uniforms{};
    };
    LitProgram _lit;
    LitProgram _litPlain;  // for surfaces without a texture
    LitProgram* _litInUse = nullptr;
    GlProgram _unlit;
    struct {
        int mvp, texture;
    } _unlitUniforms{};
    GlProgram _ui;
    struct {
        int mvp, texture;
    } _uiUniforms{};
    std::map<std::pair<PrimitiveKind, int>, GpuMesh> _primitives;
    std::map<const MeshRenderer*, SkinnedEntry> _skinned;
    Light _defaultLight;  // what a scene without a light is lit by
    SpriteTextures _textures;
    UnlitBatch _particleBatch;
    UiAtlas _atlas;
    UiBatch _uiBatch;
    SceneTarget _sceneTarget;
    ViewResolution _viewResolution;
    double _lastRenderAt = 0.0;  // seconds on SDL's counter, for the frame's length
    DrawList2D _uiList;
    std::vector<MeshDraw> _opaque;
    std::vector<MeshDraw> _blended;
    std::vector<LitVertex> _uploadScratch;
    FrameStats _stats;
    glm::mat4 _viewProj{1.0f};  // the collected frame's view
    uint64_t _drawnSignature = 0;
    int64_t _framesDrawn = 0;
    bool _redraw = true;
};

}  // namespace Engine::Render
