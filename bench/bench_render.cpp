// BM_RealFrame: the mix of a fishing-ground frame from the generated pack (the full-screen
// background, about a hundred namako and stones of the game's sheet, the navigation bar of the
// interface sheet, labels) rasterised by the software backend into an output of the window
// scale, against SDL drawing the same picture directly with its own calls (each quad one
// SDL_RenderCopyF or, turned, SDL_RenderCopyExF, from textures made from the pictures as SDL
// makes them: an RGB background unblended), in the same iterations:
//   backend_us, sdl_us     one frame each
//   backend_over_sdl       backend_us / sdl_us (target: at most 1.2 at every scale)
//   differing_pct          pixels of the two pictures more than 8 levels apart
//
// BM_SpriteBatch: drawing N sprites of one sheet in one batch. Each iteration measures, so that
// the ratios come from the same run:
//   build_us    the renderer's command building (visit: transforms, quads, batching)
//   flat_us     a flat loop writing the same vertices and indices by index into arrays sized
//               once, from flat sprite records (position, rotation, frame): the floor on a phone,
//               where the GPU draws
//   submit_us   the software backend's submission of the built frame (640 × 960 pixels)
//   raw_us      the same quads sent straight through SDL_RenderGeometry
//   build_over_flat = build_us / flat_us   (target: at most 2)
//   submit_over_raw = submit_us / raw_us   (the backend's own cost over SDL's rasterising)
//   draw_calls  batches submitted for the frame (target: 1)
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchSpriteSheet.h"
#include "engine/base/FileUtils.h"
#include "engine/draw/Renderer.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using namespace eng;
using Clock = std::chrono::steady_clock;

namespace {

// The same quads as the renderer made them, already in output pixels.
std::vector<SDL_Vertex> rawVertices(const Renderer& renderer, float scale) {
    std::vector<SDL_Vertex> out;
    for (const Vertex& v : renderer.vertices())
        out.push_back({{v.position.x * scale, (480 - v.position.y) * scale},
                       {v.color.r, v.color.g, v.color.b, v.color.a},
                       {v.texCoord.x, v.texCoord.y}});
    return out;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// What a flat sprite system keeps per sprite: where it is, how it is turned, what it shows.
struct FlatSprite {
    float x, y, cosine, sine, halfWidth, halfHeight;
    Vec2 uv0, uv1;
    Color4B color;
};

std::vector<FlatSprite> flatSprites(const SpriteBatchNode& batch) {
    std::vector<FlatSprite> out;
    for (const RefPtr<Node>& child : batch.getChildren()) {
        const auto& sprite = static_cast<const Sprite&>(*child);
        float radians = -sprite.getRotation() * 3.14159265f / 180.f;
        const Rect& r = sprite.getTextureRect();
        float w = float(sprite.getTexture()->getPixelsWide()), h = float(sprite.getTexture()->getPixelsHigh());
        float scale = Director::getInstance().getContentScaleFactor();
        out.push_back({sprite.getPosition().x, sprite.getPosition().y, std::cos(radians), std::sin(radians),
                       r.size.width * 0.5f, r.size.height * 0.5f,
                       {r.origin.x * scale / w, r.origin.y * scale / h},
                       {(r.origin.x + r.size.width) * scale / w, (r.origin.y + r.size.height) * scale / h},
                       {255, 255, 255, 255}});
    }
    return out;
}

// Four vertices and six indices a sprite, as the renderer writes them, each written in its place.
void writeFlat(const std::vector<FlatSprite>& sprites, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    vertices.resize(sprites.size() * 4);
    indices.resize(sprites.size() * 6);
    Vertex* v = vertices.data();
    uint32_t* index = indices.data();
    for (size_t k = 0; k < sprites.size(); ++k) {
        const FlatSprite& s = sprites[k];
        const float cx[4] = {-s.halfWidth, s.halfWidth, -s.halfWidth, s.halfWidth};
        const float cy[4] = {-s.halfHeight, -s.halfHeight, s.halfHeight, s.halfHeight};
        const Vec2 uv[4] = {{s.uv0.x, s.uv1.y}, {s.uv1.x, s.uv1.y}, {s.uv0.x, s.uv0.y}, {s.uv1.x, s.uv0.y}};
        for (int i = 0; i < 4; ++i)
            v[4 * k + size_t(i)] = {{s.x + cx[i] * s.cosine - cy[i] * s.sine, s.y + cx[i] * s.sine + cy[i] * s.cosine},
                                    s.color,
                                    uv[i]};
        const auto base = uint32_t(4 * k);
        const uint32_t quad[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
        for (int i = 0; i < 6; ++i) index[6 * k + size_t(i)] = quad[i];
    }
}


// The fishing ground's mix, as its screens build it: the background, the namako (breathing,
// scale 0.5 to 0.55) and stones in one batch of the namako sheet, the navigation bar, labels.
RefPtr<Node> fishingGroundFrame() {
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("UI_UISheet.plist");
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("Namako_NamakoSheet.plist");
    RefPtr<Node> root = Node::create();
    RefPtr<Sprite> field = Sprite::create("GameBack300.png");
    field->setPosition(160, 240);
    root->addChild(field);
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::create("Namako_NamakoSheet.png", 100);
    for (int i = 0; i < 90; ++i) {
        char frame[8];
        std::snprintf(frame, sizeof frame, "Nk1%02d", i % 32);
        RefPtr<Sprite> namako = Sprite::createWithSpriteFrameName(frame);
        namako->setScale(0.5f + 0.05f * float(i % 2), 0.55f - 0.05f * float(i % 2));
        namako->setPosition(float(20 + (i * 37) % 280), float(90 + (i * 53) % 330));
        batch->addChild(namako);
    }
    for (int i = 0; i < 10; ++i) {
        RefPtr<Sprite> stone = Sprite::createWithSpriteFrameName("stone" + std::to_string(i % 3 + 1));
        stone->setScale(0.5f);
        stone->setPosition(float(30 + 28 * i), float(120 + (i * 71) % 260));
        batch->addChild(stone);
    }
    root->addChild(batch);
    for (int i = 0; i < 5; ++i) {
        RefPtr<Sprite> tab = Sprite::createWithSpriteFrameName("navi_0" + std::to_string(i + 1) + (i == 1 ? "_on" : "_off"));
        tab->setPosition(32 + 64 * float(i), 25 + tab->getContentSize().height * 0.5f);
        root->addChild(tab);
    }
    const char* texts[] = {"秘密の漁場 0:42", "なまこ 39匹", "チケット 5枚"};
    for (int i = 0; i < 3; ++i) {
        RefPtr<LabelBMFont> label = LabelBMFont::create(texts[i], "FontGame.fnt");
        label->setScale(0.7f);
        label->setPosition(160, 455 - 22 * float(i));
        root->addChild(label);
    }
    return root;
}

// SDL's own textures of the frame's pictures, made from their pixels as SDL makes a texture
// of a decoded picture: without alpha where the picture has none.
class DirectTextures {
public:
    explicit DirectTextures(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~DirectTextures() {
        for (auto& [texture, sdl] : _textures) SDL_DestroyTexture(sdl);
    }
    DirectTextures(const DirectTextures&) = delete;
    DirectTextures& operator=(const DirectTextures&) = delete;

    SDL_Texture* of(Texture2D* texture) {
        SDL_Texture*& sdl = _textures[texture];
        if (!sdl) {
            SDL_Surface* pixels = SDL_ConvertSurfaceFormat(
                texture->getSurface(), texture->isOpaque() ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGBA32, 0);
            sdl = SDL_CreateTextureFromSurface(_renderer, pixels);
            SDL_FreeSurface(pixels);
            SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
        }
        return sdl;
    }

private:
    SDL_Renderer* _renderer;
    std::map<Texture2D*, SDL_Texture*> _textures;
};

// One SDL call a quad of the built frame: its source rectangle, its place, size and turn on
// the output. Quads come as four vertices (bottom left, bottom right, top left, top right).
struct DirectCall {
    SDL_Texture* texture;
    SDL_Rect source;
    SDL_FRect destination;
    double angle;
    SDL_RendererFlip flip;
    Color4B color;
};

std::vector<DirectCall> directCalls(const Renderer& renderer, DirectTextures& textures, float scale) {
    std::vector<DirectCall> calls;
    const auto& vertices = renderer.vertices();
    const auto& indices = renderer.indices();
    for (const DrawBatch& batch : renderer.batches()) {
        if (!batch.texture) continue;  // the frame has no solid quads
        for (size_t i = batch.firstIndex; i + 6 <= batch.firstIndex + batch.indexCount; i += 6) {
            const Vertex* q = &vertices[indices[i]];  // the quad's first vertex; its four follow
            auto pixel = [&](int k) { return Vec2(q[k].position.x * scale, (480 - q[k].position.y) * scale); };
            Vec2 p0 = pixel(0), p1 = pixel(1), p2 = pixel(2), p3 = pixel(3);
            Vec2 alongX = p1 - p0, alongY = p0 - p2;  // the quad's right and down on the output
            float du = q[1].texCoord.x - q[0].texCoord.x, dv = q[1].texCoord.y - q[0].texCoord.y;
            bool turned = std::abs(dv) > std::abs(du);  // a frame stored turned in its sheet
            Vec2 uAxis = turned ? (q[2].texCoord.x > q[0].texCoord.x ? p2 - p0 : p0 - p2) : (du > 0 ? alongX : -alongX);
            Vec2 vAxis = turned ? (dv > 0 ? alongX : -alongX) : (q[0].texCoord.y > q[2].texCoord.y ? alongY : -alongY);
            float w = float(batch.texture->getPixelsWide()), h = float(batch.texture->getPixelsHigh());
            float u0 = std::min({q[0].texCoord.x, q[1].texCoord.x, q[2].texCoord.x}) * w;
            float u1 = std::max({q[0].texCoord.x, q[1].texCoord.x, q[2].texCoord.x}) * w;
            float v0 = std::min({q[0].texCoord.y, q[1].texCoord.y, q[2].texCoord.y}) * h;
            float v1 = std::max({q[0].texCoord.y, q[1].texCoord.y, q[2].texCoord.y}) * h;
            Vec2 centre = (p0 + p3) * 0.5f;
            float dw = std::hypot(uAxis.x, uAxis.y), dh = std::hypot(vAxis.x, vAxis.y);
            bool mirrored = uAxis.x * vAxis.y - uAxis.y * vAxis.x < 0;
            calls.push_back({batch.texture ? textures.of(batch.texture) : nullptr,
                             {int(std::lround(u0)), int(std::lround(v0)), int(std::lround(u1 - u0)), int(std::lround(v1 - v0))},
                             {centre.x - dw * 0.5f, centre.y - dh * 0.5f, dw, dh},
                             std::atan2(uAxis.y, uAxis.x) * 180 / 3.14159265358979,
                             mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE,
                             q[0].color});
        }
    }
    return calls;
}

void drawDirect(SDL_Renderer* sdl, const std::vector<DirectCall>& calls) {
    for (const DirectCall& call : calls) {
        SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
        SDL_SetTextureAlphaMod(call.texture, call.color.a);
        if (std::abs(call.angle) < 1e-3 && call.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(sdl, call.texture, &call.source, &call.destination);
        else
            SDL_RenderCopyExF(sdl, call.texture, &call.source, &call.destination, call.angle, nullptr, call.flip);
    }
}

double differingShare(SDL_Surface* a, SDL_Surface* b) {
    size_t differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const auto* p = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
            const auto* q = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
            int most = 0;
            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(p[c]) - int(q[c])));
            differing += most > 8;
        }
    return double(differing) / double(a->w * a->h);
}

void BM_RealFrame(benchmark::State& state) {
    Director::getInstance().setContentScaleFactor(2);
    FileUtils::getInstance().setResourceRoot(NAMAKO_GENERATED_RESOURCES "/");
    const float scale = float(state.range(0)) / 10;  // the window scale
    const int width = int(320 * scale), height = int(480 * scale);
    RefPtr<Node> frame = fishingGroundFrame();
    Renderer renderer;
    renderer.beginFrame();
    frame->visit(renderer, AffineTransform::identity());

    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* direct = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* backendSdl = SDL_CreateSoftwareRenderer(drawn);
    SDL_Renderer* directSdl = SDL_CreateSoftwareRenderer(direct);
    {
        DirectTextures textures(directSdl);
        const std::vector<DirectCall> calls = directCalls(renderer, textures, scale);
        SdlRenderBackend backend(backendSdl);
        double backendTime = 0, directTime = 0;
        for (auto _ : state) {
            auto t0 = Clock::now();
            backend.submit(renderer, Size(320, 480));
            SDL_RenderFlush(backendSdl);
            auto t1 = Clock::now();
            drawDirect(directSdl, calls);
            SDL_RenderFlush(directSdl);
            auto t2 = Clock::now();
            backendTime += seconds(t1 - t0);
            directTime += seconds(t2 - t1);
            benchmark::DoNotOptimize(drawn->pixels);
            benchmark::DoNotOptimize(direct->pixels);
        }
        const double n = double(state.iterations());
        state.counters["backend_us"] = backendTime / n * 1e6;
        state.counters["sdl_us"] = directTime / n * 1e6;
        state.counters["backend_over_sdl"] = backendTime / directTime;
        state.counters["sdl_calls"] = double(calls.size());
        state.counters["draw_calls"] = double(backend.getLastDrawCallCount());
        state.counters["differing_pct"] = differingShare(drawn, direct) * 100;
    }
    SDL_DestroyRenderer(backendSdl);
    SDL_DestroyRenderer(directSdl);
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(direct);
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
}

void BM_SpriteBatch(benchmark::State& state) {
    Director::getInstance().setContentScaleFactor(2);
    int count = int(state.range(0));
    RefPtr<Texture2D> sheet = bench::makeSheet();
    RefPtr<SpriteBatchNode> batch = bench::makeBatch(sheet, count);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    SdlRenderBackend backend(sdl);
    SDL_Texture* rawTexture = SDL_CreateTextureFromSurface(sdl, sheet->getSurface());
    SDL_SetTextureBlendMode(rawTexture, SDL_BLENDMODE_BLEND);

    Renderer renderer;
    renderer.beginFrame();
    batch->visit(renderer, AffineTransform::identity());
    std::vector<SDL_Vertex> raw = rawVertices(renderer, 2);
    std::vector<int> rawIndices(renderer.indices().begin(), renderer.indices().end());

    std::vector<FlatSprite> flat = flatSprites(*batch);
    std::vector<Vertex> flatVertices;
    std::vector<uint32_t> flatIndices;
    flatVertices.reserve(renderer.vertices().size());
    flatIndices.reserve(renderer.indices().size());

    double build = 0, flatTime = 0, submit = 0, rawTime = 0;
    size_t drawCalls = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        renderer.beginFrame();
        batch->visit(renderer, AffineTransform::identity());
        auto t1 = Clock::now();
        writeFlat(flat, flatVertices, flatIndices);
        benchmark::DoNotOptimize(flatVertices.data());
        benchmark::DoNotOptimize(flatIndices.data());
        auto t2 = Clock::now();
        backend.submit(renderer, Size(320, 480));
        SDL_RenderFlush(sdl);
        auto t3 = Clock::now();
        SDL_RenderGeometry(sdl, rawTexture, raw.data(), int(raw.size()), rawIndices.data(),
                           int(rawIndices.size()));
        SDL_RenderFlush(sdl);
        auto t4 = Clock::now();
        build += seconds(t1 - t0);
        flatTime += seconds(t2 - t1);
        submit += seconds(t3 - t2);
        rawTime += seconds(t4 - t3);
        drawCalls = backend.getLastDrawCallCount();
        benchmark::DoNotOptimize(target->pixels);
    }
    if (flatVertices.size() != renderer.vertices().size() || flatIndices.size() != renderer.indices().size())
        state.SkipWithError("the flat loop does not write what the renderer writes");
    double n = double(state.iterations());
    state.counters["build_us"] = build / n * 1e6;
    state.counters["flat_us"] = flatTime / n * 1e6;
    state.counters["submit_us"] = submit / n * 1e6;
    state.counters["raw_us"] = rawTime / n * 1e6;
    state.counters["build_over_flat"] = build / flatTime;
    state.counters["submit_over_raw"] = submit / rawTime;
    state.counters["draw_calls"] = double(drawCalls);

    SDL_DestroyTexture(rawTexture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// Command building only, for a clean per-frame figure.
void BM_CommandBuilding(benchmark::State& state) {
    Director::getInstance().setContentScaleFactor(2);
    RefPtr<Texture2D> sheet = bench::makeSheet();
    RefPtr<SpriteBatchNode> batch = bench::makeBatch(sheet, int(state.range(0)));
    Renderer renderer;
    for (auto _ : state) {
        renderer.beginFrame();
        batch->visit(renderer, AffineTransform::identity());
        benchmark::DoNotOptimize(renderer.vertices().data());
    }
    state.counters["draw_calls"] = double(renderer.drawCallCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_RealFrame)->ArgName("scale_x10")->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteBatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommandBuilding)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
