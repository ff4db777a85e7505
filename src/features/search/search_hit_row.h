#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_book/book.h"
#include "core/database/tb_volume/volume.h"

#include <QWidget>
#include <functional>

// One clickable hit of the search result: a book (cover, name, author), a volume (name, book)
// or an article (name, snippet, book and volume). The key is red wherever it stands exactly;
// every other text is plain.
class SearchHitRow final : public QWidget
{
    Q_OBJECT
public:
    static SearchHitRow *book(const Book &book, const QString &key, std::function<void()> onTap);
    static SearchHitRow *volume(const VolumeSearchResult &hit, const QString &key,
                                std::function<void()> onTap);
    static SearchHitRow *article(const ArticleSearchResult &hit, const QString &key,
                                 std::function<void()> onTap);

    // "《" + book name + "》" followed directly by the volume name (nothing without one).
    static QString placeOf(const QString &bookName, const QString &volumeName = {});

    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    explicit SearchHitRow(std::function<void()> onTap, QWidget *parent = nullptr);

    std::function<void()> m_onTap;
    bool m_hovered = false;
    bool m_pressed = false;
};
