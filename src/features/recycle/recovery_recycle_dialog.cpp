#include "features/recycle/recovery_recycle_dialog.h"

#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_recycle/recycle_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/toast_utils.h"
#include "features/start/ui_report.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_item/qv_item_check_box.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QvText *rowLabel(const QString &text)
{
    auto *label = new QvText(text);
    label->setFontSize(14);
    label->setColorRole(&QvBaseTheme::text66);
    label->setBoxWidth(50);
    return label;
}

// An option of the type row: a click anywhere on it (mark or label) chooses it.
class TypeOption final : public QWidget
{
public:
    explicit TypeOption(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

RecoveryRecycleDialog::RecoveryRecycleDialog(std::function<void()> done, QList<Recycle> entries,
                                             QWidget *parent)
    : QvDialog(nullptr, parent)
    , entries(std::move(entries))
    , m_done(std::move(done))
{
    setObjectName(QStringLiteral("RecoveryRecycleDialog"));
    setPadding(QMarginsF(24, 20, 24, 0));
    auto *header = new QvText(QStringLiteral("恢复") + QString::number(this->entries.size()) +
                              QStringLiteral("项至"));
    header->setFontSize(18);
    header->setFontWeight(QFont::Medium);
    header->setColorRole(&QvBaseTheme::text33);
    setHeader(header);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(16);
    auto *bookRow = new QHBoxLayout;
    bookRow->addWidget(rowLabel(QStringLiteral("作品")));
    m_bookField = new QvText;
    m_bookField->setFontSize(14);
    m_bookField->setElide(true);
    m_bookField->setMaxLines(1);
    m_bookField->setBoxPadding(QMarginsF(10, 6, 10, 6));
    m_bookField->setBoxRadius(6);
    m_bookField->setBoxBorder(QvBorder{QColor::fromRgba(0x40808080), 1});
    m_bookField->setOnTap([this] { showBookMenu(); });
    bookRow->addWidget(m_bookField, 1);
    column->addLayout(bookRow);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(rowLabel(QStringLiteral("类型")));
    m_chapterOption =
        typeOption(QStringLiteral("章节"), ArticleHelper::chapterType(), m_chapterMark);
    m_relateOption =
        typeOption(QStringLiteral("作品相关"), ArticleHelper::relateType(), m_relateMark);
    typeRow->addWidget(m_chapterOption);
    typeRow->addSpacing(24);
    typeRow->addWidget(m_relateOption);
    typeRow->addStretch();
    column->addLayout(typeRow);
    setBody(body);

    m_cancel = new QvDialogFooterButton(QStringLiteral("取消"), &QvBaseTheme::text66,
                                        QvFooterCorners::BottomLeft, [this] { closeDialog(); });
    m_confirm =
        new QvDialogFooterButton(QStringLiteral("确定"), &QvBaseTheme::theme,
                                 QvFooterCorners::BottomRight, [this] { unawaited(onConfirm()); });
    setFooter(new QvDialogFooter({m_cancel, m_confirm}, 0.5));

    UiReport::positionAtFirstPaint(QStringLiteral("recovery book field"), m_bookField);
    UiReport::positionAtFirstPaint(QStringLiteral("recovery type 章节"), m_chapterOption);
    UiReport::positionAtFirstPaint(QStringLiteral("recovery type 作品相关"), m_relateOption);
    books.watch(this, [this] { refresh(); });
    chosenBook.watch(this, [this] { refresh(); });
    type.watch(this, [this] { refresh(); });
    refresh();
    unawaited(loadBooks());
}

QWidget *RecoveryRecycleDialog::typeOption(const QString &label, const QString &value,
                                           QvItemCheckBox *&mark)
{
    auto *box = new TypeOption([this, value] { type.set(value); });
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(2);
    mark = new QvItemCheckBox(false);
    auto *text = new QvText(label);
    text->setFontSize(14);
    text->setColorRole(&QvBaseTheme::text33);
    // The label stays on one line in a narrow window.
    text->setMaxLines(1);
    text->setMinimumWidth(text->sizeHint().width());
    for (QWidget *part : {static_cast<QWidget *>(mark), static_cast<QWidget *>(text)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(part);
    }
    return box;
}

void RecoveryRecycleDialog::refresh()
{
    const std::optional<Book> &book = chosenBook.get();
    m_bookField->setText(book ? QStringLiteral("《") + StringUtils::isolated(book->name) +
                                    QStringLiteral("》")
                              : QStringLiteral("请选择"));
    m_bookField->setColorRole(book ? &QvBaseTheme::text33 : &QvBaseTheme::text99);
    m_chapterMark->setChecked(type.get() == ArticleHelper::chapterType());
    m_relateMark->setChecked(type.get() == ArticleHelper::relateType());
}

QCoro::Task<> RecoveryRecycleDialog::loadBooks()
{
    QPointer<RecoveryRecycleDialog> self(this);
    QList<Book> all = co_await BookHelper::queryAll();
    if (self) {
        UiReport::line(QStringLiteral("recovery dialog lists %1 books").arg(all.size()));
        self->books.set(std::move(all));
    }
}

void RecoveryRecycleDialog::showBookMenu()
{
    QList<QvPopupItem> items;
    QPointer<RecoveryRecycleDialog> self(this);
    for (const Book &book : books.get()) {
        items.append(
            {QStringLiteral("《") + StringUtils::isolated(book.name) + QStringLiteral("》"),
             QString(), [self, book] {
                 if (self)
                     self->chooseBook(book);
             }});
    }
    if (items.isEmpty())
        return;
    const QPointF below = m_bookField->mapTo(window(), QPointF(0, m_bookField->height()));
    unawaited(PopupUtils::showList(this, items, below));
}

QCoro::Task<> RecoveryRecycleDialog::onConfirm()
{
    if (!chosenBook.get()) {
        ToastUtils::show(QStringLiteral("请选择作品"));
        co_return;
    }
    const QString chosenType = type.get();
    if (chosenType != ArticleHelper::chapterType() && chosenType != ArticleHelper::relateType()) {
        ToastUtils::show(QStringLiteral("请选择类型"));
        co_return;
    }
    if (m_busy)
        co_return;
    m_busy = true;
    QPointer<RecoveryRecycleDialog> self(this);
    const std::function<void()> done = m_done;
    const int total = int(entries.size());
    int restored = 0;
    try {
        restored = co_await RecycleHelper::recovery(entries, *chosenBook.get(), chosenType);
    } catch (...) {
        // Nothing was restored: the dialog stays for another try.
        if (self)
            self->m_busy = false;
        DialogCollection::showFailure(QStringLiteral("恢复失败"), std::current_exception());
        co_return;
    }
    if (restored == total)
        ToastUtils::show(QStringLiteral("恢复成功"));
    else
        ToastUtils::show(QStringLiteral("已恢复") + QString::number(restored) +
                         QStringLiteral("项，") + QString::number(total - restored) +
                         QStringLiteral("项未能恢复，仍在回收站中"));
    if (done)
        done();
    if (self)
        self->closeDialog();
}
