/*
 * Runs particle systems frame by frame in a live scene and checks how many particles live, where
 * they are drawn and what is logged. writeParticles() makes a particle file from defaults plus a
 * test's changes, a system is created from it and added to _layer, and step() lets time pass at 60
 * frames a second. The counts follow from the time passed and the emission rate, which is the
 * file's own or else maxParticles divided by the lifespan. A definition is kept under its file
 * name, so new contents need a new name or a removal.
 */
#include "RenderTestFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"

using namespace eng;

class ParticleSystemTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        auto scene = Scene::create();
        RefPtr<Layer> layer = Layer::create();
        scene->addChild(layer);
        _layer = layer;
        Director::getInstance().runWithScene(scene);
        step();
        writeSolidPng("dot.png", 8, 8, {255, 255, 255, 255});
    }

    // A particle file: a white 10-point particle that stands still, 10 per second living 1 s;
    // overrides replace or add keys, an empty value leaves the key out.
    void writeParticles(const std::string& file, std::map<std::string, std::string> overrides) const {
        // With these defaults the rate is 10 / 1 = 10 a second. Without speed or gravity a
        // particle stays at the system's position, so a test can look for it at one known pixel.
        std::map<std::string, std::string> keys = {{"maxParticles", "10"},
                                                   {"particleLifespan", "1"},
                                                   {"particleLifespanVariance", "0"},
                                                   {"duration", "-1"},
                                                   {"emitterType", "0"},
                                                   {"angle", "90"},
                                                   {"speed", "0"},
                                                   {"gravityx", "0"},
                                                   {"gravityy", "0"},
                                                   {"startParticleSize", "10"},
                                                   {"finishParticleSize", "-1"},
                                                   {"startColorRed", "1"},
                                                   {"startColorGreen", "1"},
                                                   {"startColorBlue", "1"},
                                                   {"startColorAlpha", "1"},
                                                   {"finishColorRed", "1"},
                                                   {"finishColorGreen", "1"},
                                                   {"finishColorBlue", "1"},
                                                   {"finishColorAlpha", "1"},
                                                   {"blendFuncSource", "770"},
                                                   {"blendFuncDestination", "1"},
                                                   {"textureFileName", "dot.png"}};
        for (const auto& [k, v] : overrides) keys[k] = v;
        std::string body;
        for (const auto& [k, v] : keys)
            if (!v.empty()) body += "<key>" + k + "</key><string>" + v + "</string>";
        writeText(file, plist(body));
    }

    // Does not own the layer, which lives on as a child of the running scene after the references
    // in SetUp() end.
    Layer* _layer = nullptr;
};

TEST_F(ParticleSystemTest, EmissionRateIsMaxParticlesOverLifespan) {
    writeParticles("rain.plist", {});
    RefPtr<ParticleSystem> rain = ParticleSystem::create("rain.plist");
    EXPECT_FLOAT_EQ(rain->getEmissionRate(), 10);
    EXPECT_EQ(rain->getBlendFunc(), BlendFunc::additive());
    EXPECT_EQ(rain->getShownName(), "rain.plist");
    EXPECT_EQ(rain->getParticleCount(), 0u);
    _layer->addChild(rain);
    // 31 frames are 0.517 s, and 10 a second give 5.17, so the fifth particle is due without
    // depending on rounding at exactly 0.5 s.
    step(31);  // half a second: five particles
    EXPECT_EQ(rain->getParticleCount(), 5u);
    step(120);  // older particles die as new ones come: never more than maxParticles
    EXPECT_LE(rain->getParticleCount(), 10u);
    EXPECT_GE(rain->getParticleCount(), 9u);
    EXPECT_TRUE(rain->isActive());
}

TEST_F(ParticleSystemTest, AFinishedSystemRemovesItselfWhenAsked) {
    // The rate is 20 / 0.5 = 40 a second for 0.2 s. After 15 frames (0.25 s) emission is over but
    // no particle has reached 0.5 s; after 45 (0.75 s) the last ones, born by 0.2 s, are gone.
    writeParticles("burst.plist", {{"duration", "0.2"}, {"particleLifespan", "0.5"}, {"maxParticles", "20"}});
    RefPtr<ParticleSystem> burst = ParticleSystem::create("burst.plist");
    burst->setAutoRemoveOnFinish(true);
    _layer->addChild(burst);
    step(15);
    EXPECT_FALSE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), _layer);
    step(30);
    EXPECT_EQ(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), nullptr);

    // Without the flag an empty, finished system stays with its parent.
    RefPtr<ParticleSystem> kept = ParticleSystem::create("burst.plist");
    _layer->addChild(kept);
    step(60);
    EXPECT_EQ(kept->getParticleCount(), 0u);
    EXPECT_EQ(kept->getParent(), _layer);
}

TEST_F(ParticleSystemTest, StopSystemLetsLivingParticlesFinish) {
    writeParticles("glow.plist", {});
    RefPtr<ParticleSystem> glow = ParticleSystem::create("glow.plist");
    _layer->addChild(glow);
    step(60);
    // After one second the living particles have ages spread over the lifespan, one every 0.1 s,
    // so 10 frames (0.17 s) are enough for some to die. The next 60 frames take even the youngest
    // beyond its 1 s.
    size_t living = glow->getParticleCount();
    EXPECT_GT(living, 0u);
    glow->stopSystem();
    EXPECT_FALSE(glow->isActive());
    step(10);
    EXPECT_LT(glow->getParticleCount(), living);
    step(60);
    EXPECT_EQ(glow->getParticleCount(), 0u);
    glow->resetSystem();
    EXPECT_TRUE(glow->isActive());
}

TEST_F(ParticleSystemTest, EmbeddedTextureIsUsedWhenTheFileIsMissing) {
    // The picture is 6 pixels wide against 8 for dot.png, so the width tells which texture was
    // used. The data is the PNG file, first gzipped, then in base64.
    writeSolidPng("embedded_source.png", 6, 4, {255, 0, 0, 255});
    std::string data = base64(gzip(readFile("embedded_source.png")));
    writeParticles("embedded.plist", {{"textureFileName", "not_here.png"}, {"textureImageData", data}});
    LogCapture log;
    RefPtr<ParticleSystem> system = ParticleSystem::create("embedded.plist");
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 6);
    EXPECT_COLOR(system->getTexture()->getPixel(1, 1), (Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(log.lines().empty());

    writeParticles("broken_data.plist",
                   {{"textureFileName", "not_here_either.png"}, {"textureImageData", "!!!"}});
    RefPtr<ParticleSystem> broken = ParticleSystem::create("broken_data.plist");
    EXPECT_EQ(broken->getTexture(), nullptr);
    EXPECT_TRUE(log.contains("broken_data.plist"));
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindWhileGroupedOnesFollow) {
    writeParticles("still.plist", {{"maxParticles", "1"}, {"particleLifespan", "10"}});
    // Only the system moves, not its layer, so Relative particles stay behind just like Free ones
    // and Grouped alone follows.
    for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Grouped,
                      ParticleSystem::PositionType::Relative}) {
        SCOPED_TRACE(int(type));
        RefPtr<ParticleSystem> system = ParticleSystem::create("still.plist");
        system->setPositionType(type);
        // The file's own rate is one particle in 10 s, a long wait. At 100 a second one frame
        // yields 1.67, enough for the one particle allowed.
        system->setEmissionRate(100);  // the one particle comes on the first frame
        system->setPosition(100, 100);
        _layer->addChild(system);
        step(20);
        ASSERT_EQ(system->getParticleCount(), 1u);
        system->setPosition(200, 100);
        auto target = render(_layer);
        bool atOld = at(target, 100, 100).r > 200, atNew = at(target, 200, 100).r > 200;
        EXPECT_EQ(atOld, type != ParticleSystem::PositionType::Grouped);
        EXPECT_EQ(atNew, type == ParticleSystem::PositionType::Grouped);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, GravityAndRadiusModesMoveParticles) {
    writeParticles("fall.plist", {{"maxParticles", "1"}, {"particleLifespan", "10"}, {"gravityy", "-100"}});
    RefPtr<ParticleSystem> fall = ParticleSystem::create("fall.plist");
    fall->setEmissionRate(100);
    fall->setPosition(100, 300);
    _layer->addChild(fall);
    step(61);  // about one second of free fall: y − ½·100·t² ≈ 250
    auto target = render(_layer);
    // The particle is 10 points wide and falls to about 300 − 50 = 250, so this point is covered
    // even if the frame steps put it a few points off.
    EXPECT_GT(at(target, 100, 250).r, 200);
    EXPECT_LT(at(target, 100, 300).r, 50);
    fall->removeFromParent();

    // Equal radii keep the distance at 50, so only the angle changes: 90 degrees in a second take
    // the particle from (110, 240) to (160, 190).
    writeParticles("orbit.plist", {{"maxParticles", "1"},
                                   {"particleLifespan", "10"},
                                   {"emitterType", "1"},
                                   {"maxRadius", "50"},
                                   {"minRadius", "50"},
                                   {"angle", "0"},
                                   {"rotatePerSecond", "90"}});
    RefPtr<ParticleSystem> orbit = ParticleSystem::create("orbit.plist");
    EXPECT_EQ(orbit->getEmitterMode(), ParticleSystem::EmitterMode::Radius);
    orbit->setEmissionRate(100);
    orbit->setPosition(160, 240);
    _layer->addChild(orbit);
    step(61);  // a quarter turn from angle 0: (−cos, −sin) · 50 goes from (−50, 0) to (0, −50)
    target = render(_layer);
    EXPECT_GT(at(target, 160, 190).r, 200);
    EXPECT_LT(at(target, 110, 240).r, 50);
}

TEST_F(ParticleSystemTest, MissingOrMalformedFilesGiveEmptyInvisibleSystems) {
    writeParticles("zero.plist", {{"maxParticles", "0"}});
    writeParticles("emitter.plist", {{"emitterType", "5"}});
    writeText("garbage.plist", "garbage");
    // A file that was never written, a limit of 0, an emitter type other than 0 and 1, and text
    // that is no plist. The resulting system can still be added and stepped, but emits nothing.
    for (const char* file : {"absent.plist", "zero.plist", "emitter.plist", "garbage.plist"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        RefPtr<ParticleSystem> system = ParticleSystem::create(file);
        EXPECT_FALSE(system->isVisible());
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(file));
        _layer->addChild(system);
        step(30);
        EXPECT_EQ(system->getParticleCount(), 0u);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, TheSeededSourceRepeatsItsParticles) {
    writeParticles("spray.plist", {{"speed", "50"}, {"speedVariance", "40"}, {"angleVariance", "180"}});
    auto positions = [&] {
        // The seed is set before anything is emitted, and both runs step equally long from the
        // same start, so their random numbers match one for one and the pictures are equal byte by
        // byte.
        ParticleSystem::setRandomSeed(42);
        RefPtr<ParticleSystem> spray = ParticleSystem::create("spray.plist");
        spray->setPosition(160, 240);
        _layer->addChild(spray);
        step(30);
        auto target = render(_layer);
        spray->removeFromParent();
        return target->readPixels(0, 0, target->getPixelsWide(), target->getPixelsHigh());
    };
    auto first = positions();
    auto second = positions();
    EXPECT_TRUE(first == second);
}

TEST_F(ParticleSystemTest, AHugeParticleLimitOnlyTakesMemoryForParticlesAlive) {
    // The rate is 2000000000 / 1000000000 = 2 a second, so one second gives two particles. Taken
    // from a limit cut to 100000 it would be 0.0001 a second and nothing would appear, so the
    // file's own number has to go into the rate.
    writeParticles("vast.plist", {{"maxParticles", "2000000000"}, {"particleLifespan", "1000000000"}});
    RefPtr<ParticleSystem> vast = ParticleSystem::create("vast.plist");
    EXPECT_TRUE(vast->isActive());
    _layer->addChild(vast);
    step(60);  // two particles a second
    EXPECT_EQ(vast->getParticleCount(), 2u);
}

TEST_F(ParticleSystemTest, EmissionFollowsTheFilesRateOrElseItsLifespan) {
    // In own_rate 30 a second over 0.517 s give 15.5, so 15. In flood one frame is due 10000 / 60
    // ≈ 166, but the limit of 50 holds. Lifetimes in instant are random, so a range is expected;
    // lifeless has neither lifespan nor variance and shows no particle.
    struct Case {
        const char* file;
        std::map<std::string, std::string> keys;
        int frames;
        size_t atLeast, atMost;
    } cases[] = {
        // The file's own rate wins over maxParticles / lifespan (which would be 100 a second).
        {"own_rate.plist", {{"maxParticles", "100"}, {"emissionRate", "30"}}, 31, 15, 15},
        {"flood.plist", {{"maxParticles", "50"}, {"emissionRate", "10000"}}, 1, 50, 50},
        // Lifespan 0 with a variance: the editors refill such a system every frame.
        {"instant.plist", {{"maxParticles", "40"}, {"particleLifespan", "0"}, {"particleLifespanVariance", "2"}},
         60, 10, 40},
        {"lifeless.plist", {{"particleLifespan", "0"}}, 60, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeParticles(c.file, c.keys);
        RefPtr<ParticleSystem> system = ParticleSystem::create(c.file);
        system->setPosition(160, 240);
        _layer->addChild(system);
        step(c.frames);
        EXPECT_GE(system->getParticleCount(), c.atLeast);
        EXPECT_LE(system->getParticleCount(), c.atMost);
        if (c.atLeast > 0) {
            EXPECT_GT(at(render(_layer), 160, 240).r, 200);
        }
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, AHugeLimitWithATinyLifespanEmitsABoundedNumberPerFrame) {
    // 2^31 particles over 0.02 s: the rate is far too large for a float step to count down.
    writeParticles("storm.plist", {{"maxParticles", "2147483647"}, {"particleLifespan", "0.02"}});
    LogCapture log;
    RefPtr<ParticleSystem> storm = ParticleSystem::create("storm.plist");
    EXPECT_TRUE(log.contains("at most 100000 live at once"));
    EXPECT_EQ(storm->getTotalParticles(), ParticleSystem::kParticleCeiling);
    _layer->addChild(storm);
    step();
    EXPECT_EQ(storm->getParticleCount(), ParticleSystem::kParticleCeiling);
    // A lifespan of 0.02 s is just over one frame of 0.0167 s, so the four frames see whole
    // generations die. Taking the maximum allows frames with fewer, while the ceiling must be
    // reached again and not passed.
    size_t most = 0;
    for (int frame = 0; frame < 4; ++frame) {  // the first ones die, the next ones take their places
        step();
        most = std::max(most, storm->getParticleCount());
    }
    EXPECT_EQ(most, ParticleSystem::kParticleCeiling);
}

TEST_F(ParticleSystemTest, BlendAdditiveOverridesTheBlendFunctions) {
    // blendAdditive true wins over the given functions. Otherwise the functions in the file
    // decide, whether the key is false or absent. With no functions, false gives non-premultiplied
    // alpha and an absent key gives additive.
    struct Case {
        std::string additive, source, destination;
        BlendFunc expected;
    } cases[] = {
        {"true", "770", "771", BlendFunc::additive()},
        {"false", "", "", BlendFunc::alphaNonPremultiplied()},
        {"false", "1", "771", BlendFunc::alphaPremultiplied()},
        {"", "1", "771", BlendFunc::alphaPremultiplied()},
        {"", "", "", BlendFunc::additive()},
    };
    // Must stay a reference: the file number is the distance of &c from the array's start, which a
    // copy would not have.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.additive + " " + c.source + " " + c.destination);
        // A file of its own for each case: a particle file is read once.
        const std::string file = "blend_" + std::to_string(&c - cases) + ".plist";
        writeParticles(file,
                       {{"blendAdditive", c.additive}, {"blendFuncSource", c.source}, {"blendFuncDestination", c.destination}});
        RefPtr<ParticleSystem> system = ParticleSystem::create(file);
        EXPECT_EQ(system->getBlendFunc(), c.expected);
    }
}

TEST_F(ParticleSystemTest, AFileIsReadOnceAndAFileThatCouldNotBeReadIsTriedAgain) {
    ParticleDefinitionCache& definitions = ParticleDefinitionCache::getInstance();
    writeParticles("once.plist", {{"maxParticles", "10"}});
    EXPECT_EQ(ParticleSystem::create("once.plist")->getTotalParticles(), 10u);
    writeParticles("once.plist", {{"maxParticles", "20"}});
    EXPECT_EQ(ParticleSystem::create("once.plist")->getTotalParticles(), 10u) << "the kept definition";
    definitions.removeDefinition("once.plist");
    EXPECT_EQ(ParticleSystem::create("once.plist")->getTotalParticles(), 20u) << "read again once removed";

    LogCapture log;
    EXPECT_FALSE(ParticleSystem::create("later.plist")->isActive());
    EXPECT_TRUE(log.contains("'later.plist' not found"));
    // A failure is not kept, so the file can appear later and be read without removing anything
    // first.
    EXPECT_FALSE(definitions.hasDefinition("later.plist"));
    writeParticles("later.plist", {});
    EXPECT_TRUE(ParticleSystem::create("later.plist")->isActive());
    EXPECT_TRUE(definitions.hasDefinition("later.plist"));
}
