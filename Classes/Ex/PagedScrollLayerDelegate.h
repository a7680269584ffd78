#pragma once

class PagedScrollLayer;

// Told when a paged scroll layer starts to follow a finger and which page (by tag) a move reached.
class PagedScrollLayerDelegate {
public:
    virtual ~PagedScrollLayerDelegate() = default;
    virtual void scrollLayerScrollingStarted(PagedScrollLayer*) {}
    virtual void scrollLayerScrolledToPageNumber(PagedScrollLayer*, unsigned int) {}
};
