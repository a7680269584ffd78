#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

// One namako of a hunting field: a record that makes its sprite (frame "Nk1%02d" with its kind,
// at half size) at a random spot of the field and adds it to the batch the screen hands in.
// The sprite owns the record as its user object, so a screen finds the record of a touched
// sprite through the sprite; the record's sprite pointer is a plain back-link, valid while the
// sprite lives, and does not keep the sprite alive.
//
// The field spans the window's width inset by a quarter of the sprite's width at both sides, and
// its height from 200 up to 95 % of the window height less half the sprite's height.
class Namako : public eng::Object {
public:
    static constexpr float kScale = 0.5f;
    static constexpr float kFieldBottom = 200;
    static constexpr float kFieldTopShare = 0.95f;
    static constexpr float kJumpSeconds = 0.5f;

    static eng::RefPtr<Namako> create();

    virtual float getLastPX() const { return _lastPX; }
    virtual void setLastPX(float x) { _lastPX = x; }
    virtual float getLastPY() const { return _lastPY; }
    virtual void setLastPY(float y) { _lastPY = y; }
    virtual int getNamakoID() const { return _namakoID; }
    virtual void setNamakoID(int id) { _namakoID = id; }
    virtual bool getTouchFlg() const { return _touchFlg; }
    virtual void setTouchFlg(bool flag) { _touchFlg = flag; }
    virtual eng::Sprite* getNamakoSpr() const { return _namakoSpr; }
    virtual void setNamakoSpr(eng::Sprite* sprite) { _namakoSpr = sprite; }

    // A namako that stands at its spot (opacity 0: the caller fades it in); catchable at once.
    Namako* initNamako(eng::SpriteBatchNode* batch, int kind);
    // A namako that jumps from `start` (a broken stone) to its spot in 0.5 s; catchable after.
    Namako* initNamako(eng::SpriteBatchNode* batch, int kind, const eng::Vec2& start);
    void jumpDone(eng::Node* sprite);

    // The frame of a namako kind: "Nk100" for kind 0, "Nk112" for kind 12.
    static std::string frameName(int kind);
    // The lowest and highest x and y of a spot for a sprite of that content size.
    static eng::Rect field(const eng::Size& contentSize);

private:
    Namako() = default;
    eng::RefPtr<eng::Sprite> placeSprite(int kind);

    float _lastPX = 0;
    float _lastPY = 0;
    int _namakoID = 0;
    bool _touchFlg = false;
    eng::Sprite* _namakoSpr = nullptr;
};
