#include "core/user/apple_utils.h"

#include <stdexcept>

namespace {
AppleUtils::CredentialProvider &provider()
{
    static AppleUtils::CredentialProvider current;
    return current;
}
} // namespace

void AppleUtils::setCredentialProvider(CredentialProvider next)
{
    provider() = std::move(next);
}

nlohmann::ordered_json AppleUtils::credentialMap(const nlohmann::ordered_json &credential)
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const char *key : {"authorizationCode", "userIdentifier", "familyName", "givenName",
                            "identityToken", "email", "state"}) {
        const auto it = credential.is_object() ? credential.find(key) : credential.end();
        map[key] =
            it != credential.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    return map;
}

QCoro::Task<nlohmann::ordered_json> AppleUtils::auth()
{
    if (!provider())
        throw std::runtime_error("Sign in with Apple is unavailable on this platform");
    QCoro::Task<std::optional<nlohmann::ordered_json>> asking = provider()();
    const std::optional<nlohmann::ordered_json> credential = co_await std::move(asking);
    if (!credential)
        throw std::runtime_error("the Apple ID credential request failed or was cancelled");
    co_return credentialMap(*credential);
}
