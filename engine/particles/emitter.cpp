// The particle emitter: spawns, moves and draws particles from a description, and takes
// itself out of the scene once a finite burst has played out.
#include "engine/particles/emitter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/particles/library.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/dump.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;

Random& randomSource() {
    if (hasContext() && context().random) return *context().random;
    static Random fallback;
    return fallback;
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The sine and cosine of one angle, to the bit as std::sin and std::cos give them, for the
// price of one reduction of the angle (a burst turns every particle every frame).
struct Turn {
    float sin, cos;
    explicit Turn(float radians) { ::sincosf(radians, &sin, &cos); }
};

ColorF varied(ColorF base, ColorF var, Random& rnd) {
    return {clamp01(base.r + var.r * rnd.signedUnit()), clamp01(base.g + var.g * rnd.signedUnit()),
            clamp01(base.b + var.b * rnd.signedUnit()), clamp01(base.a + var.a * rnd.signedUnit())};
}

// Embedded pictures, decoded once: some bursts are made on every finger move. Only pixels
// are kept (textures belong to a renderer that may come and go); a few at most.
const Image* embeddedPicture(const std::string& data, RenderDevice& device) {
    static std::map<std::string, Image> decoded;
    auto it = decoded.find(data);
    if (it != decoded.end()) return &it->second;
    Image img;
    if (!decodeEmbeddedPicture(data, device, img)) return nullptr;
    if (decoded.size() >= 16) decoded.clear();
    return &decoded.emplace(data, std::move(img)).first->second;
}

// The packaged image a description names, "" when it names none that is packaged.
std::string packagedImage(const ParticleDescription& d, const FileLookup& files) {
    if (d.textureFileName.empty()) return "";
    std::string name = d.textureFileName;
    if (!files.find(name)) {
        // Descriptions made elsewhere often carry a folder in front of the image name.
        size_t slash = name.find_last_of("/\\");
        if (slash != std::string::npos) name = name.substr(slash + 1);
    }
    return files.find(name) ? name : "";
}

// The packaged image a description names, looked up once per description file: a miss is
// looked up again next time (a package may bring it later).
std::string packagedImage(const ParticleDescription& d, const std::string& file, ParticleLibrary& library,
                          const FileLookup& files) {
    if (const std::string* known = library.image(file)) return *known;
    std::string name = packagedImage(d, files);
    if (!name.empty()) library.rememberImage(file, name);
    return name;
}

// The texture a description asks for: the named image first, else the embedded picture.
Texture* loadTexture(const ParticleDescription& d, const std::string& file, ParticleLibrary& library) {
    Context& c = context();
    if (!c.textures) return nullptr;
    if (c.files) {
        std::string name = packagedImage(d, file, library, *c.files);
        if (!name.empty()) {
            if (Texture* t = c.textures->get(name)) return t;
        }
    }
    if (d.textureImageData.empty() || !c.textures->device()) return nullptr;
    const Image* img = embeddedPicture(d.textureImageData, *c.textures->device());
    if (!img) return nullptr;
    return Texture::create(*img, d.textureFileName.empty() ? file : d.textureFileName);
}

}  // namespace

ParticleEmitter* ParticleEmitter::create(const std::string& file) {
    Context& c = context();
    if (!c.files) {
        log("Particle file \"%s\" cannot be read: no packaged files", file.c_str());
        return nullptr;
    }
    // Without the context's library every call reads the file (and reports it) anew.
    ParticleLibrary once;
    ParticleLibrary& library = c.particles ? *c.particles : once;
    const ParticleDescription* d = library.get(file, *c.files);
    if (!d) return nullptr;  // the library has named the file
    Texture* tex = loadTexture(*d, file, library);
    if (!tex) {
        if (library.firstFailure(file))
            problem("Particle file \"%s\" has no usable texture (\"%s\")", file.c_str(), d->textureFileName.c_str());
        return nullptr;
    }
    return createFromDescription(*d, tex, file);
}

void ParticleEmitter::preload(const std::vector<std::string>& files) {
    Context& c = context();
    if (!c.files || !c.particles || !c.textures) return;
    std::vector<std::string> images;
    for (const std::string& file : files) {
        const ParticleDescription* d = c.particles->readAhead(file, *c.files);
        std::string name = d ? packagedImage(*d, file, *c.particles, *c.files) : "";
        if (!name.empty()) images.push_back(name);
    }
    c.textures->preload(images);
}

ParticleEmitter* ParticleEmitter::createFromDescription(const ParticleDescription& d, Texture* tex,
                                                        const std::string& file) {
    return makeAutoreleased<ParticleEmitter>(d, tex, file);
}

bool ParticleEmitter::init(const ParticleDescription& d, Texture* tex, const std::string& file) {
    if (!Node::init()) return false;
    desc_ = d;
    desc_.maxParticles = std::max(0, desc_.maxParticles);
    if (!(desc_.emissionRate > 0)) desc_.emissionRate = float(desc_.maxParticles) / std::max(desc_.life, 0.001f);
    texture_ = tex;
    file_ = file;
    particles_.reserve(size_t(std::min(desc_.maxParticles, 512)));
    return true;
}

void ParticleEmitter::resetEmitter() {
    changed();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleEmitter::onEnter() {
    Node::onEnter();
    // One update per node: entering again simply replaces it.
    scheduleUpdate([this](float dt) { advance(dt); });
}

void ParticleEmitter::onExit() {
    Node::onExit();
}

void ParticleEmitter::spawn() {
    Random& rnd = randomSource();
    const ParticleDescription& d = desc_;
    Particle p;
    p.timeLeft = std::max(0.0f, d.life + d.lifeVariance * rnd.signedUnit());
    if (p.timeLeft <= 0) return;
    float inv = 1.0f / p.timeLeft;

    p.pos = {d.sourcePositionVariance.x * rnd.signedUnit(), d.sourcePositionVariance.y * rnd.signedUnit()};
    p.start = {0, 0};

    p.color = varied(d.startColor, d.startColorVariance, rnd);
    ColorF end = varied(d.endColor, d.endColorVariance, rnd);
    p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                    (end.a - p.color.a) * inv};

    p.size = std::max(0.0f, d.startSize + d.startSizeVariance * rnd.signedUnit());
    if (d.endSize < 0) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, d.endSize + d.endSizeVariance * rnd.signedUnit());
        p.deltaSize = (endSize - p.size) * inv;
    }

    p.rotation = d.startSpin + d.startSpinVariance * rnd.signedUnit();
    float endSpin = d.endSpin + d.endSpinVariance * rnd.signedUnit();
    p.deltaRotation = (endSpin - p.rotation) * inv;

    float angle = (d.angle + d.angleVariance * rnd.signedUnit()) * kDegToRad;
    const Turn turn(angle);
    if (d.mode == ParticleDescription::Gravity) {
        float speed = d.speed + d.speedVariance * rnd.signedUnit();
        p.flight.dirX = turn.cos * speed;
        p.flight.dirY = turn.sin * speed;
        p.flight.radialAccel = d.radialAccel + d.radialAccelVariance * rnd.signedUnit();
        p.flight.tangentialAccel = d.tangentialAccel + d.tangentialAccelVariance * rnd.signedUnit();
    } else {
        // Radius mode: start on the outer circle at the emission angle, spiral towards the
        // inner one while turning.
        float outer = d.maxRadius + d.maxRadiusVariance * rnd.signedUnit();
        float inner = d.minRadius + d.minRadiusVariance * rnd.signedUnit();
        p.circling.angle = angle;
        p.circling.degreesPerSecond = (d.rotatePerSecond + d.rotatePerSecondVariance * rnd.signedUnit()) * kDegToRad;
        p.circling.radius = outer;
        p.circling.deltaRadius = (inner - outer) * inv;
        p.pos = p.pos + Vec2(turn.cos * outer, turn.sin * outer);
        p.start = p.pos - Vec2(turn.cos * outer, turn.sin * outer);
    }
    particles_.push_back(p);
}

// One step of the particles in flight, in one walk: a spent particle takes the last one's
// place (which is then looked at in its turn), as a pop from the back would leave them. The
// description's values and the count are held in locals: the compiler cannot tell that
// writing a particle leaves them alone.
template <ParticleDescription::Mode mode>
void ParticleEmitter::move(float dt) {
    const Vec2 pull = desc_.gravity;
    Particle* const all = particles_.data();
    size_t n = particles_.size();
    for (size_t i = 0; i < n;) {
        Particle& p = all[i];
        p.timeLeft -= dt;
        if (p.timeLeft <= 0) {
            p = all[--n];
            continue;
        }
        if constexpr (mode == ParticleDescription::Gravity) {
            Flight& f = p.flight;
            Vec2 accel = pull;
            if (f.radialAccel != 0 || f.tangentialAccel != 0) {
                Vec2 off = p.pos - p.start;
                float len = std::sqrt(off.x * off.x + off.y * off.y);
                Vec2 radial = len > 0 ? off * (1.0f / len) : Vec2();
                Vec2 tangential(-radial.y, radial.x);
                accel = accel + radial * f.radialAccel + tangential * f.tangentialAccel;
            }
            const Vec2 dir = Vec2(f.dirX, f.dirY) + accel * dt;
            f.dirX = dir.x;
            f.dirY = dir.y;
            p.pos = p.pos + dir * dt;
        } else {
            Circling& c = p.circling;
            c.angle += c.degreesPerSecond * dt;
            c.radius += c.deltaRadius * dt;
            const Turn turn(c.angle);
            p.pos = p.start + Vec2(turn.cos * c.radius, turn.sin * c.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    particles_.resize(n);
}

void ParticleEmitter::advance(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    const size_t cap = size_t(desc_.maxParticles);
    // Particles in flight move, and newborns show: this frame draws them anew.
    if (!particles_.empty() || active_) changed();

    // Move the particles in flight first; newborns then start exactly at the emitter, and
    // the slots freed this frame refill this frame.
    if (desc_.mode == ParticleDescription::Gravity)
        move<ParticleDescription::Gravity>(dt);
    else
        move<ParticleDescription::Radius>(dt);

    if (active_) {
        float interval = desc_.emissionRate > 0 ? 1.0f / desc_.emissionRate : 0;
        if (interval > 0 && particles_.size() < cap) {
            emitCounter_ += dt;
            while (particles_.size() < cap && emitCounter_ > interval) {
                spawn();
                emitCounter_ -= interval;
            }
            // A full pool does not bank time for a later flood.
            if (particles_.size() >= cap) emitCounter_ = std::min(emitCounter_, interval);
        }
        elapsed_ += dt;
        if (desc_.duration >= 0 && elapsed_ >= desc_.duration) active_ = false;
    }

    if (!active_ && particles_.empty() && desc_.duration >= 0 && parent()) {
        // Finished: leave the scene. Kept alive until the frame ends, since this may run
        // from inside the action manager's step of this very emitter.
        retain();
        removeFromParent(true);
        autorelease();
    }
}

void ParticleEmitter::draw(DrawList& out, const Affine& world, float opacity) {
    if (particles_.empty()) return;
    // Our textures hold straight alpha, for which plain alpha blending gives exactly what a
    // premultiplied description means.
    BlendMode blend = desc_.blend();
    if (blend == BlendMode::Premultiplied) blend = BlendMode::Alpha;
    Color tint = color();
    float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;

    // Every quad of the burst has the same texture, texture coordinates and blending:
    // written once here, and each particle's quad is this one with its corners and colour.
    Quad q = Quad();
    q.texture = texture_.get();
    q.blend = blend;
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {1, 0};
    q.uv[3] = {0, 0};
    // In locals, as the quads appended cannot change them.
    const Affine w = world;
    const Particle* const all = particles_.data();
    const size_t n = particles_.size();
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = all[i];
        const float a = clamp01(p.color.a) * opacity;
        if (a <= 0 || p.size <= 0) continue;
        const float h = p.size * 0.5f, x = p.pos.x, y = p.pos.y;
        // Clockwise turn in a Y-up space.
        float cs = 1, sn = 0;
        if (p.rotation != 0) {
            const Turn turn(p.rotation * kDegToRad);
            cs = turn.cos;
            sn = turn.sin;
        }
        // The corners (-h, -h), (h, -h), (h, h), (-h, h) turned: x cs + y sn, -x sn + y cs.
        // With h cs and h sn worked out once; a negated product is the product of the negated
        // factor, to the bit, so each corner is what the turn of its own gives.
        const float hc = h * cs, hs = h * sn, nhc = -hc, nhs = -hs;
        q.corners[0] = w.apply({x + (nhc + nhs), y + (hs + nhc)});
        q.corners[1] = w.apply({x + (hc + nhs), y + (nhs + nhc)});
        q.corners[2] = w.apply({x + (hc + hs), y + (nhs + hc)});
        q.corners[3] = w.apply({x + (nhc + hs), y + (hs + hc)});
        q.color = {clamp01(p.color.r) * tr, clamp01(p.color.g) * tg, clamp01(p.color.b) * tb, a};
        out.add(q);
    }
}

void ParticleEmitter::describe(DumpWriter& w) const {
    w.field("file", file_);
    w.field("particles", double(particles_.size()));
}

}  // namespace eng
