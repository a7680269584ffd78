#pragma once

#include <string>

#include "DesktopHost.h"

// The desktop's stand-in host in the page: the same prompts, store and logs, and a share that
// reaches the browser's share sheet where it has one, else copies the text (with its link) to
// the clipboard.
class WebHost : public DesktopHost {
public:
    WebHost(const std::string& dataFolder, bool amazon);

    void twitterPostFile(const std::string& text, const std::string& path) override;
};
