#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// The value encryption of the key-value store: AES-256-GCM with a fresh random 12-byte nonce
// per write. The AES key is derived (HKDF-SHA256) from the store's crypt key text, which is made
// at random on the first run and kept in a key file beside the store, never in the program.
class KvCipher final
{
public:
    static constexpr int cryptKeyLength = 19;
    static constexpr int nonceLength = 12;
    static constexpr int tagLength = 16;

    // A new crypt key: 19 characters of a-z, 0-9 and "_" from the system's secure random
    // source. Throws std::runtime_error when the random source fails.
    static QString createCryptKey();
    static bool isValidCryptKey(QStringView text);

    // Throws std::runtime_error when the key cannot be derived.
    explicit KvCipher(const QString &cryptKey);
    ~KvCipher();
    KvCipher(const KvCipher &) = delete;
    KvCipher &operator=(const KvCipher &) = delete;

    struct Sealed
    {
        QByteArray nonce;
        QByteArray data; // ciphertext followed by the 16-byte tag
    };

    // `associatedData` is authenticated but not encrypted: the store binds each value to its
    // key and type with it, so a value moved to another key fails to open.
    std::optional<Sealed> seal(const QByteArray &plain, const QByteArray &associatedData) const;
    // Nothing when the tag does not match (another key, a moved or altered value).
    std::optional<QByteArray> open(const QByteArray &nonce, const QByteArray &data,
                                   const QByteArray &associatedData) const;

private:
    std::array<unsigned char, 32> m_key{};
};
