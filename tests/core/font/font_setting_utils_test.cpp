#include "core/font/font_utils.h"
#include "core/font/ttf_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/setting/setting_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/toast_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "font_fixture.h"
#include "support/test_utils.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace FontFixture;

namespace {

const QString dejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

bool hasFamily(const QString &family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

class FontSettingUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        await(KvStore::init());
        await(WorkerMangerUtils::init());
        ToastUtils::setPresenter({[this](const QString &text, int) { m_toasts.append(text); },
                                  [] {
                                  }});
    }
    void TearDown() override
    {
        ToastUtils::setPresenter({});
        FontSettingUtils::setFontFilePicker({});
    }

    QStringList m_toasts;
};

} // namespace

TEST(FontSortTest, OrdersDefaultThenChineseByPinyinThenCodeUnits)
{
    const QStringList input = {
        QStringLiteral("Noto Sans SC"),
        QStringLiteral("华文楷体"),
        QString(),
        QStringLiteral("arial"),
        QStringLiteral("宋体"),
        QStringLiteral("Arial"),
        QStringLiteral("楷体: /f/kai.ttf"),
        QStringLiteral("黑体"),
        QStringLiteral("微软雅黑"),
        QStringLiteral("华文彩云"),
        QStringLiteral("楷体"),
        QStringLiteral("黑体"),
        QStringLiteral("Yu Gothic"),
        QStringLiteral("等线 Light"),
        QStringLiteral("等线"),
        QStringLiteral("仿宋"),
        QString(),
    };
    // 等 deng, 仿 fang, 黑 hei, 华 hua, 楷 kai, 宋 song, 微 wei; equal pinyin falls back to the
    // whole text (华文彩云 before 华文楷体 by 彩 U+5F69 < 楷 U+6977).
    const QStringList expected = {
        QString(),
        QStringLiteral("等线"),
        QStringLiteral("等线 Light"),
        QStringLiteral("仿宋"),
        QStringLiteral("黑体"),
        QStringLiteral("华文彩云"),
        QStringLiteral("华文楷体"),
        QStringLiteral("楷体"),
        QStringLiteral("楷体: /f/kai.ttf"),
        QStringLiteral("宋体"),
        QStringLiteral("微软雅黑"),
        QStringLiteral("Arial"),
        QStringLiteral("Noto Sans SC"),
        QStringLiteral("Yu Gothic"),
        QStringLiteral("arial"),
    };
    EXPECT_EQ(FontSettingUtils::sortFontList(input), expected);
}

TEST(FontSortTest, PinyinDecidesBeforeCodeUnits)
{
    // 黑 (U+9ED1) is above 华 (U+534E) in code units but "hei" < "hua".
    EXPECT_EQ(FontSettingUtils::sortFontList({QStringLiteral("华文楷体"), QStringLiteral("黑体")}),
              (QStringList{QStringLiteral("黑体"), QStringLiteral("华文楷体")}));
    // A character outside U+4E00..U+9FA5 sorts with the others.
    EXPECT_EQ(FontSettingUtils::sortFontList(
                  {QStringLiteral("〇号"), QStringLiteral("A"), QStringLiteral("一号")}),
              (QStringList{QStringLiteral("一号"), QStringLiteral("A"), QStringLiteral("〇号")}));
}

TEST(FontRegistryTest, MapsOnlyTheTableFonts)
{
    const QString output = QStringLiteral(
        "\r\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts\r\n"
        "    Arial (TrueType)    REG_SZ    arial.ttf\r\n"
        "    SimSun & NSimSun (TrueType)    REG_SZ    simsun.ttc\r\n"
        "    微软雅黑 & Microsoft YaHei UI (TrueType)    REG_SZ    msyh.ttc\r\n"
        "    SimHei (TrueType)    REG_SZ    simhei.ttf\r\n"
        "    Yu Gothic Regular & Yu Gothic UI Regular (TrueType)    REG_SZ    YuGothR.ttc\r\n"
        // Without a parenthesis the whole line is the name, which no table entry matches.
        "    华文彩云    REG_SZ    STCAIYUN.TTF\r\n"
        "    华文楷体 (TrueType)    REG_SZ    STKAITI.TTF\r\n"
        "    Unknown Font (OpenType)    REG_SZ    unknown.otf\r\n");
    EXPECT_EQ(FontSettingUtils::registryFontNames(output),
              (QStringList{QStringLiteral("宋体"), QStringLiteral("新宋体"), QStringLiteral("黑体"),
                           QStringLiteral("Yu Gothic"), QStringLiteral("华文楷体")}));
    EXPECT_EQ(FontSettingUtils::winFontMap().size(), 24);
}

TEST_F(FontSettingUtilsTest, DefaultFamilyAndLinuxCounterparts)
{
    await(FontSettingUtils::initDefaultFontFamily());
    EXPECT_EQ(FontSettingUtils::defaultFontFamily().get(), QStringLiteral("Arial"));
    if (!hasFamily(QStringLiteral("Noto Sans CJK SC")))
        GTEST_SKIP() << "Noto Sans CJK SC is not installed";
    EXPECT_EQ(FontSettingUtils::defaultFontFamilyFallback().get(),
              QStringList{QStringLiteral("Noto Sans CJK SC")});
    // The Windows names in lists and settings draw with the Noto counterparts.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("黑体"))).family(),
              QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("微软雅黑"))).family(),
              QStringLiteral("Noto Sans CJK SC"));
    if (hasFamily(QStringLiteral("Noto Serif CJK SC"))) {
        EXPECT_EQ(QFontInfo(QFont(QStringLiteral("宋体"))).family(),
                  QStringLiteral("Noto Serif CJK SC"));
    }
}

TEST_F(FontSettingUtilsTest, SystemAndUserFontsOnLinux)
{
    const QString userFolder = FontSettingUtils::userFontFolders().value(0);
    ASSERT_TRUE(userFolder.startsWith(TestUtils::homePath())) << userFolder.toStdString();
    const QString ownFont = userFolder + QStringLiteral("/mine.ttf");
    ASSERT_TRUE(writeFontFile(ownFont, buildFont({windowsName(2052, QStringLiteral("我的字体"))}),
                              TtfUtils::minFontFileSize));
    // A copy of a font the list already holds by name is not offered a second time.
    ASSERT_TRUE(writeFontFile(userFolder + QStringLiteral("/yahei.ttf"),
                              buildFont({windowsName(2052, QStringLiteral("微软雅黑"))}),
                              TtfUtils::minFontFileSize));
    ASSERT_TRUE(writeFontFile(TestUtils::homePath() + QStringLiteral("/.fonts/old.otf"),
                              buildFont({windowsName(1033, QStringLiteral("Old Style"))}),
                              TtfUtils::minFontFileSize));

    const QStringList system = await(FontSettingUtils::loadWindowsFontList());
    ASSERT_FALSE(system.isEmpty());
    EXPECT_EQ(system.first(), QStringLiteral("微软雅黑"));
    EXPECT_TRUE(system.contains(QStringLiteral("我的字体: ") + ownFont));
    EXPECT_TRUE(system.contains(QStringLiteral("Old Style: ") + TestUtils::homePath() +
                                QStringLiteral("/.fonts/old.otf")));
    EXPECT_EQ(system.filter(QStringLiteral("微软雅黑")).size(), 1);
    // Table fonts without a file here are absent.
    EXPECT_FALSE(system.contains(QStringLiteral("华文彩云")));
    if (hasFamily(QStringLiteral("Noto Sans CJK SC"))) {
        EXPECT_TRUE(system.contains(QStringLiteral("黑体")));
    }

    const QStringList list = await(FontSettingUtils::loadFontList());
    EXPECT_EQ(list.first(), QString());
    EXPECT_EQ(list, FontSettingUtils::sortFontList(list));
    EXPECT_EQ(list.size(), system.size() + 1);
}

TEST_F(FontSettingUtilsTest, EditorFamilyFromTheSetting)
{
    SettingUtils::editorFontFamily().setValue(QStringLiteral("楷体"));
    const int familiesBefore = QFontDatabase::families().size();
    await(FontSettingUtils::initEditorFontFamily());
    EXPECT_EQ(FontSettingUtils::editorFontFamily().get(), QStringLiteral("楷体"));
    EXPECT_EQ(QFontDatabase::families().size(), familiesBefore);
    const QStringList fallback = FontSettingUtils::editorFontFamilyFallback().get();
    ASSERT_FALSE(fallback.isEmpty());
    EXPECT_EQ(fallback.first(), QStringLiteral("Arial"));

    // An unreadable file still sets the family.
    SettingUtils::editorFontFamily().setValue(QStringLiteral("缺失: /no/such/dir/missing.ttf"));
    await(FontSettingUtils::initEditorFontFamily());
    EXPECT_EQ(FontSettingUtils::editorFontFamily().get(), QStringLiteral("缺失"));
    EXPECT_EQ(await(FontSettingUtils::loadFontFromFile(QStringLiteral("/no/such/dir/missing.ttf"),
                                                       QStringLiteral("缺失"))),
              QString());
    EXPECT_EQ(await(FontSettingUtils::loadFontFromFile(QString(), QStringLiteral("x"))), QString());

    // A file that is no font loads nothing either.
    QTemporaryDir dir;
    const QString bogus = dir.filePath(QStringLiteral("bogus.ttf"));
    ASSERT_TRUE(writeFontFile(bogus, buildFont({windowsName(1033, QStringLiteral("Bogus"))})));
    EXPECT_EQ(await(FontSettingUtils::loadFontFromFile(bogus, QStringLiteral("Bogus"))), QString());
}

TEST_F(FontSettingUtilsTest, EditorFamilyLoadsTheNamedFile)
{
    if (!QFile::exists(dejaVuSans))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("own.ttf"));
    ASSERT_TRUE(QFile::copy(dejaVuSans, copy));

    SettingUtils::editorFontFamily().setValue(QStringLiteral("我的字体: ") + copy);
    await(FontSettingUtils::initEditorFontFamily());
    EXPECT_EQ(FontSettingUtils::editorFontFamily().get(), QStringLiteral("我的字体"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("我的字体"))).family(), QStringLiteral("DejaVu Sans"));
}

TEST_F(FontSettingUtilsTest, PickFontFileCopiesAndApplies)
{
    if (!QFile::exists(dejaVuSans))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    QList<bool> anyTypeAsked;
    FontSettingUtils::setFontFilePicker([&](bool anyType) -> QCoro::Task<std::optional<QString>> {
        anyTypeAsked.append(anyType);
        co_return dejaVuSans;
    });
    await(FontSettingUtils::pickFontFile());

    const QString copied =
        PathUtils::applicationSupportPath() + QStringLiteral("/font/DejaVuSans.ttf");
    EXPECT_TRUE(QFile::exists(copied));
    EXPECT_EQ(SettingUtils::editorFontFamily().getValue(), copied);
    EXPECT_EQ(FontSettingUtils::editorFontFamily().get(), copied);
    // The stored bare path is loaded under itself, so the editor really draws with it.
    EXPECT_EQ(QFontInfo(QFont(copied)).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(anyTypeAsked, QList<bool>{false});
    EXPECT_TRUE(m_toasts.isEmpty());

    FontSettingUtils::resetDefaultFontFamily();
    EXPECT_EQ(SettingUtils::editorFontFamily().getValue(), QString());
    EXPECT_EQ(FontSettingUtils::editorFontFamily().get(), QString());
}

TEST_F(FontSettingUtilsTest, PickFontFileRefusals)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("readme.txt"));
    ASSERT_TRUE(writeFontFile(text, "not a font"));
    SettingUtils::editorFontFamily().setValue(QStringLiteral("楷体"));

    QList<bool> anyTypeAsked;
    int call = 0;
    FontSettingUtils::setFontFilePicker([&](bool anyType) -> QCoro::Task<std::optional<QString>> {
        anyTypeAsked.append(anyType);
        switch (call++) {
        case 0:
            throw std::runtime_error("PlatformException(error, Unsupported filter, null)");
        case 1:
            co_return text;
        case 2:
            throw std::runtime_error("dialog crashed");
        default:
            co_return std::nullopt;
        }
    });

    await(FontSettingUtils::pickFontFile());
    EXPECT_TRUE(KvStore::getBool(SettingKeys::filePickerAllowAnyType.key, false));
    EXPECT_EQ(m_toasts, QStringList{QStringLiteral("操作失败，请重试！")});

    // The next attempt offers every file; a chosen non-font is copied but not applied.
    await(FontSettingUtils::pickFontFile());
    EXPECT_EQ(m_toasts.value(1), QStringLiteral("请选择.ttf或.otf格式的字体文件！"));
    EXPECT_EQ(SettingUtils::editorFontFamily().getValue(), QStringLiteral("楷体"));

    await(FontSettingUtils::pickFontFile()); // other failures: nothing
    await(FontSettingUtils::pickFontFile()); // cancelled: nothing
    EXPECT_EQ(m_toasts.size(), 2);
    EXPECT_EQ(anyTypeAsked, (QList<bool>{false, true, true, true}));
    EXPECT_EQ(SettingUtils::editorFontFamily().getValue(), QStringLiteral("楷体"));
}
