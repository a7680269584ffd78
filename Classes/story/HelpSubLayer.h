#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

// One how-to-play page: the picture "page<index + 1>_howto.png" near the middle of the window.
class HelpSubLayer : public eng::Layer {
public:
    static eng::RefPtr<HelpSubLayer> create(int page);

    int getPage() const { return _page; }
    void setPage(int page) { _page = page; }
    eng::Sprite* getPictureSpr() const { return _pictureSpr.get(); }

private:
    explicit HelpSubLayer(int page);

    int _page = 0;
    eng::RefPtr<eng::Sprite> _pictureSpr;
};
