#include "app/composition_root.h"

#include "app/app.h"
#include "core/app/app_utils.h"
#include "core/database/base/sync_need.h"
#include "core/document/chapter_document_service.h"
#include "core/font/font_utils.h"
#include "core/sync/sync_utils.h"
#include "core/user/user_prompts.h"
#include "core/utils/app_host.h"
#include "core/utils/async_utils.h"
#include "core/utils/controller_registry.h"
#include "core/utils/hook.h"
#include "core/utils/time_utils.h"
#include "core/utils/toast_utils.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/editor_panels.h"
#include "features/editor/editor_workspace.h"
#include "features/editor/modules/find_replace/tag_find_replace.h"
#include "features/editor/modules/speed/speed_utils.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/tag_page/tag_page.h"
#include "features/editor/tag_page/tag_page_factory.h"
#include "features/image/image_pick_utils.h"
#include "features/main/app_notices.h"
#include "features/main/unsaved_chapters_dialog.h"
#include "features/reader/reader_logic.h"
#include "features/user/account_prompts.h"
#include "platform/native_channel.h"
#include "platform/window_controller.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/dialog/qv_file_import_ui.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_page.h"
#include "widgets/qv_text_field/qv_focus_node.h"

namespace {
// The font file dialog of the phone layout's font sheet: ".ttf" and ".otf" files, or every file.
QCoro::Task<std::optional<QString>> pickFontFile(bool allowAnyType)
{
    const QString chosen = co_await FileDialogs::getOpenFileName(
        QStringLiteral("选择字体文件"),
        allowAnyType ? QStringLiteral("所有文件 (*)") : QStringLiteral("字体 (*.ttf *.otf)"),
        FileDialogs::Folder::Documents);
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen;
}

QCoro::Task<ChapterDocumentService::UnsavedChoice>
askAboutUnsavedChapters(QString reason, QList<ChapterDocument *> unsaved)
{
    if (!AppNavigation::navigator())
        co_return ChapterDocumentService::UnsavedChoice::quit;
    co_return co_await UnsavedChaptersDialog::ask(std::move(reason), std::move(unsaved));
}

QMetaObject::Connection g_keptInRecycle;
} // namespace

void CompositionRoot::installServices()
{
    SyncNeed::setRunner([] { unawaited(SyncUtils::syncAll(false)); });
    AppHost::setChapterFlush([] { return ChapterDocumentService::instance().flushBeforeExit(); });
}

void CompositionRoot::installScreens()
{
    ToastUtils::setPresenter(QvWindow::toastPresenter());
    QvFileImportUi::install();
    ImagePickUtils::install();
    FontSettingUtils::setFontFilePicker(&pickFontFile);
    TagPageFactory::set(
        [](TagLogic *tab, QWidget *parent) -> QWidget * { return new TagPage(tab, parent); });
    // The body's Tab key inserts into the current chapter tab.
    QvFocusNode::setInsertSymbolHandler([](const QString &text) {
        if (EditorWorkspace *workspace = EditorWorkspace::find())
            if (TagLogic *tab = workspace->curTagLogic.get())
                tab->insertSymbol(text);
    });
    // After "替换全书" the book's editor closes, so no tab keeps the old text.
    TagFindReplace::setCloseEditor(
        [](const QString &bookId) { unawaited(EditorPageDesktop::closeOf(bookId)); });
    // The catalog's reader scene asks the registry for the open reader.
    CatalogReader::setLocator(
        []() -> CatalogReader * { return ControllerRegistry::find<ReaderLogic>(); });
    EditorPanels::install();
}

void CompositionRoot::installWindow(App &app)
{
    AppHost::setWindowControl(&app.windowControl());
    AppHost::setShell(&app);
    WindowController::instance().setCloseHandler([] { unawaited(AppUtils::handleWindowClose()); });
    QvPage::setExitHandler([] { unawaited(AppUtils::exitApp(true)); });
    TimeUtils::setClockWarningPresenter(&AppNotices::showClockWarning);

    ChapterDocumentService &documents = ChapterDocumentService::instance();
    documents.setUnsavedPrompt(&askAboutUnsavedChapters);
    g_keptInRecycle = QObject::connect(&documents, &ChapterDocumentService::keptInRecycle, &app,
                                       &AppNotices::showKeptInRecycle);

    // The typing-speed run follows every chapter tab from now on.
    SpeedUtils::install();
    AccountPrompts::install();
    // The in-process host ends the process when the window cannot be destroyed.
    NativeChannel::instance().setHandler(QStringLiteral("hardQuit"),
                                         [](const auto &) { AppUtils::endProcess(0); });
}

void CompositionRoot::seal()
{
    HookBase::seal();
}

void CompositionRoot::uninstallWindow()
{
    HookBase::unseal();
    NativeChannel::instance().setHandler(QStringLiteral("hardQuit"), {});
    AccountPrompts::uninstall();
    UserPrompts::current() = {};
    SpeedUtils::uninstall();
    QObject::disconnect(g_keptInRecycle);
    ChapterDocumentService::instance().setUnsavedPrompt({});
    TimeUtils::setClockWarningPresenter({});
    WindowController::instance().setCloseHandler({});
    AppHost::setShell(nullptr);
    AppHost::setWindowControl(nullptr);
}
