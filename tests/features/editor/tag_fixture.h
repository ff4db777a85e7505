#pragma once

#include "core/database/app_db.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "features/editor/tag_page/tag_logic.h"
#include "support/test_utils.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_toast_overlay.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

// A real library file in a temporary folder, a book with one chapter, and a real window whose
// home the test fills.
class TagFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString temp = TestUtils::homePath() + QStringLiteral("/tmp");
        QDir().mkpath(temp);
        qputenv("TMPDIR", temp.toLocal8Bit());
        await(PathUtils::init());
        await(KvStore::init());
        DeviceIdUtils::setDeviceId(QStringLiteral("device0000000000000000000000000a"));
        await(AppDb::initAt(dir.filePath(QStringLiteral("qv_database.db"))));
        DialogUtils::setTransitionsEnabled(false);
        book = *await(BookHelper::insert(QStringLiteral("书"), QStringLiteral("作者"),
                                         QStringLiteral("新作品"), QString(), false, false,
                                         QString()));
    }

    void TearDown() override
    {
        ChapterDocumentService::instance().setStoreStep({});
        window.reset();
        AppDb::shutdown();
    }

    Article addArticle(const QString &name, const QString &text,
                       const QString &type = ArticleHelper::chapterType())
    {
        Article article = *await(ArticleHelper::insert(type, name, book.id, QString(), false));
        if (!text.isNull()) {
            (void)await(ArticleHelper::updateText(article.id, text));
            article = *await(ArticleHelper::queryById(article.id));
        }
        return article;
    }
    Article stored(const QString &id) { return *await(ArticleHelper::queryById(id)); }

    void openWindow(std::function<QWidget *()> home, QSize size = {900, 700})
    {
        window = std::make_unique<QvWindow>();
        window->resize(size);
        window->start(std::move(home));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        settle();
    }

    // A window holding a title and a body field over the logic's controllers.
    void showFields(TagLogic &logic)
    {
        openWindow([this, &logic] {
            auto *host = new QWidget;
            auto *layout = new QVBoxLayout(host);
            title = new QvTextField(logic.titleController(), host);
            title->setMaxLines(1);
            title->setFocusNode(logic.titleFocusNode());
            body = new QvTextField(logic.textController(), host);
            body->setMaxLines(0);
            body->setFocusNode(logic.textFocusNode());
            QObject::connect(body, &QvTextField::selectionUpdated, &logic,
                             [&logic] { logic.onTextSelectionChanged(); });
            layout->addWidget(title);
            layout->addWidget(body, 1);
            return host;
        });
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            TestUtils::drainEvents();
            QTest::qWait(5);
        }
    }
    static void flush() { await(ChapterDocumentService::instance().flush()); }

    static void key(QWidget *field, Qt::Key k, const QString &text = {},
                    Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(field, &release);
    }
    static void type(QWidget *field, const QString &text) { key(field, Qt::Key_unknown, text); }
    static void preedit(QWidget *field, const QString &text)
    {
        QInputMethodEvent event(text, {});
        QApplication::sendEvent(field, &event);
    }
    static void commit(QWidget *field, const QString &text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(field, &event);
    }

    // Slows every save down on the store thread, as a busy disk would.
    static void slowStore(int ms)
    {
        ChapterDocumentService::instance().setStoreStep(
            [ms](QString id,
                 ArticleHelper::DocumentSave save) -> QCoro::Task<ArticleHelper::DocumentAnswer> {
                auto wait = [ms](DbConnection &) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                    return true;
                };
                co_await AppDb::run(std::move(wait));
                co_return co_await ChapterDocumentService::defaultStoreStep(id, std::move(save));
            });
    }

    // The visible dialog footer button with that text, once one shows (nullptr after 5 s).
    QvDialogFooterButton *visibleFooterButton(const QString &text) const
    {
        QvDialogFooterButton *found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (QvDialogFooterButton *button : window->findChildren<QvDialogFooterButton *>())
                    if (button->isVisible() && button->text() == text)
                        found = button;
                return found != nullptr;
            },
            5000);
        return found;
    }

    QString toast() const { return window->toastOverlay()->currentText(); }
    QString topRouteName() const
    {
        Route *route = window->navigator()->currentRoute();
        return route ? route->name() : QString();
    }

    QTemporaryDir dir;
    Book book;
    std::unique_ptr<QvWindow> window;
    QvTextField *title = nullptr;
    QvTextField *body = nullptr;
};
