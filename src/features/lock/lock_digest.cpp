#include "features/lock/lock_digest.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {
const QString kScheme = QStringLiteral("pbkdf2-sha256");

std::optional<QByteArray> derive(const QString &code, const QByteArray &salt, int iterations)
{
    const QByteArray secret = code.toUtf8();
    QByteArray out(LockDigest::kDigestBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()),
                                     int(salt.size()), iterations, EVP_sha256(), int(out.size()),
                                     reinterpret_cast<unsigned char *>(out.data()));
    if (ok != 1)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> strictBase64(const QString &text, int expectedBytes)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != expectedBytes)
        return std::nullopt;
    return decoded.decoded;
}
} // namespace

bool LockDigest::isValidCode(const QString &code)
{
    if (code.size() != 4)
        return false;
    for (QChar c : code) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    return true;
}

std::optional<QString> LockDigest::make(const QString &code, int iterations)
{
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), int(salt.size())) != 1)
        return std::nullopt;
    const std::optional<QByteArray> digest = derive(code, salt, iterations);
    if (!digest)
        return std::nullopt;
    return kScheme + u'$' + QString::number(iterations) + u'$' +
           QString::fromLatin1(salt.toBase64()) + u'$' + QString::fromLatin1(digest->toBase64());
}

bool LockDigest::matches(const QString &stored, const QString &code)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool isNumber = false;
    const int iterations = parts[1].toInt(&isNumber);
    if (!isNumber || iterations < 1 || iterations > kMaxIterations ||
        parts[1] != QString::number(iterations))
        return false;
    const std::optional<QByteArray> salt = strictBase64(parts[2], kSaltBytes);
    const std::optional<QByteArray> expected = strictBase64(parts[3], kDigestBytes);
    if (!salt || !expected)
        return false;
    const std::optional<QByteArray> actual = derive(code, *salt, iterations);
    return actual && CRYPTO_memcmp(actual->constData(), expected->constData(), kDigestBytes) == 0;
}
