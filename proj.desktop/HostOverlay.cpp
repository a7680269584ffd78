/*
 * Draws the simulated host's banner, prompts and notices in window points, and turns presses and
 * the back key into answers for the host. What is showing is asked of DesktopHost at every call;
 * the overlay itself keeps only label nodes, each cached until the words it was built from change.
 * Rectangles are drawn first and labels visited after them, so the text lies on top. Drawing and
 * hit testing use the same static button rectangles, so moving one of these moves both.
 */
#include "HostOverlay.h"

#include <algorithm>

#include "DesktopHost.h"
#include "HostPromptTexts.h"
#include "engine/draw/Renderer.h"
#include "engine/render/LabelBMFont.h"

namespace {

// The literal rectangles in this code are laid out for 320 by 480 with the origin at the bottom
// left. Changing these two constants alone would not move them.
constexpr float kWidth = 320;
constexpr float kHeight = 480;
constexpr float kTitleHeight = 36;

constexpr eng::Color4B kDim{0, 0, 0, 150};
constexpr eng::Color4B kBox{245, 245, 240, 255};
constexpr eng::Color4B kFrame{60, 60, 60, 255};
constexpr eng::Color4B kGreyButton{150, 150, 150, 255};
constexpr eng::Color4B kBanner{110, 110, 110, 235};
constexpr eng::Color4B kBannerMark{200, 200, 200, 255};
constexpr eng::Color4B kPanel{70, 130, 190, 255};  // under the advertisement and the price

// Fits between the buttons, whose tops are at y = 205, and the title bar, which starts at y = 294.
constexpr eng::Rect kAdPicture{50, 220, 220, 60};
constexpr eng::Rect kPriceArea{90, 225, 140, 44};
constexpr eng::Rect kMovieScreen{20, 160, 280, 160};
constexpr float kNoticeTitleHeight = 22;
constexpr float kNoticeLineHeight = 18;
// The shared text: at most this scale of the game's font, on as many lines as it needs.
constexpr float kSharedTextScale = 0.42f;
constexpr float kSharedTextHeight = 52;
constexpr eng::Color4B kNoticeAccent{70, 150, 110, 255};

// The colour that tells the prompts apart: the title bar and the right-hand button.
eng::Color4B accentOf(HostPrompt::Kind kind) {
    switch (kind) {
        case HostPrompt::Kind::AdPop: return {235, 140, 40, 255};
        case HostPrompt::Kind::Review: return {230, 190, 30, 255};
        case HostPrompt::Kind::ExitAd: return {200, 60, 60, 255};
        case HostPrompt::Kind::Purchase: return {60, 160, 80, 255};
        case HostPrompt::Kind::MovieAd: return {60, 120, 220, 255};
    }
    // Reached only with a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return kFrame;
}

eng::Rect inset(const eng::Rect& r, float by) {
    return {r.origin.x + by, r.origin.y + by, r.size.width - 2 * by, r.size.height - 2 * by};
}

// The frame is a full rectangle with the fill drawn over it 2 points further in, so the order of
// the two calls matters.
void framedRect(eng::Renderer& renderer, const eng::Rect& r, const eng::Color4B& fill) {
    renderer.drawSolidRect(r, kFrame);
    renderer.drawSolidRect(inset(r, 2), fill);
}

// Leaves the box's 2-point frame uncovered at the top and sides: for the box at x 30 to 290 and y
// 150 to 330, the bar covers x 32 to 288 and y 294 to 328.
eng::Rect titleBar() {
    eng::Rect box = HostOverlay::dialogBox();
    return {box.origin.x + 2, box.getMaxY() - kTitleHeight, box.size.width - 4, kTitleHeight - 2};
}

// A centred label at a point, shrunk to fit the width when its text is longer; none for "".
void addLabel(eng::Node* parent, const std::string& text, eng::Vec2 centre, float maxWidth) {
    // Lets callers pass the texts of buttons a prompt does not have without testing them first.
    if (text.empty()) return;
    eng::RefPtr<eng::LabelBMFont> label =
        eng::LabelBMFont::create(text, HostOverlay::kFont, 0, eng::TextAlignment::Center);
    label->setPosition(centre);
    float width = label->getContentSize().width;
    // Only ever shrinks: a label 120 wide with 80 to spare gets scale 0.67, while one 60 wide
    // keeps its own size.
    if (width > maxWidth) label->setScale(maxWidth / width);
    parent->addChild(label);
}

// The 12 points leave a margin of 6 on either side, so a 105-point button holds text up to 93
// wide.
void addLabelIn(eng::Node* parent, const std::string& text, const eng::Rect& r) {
    addLabel(parent, text, {r.getMidX(), r.getMidY()}, r.size.width - 12);
}

}  // namespace

// Keeps a reference to the host, which must therefore outlive the overlay.
HostOverlay::HostOverlay(DesktopHost& host, eng::LanguageType language) : _host(host), _language(language) {}

eng::Rect HostOverlay::dialogBox() { return {30, 150, 260, 180}; }
eng::Rect HostOverlay::leftButton() { return {45, 165, 105, 40}; }
eng::Rect HostOverlay::rightButton() { return {170, 165, 105, 40}; }
eng::Rect HostOverlay::closeButton() { return {110, 165, 100, 40}; }

eng::Rect HostOverlay::noticeBox(HostNotice::Kind kind) {
    const float body = kind == HostNotice::Kind::Share ? kSharedTextHeight + kNoticeLineHeight : kNoticeLineHeight;
    // A share gives 22 + (52 + 18) + 12 = 104 points, the other kinds 22 + 18 + 12 = 52. The box
    // hangs 8 points below the top edge, so its bottom is at y = 368 or y = 420.
    const float height = kNoticeTitleHeight + body + 12;
    return {8, kHeight - 8 - height, kWidth - 16, height};
}

void HostOverlay::draw(eng::Renderer& renderer) {
    if (_host.isBannerShown()) drawBanner(renderer);
    if (const HostPrompt* prompt = _host.currentPrompt()) {
        if (prompt->kind == HostPrompt::Kind::MovieAd) {
            drawMovie(renderer, *prompt);
        } else {
            drawDialog(renderer, *prompt);
        }
        // The labels hang on no scene node, so they are visited by hand; with the identity
        // transform their positions are window points.
        promptLabels(*prompt)->visit(renderer, eng::AffineTransform::identity());
    }
    // Comes last so that a notice stays readable over a prompt, even over the video, which paints
    // the whole window opaque.
    drawNotice(renderer);
}

void HostOverlay::drawNotice(eng::Renderer& renderer) {
    const HostNotice* notice = _host.currentNotice();
    if (!notice) return;
    const eng::Rect box = noticeBox(notice->kind);
    framedRect(renderer, box, kBox);
    renderer.drawSolidRect({box.origin.x + 2, box.getMaxY() - kNoticeTitleHeight, box.size.width - 4,
                            kNoticeTitleHeight - 2},
                           kNoticeAccent);
    noticeLabels(*notice)->visit(renderer, eng::AffineTransform::identity());
}

eng::Node* HostOverlay::noticeLabels(const HostNotice& notice) {
    // Joins every field that can appear in the labels. The time shown is left out on purpose: it
    // changes as the notice stays up and would force a rebuild each time. A new field that is
    // drawn must be added here, or stale labels would stay.
    const std::string key = std::to_string(static_cast<int>(notice.kind)) + "\n" + notice.text + "\n" +
                            notice.picture + "\n" + notice.page + "\n" + notice.price + "\n" + notice.productId;
    if (!_noticeLabels || key != _labelledNotice) {
        _noticeLabels = buildNoticeLabels(notice);
        _labelledNotice = key;
    }
    return _noticeLabels;
}

// The title, then what the host did: the shared text (in the game's font, which holds the game's
// texts) above where its picture went, the page, or the price and product.
eng::RefPtr<eng::Node> HostOverlay::buildNoticeLabels(const HostNotice& notice) const {
    const eng::Rect box = noticeBox(notice.kind);
    const float width = box.size.width - 16;
    eng::RefPtr<eng::Node> labels = eng::Node::create();
    const float titleY = box.getMaxY() - kNoticeTitleHeight * 0.5f - 1;
    addLabel(labels, HostPromptTexts::noticeTitle(notice.kind, _language), {box.getMidX(), titleY}, width);
    // The centre of the bottom line, 6 points above the box's edge. For a share this is 368 + 6 +
    // 9 = 383, and the shared text above it is centred at 418, covering at most y 392 to 444,
    // below the title bar at 450.
    const float lastLineY = box.origin.y + 6 + kNoticeLineHeight * 0.5f;
    switch (notice.kind) {
        case HostNotice::Kind::Share: {
            const bool chinese = _language == eng::LanguageType::Chinese;
            // The wrapping width is given in unscaled font units: 288 / 0.42 is about 686, which
            // comes back to 288 points once the scale is applied.
            eng::RefPtr<eng::LabelBMFont> text = eng::LabelBMFont::create(
                notice.text, chinese ? "FontGameCH.fnt" : "FontGame.fnt", width / kSharedTextScale,
                eng::TextAlignment::Left);
            const eng::Size size = text->getContentSize();
            // The smallest of three limits wins: the usual scale, the height and the width. A text
            // 200 units high gets 52 / 200 = 0.26 instead of 0.42. The lower bound of 1 keeps an
            // empty label from dividing by zero.
            const float scale = std::min({kSharedTextScale, kSharedTextHeight / std::max(1.0f, size.height),
                                          width / std::max(1.0f, size.width)});
            text->setScale(scale);
            text->setColor({40, 40, 40});
            // Anchored at the middle of its left edge, so a short text starts at the left margin
            // and stays centred in its height.
            text->setAnchorPoint({0, 0.5f});
            text->setPosition(box.origin.x + 8, lastLineY + kNoticeLineHeight * 0.5f + kSharedTextHeight * 0.5f);
            labels->addChild(text);
            addLabel(labels, HostPromptTexts::pictureLine(notice.picture, _language), {box.getMidX(), lastLineY}, width);
            break;
        }
        case HostNotice::Kind::Homepage:
        case HostNotice::Kind::MyApps:
            addLabel(labels, notice.page, {box.getMidX(), lastLineY}, width);
            break;
        case HostNotice::Kind::Purchase:
            addLabel(labels, notice.price + "  " + notice.productId, {box.getMidX(), lastLineY}, width);
            break;
    }
    return labels;
}

void HostOverlay::drawBanner(eng::Renderer& renderer) {
    renderer.drawSolidRect({0, 0, kWidth, kBannerHeight}, kBanner);
    renderer.drawSolidRect({8, 10, 30, 30}, kBannerMark);
    renderer.drawSolidRect({48, 28, 180, 8}, kBannerMark);
    renderer.drawSolidRect({48, 14, 120, 8}, kBannerMark);
    // Built once, since the word depends only on the language, which is set in the constructor.
    if (!_bannerLabels) {
        _bannerLabels = eng::Node::create();
        // Centred at x = 274 and at most 80 wide, it spans 234 to 314 and stays clear of the
        // longer bar, which ends at 228.
        addLabel(_bannerLabels, HostPromptTexts::bannerText(_language), {274, kBannerHeight / 2}, 80);
    }
    _bannerLabels->visit(renderer, eng::AffineTransform::identity());
}

void HostOverlay::drawDialog(eng::Renderer& renderer, const HostPrompt& prompt) {
    eng::Color4B accent = accentOf(prompt.kind);
    renderer.drawSolidRect({0, 0, kWidth, kHeight}, kDim);
    framedRect(renderer, dialogBox(), kBox);
    renderer.drawSolidRect(titleBar(), accent);
    if (prompt.kind == HostPrompt::Kind::AdPop || prompt.kind == HostPrompt::Kind::ExitAd)
        framedRect(renderer, kAdPicture, kPanel);
    if (prompt.kind == HostPrompt::Kind::AdPop) {
        framedRect(renderer, closeButton(), kGreyButton);
        // The advertisement has one button in the middle. Going on would draw the left and right
        // buttons over it, as their rectangles overlap.
        return;
    }
    if (prompt.kind == HostPrompt::Kind::Purchase) framedRect(renderer, kPriceArea, kPanel);
    if (prompt.kind == HostPrompt::Kind::Review) {
        // Five squares 32 points apart run from x = 85 to 213 + 22 = 235, which centres the row at
        // 160.
        for (int star = 0; star < 5; ++star) renderer.drawSolidRect({85.0f + star * 32, 240, 22, 22}, accent);
    }
    framedRect(renderer, leftButton(), kGreyButton);
    framedRect(renderer, rightButton(), accent);
}

void HostOverlay::drawMovie(eng::Renderer& renderer, const HostPrompt& prompt) {
    // Held at 1 so that the bar and stripe stay inside their areas if the prompt is still open
    // after the video's time is up.
    float progress = std::min(prompt.shownSeconds / DesktopHost::kMovieSeconds, 1.0f);
    renderer.drawSolidRect({0, 0, kWidth, kHeight}, {0, 0, 0, 255});
    renderer.drawSolidRect(kMovieScreen, {30, 50, 90, 255});
    // The stripe is 40 wide, so its left edge travels 280 - 40 = 240 points: x = 20 at the start,
    // 140 halfway and 260 at the end, where it touches the screen's right edge.
    float stripeX = kMovieScreen.origin.x + progress * (kMovieScreen.size.width - 40);
    renderer.drawSolidRect({stripeX, kMovieScreen.origin.y, 40, kMovieScreen.size.height}, accentOf(prompt.kind));
    renderer.drawSolidRect({20, 140, 280, 8}, {80, 80, 80, 255});
    renderer.drawSolidRect({20, 140, 280 * progress, 8}, {240, 240, 240, 255});
}

eng::Node* HostOverlay::promptLabels(const HostPrompt& prompt) {
    // Kind and price are the only parts of a prompt its texts depend on. The null test is needed
    // because the remembered kind starts as AdPop, which would otherwise match a first
    // advertisement with no labels built.
    if (!_promptLabels || prompt.kind != _labelledKind || prompt.priceText != _labelledPrice) {
        _promptLabels = buildPromptLabels(prompt);
        _labelledKind = prompt.kind;
        _labelledPrice = prompt.priceText;
    }
    return _promptLabels;
}

eng::RefPtr<eng::Node> HostOverlay::buildPromptLabels(const HostPrompt& prompt) const {
    HostPromptTexts texts = HostPromptTexts::of(prompt, _language);
    eng::RefPtr<eng::Node> labels = eng::Node::create();
    if (prompt.kind == HostPrompt::Kind::MovieAd) {
        addLabel(labels, texts.title, {kWidth / 2, kMovieScreen.getMaxY() + 24}, kMovieScreen.size.width);
        return labels;
    }
    addLabelIn(labels, texts.title, titleBar());
    addLabelIn(labels, texts.left, leftButton());
    addLabelIn(labels, texts.right, rightButton());
    // Overlaps the left and right buttons, which does no harm because a prompt has words either
    // for the pair or for this one, and empty texts add no label.
    addLabelIn(labels, texts.close, closeButton());
    // A review falls to the picture's area too, but its body is empty, so nothing is added there.
    eng::Rect bodyArea = prompt.kind == HostPrompt::Kind::Purchase ? kPriceArea : kAdPicture;
    addLabelIn(labels, texts.body, bodyArea);
    return labels;
}

bool HostOverlay::press(const eng::Vec2& windowPoint) {
    const HostPrompt* prompt = _host.currentPrompt();
    // With no prompt open, only the visible banner strip takes a press; anywhere else the press is
    // left for the caller to pass on.
    if (!prompt) return _host.isBannerShown() && windowPoint.y <= kBannerHeight;
    switch (prompt->kind) {
        case HostPrompt::Kind::MovieAd:
            // Any point will do here, as the video has no button. The prompt is not read again
            // after answerPrompt, which may have closed it.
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
    // Also reached by a press that hit no button: it answers nothing but is still taken, which is
    // what makes the box modal.
    return true;
}

bool HostOverlay::back() {
    if (!_host.currentPrompt()) return false;
    // False is the refusing answer for every kind, the same one the close and left buttons give.
    _host.answerPrompt(false);
    return true;
}

std::string HostOverlay::caption() const {
    const HostPrompt* prompt = _host.currentPrompt();
    if (!prompt) return "";
    switch (prompt->kind) {
        case HostPrompt::Kind::AdPop: return "広告 ― Esc: 閉じる";
        case HostPrompt::Kind::Review: return "レビューのお願い ― Esc: あとで";
        case HostPrompt::Kind::ExitAd: return "終了しますか？ ― Esc: キャンセル";
        case HostPrompt::Kind::MovieAd: return "動画広告を再生中 ― Esc またはクリック: 中止";
        case HostPrompt::Kind::Purchase: return "購入の確認 " + prompt->priceText + " ― Esc: キャンセル";
    }
    return "";
}
