/*
 * Turns a particle property list into an emitter node and runs it frame by frame. The create
 * functions copy the dictionary into the configuration fields and pick a texture; a refused file
 * still gives a node, emptied by becomeEmpty. While the node is on stage, update first emits new
 * particles, then ages, moves or removes the living ones, and draw turns the survivors into quads.
 * A particle gets its random values at birth and then follows them, so a changed speed, size or
 * colour reaches particles born later, while gravity and mode act at once. The systems share one
 * random engine.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <random>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PackagedName.h"
#include "engine/base/PropertyList.h"
#include "engine/render/EmbeddedImage.h"
#include "engine/render/ParticleDefinitionCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// One engine for the systems together, created on first use with a fixed seed, so a run that never
// calls setRandomSeed starts from the same sequence. There is no lock: emission and reseeding
// belong on one thread.
std::mt19937& randomEngine() {
    static std::mt19937 engine(5489u);
    return engine;
}

// Uniform in [-1, 1].
float random11() {
    return std::uniform_real_distribution<float>(-1.f, 1.f)(randomEngine());
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.f;
}

// Looks a key up without inserting it. A missing key gives a reference to one shared null Value,
// so callers can chain asInt or asString; otherwise the reference points into the map and lives
// only as long as the entry does.
const Value& entry(const ValueMap& map, const std::string& key) {
    static const Value none;
    auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

// The fallback stands in for a missing or null entry, not for a zero: a key present with 0 gives
// 0.
float number(const ValueMap& d, const std::string& key, float fallback = 0) {
    const Value& v = entry(d, key);
    return v.isNull() ? fallback : v.asFloat();
}

// Reads four keys, such as "startColorRed" to "startColorAlpha". A missing channel counts as 0,
// alpha included, so a colour without its alpha key is fully transparent.
Color4F color(const ValueMap& d, const std::string& prefix) {
    return {number(d, prefix + "Red"), number(d, prefix + "Green"), number(d, prefix + "Blue"),
            number(d, prefix + "Alpha")};
}

// GL blend enums of particle files.
BlendFactor blendFactor(int glEnum, BlendFactor fallback) {
    switch (glEnum) {
        case 0:
            return BlendFactor::Zero;
        case 1:
            return BlendFactor::One;
        case 768:
            return BlendFactor::SrcColor;
        case 769:
            return BlendFactor::OneMinusSrcColor;
        case 770:
            return BlendFactor::SrcAlpha;
        case 771:
            return BlendFactor::OneMinusSrcAlpha;
        case 772:
            return BlendFactor::DstAlpha;
        case 773:
            return BlendFactor::OneMinusDstAlpha;
        case 774:
            return BlendFactor::DstColor;
        case 775:
            return BlendFactor::OneMinusDstColor;
        default:
            return fallback;
    }
}

// Start and end colours are clamped before the change per second is worked out, so a large
// variance cannot push the fade outside the range 0 to 1.
Color4F clampColor(const Color4F& c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
            std::clamp(c.a, 0.f, 1.f)};
}

// Each channel draws its own random number, so the variance shifts the hue as well as the
// brightness. With a base of 0.9 and a variance of 0.3, a draw of 1 gives 1.2, clamped to 1.
Color4F varied(const Color4F& base, const Color4F& var) {
    return clampColor({base.r + var.r * random11(), base.g + var.g * random11(), base.b + var.b * random11(),
                       base.a + var.a * random11()});
}

// "blendAdditive" true makes the system additive whatever the blend functions say; false
// without blend functions means ordinary alpha blending.
BlendFunc blendOf(const ValueMap& d) {
    // Three cases: true is additive at once; a missing key falls back to additive, and false to
    // alpha blending, for whatever the blend functions leave open.
    const Value& additive = entry(d, "blendAdditive");
    if (additive.asBool()) return BlendFunc::additive();
    BlendFunc fallback = additive.isNull() ? BlendFunc::additive() : BlendFunc::alphaNonPremultiplied();
    // Source and destination fall back separately, so a file may give one of them, or one unknown
    // number, and still keep the other.
    auto factor = [&d](const char* key, BlendFactor otherwise) {
        const Value& v = entry(d, key);
        return v.isNull() ? otherwise : blendFactor(v.asInt(), otherwise);
    };
    return {factor("blendFuncSource", fallback.src), factor("blendFuncDestination", fallback.dst)};
}

// Particles a second: the file's own "emissionRate" when it gives one, else enough to keep
// maxParticles alive (maxParticles over the lifespan). A lifespan of 0 whose variance still
// gives particles some life refills the system as fast as it empties (the editors' reading of
// maxParticles / 0); no life at all emits nothing.
float emissionRateOf(const ValueMap& d, int maxParticles, float life, float lifeVar) {
    float given = number(d, "emissionRate");
    if (given > 0 && std::isfinite(given)) return given;
    // For example, 100 particles with a lifespan of 2 seconds give 50 a second. Infinity is a real
    // value of the rate here, and emit treats it apart.
    if (life > 0) return float(maxParticles) / life;
    return lifeVar > 0 ? std::numeric_limits<float>::infinity() : 0;
}

// Scales a channel by a tint or opacity byte and rounds to the nearest: 0.5 with a scale of 200
// gives 100. The clamp comes first because a value outside 0 to 1 would not fit the byte.
uint8_t toByte(float unit, uint8_t scale) {
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.f, 1.f) * float(scale)));
}

// The dictionary of a particle file among the resources; nullopt when it is missing or broken
// (the property-list reader logs a broken one).
std::optional<ValueMap> readParticleFile(const std::string& plist) {
    std::string path = FileUtils::getInstance().fullPathForFilename(plist);
    if (path.empty()) {
        log("ParticleSystem: particle file '%s' not found", plist.c_str());
        return std::nullopt;
    }
    PropertyList::ReadStatus status;
    ValueMap dictionary = PropertyList::readDictionary(path, status);
    if (status != PropertyList::ReadStatus::Ok) return std::nullopt;
    return dictionary;
}

}  // namespace

void ParticleSystem::setRandomSeed(unsigned seed) {
    randomEngine().seed(seed);
}

// The result is never null. A file that cannot be read or is refused leaves an empty system under
// the same name, so callers can add it to the scene without a check. The cached dictionary is used
// only during this call; no pointer to it is kept.
RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plist) {
    RefPtr<ParticleSystem> system = makeRef<ParticleSystem>();
    system->_fileName = plist;
    const ValueMap* dictionary = ParticleDefinitionCache::getInstance().definitionFor(plist, readParticleFile);
    if (!dictionary || !system->initWithDictionary(*dictionary, plist, PackagedName::folderOf(plist)))
        system->becomeEmpty();
    return system;
}

RefPtr<ParticleSystem> ParticleSystem::createWithDictionary(const ValueMap& dictionary,
                                                            const std::string& nameForLog,
                                                            const std::string& directory) {
    RefPtr<ParticleSystem> system = makeRef<ParticleSystem>();
    system->_fileName = nameForLog;
    if (!system->initWithDictionary(dictionary, nameForLog, directory)) system->becomeEmpty();
    return system;
}

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// With a total of 0 the system counts as full, so emit adds nothing, and resetSystem returns early
// instead of making it active again.
void ParticleSystem::becomeEmpty() {
    _totalParticles = 0;
    _particles.clear();
    _active = false;
    setVisible(false);
}

// The two refusals come before any field is written, so a refused dictionary leaves the defaults
// in place for becomeEmpty. A missing texture does not refuse the file: the system runs, but draws
// nothing.
bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& nameForLog,
                                        const std::string& directory) {
    int maxParticles = entry(d, "maxParticles").asInt();
    if (maxParticles <= 0) {
        log("ParticleSystem: particle file '%s' refused: maxParticles is missing or not positive",
            nameForLog.c_str());
        return false;
    }
    if (size_t(maxParticles) > kParticleCeiling)
        log("ParticleSystem: particle file '%s': maxParticles %d is more than %zu; at most %zu live at once",
            nameForLog.c_str(), maxParticles, kParticleCeiling, kParticleCeiling);
    int emitterType = entry(d, "emitterType").asInt();
    if (emitterType != 0 && emitterType != 1) {
        log("ParticleSystem: particle file '%s' refused: unknown emitterType %d", nameForLog.c_str(),
            emitterType);
        return false;
    }
    // The cast is sound because values of 0 and below were refused above.
    _totalParticles = std::min(size_t(maxParticles), kParticleCeiling);
    _mode = emitterType == 0 ? EmitterMode::Gravity : EmitterMode::Radius;
    _angle = number(d, "angle");
    _angleVar = number(d, "angleVariance");
    // A missing duration means endless emission, whereas 0 is a real duration that ends after the
    // first frame with time in it.
    _duration = number(d, "duration", kDurationInfinity);
    _blend = blendOf(d);
    _startColor = color(d, "startColor");
    _startColorVar = color(d, "startColorVariance");
    _endColor = color(d, "finishColor");
    _endColorVar = color(d, "finishColorVariance");
    _startSize = number(d, "startParticleSize");
    _startSizeVar = number(d, "startParticleSizeVariance");
    // A missing end size means that particles keep their start size; a file can say the same with
    // -1. The end variance is then ignored.
    _endSize = number(d, "finishParticleSize", kSizeEqualToStartSize);
    _endSizeVar = number(d, "finishParticleSizeVariance");
    // The source position moves the node itself and _sourcePosition stays at the origin; setting
    // both would count the offset twice.
    setPosition(Vec2(number(d, "sourcePositionx"), number(d, "sourcePositiony")));
    _posVar = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    _startSpin = number(d, "rotationStart");
    _startSpinVar = number(d, "rotationStartVariance");
    _endSpin = number(d, "rotationEnd");
    _endSpinVar = number(d, "rotationEndVariance");
    _gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    _speed = number(d, "speed");
    _speedVar = number(d, "speedVariance");
    _radialAccel = number(d, "radialAcceleration");
    _radialAccelVar = number(d, "radialAccelVariance");
    _tangentialAccel = number(d, "tangentialAcceleration");
    _tangentialAccelVar = number(d, "tangentialAccelVariance");
    // In radius mode particles travel from the maximum to the minimum radius, so the usual file
    // draws them inwards.
    _startRadius = number(d, "maxRadius");
    _startRadiusVar = number(d, "maxRadiusVariance");
    _endRadius = number(d, "minRadius");
    _endRadiusVar = number(d, "minRadiusVariance");
    _rotatePerSecond = number(d, "rotatePerSecond");
    _rotatePerSecondVar = number(d, "rotatePerSecondVariance");
    _life = number(d, "particleLifespan");
    _lifeVar = number(d, "particleLifespanVariance");
    // The rate comes from the file's own maxParticles, not the capped total: 200000 over 2 seconds
    // still gives 100000 a second, and the cap acts through the room left in emit.
    _emissionRate = emissionRateOf(d, maxParticles, _life, _lifeVar);
    loadTexture(d, nameForLog, directory);
    return true;
}

// Tries the named file first, then the embedded picture, and otherwise leaves the texture null,
// which makes draw skip the system.
void ParticleSystem::loadTexture(const ValueMap& d, const std::string& nameForLog,
                                 const std::string& directory) {
    const std::string& file = entry(d, "textureFileName").asString();
    // A name that PackagedName refuses becomes empty, so the file lookup is skipped but an
    // embedded picture can still be used.
    std::string name = file.empty() ? "" : PackagedName::inside(directory, file).value_or("");
    if (!file.empty() && name.empty())
        log("ParticleSystem: particle file '%s': texture '%s' lies outside the pack, not loaded", nameForLog.c_str(),
            file.c_str());
    TextureCache& cache = TextureCache::getInstance();
    // The cache is asked before the disk, so a texture held under this name serves even when no
    // such file exists.
    if (!name.empty() &&
        (cache.getTextureForKey(name) || !FileUtils::getInstance().fullPathForFilename(name).empty())) {
        _texture = cache.addImage(name);
        return;
    }
    const std::string& embedded = entry(d, "textureImageData").asString();
    if (!embedded.empty()) {
        auto bytes = EmbeddedImage::decode(embedded);
        // The picture is stored under the texture's own name, the key the lookup above asks for.
        // Without a name the key comes from nameForLog, so two dictionaries passed with the same
        // nameForLog get the same key.
        std::string key = name.empty() ? nameForLog + "#textureImageData" : name;
        // A picture the cache refuses is logged there, once.
        if (bytes)
            _texture = cache.addImageData(*bytes, key);
        else
            log("ParticleSystem: particle file '%s': its embedded texture is not valid base64 of gzip or zlib data",
                nameForLog.c_str());
        return;
    }
    log("ParticleSystem: particle file '%s': texture '%s' not found and none embedded", nameForLog.c_str(),
        file.c_str());
}

// Elapsed time jumps to the duration and the unspent emission time is dropped, so nothing is owed
// if emission starts again.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    if (_totalParticles == 0) return;
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::addParticle() {
    _particles.emplace_back();
    initParticle(_particles.back());
}

// Fixes everything random about one particle. Changes are stored per second as (end - start) /
// life, so a size going from 10 to 30 over 4 seconds grows by 5 a second.
void ParticleSystem::initParticle(Particle& p) {
    p.pos = Vec2(_sourcePosition.x + _posVar.x * random11(), _sourcePosition.y + _posVar.y * random11());
    p.timeToLive = std::max(0.f, _life + _lifeVar * random11());
    // Keeps the divisions below from dividing by zero. A particle born with no time left gets huge
    // rates, but update removes it before they are applied.
    float life = std::max(p.timeToLive, 1e-6f);

    Color4F start = varied(_startColor, _startColorVar), end = varied(_endColor, _endColorVar);
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    float startSize = std::max(0.f, _startSize + _startSizeVar * random11());
    p.size = startSize;
    if (_endSize == kSizeEqualToStartSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.f, _endSize + _endSizeVar * random11());
        p.deltaSize = (endSize - startSize) / life;
    }

    float startSpin = _startSpin + _startSpinVar * random11(), endSpin = _endSpin + _endSpinVar * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    // Grouped particles need no starting point, since they are drawn straight from pos. The
    // position type should therefore be chosen before particles are born: those already alive keep
    // the starting point of the old type.
    if (_positionType == PositionType::Free) p.startPos = convertToWorldSpace(Vec2());
    if (_positionType == PositionType::Relative) p.startPos = getPosition();

    float a = radians(_angle + _angleVar * random11());
    if (_mode == EmitterMode::Gravity) {
        float speed = _speed + _speedVar * random11();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = _radialAccel + _radialAccelVar * random11();
        p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * random11();
    } else {
        float startRadius = _startRadius + _startRadiusVar * random11();
        float endRadius = _endRadius + _endRadiusVar * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = a;
        // Despite the field's name it holds radians per second, so that advanceParticle can add it
        // to the angle directly.
        p.degreesPerSecond = radians(_rotatePerSecond + _rotatePerSecondVar * random11());
    }
}

void ParticleSystem::advanceParticle(Particle& p, float dt) {
    if (_mode == EmitterMode::Gravity) {
        // The radial direction runs from the emission origin to the particle. A particle exactly
        // on the origin has no direction and feels gravity alone, which also avoids dividing by
        // zero.
        float length = p.pos.length();
        Vec2 radial = length > 0 ? p.pos / length : Vec2();
        // The radial direction turned by a quarter: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + _gravity;
        // The velocity changes first and the position uses the new velocity; swapping the two
        // lines would alter the paths.
        p.dir += acceleration * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Position is rebuilt from angle and radius, so the one set at birth has no effect in this
        // mode. Angle 0 with radius 10 gives (-10, 0).
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
               p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// As many particles as the rate allows in the time gathered so far, at most as many as there is
// room for; the part of a particle still due is kept for the next frame. Time while the
// system is full does not count.
void ParticleSystem::emit(float dt) {
    if (isFull()) return;
    size_t room = _totalParticles - _particles.size();
    _emitCounter += dt;
    // An infinite rate is kept out of the product, because infinity times a dt of 0 is not a
    // number.
    double due = std::isinf(_emissionRate) ? double(room) : _emitCounter * double(_emissionRate);
    // The comparison is made in double before the cast, as a huge amount due might not fit size_t.
    // At 50 a second and 0.05 seconds, 2.5 are due and 2 are emitted.
    size_t count = due >= double(room) ? room : size_t(due);
    for (size_t i = 0; i < count; ++i) addParticle();
    // The half particle left in that example goes back as 0.5 / 50 = 0.01 seconds. Filling the
    // system drops the rest. The division sees a finite rate, since an infinite one always fills
    // the room, and update lets only positive rates through.
    _emitCounter = count == room ? 0 : (due - double(count)) / double(_emissionRate);
}

void ParticleSystem::update(float dt) {
    if (_active && _emissionRate > 0) {
        emit(dt);
        _elapsed += dt;
        // The test follows emission, so the frame that passes the end still emits for its whole
        // dt.
        if (_duration != kDurationInfinity && _duration < _elapsed) stopSystem();
    }
    // Particles born in this frame are aged here too, by the full dt.
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advanceParticle(p, dt);
            ++i;
        } else {
            // The last particle fills the gap and the index stays, so the moved one is aged next.
            // Removal is cheap, but the drawing order is not kept.
            p = _particles.back();
            _particles.pop_back();
        }
    }
    if (_autoRemoveOnFinish && !_active && _particles.empty() && getParent()) {
        // Holds a reference, because leaving the parent may release the last other one while this
        // method is still running.
        RefPtr<ParticleSystem> self(this);
        removeFromParentAndCleanup(true);
    }
}

// Shifts a particle from its emission origin into the node's present space. In Relative mode, an
// emitter that moved from x = 100 to x = 130 draws its older particles 30 to the left, which
// cancels its own move.
Vec2 ParticleSystem::drawnPosition(const Particle& p, const AffineTransform& worldToNode) const {
    switch (_positionType) {
        case PositionType::Free:
            return p.pos + worldToNode.apply(p.startPos);
        case PositionType::Relative:
            return p.pos + (p.startPos - getPosition());
        case PositionType::Grouped:
            return p.pos;
    }
    return p.pos;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!_texture || _particles.empty()) return;
    const Color3B& tint = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    // Worked out once per call; the other position types do not read it.
    AffineTransform worldToNode =
        _positionType == PositionType::Free ? getWorldToNodeTransform() : AffineTransform();
    for (const Particle& p : _particles) {
        Vec2 centre = drawnPosition(p, worldToNode);
        float half = p.size * 0.5f;
        // The sign is turned because the formula below rotates counter-clockwise with y upwards,
        // while a positive rotation here means clockwise.
        float r = -radians(p.rotation);
        float cr = std::cos(r), sr = std::sin(r);
        Color4B c{toByte(p.color.r, tint.r), toByte(p.color.g, tint.g), toByte(p.color.b, tint.b),
                  toByte(p.color.a, opacity)};
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        // The lower corners take v = 1, so the picture's first row ends up at the top of the quad.
        // The order must match that of the corners.
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            Vec2 local(corners[i].x * cr - corners[i].y * sr + centre.x,
                       corners[i].x * sr + corners[i].y * cr + centre.y);
            quad[i] = {transform.apply(local), c, uv[i]};
        }
        renderer.drawQuad(_texture.get(), _blend, quad);
    }
}

}  // namespace eng
