#pragma once

#include "core/database/tb_article/article.h"

#include <QCoroTask>
#include <QWidget>
#include <memory>

class QvPage;
class ReaderFunctionView;
class ReaderLogic;
class ReaderPageItem;
class ReaderPageView;
struct ReaderPageLook;

// The full-window reader: the page view with, above it, the function view a tap brings up.
// Always in the dark application theme. Its controller lives as long as the page.
class ReaderPage final : public QWidget
{
    Q_OBJECT
public:
    explicit ReaderPage(const Article &article, QWidget *parent = nullptr);
    ~ReaderPage() override;

    // Opens the reader on article (after the soft keyboard, if one is shown, has gone).
    static QCoro::Task<> start(Article article);

    ReaderLogic &logic() const { return *m_logic; }
    ReaderPageView *pageView() const { return m_pageView; }
    ReaderFunctionView *functionView() const { return m_functionView; }
    // The page widget shown at index, or null.
    ReaderPageItem *item(int index) const;

    // Closes the reader.
    void close();

private:
    void rebuildLook();
    void onTapped(int index, QPoint pos);

    ReaderLogic *m_logic;
    QvPage *m_frame = nullptr;
    QWidget *m_body = nullptr;
    ReaderPageView *m_pageView = nullptr;
    ReaderFunctionView *m_functionView = nullptr;
    std::shared_ptr<const ReaderPageLook> m_look;
};
