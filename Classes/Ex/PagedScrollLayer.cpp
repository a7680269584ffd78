/*
 * Lays window-sized pages along one axis and turns drags and page requests into timed moves of the
 * whole layer. A touch is tracked from its beginning to its end; past the slide threshold the
 * layer follows it, and on release the chosen index goes to moveToPage. A move raises _waitFlg;
 * its completion lowers it, rotates the page list when looping and reports the reached page's tag
 * to the delegate. _pendingMove remembers a move whose completion has not run, so that the next
 * move can settle its rotation first.
 */
#include "Ex/PagedScrollLayer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "Ex/PagedScrollLayerDelegate.h"
#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/actions/CallFunc.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/Sequence.h"

using namespace eng;

namespace {
// Page dots: spacing in points, side in pixels (a fixed size on screen) and colours.
constexpr float kDotSpacing = 16.0f;
constexpr float kDotSizeInPixels = 6.0f;
constexpr Color4B kDotColor{150, 150, 150, 255};
constexpr Color4B kCurrentDotColor{255, 255, 255, 255};
}  // namespace

RefPtr<PagedScrollLayer> PagedScrollLayer::create() {
    return makeRef<PagedScrollLayer>();
}

RefPtr<PagedScrollLayer> PagedScrollLayer::nodeWithLayers(std::vector<RefPtr<Layer>> pages, int widthOffset) {
    RefPtr<PagedScrollLayer> layer = create();
    if (!layer->initWithLayers(std::move(pages), widthOffset)) return nullptr;
    return layer;
}

PagedScrollLayer::PagedScrollLayer() {
    // Sees every touch before the menus on the pages, which still receive it.
    _touchPriority = kTouchPriority;
    _swallowsTouches = false;
}

bool PagedScrollLayer::initWithLayers(std::vector<RefPtr<Layer>> pages, int widthOffset) {
    if (pages.empty()) {
        log("PagedScrollLayer::initWithLayers: no pages given");
        assert(!"PagedScrollLayer needs at least one page");
        return false;
    }
    setTouchEnabled(true);
    const Size& size = getContentSize();
    _stealTouches = true;
    _minimumTouchLengthToSlide = 30.0f;
    _minimumTouchLengthToChangePage = 100.0f;
    _showPagesIndicator = true;
    _marginOffset = Director::getInstance().getWinSize().width;
    // Centred across, a seventh of the height up and rounded to a whole point: a height of 480
    // gives 68.57, so 69.
    _pagesIndicatorPosition = Vec2(0.5f * size.width, std::ceil(size.height / 7.0f));
    _currentScreen = 0;
    _pagesWidthOffset = static_cast<float>(widthOffset);
    _pages = std::move(pages);
    // Needs _pages and _pagesWidthOffset, so it comes after both are set.
    updatePages();
    return true;
}

// --- layout ----------------------------------------------------------------------------------

float PagedScrollLayer::axisSize() const {
    return isVertical() ? getContentSize().height : getContentSize().width;
}

float PagedScrollLayer::windowAxisSize() const {
    const Size& win = Director::getInstance().getWinSize();
    return isVertical() ? win.height : win.width;
}

Vec2 PagedScrollLayer::pointOnAxis(float value) const {
    return isVertical() ? Vec2(0, value) : Vec2(value, 0);
}

// Can be repeated after each change of the list: only pages without a parent are added as
// children, and the others are just sized and placed again. The zero anchor makes a page's
// position its lower left corner, which the position arithmetic relies on.
void PagedScrollLayer::updatePages() {
    const Size& win = Director::getInstance().getWinSize();
    for (const RefPtr<Layer>& page : _pages) {
        page->setAnchorPoint(Vec2(0, 0));
        page->setContentSize(win);
        if (!page->getParent()) addChild(page);
    }
    updatePagesPositions();
}

void PagedScrollLayer::updatePagesPositions() {
    // The width offset shortens the distance between pages: an axis size of 320 with an offset of
    // 40 puts them at 0, 280 and 560. The queries and moves use the same step, so they must change
    // together.
    float step = axisSize() - _pagesWidthOffset;
    for (size_t i = 0; i < _pages.size(); ++i) _pages[i]->setPosition(pointOnAxis(static_cast<float>(i) * step));
}

// --- queries ---------------------------------------------------------------------------------

int PagedScrollLayer::pageNumberForTagNumber(unsigned int index) const {
    return index < _pages.size() ? _pages[index]->getTag() : kInvalidTag;
}

unsigned int PagedScrollLayer::pageNumberForPosition(const Vec2&) const {
    // Without pages the clamp below would get an upper bound of -1, under its lower bound, which
    // std::clamp does not allow.
    if (_pages.empty()) return 0;
    float p = -axisOf(getPosition()) / (axisSize() - _pagesWidthOffset);
    int n = static_cast<int>(std::ceil(p));
    // Rounds to the nearest page, with an exact half going to the lower index: p = 1.5 gives 2,
    // then 1, while p = 1.6 stays at 2. The clamp then covers a layer dragged past either end.
    if (static_cast<float>(n) - p >= 0.5f) n -= 1;
    return static_cast<unsigned int>(std::clamp(n, 0, static_cast<int>(_pages.size()) - 1));
}

Vec2 PagedScrollLayer::positionForPageWithNumber(unsigned int index) const {
    return pointOnAxis(-static_cast<float>(index) * (axisSize() - _pagesWidthOffset));
}

// Reads the page's laid-out position instead of computing one from the tag, because loop rotation
// changes which index a tag sits at. An unmatched tag gives the origin.
Vec2 PagedScrollLayer::positionForPageTagWithNumber(unsigned int tag) const {
    for (const RefPtr<Layer>& page : _pages)
        if (page->getTag() == static_cast<int>(tag)) return Vec2(-page->getPositionX(), 0);
    return Vec2(0, 0);
}

// --- moves -----------------------------------------------------------------------------------

bool PagedScrollLayer::checkMoveTarget(unsigned int number) const {
    if (number < _pages.size()) return true;
    log("PagedScrollLayer::moveToPage: %d - wrong page number, out of bounds.", static_cast<int>(number));
    return false;
}

void PagedScrollLayer::runMove(const Vec2& target, PendingMove kind) {
    auto completion = kind == PendingMove::ToTag ? &PagedScrollLayer::moveToPageTagEnded : &PagedScrollLayer::moveToPageEnded;
    RefPtr<Sequence> move = Sequence::create(MoveTo::create(kMoveDuration, target), CallFunc::create(this, completion));
    // The tag lets replaceRunningMove find this sequence again.
    move->setTag(kMoveActionTag);
    runAction(move);
    _pendingMove = kind;
}

// Moves add up when they overlap (after scrollOFF): a new move replaces a running one, so that
// the layer ends on the page asked for and reports it once.
void PagedScrollLayer::replaceRunningMove() {
    settleInterruptedMove();
    // Stops the tagged move alone, so other actions on the layer go on.
    stopActionByTag(kMoveActionTag);
}

void PagedScrollLayer::moveToPage(unsigned int index) {
    if (_waitFlg || !checkMoveTarget(index)) return;
    _waitFlg = true;
    // Must come before _currentScreen is overwritten: settling compares it with _previousScreen to
    // learn which way the interrupted move went.
    replaceRunningMove();
    runMove(positionForPageWithNumber(index), PendingMove::ToIndex);
    // Takes the new index at once, so getCurrentScreen and the bright dot show the target while
    // the layer is still sliding.
    _currentScreen = index;
}

void PagedScrollLayer::moveToForcePage(unsigned int index) {
    if (_waitFlg || !checkMoveTarget(index)) return;
    _waitFlg = true;
    replaceRunningMove();
    runMove(positionForPageWithNumber(index), PendingMove::ToIndex);
    // Recorded after replaceRunningMove, which may itself have shifted _currentScreen by one.
    _previousScreen = _currentScreen;
    _currentScreen = index;
}

void PagedScrollLayer::moveToTagPage(unsigned int tag) {
    // The tag is checked against the page count like an index, so five pages accept tags 0 to 4.
    if (_waitFlg || !checkMoveTarget(tag)) return;
    _waitFlg = true;
    // Drops a move this one interrupts, its completion included; the page list is first brought
    // to the order that completion would have left.
    settleInterruptedMove();
    stopAllActions();
    runMove(positionForPageTagWithNumber(tag), PendingMove::ToTag);
    // How far the completion must rotate the list in a loop. With consecutive tags, going from 1
    // to 3 gives -2, which brings the page two places ahead to the index shown before. Settling
    // may have updated _currentTagPage, so this is computed after it.
    _tagPageDelta = _currentTagPage - static_cast<int>(tag);
    _currentTagPage = static_cast<int>(tag);
}

// Jumps without an action, and neither checks _waitFlg nor tells the delegate. The completions use
// it to put the layer back after a rotation without a visible slide.
void PagedScrollLayer::selectPage(unsigned int index) {
    if (index >= _pages.size()) {
        log("PagedScrollLayer::selectPage: %d - wrong page number, out of bounds.", static_cast<int>(index));
        return;
    }
    setPosition(positionForPageWithNumber(index));
    _currentScreen = index;
}

void PagedScrollLayer::initTagPage(unsigned int index) {
    _previousScreen = _currentScreen;
    _currentScreen = index;
    moveToPage(index);
}

void PagedScrollLayer::addPage(Layer* page, unsigned int index) {
    if (!page) return;
    // An index past the end appends. The move below goes to the same index as before, so a page
    // inserted exactly there becomes the one shown.
    index = std::min(index, getTotalScreens());
    _pages.insert(_pages.begin() + index, RefPtr<Layer>(page));
    updatePages();
    moveToPage(_currentScreen);
}

void PagedScrollLayer::addPage(Layer* page) {
    addPage(page, getTotalScreens());
}

void PagedScrollLayer::removePage(Layer* page) {
    auto it = std::find(_pages.begin(), _pages.end(), page);
    if (it == _pages.end()) return;
    // Keeps the page alive after the list gives up its reference, until removeChild is done with
    // it.
    RefPtr<Layer> removed = *it;
    _pages.erase(it);
    removeChild(removed, true);
    updatePages();
    // Without pages there is nothing to show or move to.
    if (_pages.empty()) {
        _currentScreen = 0;
        return;
    }
    // Removing the last of three pages while it is shown takes the index from 2 to 1. The
    // subtraction relies on the return above, as the count is unsigned.
    _currentScreen = std::min(_currentScreen, getTotalScreens() - 1);
    moveToPage(_currentScreen);
}

void PagedScrollLayer::removePageWithNumber(unsigned int index) {
    if (index < _pages.size()) removePage(_pages[index]);
}

void PagedScrollLayer::rotatePages(int places) {
    if (_pages.empty()) return;
    int count = static_cast<int>(_pages.size());
    // Brings any value into 0 to count - 1: with four pages, -1 becomes 3. Rotating through
    // reverse iterators moves pages towards the end, so A B C D with 1 becomes D A B C, and with
    // -1 becomes B C D A.
    int forward = ((places % count) + count) % count;
    std::rotate(_pages.rbegin(), _pages.rbegin() + forward, _pages.rend());
}

// A loop move's completion rotates the page list. When a move interrupts another, that
// completion never runs: its rotation is made here instead, with the layer shifted by as many
// pages, so that nothing moves on screen and the list matches the tags reported afterwards.
void PagedScrollLayer::settleInterruptedMove() {
    PendingMove pending = _pendingMove;
    // Cleared before anything else so that one interrupted move is settled only once.
    _pendingMove = PendingMove::None;
    if (!_scrollLoop || _pages.empty() || pending == PendingMove::None) return;
    int places = _tagPageDelta;
    if (pending == PendingMove::ToIndex) {
        // A move from index 2 to 1 gives 1: the page at 1 goes to index 2, and _currentScreen
        // follows it there.
        places = _previousScreen > _currentScreen ? 1 : _previousScreen < _currentScreen ? -1 : 0;
        _currentScreen = static_cast<unsigned int>(static_cast<int>(_currentScreen) + places);
        _previousScreen = _currentScreen;
    }
    rotatePages(places);
    updatePagesPositions();
    setPosition(getPosition() - pointOnAxis(static_cast<float>(places) * (axisSize() - _pagesWidthOffset)));
    if (pending == PendingMove::ToIndex) _currentTagPage = pageNumberForTagNumber(_currentScreen);
}

void PagedScrollLayer::moveToPageEnded() {
    // Lowered before the delegate is told, so that the delegate can start another move from its
    // callback.
    _waitFlg = false;
    _pendingMove = PendingMove::None;
    if (_scrollLoop && !_pages.empty()) {
        if (_previousScreen > _currentScreen) {
            rotatePages(1);
            updatePagesPositions();
            selectPage(_currentScreen + 1);
        } else if (_previousScreen < _currentScreen) {
            // Going from index 2 to 3, the list turns back by one, the reached page lands at index
            // 2 and the layer jumps there. The same page stays in view, with neighbours on both
            // sides again if there are three or more.
            rotatePages(-1);
            updatePagesPositions();
            selectPage(_currentScreen - 1);
        }
    }
    _currentTagPage = pageNumberForTagNumber(_currentScreen);
    if (_delegate) _delegate->scrollLayerScrolledToPageNumber(this, static_cast<unsigned int>(_currentTagPage));
}

void PagedScrollLayer::moveToPageTagEnded() {
    _waitFlg = false;
    _pendingMove = PendingMove::None;
    if (_scrollLoop && !_pages.empty()) {
        rotatePages(_tagPageDelta);
        updatePagesPositions();
        // _currentScreen is unchanged by a tag move; the rotation has brought the requested page
        // to that index.
        selectPage(_currentScreen);
    }
    if (_delegate) _delegate->scrollLayerScrolledToPageNumber(this, static_cast<unsigned int>(_currentTagPage));
}

// --- touches ---------------------------------------------------------------------------------

void PagedScrollLayer::claimTouch(Touch* touch) {
    TouchDispatcher& dispatcher = Director::getInstance().getTouchDispatcher();
    TargetedTouchHandler* handler = dispatcher.findHandler(this);
    if (!handler) return;
    if (handler->hasClaimed(touch)) {
        log("PagedScrollLayer::claimTouch is already claimed!");
        return;
    }
    dispatcher.claimTouch(this, touch);
}

void PagedScrollLayer::cancelAndStoleTouch(Touch* touch) {
    RefPtr<Touch> held(touch);
    std::vector<Touch*> touches{touch};
    // While this is set, onTouchCancelled ignores the cancellation, so the layer keeps tracking
    // the touch it is about to claim.
    _stealingInProgress = true;
    Director::getInstance().getTouchDispatcher().touchesCancelled(touches);
    _stealingInProgress = false;
    claimTouch(touch);
}

bool PagedScrollLayer::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, and so is any touch during a move.
    if (_waitFlg || _trackedTouch) return false;
    _trackedTouch = touch;
    _swipeStart = axisOf(touch->getLocation());
    _touchState = kTouchStateIdle;
    // Gives moveToPageEnded the page being left, from which it tells the direction of the loop
    // rotation.
    _previousScreen = _currentScreen;
    return true;
}

void PagedScrollLayer::onTouchMoved(Touch* touch) {
    if (touch != _trackedTouch.get() || _pages.empty()) return;
    float c = axisOf(touch->getLocation());
    if (_touchState == kTouchStateIdle && std::fabs(c - _swipeStart) >= _minimumTouchLengthToSlide) {
        _touchState = kTouchStateSliding;
        // Restarts the measurement here, so the layer does not jump by the threshold distance; the
        // page-change length is counted from this point too.
        _swipeStart = c;
        if (_stealTouches) cancelAndStoleTouch(touch);
        if (_delegate) _delegate->scrollLayerScrollingStarted(this);
    }
    if (_touchState != kTouchStateSliding) return;
    float desired = c - static_cast<float>(_currentScreen) * (axisSize() - _pagesWidthOffset) - _swipeStart;
    unsigned int page = pageNumberForPosition(getPosition());
    float offset = desired - axisOf(positionForPageWithNumber(page));
    bool pastFirst = page == 0 && offset > 0;
    bool pastLast = page == getTotalScreens() - 1 && offset < 0;
    if (pastFirst || pastLast)
        offset -= _marginOffset * offset / windowAxisSize();
    else
        offset = 0;
    setPosition(pointOnAxis(desired - offset));
}

void PagedScrollLayer::onTouchEnded(Touch* touch) {
    if (touch != _trackedTouch.get()) return;
    _trackedTouch.reset();
    float delta = axisOf(touch->getLocation()) - _swipeStart;
    unsigned int selected = _currentScreen;
    // A long enough swipe turns the page even if the layer is still nearest to the old one. With a
    // step of 320, dragging -120 from page 1 gives 440 / 320 = 1.375, still page 1, so the sign of
    // delta selects page 2.
    if (std::fabs(delta) >= _minimumTouchLengthToChangePage) {
        selected = pageNumberForPosition(getPosition());
        if (selected == _currentScreen) {
            if (delta < 0 && selected + 1 < getTotalScreens())
                selected += 1;
            else if (delta > 0 && selected > 0)
                selected -= 1;
        }
    }
    // Runs for a short drag or a tap too, which brings the layer back to its page and still
    // reports it.
    moveToPage(selected);
}

void PagedScrollLayer::onTouchCancelled(Touch* touch) {
    if (_stealingInProgress || touch != _trackedTouch.get()) return;
    _trackedTouch.reset();
    selectPage(_currentScreen);
}

// --- drawing ---------------------------------------------------------------------------------

void PagedScrollLayer::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    // The pages go first so that the dots lie on top of them.
    Layer::visit(renderer, parentTransform);
    if (_showPagesIndicator) drawPagesIndicator(renderer, parentTransform);
}

void PagedScrollLayer::drawPagesIndicator(Renderer& renderer, const AffineTransform& parentTransform) const {
    float n = static_cast<float>(_pages.size());
    float side = kDotSizeInPixels / Director::getInstance().getContentScaleFactor();
    auto drawDot = [&](size_t i, const Color4B& color) {
        // Spreads the row evenly around its centre: three pages around x = 160 put dots at 144,
        // 160 and 176.
        Vec2 centre(_pagesIndicatorPosition.x + kDotSpacing * (static_cast<float>(i) - 0.5f * (n - 1)),
                    _pagesIndicatorPosition.y);
        Vec2 at = parentTransform.apply(centre);
        renderer.drawSolidRect(Rect(at.x - side / 2, at.y - side / 2, side, side), color);
    };
    for (size_t i = 0; i < _pages.size(); ++i) drawDot(i, kDotColor);
    if (_currentScreen < _pages.size()) drawDot(_currentScreen, kCurrentDotColor);
}
