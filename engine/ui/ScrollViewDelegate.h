#pragma once

namespace eng {

class ScrollView;

// Told of every change of a scroll view's content offset and zoom.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

}  // namespace eng
