#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The answer of the update check: the newer version, where its installer lies and the
// installer's MD5 digest (hex), which is what vouches for the downloaded file.
struct AppUpdateBean
{
    QString type;
    QString version;
    QString url;
    QString md5;
    // A display text, shown as it comes.
    QString size;
    QString info;
    bool needUpdate = false;

    // Missing texts read ""; needUpdate reads a truth, "true"/"false" or the integer 1. A text
    // of the wrong type yields none.
    static std::optional<AppUpdateBean> fromMap(const nlohmann::ordered_json &map);
};
