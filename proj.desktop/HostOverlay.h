#pragma once

#include <string>

#include "HostNotice.h"
#include "HostPrompt.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"

namespace eng {
class Renderer;
}
class DesktopHost;

// What the simulated host shows over the game in the window: the banner strip in the bottom 50
// points while the banner is on, the front prompt as a modal box with a title and buttons
// (left: later or cancel; right: review, exit or buy; a single close button for the
// advertisement) or the stand-in video with its progress bar, and for a few seconds a notice at
// the top of what the host did by itself (a share and where its picture went, a page it would
// open, a purchase); the notice takes no press, and headless screenshots show it too. Boxes are solid rectangles, texts
// are labels in the font "FontHost.fnt" in the game's language, all in window points (origin
// bottom left) and never part of the scene. The caption says in words what the box asks and
// which keys answer it.
class HostOverlay {
public:
    static constexpr float kBannerHeight = 50;
    static constexpr const char* kFont = "FontHost.fnt";

    HostOverlay(DesktopHost& host, eng::LanguageType language);

    // Draws the banner and the front prompt; the labels of a prompt are built when it first
    // shows.
    void draw(eng::Renderer& renderer);
    // A press at a window point. true when the overlay takes it: always while a prompt is open
    // (modal), and on the banner. A press on a button answers the prompt; a press anywhere on the
    // video cancels it.
    bool press(const eng::Vec2& windowPoint);
    // The back key: closes an open prompt as its left button would; false when none is open.
    bool back();
    // The front prompt in words, "" when none is open.
    std::string caption() const;

    static eng::Rect dialogBox();
    static eng::Rect leftButton();
    static eng::Rect rightButton();
    static eng::Rect closeButton();
    // The notice's box (its height depends on what it says).
    static eng::Rect noticeBox(HostNotice::Kind kind);

    // Only the notice of what the host did, if one is shown (what a headless screenshot adds).
    void drawNotice(eng::Renderer& renderer);

private:
    void drawBanner(eng::Renderer& renderer);
    void drawDialog(eng::Renderer& renderer, const HostPrompt& prompt);
    void drawMovie(eng::Renderer& renderer, const HostPrompt& prompt);
    // The labels of the prompt, rebuilt only when the prompt's texts change.
    eng::Node* promptLabels(const HostPrompt& prompt);
    eng::RefPtr<eng::Node> buildPromptLabels(const HostPrompt& prompt) const;
    eng::Node* noticeLabels(const HostNotice& notice);
    eng::RefPtr<eng::Node> buildNoticeLabels(const HostNotice& notice) const;

    DesktopHost& _host;
    eng::LanguageType _language;
    eng::RefPtr<eng::Node> _bannerLabels;
    eng::RefPtr<eng::Node> _promptLabels;
    HostPrompt::Kind _labelledKind = HostPrompt::Kind::AdPop;
    std::string _labelledPrice;
    eng::RefPtr<eng::Node> _noticeLabels;
    std::string _labelledNotice;
};
