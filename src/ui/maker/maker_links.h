#pragma once

#include "core/maker/maker_host.h"

#include <QUrl>

#include <functional>

namespace bw {

class UserPrompts;

// What the maker's windows need from the program: the host, a way to open web pages
// and files (the desktop's handler; tests record instead), and the prompts.
struct MakerLinks
{
    MakerHost host;
    std::function<bool(const QUrl &)> openUrl;
    UserPrompts *prompts = nullptr;

    // Fire and forget: a page that cannot be opened is not reported.
    void open(const QUrl &url) const
    {
        if (openUrl)
            openUrl(url);
    }
};

// The desktop's handler for web addresses and files.
std::function<bool(const QUrl &)> desktopUrlOpener();

} // namespace bw
