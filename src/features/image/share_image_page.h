#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_book/book.h"
#include "widgets/sys_bar_controller.h"

#include <QWidget>
#include <optional>

class QScrollArea;
class QvScreenshot;
class QvText;
class ScreenshotController;

// One chapter as a single tall picture in the editor's look (font, size, spacing, colours,
// background), with its title, the author, the text and a footer; "保存", "分享", "取消".
class ShareImagePage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kWarnWords = 10000;
    static inline const QString kWarning =
        QStringLiteral("注意：此文章字数过多，图片和文字可能会非常模糊");

    ShareImagePage(std::optional<Book> book, Article article, QWidget *parent = nullptr);

    // Pushes the page for the chapter; warns first when it is above 10,000 words.
    static void start(std::optional<Book> book, Article article);

    ScreenshotController *controller() const { return m_controller; }
    QvScreenshot *picture() const { return m_picture; }
    QWidget *pictureArea() const { return m_area; }
    QvText *titleText() const { return m_title; }
    QvText *authorText() const { return m_author; }
    QvText *bodyText() const { return m_body; }
    QvText *footerBook() const { return m_footerBook; }
    QvText *saveButton() const { return m_save; }
    QvText *shareButton() const { return m_share; }
    QvText *cancelButton() const { return m_cancel; }
    SysBarController &barController() { return m_bars; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::optional<Book> m_book;
    Article m_article;
    ScreenshotController *m_controller;
    QScrollArea *m_scroll;
    QWidget *m_area;
    QvScreenshot *m_picture;
    QvText *m_title;
    QvText *m_author = nullptr;
    QvText *m_body;
    QvText *m_footerBook;
    QvText *m_save;
    QvText *m_share;
    QvText *m_cancel;
    SysBarController m_bars;
};
