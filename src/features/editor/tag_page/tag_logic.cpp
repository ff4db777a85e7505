#include "features/editor/tag_page/tag_logic.h"

#include "core/database/tb_article/article_helper.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock.h"
#include "core/utils/coro_guard.h"
#include "core/utils/editor_layout_utils.h"
#include "core/utils/keyboard_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/text_patch.h"
#include "features/editor/utils/editor_utils.h"
#include "fix_qv/fix_drag_text_for_text_field.h"
#include "widgets/qv_dialog/qv_message_dialog.h"

#include <QTimer>

namespace {
// The stack is made with the limit 50 and, like the change stack it stands for, keeps one
// change more than its limit.
constexpr int undoLimit = 50;
constexpr int undoKept = undoLimit + 1;
constexpr qint64 selectionStableMs = 30;
constexpr qint64 findRefreshMs = 100;

TagLogic::FindBarText &findBarTextSource()
{
    static TagLogic::FindBarText source;
    return source;
}

TagLogic::ChapterTyped &chapterTypedHandler()
{
    static TagLogic::ChapterTyped handler;
    return handler;
}
} // namespace

void TagLogic::setFindBarText(FindBarText source)
{
    findBarTextSource() = std::move(source);
}

void TagLogic::setChapterTypedHandler(ChapterTyped handler)
{
    chapterTypedHandler() = std::move(handler);
}

TagLogic::TagLogic(Article initial, QObject *parent)
    : QObject(parent)
    , article(initial)
    , m_articleId(initial.id)
    , m_undoUtils(undoKept)
{
    ChapterDocumentService &documents = ChapterDocumentService::instance();
    // A save still queued from an earlier tab of this article is newer than the row read.
    const QString name =
        documents.latestQueued(m_articleId, ChapterDocumentService::SaveKind::Title)
            .value_or(initial.name);
    const QString text =
        documents.latestQueued(m_articleId, ChapterDocumentService::SaveKind::Text)
            .value_or(initial.text);
    for (QvTextEditingController *controller : {&m_titleController, &m_textController})
        controller->setUndoEnabled(false);
    m_titleController.setText(name);
    m_textController.setText(text);
    m_titleController.resetOldValue();
    m_textController.resetOldValue();

    // Connected before any field, so the road runs first and whatever shows the controllers
    // sees the change already committed.
    connect(&m_titleController, &QvTextEditingController::valueChanged, this,
            [this] { onControllerValue(true); });
    connect(&m_textController, &QvTextEditingController::valueChanged, this,
            [this] { onControllerValue(false); });
    connect(&documents, &ChapterDocumentService::saved, this, &TagLogic::onSaved);
    documents.attachView(
        m_articleId, this,
        [this](const ChapterDocumentService::External &change) { applyExternal(change); },
        [this](ChapterDocumentService::SaveKind kind) {
            return kind == ChapterDocumentService::SaveKind::Title ? m_titleController.text()
                                                                   : m_textController.text();
        });

    m_sizeCheckTimer = Clock::current().start(0, false, this, [this] { checkWordsLimit(); });
    // Hiding or showing the title changes which matches there are.
    SettingUtils::editorLayoutTitleAlign().observable().watch(this, [this] {
        if (!m_textController.findText().isEmpty())
            find(m_textController.findText());
    });
}

TagLogic::~TagLogic()
{
    ChapterDocumentService::instance().detachView(m_articleId, this);
}

void TagLogic::onControllerValue(bool isTitle)
{
    QvTextEditingController &controller = isTitle ? m_titleController : m_textController;
    if (controller.isComposing() || !controller.commitChange())
        return;
    if (isTitle)
        onTitleChanged(controller.text());
    else
        onTextChanged(controller.text());
}

void TagLogic::onTextChanged(const QString &text)
{
    if (article().type == ArticleHelper::chapterType()) {
        if (const ChapterTyped &handler = chapterTypedHandler())
            handler();
    }
    updateUndo(&m_textController, &m_textFocusNode);
    saveText();
    refreshFindCount();
    Q_EMIT textCommitted(text);
}

void TagLogic::onTitleChanged(const QString &text)
{
    updateUndo(&m_titleController, &m_titleFocusNode);
    saveTitle();
    refreshFindCount();
    Q_EMIT titleCommitted(text);
}

void TagLogic::saveText()
{
    ChapterDocumentService &documents = ChapterDocumentService::instance();
    // A second tab of the article took the view over: this one saves its own value.
    if (!documents.isView(m_articleId, this)) {
        documents.saveText(m_articleId, m_textController.text());
        return;
    }
    // The service reads the text when the save starts; the edit brings its change of the
    // counts, worked out from the replaced range alone.
    documents.saveFromView(m_articleId, ChapterDocumentService::SaveKind::Text,
                           countStepOf(m_textController.text(), m_textController.lastChange()));
}

void TagLogic::saveTitle()
{
    ChapterDocumentService &documents = ChapterDocumentService::instance();
    if (!documents.isView(m_articleId, this)) {
        documents.saveTitle(m_articleId, m_titleController.text());
        return;
    }
    documents.saveFromView(m_articleId, ChapterDocumentService::SaveKind::Title);
}

ArticleHelper::CountStep TagLogic::countStepOf(const QString &text, const QvTextChange &change)
{
    // A word is a run of letters and digits, so the counts change only inside the replaced
    // range and at its two edges: counting the range with one unchanged character on each
    // side, before and after the edit, gives the whole text's change.
    const qsizetype start = qBound(qsizetype(0), qsizetype(change.start), text.size());
    const qsizetype end = qBound<qsizetype>(start, start + change.inserted.size(), text.size());
    const QStringView before = start > 0 ? QStringView(text).mid(start - 1, 1) : QStringView();
    const QStringView after = end < text.size() ? QStringView(text).mid(end, 1) : QStringView();
    const WordsBean removed =
        StringUtils::_countWords(before.toString() + change.removed + after.toString());
    const WordsBean inserted =
        StringUtils::_countWords(before.toString() + change.inserted + after.toString());
    return {inserted.words - removed.words,
            inserted.words + inserted.symbols - removed.words - removed.symbols};
}

void TagLogic::onSaved(const QString &articleId, ChapterDocumentService::SaveKind kind,
                       const Article &row)
{
    if (articleId != m_articleId)
        return;
    article.set(row);
    if (kind == ChapterDocumentService::SaveKind::Text)
        checkWordsLimit();
    Q_EMIT articleSaved();
}

void TagLogic::updateUndo(QvTextEditingController *controller, QvFocusNode *focusNode)
{
    if (m_undoUtils.busy() || controller->isComposing())
        return;
    const QvTextChange &change = controller->lastChange();
    // A change spread over the whole chapter (tidying, a replace-all) keeps only its small
    // edits, so fifty of them never hold fifty copies of the chapter.
    TextPatch patch = TextPatch::single(change.start, change.removed, change.inserted);
    if (change.removed.size() + change.inserted.size() > 4096)
        patch = TextPatch::diff(change.removed, change.inserted).shifted(change.start);
    const QvTextSelection before = change.selectionBefore;
    const QvTextSelection after = change.selectionAfter;
    QPointer<QvTextEditingController> target(controller);
    QPointer<QvFocusNode> node(focusNode);
    // Adding runs the forward action at once, on a value that is already new: that first run
    // only moves the focus.
    auto forward = [target, node, patch, after, first = std::make_shared<bool>(true)] {
        if (!target)
            return;
        if (!*first) {
            const TextPatch::Range range = patch.forward(target->text());
            target->replace(range.start, range.length, range.text, after);
        }
        *first = false;
        if (node)
            node->requestFocus();
    };
    auto backward = [target, node, patch, before] {
        if (!target)
            return;
        const TextPatch::Range range = patch.backward(target->text());
        target->replace(range.start, range.length, range.text, before);
        if (node)
            node->requestFocus();
    };
    m_undoUtils.add(std::move(forward), std::move(backward));
}

void TagLogic::undo()
{
    m_undoUtils.undo();
}

void TagLogic::redo()
{
    m_undoUtils.redo();
}

void TagLogic::checkWordsLimit()
{
    if (m_isWordsLimitWarned || article().getWordsNumBySetting() <= wordsLimit)
        return;
    m_isWordsLimitWarned = true;
    auto *dialog = new QvMessageDialog(
        QStringLiteral("警告：字数超限"),
        QStringLiteral("单章节请勿超过12万字！否则可能导致软件崩溃、同步失败等问题，"
                       "请手动拆分正文到多个章节中，谢谢理解。"),
        QStringLiteral("我知道了"), true);
    unawaited(dialog->show());
}

void TagLogic::onTextSelectionChanged()
{
    if (isDraggingText().get())
        return;
    const QvTextSelection selection = m_textController.selection();
    const quint64 generation = ++m_selectionGeneration;
    if (m_textFocusNode.hasFocus() && selection.isValid() && !selection.isCollapsed()) {
        const int start = selection.start();
        const int end = selection.end();
        const quint64 revision = m_textController.revision();
        m_selectionTimer = Clock::current().start(
            selectionStableMs, false, this,
            [this, generation, start, end, revision] {
                countSelection(generation, start, end, revision);
            });
        return;
    }
    m_selectionTimer.reset();
    selectWordsBean.set(std::nullopt);
}

void TagLogic::countSelection(quint64 generation, int start, int end, quint64 revision)
{
    auto stillSame = [this, generation, start, end, revision] {
        const QvTextSelection now = m_textController.selection();
        return generation == m_selectionGeneration && now.isValid() && now.start() == start
               && now.end() == end && m_textController.revision() == revision;
    };
    if (!stillSame())
        return;
    unawaitedCall([this, stillSame, start, end]() -> QCoro::Task<> {
        const CoroGuard alive(this);
        const QString selected = m_textController.text().mid(start, end - start);
        const WordsBean words = co_await StringUtils::countWords(selected);
        // A slow count of an old selection must not overwrite a newer count or revive a
        // cleared one.
        if (!alive || !stillSame())
            co_return;
        selectWordsBean.set(words);
    });
}

QString TagLogic::getWordsNumShow() const
{
    const QString total = QString::number(article().getWordsNumBySetting()) + u"字";
    if (const std::optional<WordsBean> &selected = selectWordsBean())
        return QString::number(selected->getWordsNumBySetting()) + u"字 / " + total;
    return total;
}

void TagLogic::insertSymbol(const QString &text)
{
    QvTextEditingController *target = nullptr;
    if (m_titleFocusNode.hasFocus())
        target = &m_titleController;
    else if (m_textFocusNode.hasFocus())
        target = &m_textController;
    if (!target || text.isEmpty())
        return;
    const QvTextSelection selection = target->selection();
    const int length = int(target->text().size());
    const int start = selection.isValid() ? qBound(0, selection.start(), length) : length;
    const int end = selection.isValid() ? qBound(start, selection.end(), length) : length;
    const std::optional<QString> pair = EditorUtils::twinPairOf(text, false);
    const QString inserted = pair.value_or(text);
    const int caret = start + int(inserted.size()) - (pair ? 1 : 0);
    target->replace(start, end - start, inserted, QvTextSelection::collapsed(caret));
}

void TagLogic::replaceRange(bool isTitle, int start, int length, const QString &text,
                            std::optional<QvTextSelection> selection)
{
    (isTitle ? m_titleController : m_textController).replace(start, length, text, selection);
}

void TagLogic::setValue(bool isTitle, const QString &text, QvTextSelection selection)
{
    (isTitle ? m_titleController : m_textController).setValue(text, selection);
}

void TagLogic::applyExternal(const ChapterDocumentService::External &change)
{
    if (change.name && *change.name != m_titleController.text())
        m_titleController.setText(*change.name);
    if (change.text && *change.text != m_textController.text())
        m_textController.setText(*change.text);
}

void TagLogic::onHide()
{
    m_isKeyboardShown = KeyboardUtils::isShow();
    if (m_titleFocusNode.hasFocus())
        m_lastFocusNode = &m_titleFocusNode;
    else if (m_textFocusNode.hasFocus())
        m_lastFocusNode = &m_textFocusNode;
    else
        m_lastFocusNode = nullptr;
    if (m_lastFocusNode)
        m_lastFocusNode->unfocus();
}

void TagLogic::onShow()
{
    const FindBarText &source = findBarTextSource();
    if (const std::optional<QString> barText = source ? source() : std::nullopt)
        find(*barText);
    else if (!m_titleController.findText().isEmpty() || !m_textController.findText().isEmpty())
        find(QString());

    if (m_lastFocusNode == &m_titleFocusNode) {
        // Focusing moves the selection; put it back once the focus has settled.
        const QvTextSelection remembered = m_titleController.selection();
        m_titleFocusNode.requestFocus();
        QTimer::singleShot(0, this, [this, remembered] {
            m_titleController.setSelection(remembered);
        });
    } else if (m_lastFocusNode == &m_textFocusNode) {
        m_textFocusNode.requestFocus();
    }
    // The desktop has no soft keyboard: isKeyboardShown stays false and nothing is requested.
}

void TagLogic::scrollToBottom()
{
    const int end = m_scrollController.exactMaxScrollExtent();
    if (end >= m_scrollController.minScrollExtent())
        m_scrollController.jumpTo(end);
}

bool TagLogic::isTitleFindable()
{
    return EditorLayoutUtils::currentTitleAlign() != LayoutTitleAlign::hide;
}

void TagLogic::find(const QString &key)
{
    // A hidden title is not on the page: it has no matches to count, step to or replace.
    m_titleController.find(isTitleFindable() ? key : QString());
    m_textController.find(key);
    recountMatches();
    setFindIndex(findCount() > 0 ? 0 : -1);
}

void TagLogic::setFindIndex(int index)
{
    const int titleCount = int(m_titleController.matches().size());
    if (index < 0 || index >= findCount())
        index = -1;
    findIndex.set(index);
    m_titleController.setFindIndex(index >= 0 && index < titleCount ? index : -1);
    m_textController.setFindIndex(index >= titleCount ? index - titleCount : -1);
}

void TagLogic::refreshFindCount()
{
    if (m_titleController.findText().isEmpty() && m_textController.findText().isEmpty())
        return;
    m_findTimer = Clock::current().start(findRefreshMs, false, this, [this] {
        recountMatches();
        if (findIndex() >= findCount())
            setFindIndex(findCount() - 1);
    });
}

void TagLogic::recountMatches()
{
    findCount.set(int(m_titleController.matches().size() + m_textController.matches().size()));
}
