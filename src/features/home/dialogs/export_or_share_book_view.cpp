#include "features/home/dialogs/export_or_share_book_view.h"

#include "core/database/book_text_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/dialog/share_utils.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_check_box.h"
#include "widgets/qv_text.h"

#include <QVBoxLayout>

namespace {

QvItem *checkRow(const QString &name, QvItemCheckBox *box, Observable<bool> &choice)
{
    QvItemOptions options;
    options.name = name;
    options.largeName = true;
    options.trailing = box;
    options.onTap = [&choice] {
        choice.set(!choice.get());
    };
    return new QvItem(std::move(options));
}

} // namespace

ExportOrShareBookView::ExportOrShareBookView(Book book, bool share, QWidget *parent)
    : QvDialog(nullptr, parent)
    , share(share)
    , book(std::move(book))
{
    setObjectName(QStringLiteral("ExportOrShareBookDialog"));
    setPadding(QMarginsF(20, 20, 20, 0));
    auto *header =
        new QvText(share ? QStringLiteral("请选择分享项") : QStringLiteral("请选择导出项"));
    header->setFontSize(17);
    header->setFontWeight(QFont::Bold);
    header->setColorRole(&QvBaseTheme::text33);
    setHeader(header);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(0);
    m_chaptersBox = new QvItemCheckBox(true);
    m_notesBox = new QvItemCheckBox(true);
    m_chaptersRow = checkRow(QStringLiteral("正文"), m_chaptersBox, withChapters);
    m_notesRow = checkRow(QStringLiteral("作品相关"), m_notesBox, withNotes);
    column->addWidget(m_chaptersRow);
    column->addWidget(m_notesRow);
    setBody(body);
    withChapters.watch(this, [this] { m_chaptersBox->setChecked(withChapters.get()); });
    withNotes.watch(this, [this] { m_notesBox->setChecked(withNotes.get()); });

    m_cancel = new QvDialogFooterButton(QStringLiteral("取消"), &QvBaseTheme::text66,
                                        QvFooterCorners::BottomLeft, [this] { closeDialog(); });
    m_confirm =
        new QvDialogFooterButton(QStringLiteral("确定"), &QvBaseTheme::theme,
                                 QvFooterCorners::BottomRight, [this] { unawaited(onConfirm()); });
    setFooter(new QvDialogFooter({m_cancel, m_confirm}, 0.5));
}

QCoro::Task<QString> ExportOrShareBookView::generateBookText() const
{
    return BookTextUtils::generate(book.id, withChapters.get(), withNotes.get());
}

QCoro::Task<> ExportOrShareBookView::onConfirm()
{
    if (!withChapters.get() && !withNotes.get()) {
        ToastUtils::show(QStringLiteral("请选择至少一项"));
        co_return;
    }
    // The dialog goes now: everything after this point works on copies.
    const QString name = book.name + QStringLiteral(" - ") + book.author;
    const bool sharing = share;
    QCoro::Task<QString> generating = generateBookText();
    closeDialog();
    const QString text = co_await std::move(generating);
    // Each call a statement of its own: GCC 12 destroys by-value arguments inside a co_await
    // expression twice.
    if (sharing) {
        QCoro::Task<QString> handing = ShareUtils::shareTxtFile(name, text);
        (void)co_await std::move(handing);
    } else {
        QCoro::Task<std::optional<QString>> saving =
            FileDialogUtils::saveTxtFileToPickDir(name, text);
        (void)co_await std::move(saving);
    }
}
