#pragma once

#include "core/database/tb_book/book.h"
#include "features/home/covers/cover_source.h"

#include <QWidget>

// A book's cover in a search hit: 42 x 56 with corners of radius 3; the default cover when the
// book has none or it cannot be shown.
class SearchBookCover final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 42;
    static constexpr int kHeight = 56;

    explicit SearchBookCover(const QString &cover, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CoverSource m_source;
};
