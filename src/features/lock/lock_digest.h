#pragma once

#include <QString>
#include <optional>

// The one-way form in which the app-lock code is kept: PBKDF2-HMAC-SHA256 over the code with a
// fresh random salt, stored as "pbkdf2-sha256$<iterations>$<base64 salt>$<base64 digest>".
// A four-digit code has only 10,000 values, so the digest is slow on purpose (tens of
// milliseconds per try); callers run it off the UI thread.
class LockDigest final
{
public:
    LockDigest() = delete;

    static constexpr int kIterations = 300'000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kDigestBytes = 32;
    // A stored text that asks for more work than this is refused rather than run.
    static constexpr int kMaxIterations = 10'000'000;

    // Exactly four ASCII digits: what the keypad and the code fields can produce.
    static bool isValidCode(const QString &code);

    // The stored text for code with a fresh salt; nothing when the random source fails.
    static std::optional<QString> make(const QString &code, int iterations = kIterations);
    // Whether code matches stored. A text of any other form never matches.
    static bool matches(const QString &stored, const QString &code);
};
