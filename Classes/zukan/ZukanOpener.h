#pragma once

namespace eng {
class LabelBMFont;
class Node;
}  // namespace eng

// A screen that opens the encyclopedia pager over itself, by adding it to its own node tree. The
// pager speaks only to the screen it was added to: the nearest ancestor that is an opener.
class ZukanOpener {
public:
    virtual ~ZukanOpener() = default;

    // The reward counter that a present runs up and that its lights fly to. Presents are given
    // only on a screen that has one (the home screen); nullptr elsewhere.
    virtual eng::LabelBMFont* getZukanHoubiLabel() { return nullptr; }
    // The reward icon beside the counter; nullptr when there is none.
    virtual eng::Node* getZukanPointLabel() { return nullptr; }
    // A present was given; read back when the encyclopedia closes.
    virtual void setZukanPresentFlg(bool /*given*/) {}
    virtual bool getZukanPresentFlg() const { return false; }

    // The encyclopedia has saved both collections and is leaving.
    virtual void zukanCloseTapped() = 0;
    // As zukanCloseTapped, after the tutorial's first present (love still at most 9).
    virtual void zukanTutorialCloseTapped() { zukanCloseTapped(); }
};
