// The application is put together in one place: once start-up has run the composition root, no
// up-call of a lower layer is left without its owner, and a start that leaves one out stops at
// once, naming it, instead of doing nothing when the writer's click reaches it.
#include "app/app.h"
#include "app/composition_root.h"
#include "core/database/base/sync_need.h"
#include "core/font/font_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/hook.h"
#include "core/utils/path_utils.h"
#include "support/test_utils.h"
#include "widgets/dialog/file_dialogs.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Start-up as far as the window's part of the root (the test's main ran the first two parts).
class CompositionRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        await(PathUtils::init());
        await(KvStore::init());
        app = std::make_unique<App>();
        CompositionRoot::installWindow(*app);
    }

    void TearDown() override
    {
        CompositionRoot::uninstallWindow();
        app.reset();
    }

    std::unique_ptr<App> app;
};
} // namespace

TEST_F(CompositionRootTest, StartUpLeavesNoHookWithoutItsOwner)
{
    EXPECT_EQ(HookBase::uninstalled(), QStringList());
    // The list reaches every layer: the store, the life cycle, the UI kit and the screens.
    SyncNeed::setRunner({});
    FontSettingUtils::setFontFilePicker({});
    EXPECT_EQ(HookBase::uninstalled(),
              (QStringList{QStringLiteral("FontSettingUtils::fontFilePicker"),
                           QStringLiteral("SyncNeed::runner")}));
    CompositionRoot::installServices();
    CompositionRoot::installScreens();
    EXPECT_EQ(HookBase::uninstalled(), QStringList());
}

TEST_F(CompositionRootTest, AStartThatLeavesAHookOutStopsAndNamesIt)
{
    EXPECT_DEATH(
        {
            SyncNeed::setRunner({});
            CompositionRoot::seal();
        },
        "hooks never installed: SyncNeed::runner");
}

TEST_F(CompositionRootTest, AHookTakenDownAfterStartUpStopsAtItsFirstUse)
{
    CompositionRoot::seal();
    EXPECT_DEATH(
        {
            SyncNeed::setRunner({});
            SyncNeed::modifySync(true);
        },
        "hook read but never installed: SyncNeed::runner");
}

TEST_F(CompositionRootTest, TheFontSheetsFileRowOpensTheFileDialogForFontFiles)
{
    const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!QFile::exists(font))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    QStringList filters;
    FileDialogs::setOpenHook([&](const QString &, const QString &, const QString &filter) {
        filters.append(filter);
        return font;
    });
    await(FontSettingUtils::pickFontFile());
    FileDialogs::setOpenHook({});

    EXPECT_EQ(filters, QStringList{QStringLiteral("字体 (*.ttf *.otf)")});
    const QString copied =
        PathUtils::applicationSupportPath() + QStringLiteral("/font/DejaVuSans.ttf");
    EXPECT_TRUE(QFile::exists(copied));
    EXPECT_EQ(SettingUtils::editorFontFamily().getValue(), copied);
}
