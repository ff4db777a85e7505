// The real file dialogs (no hooks): each opens in the writer's folder for its kind of file, as
// far as those folders exist, and never in the folder the process was started from.
#include "core/database/qv_file_utils.h"
#include "core/utils/async_utils.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/dialog/qv_file_import_ui.h"
#include "widgets_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {
QFileDialog *shownFileDialog()
{
    QFileDialog *found = nullptr;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<QFileDialog *>(top); dialog && dialog->isVisible())
                    found = dialog;
            }
            return found != nullptr;
        },
        5000));
    return found;
}

QString clean(const QString &path)
{
    return QDir(path).canonicalPath();
}
} // namespace

class FileDialogsTest : public WidgetsFixture
{
protected:
    void TearDown() override
    {
        QvFileUtils::setImportUi({});
        WidgetsFixture::TearDown();
    }

    // Where the dialog that run opens starts (and the name it proposes), then cancels it.
    std::pair<QString, QString> startOf(QCoro::Task<> run)
    {
        QFileDialog *dialog = shownFileDialog();
        if (!dialog)
            return {};
        const QString folder = clean(dialog->directory().absolutePath());
        const QStringList selected = dialog->selectedFiles();
        dialog->reject();
        await(std::move(run));
        return {folder, selected.isEmpty() ? QString() : QFileInfo(selected.first()).fileName()};
    }
};

TEST_F(FileDialogsTest, EachOpensInTheWritersFolderOfItsKindAndNeverInTheWorkingFolder)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(pictures.startsWith(QDir::homePath()));
    ASSERT_NE(clean(QDir::currentPath()), clean(QDir::homePath()));
    QvFileImportUi::install();
    struct Case
    {
        const char *name;
        bool withPictures, withDocuments;
        QString image, backup, save;
    };
    const QString home = QDir::homePath();
    const Case cases[] = {
        {"neither folder", false, false, home, home, home},
        {"documents only", false, true, documents, documents, documents},
        {"both", true, true, pictures, documents, documents},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(pictures).removeRecursively();
        QDir(documents).removeRecursively();
        if (c.withPictures)
            QDir().mkpath(pictures);
        if (c.withDocuments)
            QDir().mkpath(documents);
        // First, before any dialog of the process has remembered a folder of its own.
        auto save = []() -> QCoro::Task<> {
            (void)co_await FileDialogs::getSaveFileName(
                QStringLiteral("导出"), QStringLiteral("长夜.txt"), QStringLiteral("*.txt"));
        };
        const auto [folder, name] = startOf(save());
        EXPECT_EQ(folder, clean(c.save));
        EXPECT_EQ(name, QStringLiteral("长夜.txt"));
        auto pickImage = []() -> QCoro::Task<> {
            (void)co_await FileDialogs::getOpenFileName(QStringLiteral("选择图片"),
                                                        QStringLiteral("图片 (*.png *.jpg)"));
        };
        EXPECT_EQ(startOf(pickImage()).first, clean(c.image));
        // The backup import's own file choice.
        EXPECT_EQ(startOf(QvFileUtils::importQvFileBySelect()).first, clean(c.backup));
    }
}
