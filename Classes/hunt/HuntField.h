#pragma once

#include <functional>
#include <string>

#include "core/NamakoDM.h"
#include "core/NamakoDMInfo.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/scene/actions/Action.h"

// What the two hunting fields (the hunt screen and the secret fishing ground) do alike: a stone's
// burst, the shake, a namako's flight into the bucket, wandering and breathing, the hit area,
// counting a catch, and the new-kind banner. Each field keeps its own state and timing; these
// build the nodes and actions for it.
class HuntField {
public:
    static constexpr int kWanderTag = 10;
    static constexpr int kShakeTag = 11;
    static constexpr int kPickupSounds = 10;
    static constexpr int kLandingSounds = 5;

    static std::string numbered(const char* format, int number);

    // One more catch of the kind in an encyclopedia copy (the stored text read within 0 … 9999,
    // at most 9999 after); true when the kind was not in the copy before.
    static bool countCatch(eng::ValueMap& zukan, int kind);

    // The pickup and landing effects a field plays; unloading takes "Sound_New" too.
    static void preloadCatchSounds();
    static void unloadFieldSounds();
    // A batch on the namako sheet, added to the field.
    static eng::RefPtr<eng::SpriteBatchNode> addBatch(eng::Node* field);
    // The bucket at `at`: its back half (returned) behind everything, its front half at frontZ.
    static eng::RefPtr<eng::Sprite> addBucket(eng::Node* field, const eng::Vec2& at, int frontZ);

    // "Sound_Bomb" and the chips and dust of a broken stone at `at`, on the field's layer.
    static void burst(eng::Node* field, const eng::Vec2& at);
    // The field's scene jumps to 30 random offsets of up to 5 points, 0.01 s each, and back to
    // rest exactly; a shake started while one runs replaces it.
    static void shake(eng::Node* field);

    // The hit area of a field namako: five times its drawn size, around its centre.
    static bool hits(const eng::Node* sprite, const eng::Vec2& point);

    // A picture of the kind flies from `from` into the bucket (a squash, a hop, then a curve);
    // `landed` runs when it arrives, then the picture goes.
    static void flyToBucket(eng::SpriteBatchNode* flyBatch, const eng::Sprite* bucketBack, const eng::Vec2& from,
                            int kind, std::function<void()> landed);

    // The endless breathing of a namako on the field.
    static eng::RefPtr<eng::Action> breathing();
    // One wander step: after `delay`, a move of up to 100 points along each axis for 5 to 10 s,
    // kept inside the field (turned back for up to `tries` tries, then shortened to the edge);
    // `done` runs at its end with the sprite.
    static void wander(eng::Sprite* sprite, float delay, const eng::Vec2& from, int tries,
                       std::function<void(eng::Node*)> done);

    // The banner that announces a new kind ("…をGET！" in red under its rarity stars), waiting
    // just left of the window at the top; slideBanner brings it in and out.
    static eng::RefPtr<eng::Sprite> newKindBanner(int kind, const NamakoDMInfo& info, const NamakoDM& names);
    // In over 1 s, 2 s shown, out again, 0.5 s, then `done`, then the banner goes.
    static void slideBanner(eng::Sprite* banner, std::function<void()> done);
};
