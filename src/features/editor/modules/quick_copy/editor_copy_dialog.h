#pragma once

#include "core/database/tb_article/article.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_dialog.h"

#include <QCoroTask>

class QvItem;

// "请选择复制项目": copies the chapter's title and text, the title only or the text only, as they
// were when the dialog opened, then says so in a toast and closes.
class EditorCopyDialog final : public QvDialog
{
    Q_OBJECT
public:
    explicit EditorCopyDialog(Article article, QWidget *parent = nullptr);

    // Shows it centred (dismissible); the navigator owns it from here.
    QCoro::Task<RouteResult> show();

    enum class Part { titleAndText, title, text };
    // What a row copies: the name, "\n\n" and the text; the name; the text.
    static QString copiedText(const Article &article, Part part);
    static QString toastOf(Part part);

    QvItem *item(Part part) const;

private:
    void copy(Part part);

    Article m_article;
    QList<QvItem *> m_items;
};
