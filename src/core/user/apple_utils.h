#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

// Sign in with Apple. The desktop build has no platform credential request: auth() throws
// "unavailable" unless a provider is installed (tests install one).
class AppleUtils final
{
public:
    AppleUtils() = delete;

    // The fields of an Apple ID credential as the platform reports them; none when the request
    // failed or was cancelled.
    using CredentialProvider = std::function<QCoro::Task<std::optional<nlohmann::ordered_json>>()>;
    static void setCredentialProvider(CredentialProvider provider);

    // The credential as the service takes it: "authorizationCode", "userIdentifier",
    // "familyName", "givenName", "identityToken", "email", "state" in this order, "" for a
    // value the credential lacks. Throws std::runtime_error when there is none.
    static QCoro::Task<nlohmann::ordered_json> auth();
    static nlohmann::ordered_json credentialMap(const nlohmann::ordered_json &credential);
};
