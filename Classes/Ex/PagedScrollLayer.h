#pragma once

#include <vector>

#include "Ex/TouchPriority.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"

class PagedScrollLayerDelegate;

enum PagedScrollLayerDirection : int {
    kPagedScrollLayerHorizontal = 0,
    kPagedScrollLayerVertical = 1,  // every non-zero value counts as vertical
};

// Window-sized pages side by side that the finger swipes one at a time; on release the layer
// snaps to a page in 0.2 s. Offers a vertical mode, an endless loop that keeps the shown page at
// one index of the page list, moves by page tag, a wait flag that refuses touches and moves while
// a move runs, and takes the touch from the buttons below once a swipe starts.
class PagedScrollLayer : public eng::Layer {
public:
    static constexpr int kTouchPriority = TouchPriority::kPagedScroll;
    static constexpr float kMoveDuration = 0.2f;
    static constexpr int kMoveActionTag = 0x5041;

    static eng::RefPtr<PagedScrollLayer> create();
    // nullptr when the pages cannot be taken.
    static eng::RefPtr<PagedScrollLayer> nodeWithLayers(std::vector<eng::RefPtr<eng::Layer>> pages, int widthOffset);
    PagedScrollLayer();

    // Takes the pages over and lays them out. False without pages.
    bool initWithLayers(std::vector<eng::RefPtr<eng::Layer>> pages, int widthOffset);

    virtual PagedScrollLayerDelegate* getDelegate() const { return _delegate; }
    virtual void setDelegate(PagedScrollLayerDelegate* delegate) { _delegate = delegate; }
    virtual PagedScrollLayerDirection getDirection() const { return _direction; }
    virtual void setDirection(PagedScrollLayerDirection direction) { _direction = direction; }
    virtual float getMinimumTouchLengthToSlide() const { return _minimumTouchLengthToSlide; }
    virtual void setMinimumTouchLengthToSlide(float length) { _minimumTouchLengthToSlide = length; }
    virtual float getMinimumTouchLengthToChangePage() const { return _minimumTouchLengthToChangePage; }
    virtual void setMinimumTouchLengthToChangePage(float length) { _minimumTouchLengthToChangePage = length; }
    virtual bool getStealTouches() const { return _stealTouches; }
    virtual void setStealTouches(bool steal) { _stealTouches = steal; }
    virtual bool getShowPagesIndicator() const { return _showPagesIndicator; }
    virtual void setShowPagesIndicator(bool show) { _showPagesIndicator = show; }
    virtual bool getScrollLoop() const { return _scrollLoop; }
    virtual void setScrollLoop(bool loop) { _scrollLoop = loop; }
    // Centre of the row of dots in the coordinates of the layer's parent, so that the dots stay
    // in place while the pages slide.
    virtual eng::Vec2 getPagesIndicatorPosition() const { return _pagesIndicatorPosition; }
    virtual void setPagesIndicatorPosition(const eng::Vec2& position) { _pagesIndicatorPosition = position; }
    virtual unsigned int getCurrentScreen() const { return _currentScreen; }
    virtual float getPagesWidthOffset() const { return _pagesWidthOffset; }
    virtual void setPagesWidthOffset(float offset) { _pagesWidthOffset = offset; }
    virtual float getMarginOffset() const { return _marginOffset; }
    virtual void setMarginOffset(float offset) { _marginOffset = offset; }
    virtual const std::vector<eng::RefPtr<eng::Layer>>& getPages() const { return _pages; }
    virtual bool getWaitFlg() const { return _waitFlg; }
    virtual void setWaitFlg(bool wait) { _waitFlg = wait; }

    // --- queries -----------------------------------------------------------------------------
    unsigned int getTotalScreens() const { return static_cast<unsigned int>(_pages.size()); }
    // Tag of the page at index; kInvalidTag out of range.
    int pageNumberForTagNumber(unsigned int index) const;
    // Index of the page nearest to the layer's own position (the point is not used).
    unsigned int pageNumberForPosition(const eng::Vec2& position) const;
    eng::Vec2 positionForPageWithNumber(unsigned int index) const;
    eng::Vec2 positionForPageTagWithNumber(unsigned int tag) const;

    // --- moves -------------------------------------------------------------------------------
    void moveToPage(unsigned int index);
    // As moveToPage, recording the page left first so that the loop rotates on completion.
    void moveToForcePage(unsigned int index);
    void moveToTagPage(unsigned int tag);
    void selectPage(unsigned int index);
    void initTagPage(unsigned int index);
    void scrollOFF() { _waitFlg = false; }
    void addPage(eng::Layer* page, unsigned int index);
    void addPage(eng::Layer* page);
    void removePage(eng::Layer* page);
    void removePageWithNumber(unsigned int index);

    // --- touches -----------------------------------------------------------------------------
    void claimTouch(eng::Touch* touch);
    void cancelAndStoleTouch(eng::Touch* touch);
    // Forgets the followed touch (an owner that unlocks the layer drops a stale touch with it).
    void clearTrackedTouch() { _trackedTouch.reset(); }

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform) override;

protected:
    void updatePages();
    void updatePagesPositions();
    void moveToPageEnded();
    void moveToPageTagEnded();

private:
    enum TouchState { kTouchStateIdle = 0, kTouchStateSliding = 1 };

    bool isVertical() const { return _direction != kPagedScrollLayerHorizontal; }
    float axisOf(const eng::Vec2& point) const { return isVertical() ? point.y : point.x; }
    float axisSize() const;
    float windowAxisSize() const;
    eng::Vec2 pointOnAxis(float value) const;
    enum class PendingMove { None, ToIndex, ToTag };

    void runMove(const eng::Vec2& target, PendingMove kind);
    bool checkMoveTarget(unsigned int number) const;
    // Moves every page `places` forward in the list (backward when negative), wrapping around.
    void rotatePages(int places);
    void settleInterruptedMove();
    void replaceRunningMove();
    void drawPagesIndicator(eng::Renderer& renderer, const eng::AffineTransform& parentTransform) const;

    PagedScrollLayerDelegate* _delegate = nullptr;
    PagedScrollLayerDirection _direction = kPagedScrollLayerHorizontal;
    float _minimumTouchLengthToSlide = 30.0f;
    float _minimumTouchLengthToChangePage = 100.0f;
    bool _stealTouches = true;
    bool _showPagesIndicator = true;
    bool _scrollLoop = false;
    eng::Vec2 _pagesIndicatorPosition;
    unsigned int _currentScreen = 0;
    float _pagesWidthOffset = 0;
    float _marginOffset = 0;
    std::vector<eng::RefPtr<eng::Layer>> _pages;
    bool _waitFlg = false;

    eng::RefPtr<eng::Touch> _trackedTouch;
    float _swipeStart = 0;
    int _touchState = kTouchStateIdle;
    bool _stealingInProgress = false;
    unsigned int _previousScreen = 0;
    int _currentTagPage = 1;
    int _tagPageDelta = 0;
    PendingMove _pendingMove = PendingMove::None;  // the move whose completion has not run yet
};
