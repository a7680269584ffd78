#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/draw/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

// A quad particle emitter loaded from a particle property list (gravity or radius mode,
// variances, blend functions, texture from a file next to the list or embedded as base64 of
// gzip'd PNG). The list's source position becomes the node's position. Emission runs in the
// node's per-frame update while it is on stage.
// Position types: Free — particles stay where they were emitted in the world when the emitter
// or its parents move; Relative — they follow the parents but not the emitter's own moves;
// Grouped — they move with the emitter.
// Emission per frame is what the rate allows in the frame's time and what there is room for;
// at most kParticleCeiling particles live at once, whatever the file's maxParticles.
// A missing or malformed file gives an empty, inactive, invisible system and a log line.
// Random numbers come from the engine's own seeded source (setRandomSeed), not the game's.
class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };
    enum class EmitterMode { Gravity, Radius };
    static constexpr float kDurationInfinity = -1;
    static constexpr float kSizeEqualToStartSize = -1;
    static constexpr size_t kParticleCeiling = 100000;

    static RefPtr<ParticleSystem> create(const std::string& plist);
    // directory: where the texture file is looked for ("" or ending with '/').
    static RefPtr<ParticleSystem> createWithDictionary(const ValueMap& dictionary,
                                                       const std::string& nameForLog,
                                                       const std::string& directory = "");
    static void setRandomSeed(unsigned seed);

    ParticleSystem();

    // --- running -------------------------------------------------------------------------------
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Starts again from the beginning, without particles.
    void resetSystem();
    bool isActive() const { return _active; }
    size_t getParticleCount() const { return _particles.size(); }
    bool isFull() const { return _particles.size() >= _totalParticles; }
    // When finished (inactive, no particle left) it removes itself from its parent.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    // --- configuration ---------------------------------------------------------------------------
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    EmitterMode getEmitterMode() const { return _mode; }
    void setEmitterMode(EmitterMode mode) { _mode = mode; }
    void setTotalParticles(size_t total) { _totalParticles = std::min(total, kParticleCeiling); }
    size_t getTotalParticles() const { return _totalParticles; }
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    // Particles a second; infinity refills the system every frame.
    void setEmissionRate(float perSecond) { _emissionRate = perSecond; }
    float getEmissionRate() const { return _emissionRate; }
    void setLife(float life) { _life = life; }
    float getLife() const { return _life; }
    void setLifeVar(float var) { _lifeVar = var; }
    void setAngle(float degrees) { _angle = degrees; }
    void setAngleVar(float degrees) { _angleVar = degrees; }
    void setSourcePosition(const Vec2& p) { _sourcePosition = p; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setPosVar(const Vec2& var) { _posVar = var; }
    void setStartSize(float size) { _startSize = size; }
    void setStartSizeVar(float var) { _startSizeVar = var; }
    void setEndSize(float size) { _endSize = size; }
    void setEndSizeVar(float var) { _endSizeVar = var; }
    void setStartColor(const Color4F& c) { _startColor = c; }
    void setStartColorVar(const Color4F& c) { _startColorVar = c; }
    void setEndColor(const Color4F& c) { _endColor = c; }
    void setEndColorVar(const Color4F& c) { _endColorVar = c; }
    void setStartSpin(float degrees) { _startSpin = degrees; }
    void setStartSpinVar(float degrees) { _startSpinVar = degrees; }
    void setEndSpin(float degrees) { _endSpin = degrees; }
    void setEndSpinVar(float degrees) { _endSpinVar = degrees; }
    // Gravity mode.
    void setGravity(const Vec2& g) { _gravity = g; }
    const Vec2& getGravity() const { return _gravity; }
    void setSpeed(float speed) { _speed = speed; }
    void setSpeedVar(float var) { _speedVar = var; }
    void setRadialAccel(float a) { _radialAccel = a; }
    void setRadialAccelVar(float var) { _radialAccelVar = var; }
    void setTangentialAccel(float a) { _tangentialAccel = a; }
    void setTangentialAccelVar(float var) { _tangentialAccelVar = var; }
    // Radius mode.
    void setStartRadius(float r) { _startRadius = r; }
    void setStartRadiusVar(float var) { _startRadiusVar = var; }
    void setEndRadius(float r) { _endRadius = r; }
    void setEndRadiusVar(float var) { _endRadiusVar = var; }
    void setRotatePerSecond(float degrees) { _rotatePerSecond = degrees; }
    void setRotatePerSecondVar(float var) { _rotatePerSecondVar = var; }

    void setTexture(Texture2D* texture) { _texture = texture; }
    Texture2D* getTexture() const { return _texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    // The particle file's name.
    std::string getShownName() const override { return _fileName; }

    // Emission and particle steps run while the system is on stage.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    struct Particle {
        Vec2 pos;       // from the emission origin, node points
        Vec2 startPos;  // emission origin: world point (Free) or parent point (Relative)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        Vec2 dir;  // gravity mode
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode (radians)
    };

    bool initWithDictionary(const ValueMap& dictionary, const std::string& nameForLog,
                            const std::string& directory);
    void loadTexture(const ValueMap& dictionary, const std::string& nameForLog, const std::string& directory);
    void becomeEmpty();
    void emit(float dt);
    void addParticle();
    void initParticle(Particle& p);
    void advanceParticle(Particle& p, float dt);
    Vec2 drawnPosition(const Particle& p, const AffineTransform& worldToNode) const;

    std::string _fileName;
    std::vector<Particle> _particles;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    float _elapsed = 0;
    double _emitCounter = 0;  // seconds of emission not yet spent on particles

    PositionType _positionType = PositionType::Free;
    EmitterMode _mode = EmitterMode::Gravity;
    size_t _totalParticles = 0;
    float _duration = kDurationInfinity;
    float _emissionRate = 0;
    float _life = 0, _lifeVar = 0;
    float _angle = 0, _angleVar = 0;
    Vec2 _sourcePosition, _posVar;
    float _startSize = 0, _startSizeVar = 0, _endSize = kSizeEqualToStartSize, _endSizeVar = 0;
    Color4F _startColor, _startColorVar{0, 0, 0, 0}, _endColor, _endColorVar{0, 0, 0, 0};
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
    Vec2 _gravity;
    float _speed = 0, _speedVar = 0;
    float _radialAccel = 0, _radialAccelVar = 0, _tangentialAccel = 0, _tangentialAccelVar = 0;
    float _startRadius = 0, _startRadiusVar = 0, _endRadius = 0, _endRadiusVar = 0;
    float _rotatePerSecond = 0, _rotatePerSecondVar = 0;

    RefPtr<Texture2D> _texture;
    BlendFunc _blend = BlendFunc::additive();
};

}  // namespace eng
