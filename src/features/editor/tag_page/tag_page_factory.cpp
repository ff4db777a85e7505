#include "features/editor/tag_page/tag_page_factory.h"

#include "core/utils/hook.h"
#include "core/utils/string_utils.h"
#include "features/book/tag_logic_access.h"
#include "widgets/qv_text.h"

#include <QVBoxLayout>

namespace {
Hook<TagPageFactory::Factory> g_factory("TagPageFactory::factory");

// The chapter's name over its word count; both follow the tab's article.
class ChapterSummaryPage final : public QWidget
{
public:
    ChapterSummaryPage(TagLogic *tab, QWidget *parent)
        : QWidget(parent)
        , m_tab(tab)
    {
        setObjectName(QStringLiteral("ChapterSummaryPage"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(40, 40, 40, 40);
        layout->setSpacing(12);
        m_name = new QvText({}, this);
        m_name->setFontSize(20);
        m_name->setFontWeight(QFont::Medium);
        m_name->setColorRole(&QvBaseTheme::text33);
        m_name->setTextAlign(Qt::AlignCenter);
        m_words = new QvText({}, this);
        m_words->setFontSize(14);
        m_words->setColorRole(&QvBaseTheme::text99);
        m_words->setTextAlign(Qt::AlignCenter);
        layout->addStretch(1);
        layout->addWidget(m_name);
        layout->addWidget(m_words);
        layout->addStretch(2);
        if (ObservableSignal *notifier = TagLogicAccess::articleNotifier(tab))
            connect(notifier, &ObservableSignal::changed, this, [this] { refresh(); });
        refresh();
    }

private:
    void refresh()
    {
        const Article article = TagLogicAccess::article(m_tab);
        m_name->setText(StringUtils::isolated(article.name));
        m_words->setText(QString::number(article.getWordsNumBySetting()) + QStringLiteral("字"));
    }

    TagLogic *m_tab;
    QvText *m_name;
    QvText *m_words;
};
} // namespace

void TagPageFactory::set(Factory factory)
{
    g_factory.install(std::move(factory));
}

QWidget *TagPageFactory::make(TagLogic *tab, QWidget *parent)
{
    const Factory &factory = g_factory.get();
    return factory ? factory(tab, parent) : makeDefault(tab, parent);
}

QWidget *TagPageFactory::makeDefault(TagLogic *tab, QWidget *parent)
{
    return new ChapterSummaryPage(tab, parent);
}
