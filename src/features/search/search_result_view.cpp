#include "features/search/search_result_view.h"

#include "core/utils/async_utils.h"
#include "features/search/search_hit_row.h"
#include "features/search/search_page_logic.h"
#include "widgets/qv_text.h"

#include <QVBoxLayout>

SearchResultView::SearchResultView(SearchPageLogic *logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    logic->result.watch(this, [this] { rebuild(); });
    rebuild();
}

QString SearchResultView::sectionTitle(const QString &name, qsizetype count)
{
    return name + QStringLiteral("（") + QString::number(count) + QStringLiteral("）");
}

QList<QvText *> SearchResultView::sectionTitles() const
{
    return m_content ? m_content->findChildren<QvText *>(QStringLiteral("searchSection"))
                     : QList<QvText *>{};
}

QList<SearchHitRow *> SearchResultView::rows() const
{
    return m_content ? m_content->findChildren<SearchHitRow *>() : QList<SearchHitRow *>{};
}

void SearchResultView::rebuild()
{
    if (m_content) {
        // Later, not now: the click that led here may still be running in a row.
        m_content->hide();
        m_content->deleteLater();
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto section = [column](const QString &name, qsizetype count) {
        auto *title = new QvText(sectionTitle(name, count));
        title->setObjectName(QStringLiteral("searchSection"));
        title->setFontSize(15);
        title->setFontWeight(QFont::Bold);
        title->setColorRole(&QvBaseTheme::text33);
        title->setBoxMargin(QMarginsF(0, column->count() == 0 ? 0 : 14, 0, 2));
        column->addWidget(title);
    };
    const QPointer<SearchPageLogic> logic = m_logic;
    const SearchResult &result = m_logic->result.get();
    const QString &key = result.key;
    if (m_logic->isLibrary()) {
        section(QStringLiteral("作品"), result.books.size());
        for (const Book &book : result.books)
            column->addWidget(SearchHitRow::book(book, key, [logic, book] {
                if (logic)
                    unawaited(logic->onTapBook(book));
            }));
    }
    section(QStringLiteral("分卷"), result.volumes.size());
    for (const VolumeSearchResult &hit : result.volumes)
        column->addWidget(SearchHitRow::volume(hit, key, [logic, hit] {
            if (logic)
                unawaited(logic->onTapVolume(hit));
        }));
    auto articles = [&](const QString &name, const QList<ArticleSearchResult> &hits) {
        section(name, hits.size());
        for (const ArticleSearchResult &hit : hits)
            column->addWidget(SearchHitRow::article(hit, key, [logic, hit] {
                if (logic)
                    unawaited(logic->onTapArticle(hit));
            }));
    };
    articles(QStringLiteral("章节"), result.chapters);
    articles(QStringLiteral("作品相关"), result.notes);
    m_content = content;
    m_column->addWidget(content);
}
