#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "features/lock/lock_digest.h"
#include "features/lock/lock_utils.h"
#include "support/test_utils.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace {
class LockUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        await(KvStore::init());
        await(WorkerMangerUtils::init());
    }

    // Runs openLock and answers the error message, or "" on success.
    QString open(const char *code, const char *repeat)
    {
        QString outcome = QStringLiteral("(no answer)");
        await(LockUtils::openLock([&](const QString &message) { outcome = message; },
                                  [&] { outcome.clear(); }, QString::fromUtf8(code),
                                  QString::fromUtf8(repeat)));
        return outcome;
    }

    QString close(const char *code)
    {
        QString outcome = QStringLiteral("(no answer)");
        await(LockUtils::closeLock([&](const QString &message) { outcome = message; },
                                   [&] { outcome.clear(); }, QString::fromUtf8(code)));
        return outcome;
    }

    static QString stored() { return KvStore::getString(QStringLiteral("lockPassword"), {}); }
};
} // namespace

TEST_F(LockUtilsTest, SettingACodeChecksItInOrder)
{
    struct Case
    {
        const char *code;
        const char *repeat;
        const char *message;
    };
    const Case cases[] = {
        {"", "", "请输入4位数字密码"},
        {"12", "12", "请输入4位数字密码"},
        {"12345", "12345", "请输入4位数字密码"},
        {"12a4", "12a4", "请输入4位数字密码"},
        {"+123", "+123", "请输入4位数字密码"},
        {"-123", "-123", "请输入4位数字密码"},
        {" 123", " 123", "请输入4位数字密码"},
        {"123 ", "123 ", "请输入4位数字密码"},
        {"１２３４", "１２３４", "请输入4位数字密码"},
        {"٠١٢٣", "٠١٢٣", "请输入4位数字密码"},
        {"1234", "", "请再次输入密码"},
        {"1234", "1235", "两次输入的密码不一致"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(open(c.code, c.repeat), QString::fromUtf8(c.message))
            << c.code << "/" << c.repeat;
        EXPECT_FALSE(LockUtils::isOpenLock()) << c.code;
    }
    EXPECT_EQ(open("0000", "0000"), QString());
    EXPECT_TRUE(LockUtils::isOpenLock());
}

TEST_F(LockUtilsTest, TheStoreKeepsASaltedSlowDigestNeverTheCode)
{
    ASSERT_EQ(open("1234", "1234"), QString());
    const QString first = stored();
    ASSERT_EQ(open("1234", "1234"), QString());
    const QString second = stored();

    for (const QString &text : {first, second}) {
        const QStringList parts = text.split(u'$');
        ASSERT_EQ(parts.size(), 4) << text.toStdString();
        EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
        EXPECT_EQ(parts[1], QStringLiteral("300000"));
        EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
        EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
        EXPECT_FALSE(parts[2].contains(QStringLiteral("1234")) &&
                     parts[3].contains(QStringLiteral("1234")));
        EXPECT_TRUE(LockDigest::matches(text, QStringLiteral("1234")));
        EXPECT_FALSE(LockDigest::matches(text, QStringLiteral("1235")));
    }
    // A fresh salt each time.
    EXPECT_NE(first, second);
    EXPECT_TRUE(await(LockUtils::matches(QStringLiteral("1234"))));
    EXPECT_FALSE(await(LockUtils::matches(QStringLiteral("4321"))));
}

TEST_F(LockUtilsTest, AStoredTextOfAnyOtherFormNeverMatches)
{
    const QString good = *LockDigest::make(QStringLiteral("1234"), 1000);
    ASSERT_TRUE(LockDigest::matches(good, QStringLiteral("1234")));
    const QStringList parts = good.split(u'$');
    const QString sha =
        QString::fromLatin1(QCryptographicHash::hash("1234", QCryptographicHash::Sha256).toHex());
    const QStringList foreign{
        QStringLiteral("1234"),
        sha,
        QString(),
        QStringLiteral("pbkdf2-sha1$1000$") + parts[2] + u'$' + parts[3],
        QStringLiteral("pbkdf2-sha256$0$") + parts[2] + u'$' + parts[3],
        QStringLiteral("pbkdf2-sha256$-1000$") + parts[2] + u'$' + parts[3],
        QStringLiteral("pbkdf2-sha256$+1000$") + parts[2] + u'$' + parts[3],
        QStringLiteral("pbkdf2-sha256$99999999$") + parts[2] + u'$' + parts[3],
        QStringLiteral("pbkdf2-sha256$1000$") + parts[2] + u'$' + parts[3].left(20),
        QStringLiteral("pbkdf2-sha256$1000$!!$") + parts[3],
        good + QStringLiteral("$"),
    };
    for (const QString &text : foreign)
        EXPECT_FALSE(LockDigest::matches(text, QStringLiteral("1234"))) << text.toStdString();
}

TEST_F(LockUtilsTest, ClearingTheLockNeedsTheCurrentCode)
{
    ASSERT_EQ(open("2580", "2580"), QString());
    SettingUtils::lockApplyCloseTime().setValue(1'000);

    EXPECT_EQ(close(""), QStringLiteral("请输入密码"));
    EXPECT_EQ(close("0852"), QStringLiteral("密码错误"));
    EXPECT_TRUE(LockUtils::isOpenLock());

    EXPECT_EQ(close("2580"), QString());
    EXPECT_FALSE(LockUtils::isOpenLock());
    EXPECT_EQ(stored(), QString());
    // The request is left as it was.
    EXPECT_EQ(KvStore::getInt(QStringLiteral("lockApplyCloseTime"), -1), 1'000);
}

TEST_F(LockUtilsTest, ANewCodeEndsAStaleReleaseRequest)
{
    SettingUtils::lockApplyCloseTime().setValue(1'000);
    ASSERT_TRUE(LockUtils::isApplying());
    ASSERT_EQ(open("1111", "1111"), QString());
    EXPECT_FALSE(LockUtils::isApplying());
    EXPECT_EQ(KvStore::getInt(QStringLiteral("lockApplyCloseTime"), 0), -1);
}
