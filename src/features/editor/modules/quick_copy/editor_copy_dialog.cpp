#include "features/editor/modules/quick_copy/editor_copy_dialog.h"

#include "core/utils/clipboard_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/qv_dialog_title.h"
#include "widgets/qv_item/qv_item.h"

#include <QVBoxLayout>

EditorCopyDialog::EditorCopyDialog(Article article, QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_article(std::move(article))
{
    setObjectName(QStringLiteral("EditorCopyDialog"));
    setHeader(new QvDialogTitle(QStringLiteral("请选择复制项目")));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    const std::pair<Part, QString> rows[] = {{Part::titleAndText, QStringLiteral("标题 + 正文")},
                                             {Part::title, QStringLiteral("仅标题")},
                                             {Part::text, QStringLiteral("仅正文")}};
    for (const auto &[part, name] : rows) {
        QvItemOptions options;
        options.name = name;
        options.largeName = true;
        options.arrow = true;
        options.onTap = [this, part = part] {
            copy(part);
        };
        auto *item = new QvItem(options);
        m_items.append(item);
        column->addWidget(item);
    }
    setBody(body);
}

QCoro::Task<RouteResult> EditorCopyDialog::show()
{
    return DialogUtils::showCenterDialog(this, true);
}

QString EditorCopyDialog::copiedText(const Article &article, Part part)
{
    switch (part) {
    case Part::titleAndText:
        return article.name + QStringLiteral("\n\n") + article.text;
    case Part::title:
        return article.name;
    case Part::text:
        return article.text;
    }
    return {};
}

QString EditorCopyDialog::toastOf(Part part)
{
    switch (part) {
    case Part::titleAndText:
        return QStringLiteral("复制成功（标题 + 正文）");
    case Part::title:
        return QStringLiteral("复制成功（仅标题）");
    case Part::text:
        return QStringLiteral("复制成功（仅正文）");
    }
    return {};
}

QvItem *EditorCopyDialog::item(Part part) const
{
    return m_items.value(static_cast<int>(part));
}

void EditorCopyDialog::copy(Part part)
{
    ClipboardUtils::copy(copiedText(m_article, part));
    ToastUtils::show(toastOf(part));
    closeDialog();
}
