#include "core/database/tb_stat/running_input_writer.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/setting/setting_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/time_utils.h"
#include "features/editor/modules/find_replace/tag_find_replace.h"
#include "support/fake_clock.h"
#include "tag_fixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>

namespace {
const QString tabSpaces = QStringLiteral("\u3000\u3000");
}

class TagLogicTest : public TagFixture
{
};

// An input-method composition is neither a save nor an undo step; the commit is one of each.
TEST_F(TagLogicTest, PinyinCommitIsOneSaveAndOneUndoStep)
{
    const Article article = addArticle(QStringLiteral("第一章"), QStringLiteral("开头"));
    TagLogic logic(article);
    showFields(logic);
    logic.textController()->setSelection(QvTextSelection::collapsed(2));
    body->setFocus();
    QSignalSpy saves(&logic, &TagLogic::textCommitted);
    for (const QString &p : {QStringLiteral("n"), QStringLiteral("ni"), QStringLiteral("nih"),
                             QStringLiteral("niha"), QStringLiteral("nihao")})
        preedit(body, p);
    EXPECT_EQ(saves.count(), 0);
    EXPECT_FALSE(logic.undoUtils().canUndo());
    EXPECT_EQ(ChapterDocumentService::instance().pendingCount(article.id), 0);
    commit(body, QStringLiteral("你好"));
    ASSERT_EQ(saves.count(), 1);
    EXPECT_EQ(saves.at(0).at(0).toString(), QStringLiteral("开头你好"));
    flush();
    EXPECT_EQ(stored(article.id).text, QStringLiteral("开头你好"));
    logic.undo();
    EXPECT_EQ(logic.textController()->text(), QStringLiteral("开头"));
    EXPECT_FALSE(logic.undoUtils().canUndo());
}

// Undo restores the previous value with its caret and focuses that step's field; every undo
// and redo is saved but records no step; a new change empties the redo list.
TEST_F(TagLogicTest, UndoAndRedoRestoreValueCaretFocusAndStore)
{
    const Article article = addArticle(QStringLiteral("题"), QStringLiteral("abc"));
    TagLogic logic(article);
    showFields(logic);
    logic.textController()->setSelection(QvTextSelection::collapsed(3));
    body->setFocus();
    type(body, QStringLiteral("a"));
    EXPECT_EQ(logic.textController()->text(), QStringLiteral("abca"));
    title->setFocus();
    logic.titleController()->setSelection(QvTextSelection::collapsed(1));
    type(title, QStringLiteral("目"));
    settle();

    struct Case
    {
        const char *what;
        std::function<void()> act;
        QString title;
        QString text;
        QvTextField **focused;
        std::optional<int> caret; // of the focused field
    };
    const QList<Case> cases{
        {"undo title", [&] { logic.undo(); }, QStringLiteral("题"), QStringLiteral("abca"), &title,
         1},
        {"undo body", [&] { logic.undo(); }, QStringLiteral("题"), QStringLiteral("abc"), &body, 3},
        {"redo body", [&] { logic.redo(); }, QStringLiteral("题"), QStringLiteral("abca"), &body,
         4},
        {"redo title", [&] { logic.redo(); }, QStringLiteral("题目"), QStringLiteral("abca"),
         &title, 2},
        {"undo title again", [&] { logic.undo(); }, QStringLiteral("题"), QStringLiteral("abca"),
         &title, 1},
    };
    for (const Case &c : cases) {
        c.act();
        settle();
        flush();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(logic.titleController()->text(), c.title);
        EXPECT_EQ(logic.textController()->text(), c.text);
        EXPECT_TRUE((*c.focused)->hasFocus());
        if (c.caret) {
            EXPECT_EQ((*c.focused)->controller()->selection(),
                      QvTextSelection::collapsed(*c.caret));
        }
        const Article row = stored(article.id);
        EXPECT_EQ(row.name, c.title);
        EXPECT_EQ(row.text, c.text);
        EXPECT_EQ(logic.article().text, c.text);
    }
    body->setFocus();
    type(body, QStringLiteral("x"));
    logic.redo();
    EXPECT_EQ(toast(), QStringLiteral("无可重做的操作"));
}

// The stack is made with the limit 50 and keeps 51 changes.
TEST_F(TagLogicTest, KeepsFiftyOneSteps)
{
    const Article article = addArticle(QStringLiteral("题"), QString());
    TagLogic logic(article);
    showFields(logic);
    body->setFocus();
    for (int i = 0; i < 52; ++i)
        type(body, QStringLiteral("字"));
    int undone = 0;
    while (logic.undoUtils().canUndo()) {
        logic.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 51);
    logic.undo();
    EXPECT_EQ(toast(), QStringLiteral("无可撤销的操作"));
    // The first keystroke is still there: only the oldest step was dropped.
    EXPECT_EQ(logic.textController()->text(), QStringLiteral("\u3000\u3000字"));
}

// Tab in the body inserts two ideographic spaces as one step.
TEST_F(TagLogicTest, TabInsertsTwoIdeographicSpacesInTheBodyOnly)
{
    const Article article = addArticle(QStringLiteral("题"), QStringLiteral("abc"));
    TagLogic logic(article);
    showFields(logic);
    QvFocusNode::setInsertSymbolHandler(
        [&logic](const QString &text) { logic.insertSymbol(text); });
    logic.textController()->setSelection(QvTextSelection::collapsed(3));
    body->setFocus();
    key(body, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(logic.textController()->text(), QStringLiteral("abc") + tabSpaces);
    EXPECT_EQ(logic.textController()->selection(), QvTextSelection::collapsed(5));
    logic.undo();
    EXPECT_EQ(logic.textController()->text(), QStringLiteral("abc"));
    flush();
    EXPECT_EQ(stored(article.id).text, QStringLiteral("abc"));
    QvFocusNode::setInsertSymbolHandler({});
}

// The warning shows once per controller, by the count "isOnlyTextMode" selects, above 120,000.
TEST_F(TagLogicTest, SizeWarningOncePerControllerByTheSelectedCount)
{
    // 120,000 Chinese characters and one comma: 120,000 words, 120,001 with symbols.
    const QString text = QString(120000, QChar(0x6C49)) + QStringLiteral("，");
    const Article article = addArticle(QStringLiteral("长"), text);
    ASSERT_EQ(article.wordsNumText, 120000);
    ASSERT_EQ(article.wordsNumAll, 120001);
    openWindow([] { return new QWidget; });
    const QString warning = QStringLiteral("警告：字数超限");

    SettingUtils::isOnlyTextMode().setValue(true);
    {
        TagLogic logic(article);
        settle();
        EXPECT_FALSE(logic.isWordsLimitWarned());
    }
    SettingUtils::isOnlyTextMode().setValue(false);
    {
        TagLogic logic(article);
        settle();
        EXPECT_TRUE(logic.isWordsLimitWarned());
        EXPECT_EQ(window->navigator()->depth(), 2);
        (void)window->navigator()->pop();
        settle();
        logic.setValue(false, text + QStringLiteral("汉"));
        flush();
        settle();
        EXPECT_EQ(window->navigator()->depth(), 1);
    }
    {
        TagLogic reopened(article);
        settle();
        EXPECT_TRUE(reopened.isWordsLimitWarned());
    }
}

// A selection stable for 30 ms is counted; a change within the wait or a cleared selection
// wins; the title never counts.
TEST_F(TagLogicTest, SelectionCountAfterAStableSelection)
{
    Article article = addArticle(QStringLiteral("题"), QStringLiteral("你好世界，再见"));
    TagLogic logic(article);
    showFields(logic);
    FakeClock clock;
    body->setFocus();
    logic.textController()->setSelection({0, 2});
    clock.advance(29);
    settle();
    EXPECT_FALSE(logic.selectWordsBean().has_value());
    clock.advance(1);
    settle();
    ASSERT_TRUE(logic.selectWordsBean().has_value());
    EXPECT_EQ(logic.getWordsNumShow(), QStringLiteral("2字 / 7字"));

    logic.textController()->setSelection({0, 4});
    clock.advance(10);
    logic.textController()->setSelection({0, 3});
    clock.advance(25);
    settle();
    EXPECT_EQ(logic.selectWordsBean()->words, 2);
    clock.advance(5);
    settle();
    EXPECT_EQ(logic.selectWordsBean()->words, 3);

    title->setFocus();
    settle();
    EXPECT_FALSE(logic.selectWordsBean().has_value());
    EXPECT_EQ(logic.getWordsNumShow(), QStringLiteral("7字"));
    logic.titleController()->setSelection({0, 1});
    clock.advance(100);
    settle();
    EXPECT_FALSE(logic.selectWordsBean().has_value());
}

// 200 fast keystrokes against a slow store end with the stored text equal to the field's, the
// article taking only the latest row, and a close right after the last key still stores it.
TEST_F(TagLogicTest, FastTypingAgainstASlowStoreStoresTheLastText)
{
    const Article article = addArticle(QStringLiteral("题"), QStringLiteral("起"));
    slowStore(3);
    QString expected;
    {
        auto logic = std::make_unique<TagLogic>(article);
        showFields(*logic);
        logic->textController()->setSelection(QvTextSelection::collapsed(1));
        body->setFocus();
        QSignalSpy rows(logic.get(), &TagLogic::articleSaved);
        int deepest = 0;
        for (int i = 0; i < 200; ++i) {
            type(body, QString(QChar(u'a' + i % 26)));
            if (i % 20 == 0)
                QApplication::processEvents();
            deepest =
                std::max(deepest, ChapterDocumentService::instance().pendingCount(article.id));
        }
        expected = logic->textController()->text();
        ASSERT_EQ(expected.size(), 201);
        EXPECT_GT(ChapterDocumentService::instance().pendingCount(article.id), 0);
        // One save runs, the edits since then wait as one: the queue never grows with typing.
        EXPECT_LE(deepest, 2);
        // The tab closes with saves still queued.
        window.reset();
        logic.reset();
    }
    flush();
    EXPECT_EQ(stored(article.id).text, expected);
    EXPECT_EQ(ChapterDocumentService::instance().pendingCount(), 0);
}

// A key's save reaches the store only once the frame that shows the key is painted: a save
// started inside the key would compete with that paint on a long chapter. The save still
// stores the text, and a close right after the key still waits for it.
TEST_F(TagLogicTest, AKeysSaveStartsAfterTheFrameThatShowsTheKey)
{
    const Article article = addArticle(QStringLiteral("题"), QStringLiteral("起"));
    TagLogic logic(article);
    showFields(logic);
    logic.textController()->setSelection(QvTextSelection::collapsed(1));
    body->setFocus();
    settle();

    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    body->viewport()->installEventFilter(&counter);
    std::vector<int> paintsAtStart;
    ChapterDocumentService::instance().setStoreStep(
        [&paintsAtStart,
         &counter](QString id,
                   ArticleHelper::DocumentSave save) -> QCoro::Task<ArticleHelper::DocumentAnswer> {
            paintsAtStart.push_back(counter.paints);
            co_return co_await ChapterDocumentService::defaultStoreStep(id, std::move(save));
        });

    type(body, QStringLiteral("甲"));
    EXPECT_TRUE(paintsAtStart.empty());
    flush();
    ASSERT_EQ(paintsAtStart.size(), 1u);
    EXPECT_GE(paintsAtStart[0], 1);
    EXPECT_EQ(stored(article.id).text, QStringLiteral("起甲"));

    // Closed straight after the key: the queued save is not left waiting for a frame.
    type(body, QStringLiteral("乙"));
    window.reset();
    flush();
    EXPECT_EQ(stored(article.id).text, QStringLiteral("起甲乙"));
    body = nullptr;
    title = nullptr;
}

// Edits that waited as one save still count for the day one by one: thirty typed characters
// and a pasted passage of forty, against a slow store, count the thirty (as thirty saves of
// their own would), not zero (one save of +70 is beyond the rise limit of 30).
TEST_F(TagLogicTest, EditsWaitingAsOneSaveCountForTheDayOneByOne)
{
    const Article article = addArticle(QStringLiteral("题"), QStringLiteral("起"));
    slowStore(30);
    {
        TagLogic logic(article);
        showFields(logic);
        logic.textController()->setSelection(QvTextSelection::collapsed(1));
        body->setFocus();
        for (int i = 0; i < 30; ++i)
            type(body, QStringLiteral("字"));
        logic.insertSymbol(QString(40, QChar(u'文')));
        type(body, QStringLiteral("a"));
        type(body, QStringLiteral("b")); // the same word as "a": no change of the counts
        EXPECT_LE(ChapterDocumentService::instance().pendingCount(article.id), 2);
        flush();
        EXPECT_EQ(stored(article.id).text, QStringLiteral("起") + QString(30, QChar(u'字')) +
                                               QString(40, QChar(u'文')) + QStringLiteral("ab"));
        window.reset();
    }
    // 1 of them is the fixture's own save of "起".
    const QList<Stat> days = await(StatHelper::queryCurDeviceStat(0, TimeUtils::today()));
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days.first().wordsTxtInput, 1 + 31);
    EXPECT_EQ(days.first().wordsAllInput, 1 + 31);
    EXPECT_EQ(
        RunningInputWriter::value(StatHelper::runningInputKey(TimeUtils::today(), article.id), 0),
        1 + 31);
}

// An edit's change of the counts, from its replaced range alone, equals the change of the
// whole text's counts, also where it joins or splits a run of letters and digits.
TEST_F(TagLogicTest, CountStepOfAnEditEqualsTheWholeTextsChange)
{
    struct Case
    {
        QString before;
        int start;
        int removed;
        QString inserted;
    };
    const QList<Case> cases = {
        {QStringLiteral("ab cd"), 2, 1, QString()},          // joins two words
        {QStringLiteral("abcd"), 2, 0, QStringLiteral(" ")}, // splits one
        {QStringLiteral("ab"), 2, 0, QStringLiteral("c")},   // grows a word at the end
        {QStringLiteral("ab"), 0, 0, QStringLiteral("字")},  // at the start
        {QStringLiteral("字x字"), 1, 1, QStringLiteral("，y9")},
        {QStringLiteral("a"), 0, 1, QString()}, // to empty
        {QString(), 0, 0, QStringLiteral("12 ab，字😀")},
        {QStringLiteral("x1 2y"), 1, 3, QStringLiteral("z")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before.toStdString() + " / " + c.inserted.toStdString());
        QString after = c.before;
        after.replace(c.start, c.removed, c.inserted);
        QvTextChange change;
        change.start = c.start;
        change.removed = c.before.mid(c.start, c.removed);
        change.inserted = c.inserted;
        const WordsBean was = StringUtils::_countWords(c.before);
        const WordsBean now = StringUtils::_countWords(after);
        const ArticleHelper::CountStep step = ChapterDocument::countStepOf(after, change);
        EXPECT_EQ(step.text, now.words - was.words);
        EXPECT_EQ(step.all, now.words + now.symbols - was.words - was.symbols);
    }
}

// A tab opened again while saves of the article are queued shows the queued text.
TEST_F(TagLogicTest, ReopeningWhileSavesAreQueuedShowsTheQueuedText)
{
    const Article article = addArticle(QStringLiteral("题"), QStringLiteral("旧"));
    slowStore(20);
    {
        TagLogic logic(article);
        logic.setValue(false, QStringLiteral("新的"));
    }
    TagLogic reopened(article);
    EXPECT_EQ(reopened.textController()->text(), QStringLiteral("新的"));
    flush();
    EXPECT_EQ(stored(article.id).text, QStringLiteral("新的"));
}

// While a save of the chapter runs, nothing else holds the text being typed: a key typed then
// changes it in place instead of copying the whole chapter on the UI thread.
TEST_F(TagLogicTest, ASaveInFlightLetsGoOfTheTextBeingTyped)
{
    const Article article = addArticle(QStringLiteral("题"), QStringLiteral("起"));
    TagLogic logic(article);
    showFields(logic);
    logic.textController()->setSelection(QvTextSelection::collapsed(1));
    body->setFocus();
    bool started = false;
    ChapterDocumentService::instance().setStoreStep(
        [&started](QString id,
                   ArticleHelper::DocumentSave save) -> QCoro::Task<ArticleHelper::DocumentAnswer> {
            started = true;
            co_return co_await ChapterDocumentService::defaultStoreStep(id, std::move(save));
        });
    type(body, QStringLiteral("风"));
    ASSERT_EQ(ChapterDocumentService::instance().pendingCount(article.id), 1);
    // The save starts after the key's frame; from then on the UI thread handles no event, so
    // the save stays in flight.
    ASSERT_TRUE(QTest::qWaitFor([&started] { return started; }, 5000));
    QElapsedTimer waited;
    waited.start();
    while (!logic.textController()->text().isDetached() && waited.elapsed() < 5000)
        QTest::qSleep(1);
    EXPECT_TRUE(logic.textController()->text().isDetached());
    EXPECT_EQ(ChapterDocumentService::instance().pendingCount(article.id), 1);
    flush();
    EXPECT_EQ(stored(article.id).text, QStringLiteral("起风"));
}

// Opening and closing without an edit writes nothing; odd characters come back as stored.
TEST_F(TagLogicTest, UneditedTabNeverWritesAndRoundTrips)
{
    const QString text = QStringLiteral("a\u00A0b\r\nc😀d\u2028e");
    const Article article = addArticle(QStringLiteral("题"), text);
    {
        TagLogic logic(article);
        showFields(logic);
        body->setFocus();
        logic.textController()->setSelection({1, 3});
        settle();
        window.reset();
    }
    flush();
    EXPECT_EQ(ChapterDocumentService::instance().pendingCount(), 0);
    const Article row = stored(article.id);
    EXPECT_EQ(row.text, text);
    EXPECT_EQ(row.updateTime, article.updateTime);
}

// A rename from elsewhere goes into the open document as an edit: shown, undoable and saved;
// with no tab open it is stored directly.
TEST_F(TagLogicTest, ARenameFromElsewhereGoesIntoTheOpenDocument)
{
    const Article article = addArticle(QStringLiteral("题"), QStringLiteral("正文"));
    ChapterDocumentService &documents = ChapterDocumentService::instance();
    {
        TagLogic logic(article);
        EXPECT_TRUE(await(documents.rename(article.id, QStringLiteral("新题"))));
        EXPECT_EQ(logic.titleController()->text(), QStringLiteral("新题"));
        EXPECT_TRUE(logic.undoUtils().canUndo());
        EXPECT_EQ(stored(article.id).name, QStringLiteral("新题"));
        EXPECT_EQ(logic.article().name, QStringLiteral("新题"));
    }
    EXPECT_EQ(documents.find(article.id), nullptr);
    EXPECT_TRUE(await(documents.rename(article.id, QStringLiteral("再题"))));
    EXPECT_EQ(stored(article.id).name, QStringLiteral("再题"));
    EXPECT_EQ(stored(article.id).text, QStringLiteral("正文"));
}

// "替换全书" replaces an open chapter in its document, as an edit of the writer's (once: a
// replacement that holds the find text is not replaced again), and the closed ones in the store.
TEST_F(TagLogicTest, AWholeBookReplaceGoesIntoTheOpenChapterAsAnEdit)
{
    const Article open = addArticle(QStringLiteral("雾港"), QStringLiteral("雾起时，雾散了。"));
    const Article closed = addArticle(QStringLiteral("第二章"), QStringLiteral("又起雾。"));
    TagLogic logic(open);
    showFields(logic);
    int closes = 0;
    TagFindReplace::setCloseEditor([&closes](const QString &) { ++closes; });
    unawaited(
        TagFindReplace::showReplaceWithBook(&logic, QStringLiteral("雾"), QStringLiteral("雾气")));
    QvDialogFooterButton *confirm = visibleFooterButton(QStringLiteral("替换全书"));
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 5000));
    flush();
    EXPECT_EQ(logic.titleController()->text(), QStringLiteral("雾气港"));
    EXPECT_EQ(logic.textController()->text(), QStringLiteral("雾气起时，雾气散了。"));
    EXPECT_EQ(stored(open.id).name, QStringLiteral("雾气港"));
    EXPECT_EQ(stored(open.id).text, QStringLiteral("雾气起时，雾气散了。"));
    EXPECT_EQ(stored(closed.id).text, QStringLiteral("又起雾气。"));
    EXPECT_TRUE(logic.undoUtils().canUndo());
    EXPECT_EQ(toast(), QStringLiteral("全书替换完成"));
    TagFindReplace::setCloseEditor({});
}

// The minimal find counts title matches before body matches.
TEST_F(TagLogicTest, FindCountsTitleThenBody)
{
    const Article article = addArticle(QStringLiteral("天天"), QStringLiteral("天空天"));
    TagLogic logic(article);
    logic.find(QStringLiteral("天"));
    EXPECT_EQ(logic.findCount(), 4);
    EXPECT_EQ(logic.findIndex(), 0);
    EXPECT_EQ(logic.titleController()->currentFindIndex(), 0);
    logic.setFindIndex(3);
    EXPECT_EQ(logic.textController()->currentFindIndex(), 1);
    EXPECT_EQ(logic.titleController()->currentFindIndex(), -1);
    logic.find(QString());
    EXPECT_EQ(logic.findCount(), 0);
    EXPECT_EQ(logic.findIndex(), -1);
}

// A hidden title is not on the page: its matches are neither counted nor replaced, and hiding
// or showing it during a find recounts at once.
TEST_F(TagLogicTest, AHiddenTitleTakesNoPartInFindOrReplace)
{
    const Article article = addArticle(QStringLiteral("天天"), QStringLiteral("天空天"));
    TagLogic logic(article);
    logic.find(QStringLiteral("天"));
    ASSERT_EQ(logic.findCount(), 4);
    SettingUtils::editorLayoutTitleAlign().setValue(LayoutTitleAlign::hide);
    EXPECT_EQ(logic.findCount(), 2);
    EXPECT_EQ(logic.findIndex(), 0);
    EXPECT_EQ(logic.textController()->currentFindIndex(), 0) << "the first match is the body's";
    EXPECT_TRUE(logic.titleController()->matches().isEmpty());

    await(TagFindReplace::replaceArticle(&logic, QStringLiteral("天"), QStringLiteral("云")));
    EXPECT_EQ(logic.titleController()->text(), QStringLiteral("天天"));
    EXPECT_EQ(logic.textController()->text(), QStringLiteral("云空云"));

    SettingUtils::editorLayoutTitleAlign().setValue(LayoutTitleAlign::left);
    EXPECT_EQ(logic.findCount(), 2) << "the title's two come back";
}
