#include "core/setting/kv_cipher.h"

#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace {

constexpr char16_t kAlphabet[] = u"abcdefghijklmnopqrstuvwxyz0123456789_";
constexpr int kAlphabetSize = 37;

struct CipherCtxDeleter
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

struct PkeyCtxDeleter
{
    void operator()(EVP_PKEY_CTX *ctx) const { EVP_PKEY_CTX_free(ctx); }
};

const unsigned char *bytes(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}

} // namespace

QString KvCipher::createCryptKey()
{
    QString key;
    key.reserve(cryptKeyLength);
    // Rejection sampling keeps every character equally likely: 222 = 6 * 37.
    while (key.size() < cryptKeyLength) {
        unsigned char buffer[32];
        if (RAND_bytes(buffer, sizeof buffer) != 1)
            throw std::runtime_error("KvStore: the secure random source failed");
        for (unsigned char byte : buffer) {
            if (byte >= 6 * kAlphabetSize)
                continue;
            key.append(QChar(kAlphabet[byte % kAlphabetSize]));
            if (key.size() == cryptKeyLength)
                break;
        }
        OPENSSL_cleanse(buffer, sizeof buffer);
    }
    return key;
}

bool KvCipher::isValidCryptKey(QStringView text)
{
    if (text.size() != cryptKeyLength)
        return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_'))
            return false;
    }
    return true;
}

KvCipher::KvCipher(const QString &cryptKey)
{
    static constexpr unsigned char salt[] = "quorvel key-value store";
    static constexpr unsigned char info[] = "aes-256-gcm value key v1";
    const QByteArray secret = cryptKey.toUtf8();
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxDeleter> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
    size_t length = m_key.size();
    const bool ok = ctx && EVP_PKEY_derive_init(ctx.get()) == 1 &&
                    EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) == 1 &&
                    EVP_PKEY_CTX_set1_hkdf_salt(ctx.get(), salt, sizeof salt - 1) == 1 &&
                    EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), bytes(secret), secret.size()) == 1 &&
                    EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), info, sizeof info - 1) == 1 &&
                    EVP_PKEY_derive(ctx.get(), m_key.data(), &length) == 1 &&
                    length == m_key.size();
    if (!ok)
        throw std::runtime_error("KvStore: the value key could not be derived");
}

KvCipher::~KvCipher()
{
    OPENSSL_cleanse(m_key.data(), m_key.size());
}

std::optional<KvCipher::Sealed> KvCipher::seal(const QByteArray &plain,
                                               const QByteArray &associatedData) const
{
    Sealed sealed;
    sealed.nonce.resize(nonceLength);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(sealed.nonce.data()), nonceLength) != 1)
        return std::nullopt;
    sealed.data.resize(plain.size() + tagLength);
    auto *out = reinterpret_cast<unsigned char *>(sealed.data.data());

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    int total = 0;
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, m_key.data(),
                           bytes(sealed.nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &length, bytes(associatedData),
                          associatedData.size()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out, &length, bytes(plain), plain.size()) != 1)
        return std::nullopt;
    total = length;
    if (EVP_EncryptFinal_ex(ctx.get(), out + total, &length) != 1)
        return std::nullopt;
    total += length;
    if (total != plain.size() ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagLength, out + total) != 1)
        return std::nullopt;
    return sealed;
}

std::optional<QByteArray> KvCipher::open(const QByteArray &nonce, const QByteArray &data,
                                         const QByteArray &associatedData) const
{
    if (nonce.size() != nonceLength || data.size() < tagLength)
        return std::nullopt;
    const int plainLength = data.size() - tagLength;
    QByteArray plain(plainLength, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    QByteArray tag = data.right(tagLength);

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, m_key.data(), bytes(nonce)) !=
            1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &length, bytes(associatedData),
                          associatedData.size()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &length, bytes(data), plainLength) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagLength, tag.data()) != 1)
        return std::nullopt;
    int finalLength = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), out + length, &finalLength) != 1)
        return std::nullopt;
    return plain;
}
