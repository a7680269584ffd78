/*
 * Chooses the fixed words for prompts, notices and the banner by kind and language; any language
 * but Chinese gets Japanese. The only text from outside is a purchase's price and the place a
 * shared picture went. An empty field tells the overlay to build no label for it.
 */
#include "HostPromptTexts.h"

namespace {

// The values follow the field order title, body, left, right, close. Swapping the third and fourth
// would put the confirming word on the button that refuses.
HostPromptTexts japaneseTexts(const HostPrompt& prompt) {
    switch (prompt.kind) {
        case HostPrompt::Kind::AdPop:
            return {"広告", "おすすめのアプリ", "", "", "閉じる"};
        case HostPrompt::Kind::Review:
            return {"レビューをお願いします", "", "あとで", "レビューする", ""};
        case HostPrompt::Kind::ExitAd:
            return {"終了しますか？", "おすすめのアプリ", "キャンセル", "終了", ""};
        case HostPrompt::Kind::MovieAd:
            return {"動画広告", "", "", "", ""};
        case HostPrompt::Kind::Purchase:
            return {"購入しますか？", prompt.priceText, "キャンセル", "購入", ""};
    }
    // Only for a value outside the enumerators: five empty strings, hence no labels.
    return {};
}

// Must fill the same fields as the Japanese texts, because the overlay draws the same buttons in
// either language.
HostPromptTexts chineseTexts(const HostPrompt& prompt) {
    switch (prompt.kind) {
        case HostPrompt::Kind::AdPop:
            return {"广告", "推荐的应用", "", "", "关闭"};
        case HostPrompt::Kind::Review:
            return {"请给我们评价", "", "以后再说", "去评价", ""};
        case HostPrompt::Kind::ExitAd:
            return {"要退出吗？", "推荐的应用", "取消", "退出", ""};
        case HostPrompt::Kind::MovieAd:
            return {"视频广告", "", "", "", ""};
        case HostPrompt::Kind::Purchase:
            return {"要购买吗？", prompt.priceText, "取消", "购买", ""};
    }
    return {};
}

}  // namespace

HostPromptTexts HostPromptTexts::of(const HostPrompt& prompt, eng::LanguageType language) {
    return language == eng::LanguageType::Chinese ? chineseTexts(prompt) : japaneseTexts(prompt);
}

std::string HostPromptTexts::bannerText(eng::LanguageType language) {
    return language == eng::LanguageType::Chinese ? "广告" : "広告";
}

std::string HostPromptTexts::noticeTitle(HostNotice::Kind kind, eng::LanguageType language) {
    const bool chinese = language == eng::LanguageType::Chinese;
    switch (kind) {
        case HostNotice::Kind::Share: return chinese ? "已分享" : "シェアしました";
        case HostNotice::Kind::Homepage: return chinese ? "打开主页" : "ホームページを開きます";
        case HostNotice::Kind::MyApps: return chinese ? "打开推荐的应用" : "おすすめのアプリを開きます";
        case HostNotice::Kind::Purchase: return chinese ? "购买完成" : "購入しました";
    }
    return "";
}

std::string HostPromptTexts::pictureLine(const std::string& picture, eng::LanguageType language) {
    const bool chinese = language == eng::LanguageType::Chinese;
    // An empty string marks a failed save, so it is tested before the prefix is joined on.
    if (picture.empty()) return chinese ? "图片未能保存" : "画像を保存できませんでした";
    return (chinese ? "图片: " : "画像: ") + picture;
}
