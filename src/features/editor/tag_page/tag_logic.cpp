#include "features/editor/tag_page/tag_logic.h"

#include "core/database/tb_article/article_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/screen/keyboard_utils.h"
#include "core/setting/editor_layout_utils.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock.h"
#include "core/utils/coro_guard.h"
#include "core/utils/hook.h"
#include "core/utils/string_utils.h"
#include "features/editor/utils/editor_utils.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_text_field/fix_drag_text_for_text_field.h"

#include <QTimer>

namespace {
constexpr qint64 selectionStableMs = 30;
constexpr qint64 findRefreshMs = 100;

Hook<TagLogic::ChapterTyped> g_chapterTyped("TagLogic::chapterTypedHandler");
} // namespace

void TagLogic::setChapterTypedHandler(ChapterTyped handler)
{
    g_chapterTyped.install(std::move(handler));
}

TagLogic::TagLogic(Article initial, QObject *parent)
    : QObject(parent)
    , article(initial)
    , m_articleId(initial.id)
    , m_document(ChapterDocumentService::instance().open(initial, this))
{
    // A document still open from an earlier tab holds edits newer than the row read.
    article.set(m_document->row());
    connect(m_document, &ChapterDocument::committed, this, &TagLogic::onCommitted);
    connect(m_document, &ChapterDocument::saved, this, &TagLogic::onSaved);
    connect(m_document, &ChapterDocument::stepApplied, this, [this](bool isTitle) {
        (isTitle ? m_titleFocusNode : m_textFocusNode).requestFocus();
    });

    m_sizeCheckTimer = Clock::current().start(0, false, this, [this] { checkWordsLimit(); });
    // Hiding or showing the title changes which matches there are.
    SettingUtils::editorLayoutTitleAlign().observable().watch(this, [this] {
        if (!textController()->findText().isEmpty())
            find(textController()->findText());
    });
}

TagLogic::~TagLogic()
{
    ChapterDocumentService::instance().release(m_articleId, this);
}

void TagLogic::onCommitted(bool isTitle, bool fromElsewhere)
{
    // Only the writer's own typing in a chapter's body runs the typing speed.
    if (!isTitle && !fromElsewhere && article().type == ArticleHelper::chapterType()) {
        if (const ChapterTyped &handler = g_chapterTyped.get())
            handler();
    }
    refreshFindCount();
    if (isTitle)
        Q_EMIT titleCommitted(titleController()->text());
    else
        Q_EMIT textCommitted(textController()->text());
}

void TagLogic::onSaved(bool textSaved)
{
    article.set(m_document->row());
    if (textSaved)
        checkWordsLimit();
    Q_EMIT articleSaved();
}

void TagLogic::undo()
{
    undoUtils().undo();
}

void TagLogic::redo()
{
    undoUtils().redo();
}

void TagLogic::checkWordsLimit()
{
    if (m_isWordsLimitWarned || article().getWordsNumBySetting() <= wordsLimit)
        return;
    m_isWordsLimitWarned = true;
    showWordsLimitWarning();
}

void TagLogic::showWordsLimitWarning()
{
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
    const QvTextSelection selection = textController()->selection();
    const quint64 generation = ++m_selectionGeneration;
    if (m_textFocusNode.hasFocus() && selection.isValid() && !selection.isCollapsed()) {
        const int start = selection.start();
        const int end = selection.end();
        const quint64 revision = textController()->revision();
        m_selectionTimer = Clock::current().start(
            selectionStableMs, false, this, [this, generation, start, end, revision] {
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
        const QvTextSelection now = textController()->selection();
        return generation == m_selectionGeneration && now.isValid() && now.start() == start &&
               now.end() == end && textController()->revision() == revision;
    };
    if (!stillSame())
        return;
    unawaitedCall([this, stillSame, start, end]() -> QCoro::Task<> {
        const CoroGuard alive(this);
        const QString selected = textController()->text().mid(start, end - start);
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
        target = titleController();
    else if (m_textFocusNode.hasFocus())
        target = textController();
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
    m_document->field(isTitle).replace(start, length, text, selection);
}

void TagLogic::setValue(bool isTitle, const QString &text, QvTextSelection selection)
{
    m_document->field(isTitle).setValue(text, selection);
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

void TagLogic::onShow(const std::optional<QString> &findBarText)
{
    if (findBarText)
        find(*findBarText);
    else if (!titleController()->findText().isEmpty() || !textController()->findText().isEmpty())
        find(QString());

    if (m_lastFocusNode == &m_titleFocusNode) {
        // Focusing moves the selection; put it back once the focus has settled.
        const QvTextSelection remembered = titleController()->selection();
        m_titleFocusNode.requestFocus();
        QTimer::singleShot(0, this,
                           [this, remembered] { titleController()->setSelection(remembered); });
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
    titleController()->find(isTitleFindable() ? key : QString());
    textController()->find(key);
    recountMatches();
    setFindIndex(findCount() > 0 ? 0 : -1);
}

void TagLogic::setFindIndex(int index)
{
    const int titleCount = int(titleController()->matches().size());
    if (index < 0 || index >= findCount())
        index = -1;
    findIndex.set(index);
    titleController()->setFindIndex(index >= 0 && index < titleCount ? index : -1);
    textController()->setFindIndex(index >= titleCount ? index - titleCount : -1);
}

void TagLogic::refreshFindCount()
{
    if (titleController()->findText().isEmpty() && textController()->findText().isEmpty())
        return;
    m_findTimer = Clock::current().start(findRefreshMs, false, this, [this] {
        recountMatches();
        if (findIndex() >= findCount())
            setFindIndex(findCount() - 1);
    });
}

void TagLogic::recountMatches()
{
    findCount.set(int(titleController()->matches().size() + textController()->matches().size()));
}
