#pragma once

#include "core/database/tb_book/book.h"

#include <QCoroTask>

// The book's details: the info text in a message dialog titled "详情".
class BookInfoDialog
{
public:
    static QCoro::Task<> show(Book book);
};
