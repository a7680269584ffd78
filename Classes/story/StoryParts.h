#pragma once

// What the story sequences share: layers' depths, timings, colours, the narration texts and the
// speech records of the three stories. Included by the story layer's files only.

#include <vector>

#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/Actions.h"

namespace StoryParts {

using Steps = std::vector<eng::RefPtr<eng::FiniteTimeAction>>;

inline constexpr int kBackgroundZ = -100;
inline constexpr int kTextZ = -90;
inline constexpr int kNavigationZ = 20;
inline constexpr int kDoorZ = 50;
inline constexpr int kFinaleZ = 100;
inline constexpr int kLastWhiteZ = 110;
inline constexpr int kSkipTag = 100;
inline constexpr int kCurtainTag = 100;
inline constexpr float kTickSeconds = 0.1f;
inline constexpr float kDoorTurnSeconds = 1.2f;
inline constexpr float kNarrationWidthRatio = 0.94f;
// A pair of narration paragraphs is centred at this part of the window height (midway between 0.6
// and 0.5), with this many points between the two.
inline constexpr float kNarrationPairMiddleRatio = 0.55f;
inline constexpr float kParagraphGap = 14;

inline const eng::Color3B kPressedTint{166, 166, 166};
inline const eng::Color3B kWhiteText{255, 255, 255};
inline const eng::Color3B kBlackText{0, 0, 0};
inline const eng::Color4B kClear{0, 0, 0, 0};
inline const eng::Color4B kBlack{0, 0, 0, 255};
inline const eng::Color4B kClearWhite{255, 255, 255, 0};

// Narration, Japanese and Chinese.
inline const char* const kP1[] = {"あの夏のことは\nずっと忘れない", "一直不忘\n那个夏天"};
inline const char* const kP2[] = {"すべてをなまこに捧げた、\nあの日々を……", "将一切奉献给了\n海参的日子……"};
inline const char* const kP3[] = {"「なまこ」とつぶやいて\n倒れた彼のことが", "嘟囔着「海参」\n倒下的他"};
inline const char* const kP4[] = {"その瞬間から\n忘れられなくなった――", "从那瞬间起\n就让我无法忘记――"};
inline const char* const kE1[] = {"突然、彼からあの海へと誘い出された。", "突然，他邀我去那片海。"};
inline const char* const kE2[] = {"晩夏の黄昏どき。\n風は、とても穏やかだった......。",
                           "夏末的黄昏时分。\n风，非常平静……。"};

// Speech records of the stories.
inline constexpr int kPrologueLine = 1000;
inline constexpr int kMeetingLines[] = {1001, 1002, 1003};
inline constexpr int kEndingLines[] = {1010, 1011, 1012, 1013, 1014};

// The length of a line's voice; 0 when its record gives none.
inline float voiceSeconds(const eng::ValueMap* record) {
    if (!record) return 0;
    auto time = record->find("time");
    return time == record->end() ? 0.0f : time->second.asFloat();
}

inline eng::Size winSize() { return eng::Director::getInstance().getWinSize(); }
inline GSUtil* util() { return GSUtil::sharedGSUtil(); }
inline GameSettings* settings() { return GameSettings::sharedSettings(); }

}  // namespace StoryParts
