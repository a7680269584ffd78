#pragma once

#include "engine/render/LayerColor.h"

namespace eng {
class Scale9Sprite;
class ScrollView;
}  // namespace eng

// A thin bar beside a scroll view (or table view): its length shows the visible share of the
// content, its position follows the content offset; it shows while the content moves and shrinks
// away barFadeDelayTime after the last move. The owner calls refresh() from the view's
// did-scroll notification. A transparent colour layer added to the scroll view's parent.
class ScrollBarView : public eng::LayerColor {
public:
    enum BarType {
        BarVerticalInside = 1,
        BarVerticalOutside = 2,
        BarHorizontalInside = 3,
        BarHorizontalOutside = 4,
    };
    static constexpr int kZOrder = 1000;
    static constexpr int kTag = 1000;
    static constexpr float kBarThickness = 10.0f;
    static constexpr float kMinimumBarLength = 20.0f;
    static constexpr float kFadeInDuration = 0.05f;
    static constexpr float kFadeOutDuration = 0.1f;

    static eng::RefPtr<ScrollBarView> create(eng::ScrollView* scrollView, BarType barType);

    void refresh();
    void fadeIn();
    void fadeOut(float dt);
    void setBarScale();
    void setBarPosition(float offset);
    void initVertical();
    void initHorizontal();

    BarType getBarType() const { return _barType; }
    float getBarLength() const { return _barLength; }
    eng::Scale9Sprite* getBar() const { return _bar.get(); }
    float getBarFadeDelayTime() const { return _barFadeDelayTime; }
    void setBarFadeDelayTime(float seconds) { _barFadeDelayTime = seconds; }
    bool getBarFade() const { return _barFade; }
    void setBarFade(bool fade) { _barFade = fade; }

private:
    bool init(eng::ScrollView* scrollView, BarType barType);
    bool isVertical() const { return _barType == BarVerticalInside || _barType == BarVerticalOutside; }
    float contentOffsetOnAxis() const;
    float contentLengthOnAxis() const;

    BarType _barType = BarVerticalInside;
    float _barFadeDelayTime = 0.5f;
    bool _barFade = true;
    float _barLength = 0;
    float _viewLength = 0;
    float _contentLength = 0;
    float _lastContentLength = 0;
    eng::ScrollView* _scrollView = nullptr;
    eng::RefPtr<eng::Scale9Sprite> _bar;
};
