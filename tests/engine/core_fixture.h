// A small engine world for engine tests: a context with a stage, an input dispatcher, a
// texture cache over a fake renderer, packaged files in a temporary folder and a captured log.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_writer.h"
#include "engine/scene/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"

namespace enginetest {

// Gives engine tests a complete engine without a window or a graphics card. World fills a context
// with real engine services, puts FakeDevice in place of the renderer and Lines in place of the
// log output, and installs it for as long as the World lives. Pictures are small text files in a
// temporary folder: World::image writes them, FakeDevice::decode parses them, and uploaded pixels
// stay in a map by handle, where drawing and reading back find them. Nodes should be made after
// the World and be gone before its services are, which its destructor takes care of by its order
// of steps.
struct Lines : eng::LogSink {
    std::vector<std::string> lines;
    void write(const std::string& line) override { lines.push_back(line); }
    int countContaining(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

// Pictures are described in text: "IMG W H R G B A" is a solid picture, "ROWS W R G B A / R G
// B A ..." a picture whose rows (top first) have the given colours. Anything else is corrupt.
// renderToImage rasterises axis-aligned quads with nearest-texel sampling and alpha blending.
class FakeDevice : public eng::RenderDevice {
public:
    int uploads = 0, destroys = 0;
    std::atomic<int> decodes{0};  // decode runs on preload workers too
    bool failRender = false;
    // With `targets`, captures are drawn into targets of their own (pictures in `live`) and
    // read back from there; `failRead` makes every read fail.
    bool targets = false, failRead = false;
    int rowsRead = 0;
    // Pixels by handle: upload adds an entry, destroy removes it, and drawing samples textures
    // from here. Capture targets live in the same map.
    std::map<void*, eng::Image> live;

    bool decode(const std::string& bytes, eng::Image& out) override {
        // Counted before parsing, so corrupt bytes count as a decode too.
        ++decodes;
        std::istringstream in(bytes);
        std::string word;
        in >> word;
        if (word == "IMG") {
            int w, h, r, g, b, a;
            if (!(in >> w >> h >> r >> g >> b >> a) || w <= 0 || h <= 0) return false;
            out.width = w;
            out.height = h;
            out.rgba.clear();
            for (int i = 0; i < w * h; ++i) out.rgba.insert(out.rgba.end(), {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)});
            return true;
        }
        if (word == "ROWS") {
            int w;
            if (!(in >> w) || w <= 0) return false;
            out.width = w;
            out.height = 0;
            out.rgba.clear();
            int r, g, b, a;
            while (in >> r >> g >> b >> a) {
                for (int i = 0; i < w; ++i) out.rgba.insert(out.rgba.end(), {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)});
                ++out.height;
                std::string slash;
                in >> slash;
            }
            return out.height > 0;
        }
        return false;
    }
    void* upload(const eng::Image& img) override {
        ++uploads;
        // A made-up address that serves only as a key and is never dereferenced: 0x1010 for the
        // first upload, 0x1020 for the second. As `uploads` only rises, a destroyed handle does
        // not come back for another picture.
        void* h = reinterpret_cast<void*>(uintptr_t(0x1000 + 16 * uploads));
        live[h] = img;
        return h;
    }
    void destroy(void* handle) override {
        ++destroys;
        live.erase(handle);
    }
    bool renderToImage(const eng::DrawList& list, eng::Size design, int w, int h, eng::Image& out) override {
        if (failRender) return false;
        out.width = w;
        out.height = h;
        out.rgba.assign(size_t(w) * h * 4, 0);
        // Quads are painted in list order, later ones over earlier ones, onto a picture that
        // starts fully transparent. Each fills the bounding box of its corners.
        for (const eng::Quad& q : list.quads()) {
            float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
            for (const auto& c : q.corners) {
                x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
            }
            const eng::Image* tex = nullptr;
            if (q.texture) {
                auto it = live.find(q.texture->handle());
                if (it != live.end()) tex = &it->second;
            }
            for (int py = 0; py < h; ++py)
                for (int px = 0; px < w; ++px) {
                    // Samples at the pixel's centre and flips y, as image rows run down while
                    // design coordinates run up. With a design height of 200 on 100 rows, row 0
                    // lies at 200 - 0.5 * 2 = 199.
                    float dx = (px + 0.5f) * design.width / w, dy = design.height - (py + 0.5f) * design.height / h;
                    // The right and top edges are excluded, so neighbours sharing an edge never
                    // both paint a pixel. A quad of zero width or height is skipped entirely,
                    // which keeps the divisions below from dividing by zero.
                    if (dx < x0 || dx >= x1 || dy < y0 || dy >= y1) continue;
                    float fx = (dx - x0) / (x1 - x0), fy = (y1 - dy) / (y1 - y0);  // fy = 0 at the top
                    // Corner 3 is the top left, 2 the top right and 0 the bottom left; these three
                    // are enough to map an unrotated quad.
                    float u = q.uv[3].x + (q.uv[2].x - q.uv[3].x) * fx;
                    float v = q.uv[3].y + (q.uv[0].y - q.uv[3].y) * fy;
                    float src[4] = {q.color.r, q.color.g, q.color.b, q.color.a};
                    if (tex) {
                        // The clamp keeps the index inside the texture: u = 1 on a width of 10
                        // gives 10 and is brought back to 9.
                        int tx = std::min(tex->width - 1, std::max(0, int(u * tex->width)));
                        int ty = std::min(tex->height - 1, std::max(0, int(v * tex->height)));
                        const uint8_t* t = tex->pixel(tx, ty);
                        for (int i = 0; i < 4; ++i) src[i] *= t[i] / 255.0f;
                    }
                    uint8_t* d = &out.rgba[(size_t(py) * w + px) * 4];
                    // Source-over blending with colours not premultiplied, hence the division by
                    // the resulting alpha, skipped when that is 0. White at alpha 0.5 over opaque
                    // black gives 0.5 * 255 + 0.5 = 128.
                    float a = src[3], da = d[3] / 255.0f;
                    float oa = a + da * (1 - a);
                    for (int i = 0; i < 3; ++i) {
                        float c = oa > 0 ? (src[i] * a + d[i] / 255.0f * da * (1 - a)) / oa : 0;
                        d[i] = uint8_t(c * 255.0f + 0.5f);
                    }
                    d[3] = uint8_t(oa * 255.0f + 0.5f);
                }
        }
        return true;
    }
    void* createTarget(int w, int h) override {
        if (!targets) return nullptr;
        eng::Image blank;
        blank.width = w;
        blank.height = h;
        blank.rgba.assign(size_t(w) * h * 4, 0);
        // A target is an ordinary uploaded picture, so it also counts in `uploads` and is freed
        // through destroy.
        return upload(blank);
    }
    bool drawInto(void* target, int w, int h, const eng::DrawList& list, eng::Size design) override {
        eng::Image drawn;
        // Drawing goes to a separate picture first: a failure leaves the target as it was, and
        // quads that sample the target see its old content.
        if (!live.count(target) || !renderToImage(list, design, w, h, drawn)) return false;
        live[target] = drawn;
        return true;
    }
    bool readRows(void* target, int w, int first, int count, uint8_t* out) override {
        if (failRead || !live.count(target)) return false;
        const eng::Image& img = live[target];
        // Rows count from the top. The caller keeps first + count within the height, passes the
        // target's own width and provides w * count * 4 bytes, such as 120 for 3 rows of 10
        // pixels.
        std::copy(img.pixel(0, first), img.pixel(0, first) + size_t(w) * count * 4, out);
        rowsRead += count;
        return true;
    }
    void present(const eng::DrawList&, eng::Size) override {}
};

// A temporary folder removed at the end of the test.
struct TempDir {
    std::string path;
    TempDir() {
        // A writable array, since mkdtemp replaces the X's in place with a unique ending.
        char tmpl[] = "/tmp/engtest-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string file(const std::string& name) const { return path + "/" + name; }
    void put(const std::string& name, const std::string& bytes) const {
        FILE* f = std::fopen(file(name).c_str(), "wb");
        // Written by size, so bytes of zero inside the content survive; an existing file of that
        // name is replaced.
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};

// The installed engine world. Tests step it with frame(); the stage goes first on teardown.
class World {
public:
    eng::Context ctx;
    Lines log;
    TempDir resources, data;
    eng::FileLookup files;
    FakeDevice device;
    // Declared after `device`, whose address it holds, so it is also destroyed before it.
    eng::TextureCache textures{&device};
    eng::InputDispatcher input;
    eng::Random random{7};
    std::unique_ptr<eng::PictureWriter> pictures;
    std::unique_ptr<eng::Stage> stage;

    World() {
        files.addSearchFolder(resources.path);
        ctx.files = &files;
        ctx.textures = &textures;
        ctx.input = &input;
        ctx.random = &random;
        ctx.log = &log;
        ctx.dataDir = data.path;
        stage.reset(new eng::Stage());
        ctx.stage = stage.get();
        // Installed last, once the services are filled in; the context that was there before is
        // kept for the destructor.
        previous_ = eng::installContext(&ctx);
    }
    ~World() {
        // The stage lets go of its nodes first, then the drain frees those still waiting in the
        // pool, all while the textures, the log and the context are still in place. Only then are
        // the textures cleared and the earlier context put back.
        stage.reset();
        ctx.stage = nullptr;
        eng::ReleasePool::drain();
        pictures.reset();
        textures.clear();
        eng::installContext(previous_);
    }
    void usePictureWriter() {
        // Optional: without this call the World has no picture writer of its own.
        pictures.reset(new eng::PictureWriter());
        ctx.pictures = pictures.get();
    }
    // One frame of 1/60 s.
    void frame(float dt = 1.0f / 60) { stage->step(dt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A running scene to put nodes into.
    eng::Scene* run() {
        eng::Scene* s = eng::Scene::create();
        stage->runWithScene(s);
        return s;
    }
    void image(const std::string& name, int w, int h, int r = 255, int g = 255, int b = 255, int a = 255) {
        // Only writes the file; nothing is decoded until a texture is asked for. image("f2.png",
        // 20, 10) stores "IMG 20 10 255 255 255 255", opaque white.
        resources.put(name, "IMG " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(r) + " " +
                                std::to_string(g) + " " + std::to_string(b) + " " + std::to_string(a));
    }

private:
    eng::Context* previous_ = nullptr;
};

}  // namespace enginetest
