#include "HostOverlay.h"

#include <algorithm>

#include "DesktopHost.h"
#include "engine/render/Renderer.h"

namespace {

constexpr float kWidth = 320;
constexpr float kHeight = 480;
constexpr float kTitleHeight = 36;

constexpr eng::Color4B kDim{0, 0, 0, 150};
constexpr eng::Color4B kBox{245, 245, 240, 255};
constexpr eng::Color4B kFrame{60, 60, 60, 255};
constexpr eng::Color4B kGreyButton{150, 150, 150, 255};
constexpr eng::Color4B kBanner{110, 110, 110, 235};
constexpr eng::Color4B kBannerMark{200, 200, 200, 255};

// The colour that tells the prompts apart: the title bar and the right-hand button.
eng::Color4B accentOf(HostPrompt::Kind kind) {
    switch (kind) {
        case HostPrompt::Kind::AdPop: return {235, 140, 40, 255};
        case HostPrompt::Kind::Review: return {230, 190, 30, 255};
        case HostPrompt::Kind::ExitAd: return {200, 60, 60, 255};
        case HostPrompt::Kind::Purchase: return {60, 160, 80, 255};
        case HostPrompt::Kind::MovieAd: return {60, 120, 220, 255};
    }
    return kFrame;
}

eng::Rect inset(const eng::Rect& r, float by) {
    return {r.origin.x + by, r.origin.y + by, r.size.width - 2 * by, r.size.height - 2 * by};
}

void framedRect(eng::Renderer& renderer, const eng::Rect& r, const eng::Color4B& fill) {
    renderer.drawSolidRect(r, kFrame);
    renderer.drawSolidRect(inset(r, 2), fill);
}

}  // namespace

eng::Rect HostOverlay::dialogBox() { return {30, 150, 260, 180}; }
eng::Rect HostOverlay::leftButton() { return {45, 165, 105, 40}; }
eng::Rect HostOverlay::rightButton() { return {170, 165, 105, 40}; }
eng::Rect HostOverlay::closeButton() { return {110, 165, 100, 40}; }

void HostOverlay::draw(eng::Renderer& renderer) const {
    if (_host.isBannerShown()) drawBanner(renderer);
    const HostPrompt* prompt = _host.currentPrompt();
    if (!prompt) return;
    if (prompt->kind == HostPrompt::Kind::MovieAd) {
        drawMovie(renderer);
    } else {
        drawDialog(renderer);
    }
}

void HostOverlay::drawBanner(eng::Renderer& renderer) const {
    renderer.drawSolidRect({0, 0, kWidth, kBannerHeight}, kBanner);
    renderer.drawSolidRect({8, 10, 30, 30}, kBannerMark);
    renderer.drawSolidRect({48, 28, 180, 8}, kBannerMark);
    renderer.drawSolidRect({48, 14, 120, 8}, kBannerMark);
}

void HostOverlay::drawDialog(eng::Renderer& renderer) const {
    const HostPrompt& prompt = *_host.currentPrompt();
    eng::Color4B accent = accentOf(prompt.kind);
    eng::Rect box = dialogBox();
    renderer.drawSolidRect({0, 0, kWidth, kHeight}, kDim);
    framedRect(renderer, box, kBox);
    renderer.drawSolidRect({box.origin.x + 2, box.getMaxY() - kTitleHeight, box.size.width - 4, kTitleHeight - 2},
                           accent);
    if (prompt.kind == HostPrompt::Kind::AdPop) {
        framedRect(renderer, {box.origin.x + 20, 220, box.size.width - 40, 60}, {250, 220, 170, 255});
        framedRect(renderer, closeButton(), kGreyButton);
        return;
    }
    if (prompt.kind == HostPrompt::Kind::Review) {
        for (int star = 0; star < 5; ++star) renderer.drawSolidRect({85.0f + star * 32, 240, 22, 22}, accent);
    }
    framedRect(renderer, leftButton(), kGreyButton);
    framedRect(renderer, rightButton(), accent);
}

void HostOverlay::drawMovie(eng::Renderer& renderer) const {
    const HostPrompt& prompt = *_host.currentPrompt();
    float progress = std::min(prompt.shownSeconds / DesktopHost::kMovieSeconds, 1.0f);
    renderer.drawSolidRect({0, 0, kWidth, kHeight}, {0, 0, 0, 255});
    eng::Rect screen{20, 160, 280, 160};
    renderer.drawSolidRect(screen, {30, 50, 90, 255});
    float stripeX = screen.origin.x + progress * (screen.size.width - 40);
    renderer.drawSolidRect({stripeX, screen.origin.y, 40, screen.size.height}, accentOf(prompt.kind));
    renderer.drawSolidRect({20, 140, 280, 8}, {80, 80, 80, 255});
    renderer.drawSolidRect({20, 140, 280 * progress, 8}, {240, 240, 240, 255});
}

bool HostOverlay::press(const eng::Vec2& windowPoint) {
    const HostPrompt* prompt = _host.currentPrompt();
    if (!prompt) return _host.isBannerShown() && windowPoint.y <= kBannerHeight;
    switch (prompt->kind) {
        case HostPrompt::Kind::MovieAd:
            _host.answerPrompt(false);
            break;
        case HostPrompt::Kind::AdPop:
            if (closeButton().containsPoint(windowPoint)) _host.answerPrompt(false);
            break;
        default:
            if (leftButton().containsPoint(windowPoint)) {
                _host.answerPrompt(false);
            } else if (rightButton().containsPoint(windowPoint)) {
                _host.answerPrompt(true);
            }
            break;
    }
    return true;
}

bool HostOverlay::back() {
    if (!_host.currentPrompt()) return false;
    _host.answerPrompt(false);
    return true;
}

bool HostOverlay::confirm() {
    const HostPrompt* prompt = _host.currentPrompt();
    if (!prompt) return false;
    if (prompt->kind != HostPrompt::Kind::MovieAd) _host.answerPrompt(true);
    return true;
}

std::string HostOverlay::caption() const {
    const HostPrompt* prompt = _host.currentPrompt();
    if (!prompt) return "";
    switch (prompt->kind) {
        case HostPrompt::Kind::AdPop: return "広告 ― Enter / Esc: 閉じる";
        case HostPrompt::Kind::Review: return "レビューのお願い ― Enter: レビューする / Esc: あとで";
        case HostPrompt::Kind::ExitAd: return "終了しますか？ ― Enter: 終了 / Esc: キャンセル";
        case HostPrompt::Kind::MovieAd: return "動画広告を再生中 ― Esc またはクリック: 中止";
        case HostPrompt::Kind::Purchase:
            return "購入の確認 " + prompt->priceText + " ― Enter: 購入 / Esc: キャンセル";
    }
    return "";
}
