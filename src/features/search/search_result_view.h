#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class QvText;
class SearchHitRow;
class SearchPageLogic;

// The sections of the search result, in order: "作品（n）" (the whole library only), "分卷（n）",
// "章节（n）" and "作品相关（n）", each title shown also at 0, each followed by its hits.
class SearchResultView final : public QWidget
{
    Q_OBJECT
public:
    explicit SearchResultView(SearchPageLogic *logic, QWidget *parent = nullptr);

    // The section titles and the hit rows shown now, in order.
    QList<QvText *> sectionTitles() const;
    QList<SearchHitRow *> rows() const;

    static QString sectionTitle(const QString &name, qsizetype count);

private:
    void rebuild();

    QPointer<SearchPageLogic> m_logic;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_content;
};
