/*
 * Writes a PNG texture and a property list for each emitter in a fixed table. make() lays an
 * emitter's own values over the full set from defaults(), texture() draws its picture according to
 * the emitter name, and writeAll() turns the merged values into text through PlistWriter. The
 * values sit in a std::map, so the keys come out sorted and the same table always gives the same
 * order. The target directory has to exist already, because opening a file does not create it.
 */
#include "ParticleArt.h"

#include <fstream>
#include <map>
#include <tuple>
#include <vector>

#include "Canvas.h"
#include "Palette.h"
#include "PlistWriter.h"

namespace {

// name is both the base name of the property list and the key by which texture() chooses a
// drawing; texture is the PNG's file name. All values are doubles here, and whole numbers are
// sorted out only on writing.
struct Emitter {
    std::string name, texture;
    std::map<std::string, double> values;
};

// The full key set, so that each property list names every parameter even where make() got no
// value for it. The blend numbers are OpenGL's: 770 is GL_SRC_ALPHA and 771
// GL_ONE_MINUS_SRC_ALPHA, which is ordinary transparency.
std::map<std::string, double> defaults() {
    return {{"maxParticles", 20},          {"angle", 90},
            {"angleVariance", 0},          {"duration", -1},
            {"blendFuncSource", 770},      {"blendFuncDestination", 771},
            {"startColorRed", 1},          {"startColorGreen", 1},
            {"startColorBlue", 1},         {"startColorAlpha", 1},
            {"startColorVarianceRed", 0},  {"startColorVarianceGreen", 0},
            {"startColorVarianceBlue", 0}, {"startColorVarianceAlpha", 0},
            {"finishColorRed", 1},         {"finishColorGreen", 1},
            {"finishColorBlue", 1},        {"finishColorAlpha", 0},
            {"finishColorVarianceRed", 0}, {"finishColorVarianceGreen", 0},
            {"finishColorVarianceBlue", 0}, {"finishColorVarianceAlpha", 0},
            {"startParticleSize", 16},     {"startParticleSizeVariance", 0},
            {"finishParticleSize", -1},    {"finishParticleSizeVariance", 0},
            {"sourcePositionx", 0},        {"sourcePositiony", 0},
            {"sourcePositionVariancex", 0}, {"sourcePositionVariancey", 0},
            {"rotationStart", 0},          {"rotationStartVariance", 0},
            {"rotationEnd", 0},            {"rotationEndVariance", 0},
            {"emitterType", 0},            {"gravityx", 0},
            {"gravityy", 0},               {"speed", 0},
            {"speedVariance", 0},          {"radialAcceleration", 0},
            {"radialAccelVariance", 0},    {"tangentialAcceleration", 0},
            {"tangentialAccelVariance", 0}, {"maxRadius", 0},
            {"maxRadiusVariance", 0},      {"minRadius", 0},
            {"rotatePerSecond", 0},        {"rotatePerSecondVariance", 0},
            {"particleLifespan", 1},       {"particleLifespanVariance", 0}};
}

Emitter make(const std::string& name, const std::string& texture, std::map<std::string, double> overrides) {
    Emitter e{name, texture, defaults()};
    // Replaces a default or adds a new key. Broken, for example, turns maxParticles from 20 into
    // 150 and keeps emitterType 0. A misspelt key is not noticed: it is written as an extra entry
    // while the default stays in force.
    for (auto& [k, v] : overrides) e.values[k] = v;
    return e;
}

// The emitter's own texture (16 × 16 points, white: the emitter colours it).
bool texture(const std::string& dir, const std::string& emitter, const std::string& file) {
    Canvas c(16, 16);
    cairo_t* cr = c.cr();
    // The names are compared exactly, including case, and must match those given to make(). A name
    // without a branch gets the plain soft dot at the end, which is how light gets its texture.
    if (emitter == "Love") {
        c.heart(8, 8.5, 14);
        c.fill(hex(0xffffff));
    } else if (emitter == "Broken") {
        cairo_move_to(cr, 3, 5);
        cairo_line_to(cr, 11, 2);
        cairo_line_to(cr, 14, 10);
        cairo_line_to(cr, 6, 14);
        cairo_close_path(cr);
        c.fill(hex(0xffffff));
    } else if (emitter == "Item" || emitter == "warp") {
        c.radial(8, 8, emitter == "warp" ? 8 : 5, hex(0xffffff, 0.8), hex(0xffffff, 0));
        // Painting covers the whole canvas, but the gradient ends at opacity 0 and stays so beyond
        // its radius, so only the glow is visible. An end colour with any opacity would show as a
        // square.
        cairo_paint(cr);
        c.star(8, 8, 7.5, emitter == "warp" ? 2.5 : 1.6, 4);
        c.fill(hex(0xffffff));
    } else if (emitter == "Explosion") {
        // Three overlapping soft circles make one uneven puff. They all stay between 1 and 15 on
        // both axes, so nothing is cut off at the canvas edge.
        for (auto [x, y, r] : {std::tuple{6.0, 9.0, 5.0}, {10.0, 8.0, 5.0}, {8.0, 5.5, 4.5}}) {
            c.radial(x, y, r, hex(0xffffff, 0.9), hex(0xffffff, 0));
            cairo_paint(cr);
        }
    } else {
        c.radial(8, 8, 8, hex(0xffffff), hex(0xffffff, 0));
        cairo_paint(cr);
    }
    return c.writePng(dir + "/" + file);
}

}  // namespace

bool ParticleArt::writeAll(const std::string& dir) {
    // Base for the stone colour. Green and blue are taken slightly lower, giving 0.72, 0.684 and
    // 0.648, which tints the grey towards brown.
    const double warmGrey = 0.72;
    // Besides the two bursts worked out below, Love gives 30 / 1.3 × 0.8, about 18 hearts, while
    // light runs at 40 / 0.4 = 100 particles a second and Item at 8 / 1 = 8. A longer
    // particleLifespan thus thins out an emitter unless maxParticles grows with it. The blend
    // destination 1 in warp, light and Item is OpenGL's GL_ONE, which adds their light to the
    // background. Only warp uses emitterType 1, and only it sets the radius and rotation-speed
    // keys.
    std::vector<Emitter> emitters = {
        // A burst emits maxParticles / particleLifespan a second for its duration: 25 chips of
        // stone and 43 puffs of dust in a tenth of a second.
        make("Broken", "particle_broken.png",
             {{"maxParticles", 150}, {"duration", 0.1}, {"angleVariance", 80}, {"speed", 170}, {"speedVariance", 70},
              {"gravityy", -500}, {"particleLifespan", 0.6}, {"particleLifespanVariance", 0.2},
              {"startParticleSize", 9}, {"startParticleSizeVariance", 4}, {"finishParticleSize", 5},
              {"startColorRed", warmGrey}, {"startColorGreen", warmGrey * 0.95}, {"startColorBlue", warmGrey * 0.9},
              {"finishColorRed", 0.55}, {"finishColorGreen", 0.5}, {"finishColorBlue", 0.45}, {"finishColorAlpha", 0.6},
              {"rotationEnd", 360}, {"rotationEndVariance", 180}, {"sourcePositionVariancex", 10},
              {"sourcePositionVariancey", 6}}),
        make("Explosion", "particle_explosion.png",
             {{"maxParticles", 180}, {"duration", 0.12}, {"angleVariance", 180}, {"speed", 90}, {"speedVariance", 40},
              {"particleLifespan", 0.5}, {"particleLifespanVariance", 0.15}, {"startParticleSize", 26},
              {"startParticleSizeVariance", 8}, {"finishParticleSize", 50}, {"startColorRed", 1},
              {"startColorGreen", 0.97}, {"startColorBlue", 0.88}, {"startColorAlpha", 0.9}, {"finishColorRed", 0.95},
              {"finishColorGreen", 0.88}, {"finishColorBlue", 0.75}}),
        make("Love", "particle_love.png",
             {{"maxParticles", 30}, {"duration", 0.8}, {"angleVariance", 40}, {"speed", 90}, {"speedVariance", 30},
              {"gravityy", 40}, {"particleLifespan", 1.3}, {"particleLifespanVariance", 0.3},
              {"startParticleSize", 22}, {"startParticleSizeVariance", 8}, {"finishParticleSize", 10},
              {"startColorRed", 1}, {"startColorGreen", 0.45}, {"startColorBlue", 0.62},
              {"startColorVarianceGreen", 0.15}, {"finishColorRed", 1}, {"finishColorGreen", 0.7},
              {"finishColorBlue", 0.8}, {"sourcePositionVariancex", 40}, {"sourcePositionVariancey", 10},
              {"rotationStartVariance", 20}, {"rotationEndVariance", 30}}),
        make("warp", "particle_warp.png",
             {{"maxParticles", 160}, {"duration", 1.5}, {"emitterType", 1}, {"angleVariance", 360},
              {"maxRadius", 170}, {"maxRadiusVariance", 20}, {"minRadius", 0}, {"rotatePerSecond", 300},
              {"rotatePerSecondVariance", 60}, {"particleLifespan", 1.1}, {"particleLifespanVariance", 0.3},
              {"startParticleSize", 18}, {"startParticleSizeVariance", 8}, {"finishParticleSize", 4},
              {"blendFuncDestination", 1}, {"startColorRed", 0.75}, {"startColorGreen", 0.9},
              {"startColorBlue", 1}, {"startColorVarianceRed", 0.25}, {"finishColorRed", 1},
              {"finishColorGreen", 0.75}, {"finishColorBlue", 1}}),
        make("light", "particle_light.png",
             {{"maxParticles", 40}, {"duration", -1}, {"angleVariance", 360}, {"speed", 12}, {"speedVariance", 6},
              {"particleLifespan", 0.4}, {"particleLifespanVariance", 0.1}, {"startParticleSize", 20},
              {"startParticleSizeVariance", 6}, {"finishParticleSize", 4}, {"blendFuncDestination", 1},
              {"startColorRed", 1}, {"startColorGreen", 0.95}, {"startColorBlue", 0.6}, {"finishColorRed", 1},
              {"finishColorGreen", 0.7}, {"finishColorBlue", 0.4}}),
        make("Item", "particle_item.png",
             {{"maxParticles", 8}, {"duration", -1}, {"angleVariance", 360}, {"speed", 4},
              {"particleLifespan", 1.0}, {"particleLifespanVariance", 0.3}, {"startParticleSize", 12},
              {"startParticleSizeVariance", 5}, {"finishParticleSize", 0}, {"sourcePositionVariancex", 26},
              {"sourcePositionVariancey", 20}, {"blendFuncDestination", 1}, {"startColorRed", 1},
              {"startColorGreen", 1}, {"startColorBlue", 0.8}, {"startColorAlpha", 1}, {"finishColorRed", 1},
              {"finishColorGreen", 0.9}, {"finishColorBlue", 0.5}, {"rotationEnd", 90}}),
    };
    bool ok = true;
    for (const Emitter& e : emitters) {
        // texture() stands before && ok so that it runs even after an earlier failure. One bad
        // file makes the result false but does not keep the others from being written.
        ok = texture(dir, e.name, e.texture) && ok;
        PlistWriter w;
        w.beginDict();
        for (const auto& [key, value] : e.values) {
            // These four keys are written as integers, all others as reals, even when their value
            // is whole. The cast drops any fraction, so the table must give whole numbers for
            // them.
            if (key == "blendFuncSource" || key == "blendFuncDestination" || key == "emitterType" ||
                key == "maxParticles")
                w.keyInteger(key, static_cast<long long>(value));
            else
                w.keyReal(key, value);
        }
        // Added separately because the map holds only numbers. The name has no directory, as the
        // PNG lies beside the property list.
        w.keyString("textureFileName", e.texture);
        w.endDict();
        // Binary mode keeps the line ends as they are, so the bytes do not depend on the platform.
        std::ofstream out(dir + "/" + e.name + ".plist", std::ios::binary);
        out << w.finish();
        // A stream that could not be opened also tests false, so this one check covers opening as
        // well.
        ok = ok && static_cast<bool>(out);
    }
    return ok;
}
