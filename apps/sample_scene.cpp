// The sample scene: everything the engine draws, in one small screen. Its log lines are what
// the window test looks for: "sample: button fired", "sample: back key", "sample: captured".
#include "apps/sample_scene.h"

#include <string>

#include "engine/actions/actions.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/particles/emitter.h"
#include "engine/scene/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"

namespace {

using namespace eng;

const Color kSky{214, 190, 240};
const Color kSkyPressed{250, 214, 160};

// A burst of soft sparks rising from a point, for ever.
ParticleDescription sparks() {
    ParticleDescription d;
    d.maxParticles = 500;
    d.duration = -1;
    d.emissionRate = 250;
    d.life = 2.0f;
    d.lifeVariance = 0.5f;
    d.angle = 90;
    d.angleVariance = 40;
    d.speed = 160;
    d.speedVariance = 40;
    d.gravity = {0, -60};
    d.startSize = 28;
    d.startSizeVariance = 8;
    d.endSize = 6;
    d.startColor = {1.0f, 0.85f, 0.4f, 1.0f};
    d.endColor = {1.0f, 0.4f, 0.7f, 0.0f};
    d.sourcePositionVariance = {30, 6};
    d.textureFileName = "sample_spark.png";
    d.blendSource = 770;
    d.blendDestination = 1;  // additive
    return d;
}

class SampleLayer : public Layer {
public:
    static SampleLayer* create() { return makeAutoreleased<SampleLayer>(); }

    bool init() override {
        if (!Layer::init()) return false;
        sky_ = ColorLayer::create(kSky, 768, 1024);
        addChild(sky_, -10);
        addChild(ColorLayer::create(Color{120, 200, 140}, 768, 160), -5);

        // A ring of turning stars, half of them see-through.
        for (int i = 0; i < 6; ++i) {
            Sprite* s = Sprite::create("sample_star.png");
            if (!s) continue;
            s->setPosition(128 + 102.4f * i, 860);
            s->setOpacity(i % 2 ? 128 : 255);
            s->setScale(0.8f + 0.1f * i);
            s->runAction(RepeatForever::create(RotateBy::create(2.0f, i % 2 ? -180.0f : 180.0f)));
            addChild(s, 1);
        }
        // One star that strolls left and right with a springy ease.
        if (Sprite* s = Sprite::create("sample_star.png")) {
            s->setPosition(160, 520);
            s->runAction(RepeatForever::create(Sequence::create(
                {EaseBackInOut::create(MoveBy::create(1.5f, {448, 0})),
                 EaseBackInOut::create(MoveBy::create(1.5f, {-448, 0}))})));
            addChild(s, 2);
        }
        // The button: a menu of one image button.
        ImageButton* b = ImageButton::create("sample_button.png", "sample_button_down.png", [this](Ref*) {
            pressed_ = !pressed_;
            sky_->setFill(pressed_ ? kSkyPressed : kSky);
            eng::log("sample: button fired");
        });
        if (b) {
            ButtonMenu* menu = ButtonMenu::create(b);
            menu->setPosition(384, 300);
            addChild(menu, 10);
        }
        if (ParticleEmitter* e = ParticleEmitter::createFromDescription(
                sparks(), context().textures ? context().textures->get("sample_spark.png") : nullptr,
                "sample_spark.png")) {
            e->setPosition(384, 170);
            addChild(e, 5);
        }
        setKeysEnabled(true);
        scheduleOnce("capture", 1.0f, [this](float) { capture(); });
        return true;
    }

    // A picture of the whole screen, shown small in a corner and saved in the data folder.
    void capture() {
        RenderTarget* rt = RenderTarget::create(768, 1024);
        if (!rt || !parent() || !rt->capture(parent())) {
            eng::log("sample: capture failed");
            return;
        }
        rt->saveToFile("sample_capture.png");
        if (Sprite* thumb = Sprite::createWithTexture(rt->texture())) {
            thumb->setScale(0.18f);
            thumb->setPosition(690, 110);
            addChild(thumb, 20);
        }
        eng::log("sample: captured");
    }

    void onKeyReleased(KeyCode k) override {
        if (k == KeyCode::Back) eng::log("sample: back key");
    }

private:
    ColorLayer* sky_ = nullptr;
    bool pressed_ = false;
};

}  // namespace

bool SampleApp::onLaunched() {
    Stage& stage = *context().stage;
    stage.setStatsOverlay(stage.statsOverlay());
    stage.setFrameInterval(1.0f / 60);
    stage.setDesignSize({768, 1024});
    Scene* scene = Scene::create();
    scene->setName("sample");
    if (SampleLayer* l = SampleLayer::create()) scene->addChild(l);
    stage.runWithScene(scene);
    eng::log("sample: launched");
    return true;
}

void SampleApp::onBackground() { context().stage->stopLoop(); }
void SampleApp::onForeground() { context().stage->startLoop(); }
