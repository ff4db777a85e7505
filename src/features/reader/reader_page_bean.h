#pragma once

#include "core/database/tb_article/article.h"

#include <QString>

// One page of the reader: a slice of one article's text. The pages of an article, joined in
// order, give its text back code unit for code unit.
struct ReaderPageBean
{
    // The page's place within its article, from 0, and the article's number of pages.
    int index = 0;
    int total = 0;
    // The book's name when the page was cut.
    QString bookName;
    QString text;
    Article article;
};
