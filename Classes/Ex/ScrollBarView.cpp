/*
 * Keeps a bar sprite in step with a scroll view's content size and offset. Creation measures the
 * view, sizes and places the bar, adds it to the view's parent and schedules the first fade. After
 * that each refresh restarts the fade timer, reads the content length again and updates scale and
 * position. Fading scales the sprite across its thickness, so a zero scale marks a hidden bar.
 */
#include "Ex/ScrollBarView.h"

#include "engine/base/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/ui/ScrollView.h"

using namespace eng;

RefPtr<ScrollBarView> ScrollBarView::create(ScrollView* scrollView, BarType barType) {
    RefPtr<ScrollBarView> bar = makeRef<ScrollBarView>();
    if (!bar->init(scrollView, barType)) return nullptr;
    return bar;
}

bool ScrollBarView::init(ScrollView* scrollView, BarType barType) {
    if (!scrollView) {
        log("ScrollBarView::create: no scroll view");
        return false;
    }
    setColor(Color3B{0, 0, 0});
    setOpacity(0);
    // View and type are stored first because isVertical and both axis set-ups read them.
    _scrollView = scrollView;
    _barType = barType;
    if (isVertical())
        initVertical();
    else
        initHorizontal();
    setVisible(_contentLength > _viewLength);
    addChild(_bar);
    // Scale goes before position, which needs the bar length computed there.
    setBarScale();
    setBarPosition(contentOffsetOnAxis());
    if (Node* parent = scrollView->getParent())
        parent->addChild(this, kZOrder, kTag);
    else
        log("ScrollBarView::create: the scroll view has no parent to show the bar in");
    // This first wait uses the default delay, as the setter cannot be called before create
    // returns; a new delay counts from the next refresh.
    scheduleOnce(&ScrollBarView::fadeOut, _barFadeDelayTime);
    return true;
}

void ScrollBarView::initVertical() {
    float s = Director::getInstance().getContentScaleFactor();
    _bar = Scale9Sprite::create("scrollbar_vertical.png", Rect(0, 0, 10 / s, 20 / s), Rect(1 / s, 4 / s, 8 / s, 12 / s));
    _bar->setAnchorPoint(Vec2(0.5f, 0));
    _bar->setPosition(Vec2(_bar->getContentSize().width / 2, 0));
    const Size& view = _scrollView->getViewSize();
    _viewLength = view.height;
    _contentLength = _lastContentLength = _scrollView->getContentSize().height;
    const Vec2& at = _scrollView->getPosition();
    float x = _barType == BarVerticalInside ? at.x + view.width - kBarThickness : at.x + view.width;
    setPosition(Vec2(x, at.y));
}

void ScrollBarView::initHorizontal() {
    _bar = Scale9Sprite::create("scrollbar_horizontal.png", Rect(0, 0, 10, 20), Rect(4, 1, 12, 8));
    _bar->setAnchorPoint(Vec2(0, 0.5f));
    const Size& view = _scrollView->getViewSize();
    _viewLength = view.width;
    _contentLength = _lastContentLength = _scrollView->getContentSize().width;
    const Vec2& at = _scrollView->getPosition();
    float halfHeight = _bar->getContentSize().height / 2;
    float y = _barType == BarHorizontalInside ? at.y + 1 + halfHeight : at.y - (1 + halfHeight);
    setPosition(Vec2(at.x, y));
}

float ScrollBarView::contentOffsetOnAxis() const {
    Vec2 offset = _scrollView->getContentOffset();
    return isVertical() ? offset.y : offset.x;
}

float ScrollBarView::contentLengthOnAxis() const {
    const Size& content = _scrollView->getContentSize();
    return isVertical() ? content.height : content.width;
}

void ScrollBarView::setBarScale() {
    _lastContentLength = _contentLength;
    // The visible share of the content, applied to the view: a view of 200 over content of 800
    // gives 50. The value is kept for setBarPosition even when the sprite is not resized.
    _barLength = _viewLength / _contentLength * _viewLength;
    // Too short a bar could not be seen or touched: it keeps its size then.
    if (_barLength < kMinimumBarLength || _barLength >= _viewLength) return;
    _bar->setContentSize(isVertical() ? Size(kBarThickness, _barLength) : Size(_barLength, kBarThickness));
}

void ScrollBarView::setBarPosition(float offset) {
    // With view 200, content 800 and bar 50, an offset of 0 gives 0 and an offset of -600 gives
    // 150, where the bar's far end meets the view's.
    float p = _barLength + (-offset - _viewLength) / _contentLength * _viewLength;
    float highest = _viewLength - _barLength + 1;
    // Outside the range the view bounces past an end: the bar stays where it was.
    if (isVertical()) {
        if (p >= 0 && p <= highest) _bar->setPositionY(p);
    } else {
        if (p > 0 && p <= highest) _bar->setPositionX(p);
    }
}

void ScrollBarView::refresh() {
    if (_bar->getScaleX() == 0 || _bar->getScaleY() == 0) fadeIn();
    unschedule(&ScrollBarView::fadeOut);
    scheduleOnce(&ScrollBarView::fadeOut, _barFadeDelayTime);
    // Read before scaling and placing, since both divide by it.
    _contentLength = contentLengthOnAxis();
    setVisible(_contentLength > _viewLength);
    if (_lastContentLength != _contentLength) setBarScale();
    setBarPosition(contentOffsetOnAxis());
}

void ScrollBarView::fadeIn() {
    if (!_barFade) return;
    _bar->runAction(ScaleTo::create(kFadeInDuration, 1, 1));
}

// With fading switched off the scheduled call does nothing and the bar keeps its scale.
void ScrollBarView::fadeOut(float) {
    if (!_barFade) return;
    _bar->runAction(isVertical() ? ScaleTo::create(kFadeOutDuration, 0, 1) : ScaleTo::create(kFadeOutDuration, 1, 0));
}
