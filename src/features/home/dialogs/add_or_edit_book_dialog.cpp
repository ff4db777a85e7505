#include "features/home/dialogs/add_or_edit_book_dialog.h"

#include "core/database/base/sync_need.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/extensions/num_unit_extension.h"
#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "features/home/covers/cover_source.h"
#include "features/start/ui_report.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/qv_dialog/hardware_keyboard.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_image_picker.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using NumUnitExtension::autoSize;

namespace {
QString defaultAuthor()
{
    const std::optional<User> &user = UserUtils::user().get();
    if (user && !user->nickName.isEmpty())
        return user->nickName;
    return QStringLiteral("未知");
}

QvText *footerButton(const QString &text, bool filled, std::function<void()> onTap)
{
    auto *button = new QvText(text);
    const QColor theme = QvThemeUtils::getColors(nullptr).theme;
    button->setFontSize(autoSize(15));
    button->setTextAlign(Qt::AlignCenter);
    button->setBoxWidth(autoSize(80));
    button->setBoxHeight(autoSize(36));
    button->setBoxAlignment(Qt::AlignCenter);
    button->setBoxRadius(autoSize(36) / 2);
    if (filled) {
        button->setBoxBackground(theme);
        button->setColor(Qt::white);
    } else {
        button->setBoxBorder(QvBorder{theme, 1});
        button->setColor(theme);
    }
    button->setOnTap(std::move(onTap));
    return button;
}

// Clears the busy flag however the creation ends, a throwing store call included.
struct BusyGuard
{
    QPointer<AddOrEditBookDialog> dialog;
    ~BusyGuard()
    {
        if (dialog)
            dialog->busy.set(false);
    }
};
} // namespace

QCoro::Task<RouteResult> AddOrEditBookDialog::showCreate(QString groupId)
{
    auto *dialog = new AddOrEditBookDialog(std::nullopt, std::move(groupId));
    // A new book starts with its name: the writer types it at once.
    dialog->nameField()->setAutofocus(true);
    if (UiReport::enabled()) {
        // For the smoke test, once the dialog is laid out where it shows.
        QTimer::singleShot(300, dialog, [dialog] {
            UiReport::position(QStringLiteral("book name field"), dialog->nameField());
            UiReport::position(QStringLiteral("book cover picker"), dialog->coverPicker());
            UiReport::position(QStringLiteral("book confirm button"), dialog->confirmButton());
        });
    }
    return DialogUtils::showCenterDialog(dialog, false, routeName);
}

QCoro::Task<RouteResult> AddOrEditBookDialog::showEdit(Book book)
{
    auto *dialog = new AddOrEditBookDialog(std::move(book), QString());
    return DialogUtils::showCenterDialog(dialog, false, routeName);
}

AddOrEditBookDialog::AddOrEditBookDialog(std::optional<Book> book, QString groupId, QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_book(std::move(book))
    , m_groupId(std::move(groupId))
{
    setObjectName(routeName);
    setPadding(QMarginsF(32, 32, 32, 32));
    setDialogWidth(560);
    if (m_book) {
        // A value this device may not read (a file elsewhere) is kept, but not shown; a cover
        // of a library moved from elsewhere shows the file it stands for here.
        const CoverSource source = CoverSource::resolve(m_book->cover);
        m_initialCover = source.kind == CoverSource::Kind::Default ? QString() : source.value;
    }
    coverPath.set(m_initialCover);
    m_name = new QvTextEditingController(m_book ? m_book->name : QString(), this);
    m_author = new QvTextEditingController(m_book ? m_book->author : defaultAuthor(), this);
    m_tags = new QvTextEditingController(m_book ? m_book->flag : QStringLiteral("新作品"), this);

    auto *header =
        new QvText(isAdd() ? QStringLiteral("新建作品") : QStringLiteral("修改作品信息"));
    header->setFontSize(autoSize(19));
    header->setColorRole(&QvBaseTheme::text33);
    header->setTextAlign(Qt::AlignLeft);
    header->setBoxPadding(QMarginsF(0, 0, 0, 20));
    setHeader(header);

    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(28);
    m_picker = new QvImagePicker(coverPath);
    row->addWidget(m_picker, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    m_nameField = addRow(column, QStringLiteral("书名："), QStringLiteral("请输入书名，必填"),
                         m_name, kNameMax);
    column->addWidget(new QvDivider);
    m_authorField = addRow(column, QStringLiteral("作者："), QStringLiteral("请输入作者"), m_author,
                           kAuthorMax);
    column->addWidget(new QvDivider);
    m_tagsField =
        addRow(column, QStringLiteral("标签："), QStringLiteral("请输入标签"), m_tags, kTagsMax);
    column->addStretch();
    row->addLayout(column, 1);
    setBody(body);

    auto *footer = new QWidget;
    auto *buttons = new QHBoxLayout(footer);
    buttons->setContentsMargins(0, 24, 0, 0);
    buttons->setSpacing(20);
    buttons->addStretch();
    m_cancel = footerButton(QStringLiteral("取消"), false,
                            [this] { closeDialog(QVariant(QStringLiteral("Cancel"))); });
    m_confirm = footerButton(QStringLiteral("确定"), true, [this] { confirm(); });
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    setFooter(footer);

    m_keyHandler = HardwareKeyboard::instance().addHandler(
        this, [this](const QKeyEvent &event) { return onKey(event); });
}

AddOrEditBookDialog::~AddOrEditBookDialog()
{
    HardwareKeyboard::instance().removeHandler(m_keyHandler);
}

QvTextField *AddOrEditBookDialog::addRow(QVBoxLayout *column, const QString &label,
                                         const QString &hint, QvTextEditingController *controller,
                                         int maxLength)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 6, 0, 6);
    auto *labelText = new QvText(label);
    labelText->setFontSize(autoSize(15.5));
    labelText->setColorRole(&QvBaseTheme::text99);
    row->addWidget(labelText, 0, Qt::AlignVCenter);
    auto *field = new QvTextField(controller);
    QvTextStyle style;
    style.fontSize = autoSize(17);
    field->setTextStyle(style);
    QvTextStyle hintStyle;
    hintStyle.fontSize = autoSize(16);
    hintStyle.color = QvThemeUtils::getColors(nullptr).hintC8;
    field->setHintStyle(hintStyle);
    field->setHintText(hint);
    field->setMaxLines(1);
    // The field counts characters and applies the limit once a composition ends.
    field->setMaxLength(maxLength);
    row->addWidget(field, 1);
    column->addLayout(row);
    return field;
}

void AddOrEditBookDialog::confirm()
{
    // A store that refuses the book leaves the dialog open, with the reason told.
    if (isAdd())
        unawaited(DialogCollection::showingFailure(QStringLiteral("新建失败"), addBook()));
    else
        unawaited(DialogCollection::showingFailure(QStringLiteral("保存失败"), editBook()));
}

std::optional<AddOrEditBookDialog::Fields> AddOrEditBookDialog::readFields() const
{
    // Only the name is required; spaces count as a name.
    if (m_name->text().isEmpty()) {
        ToastUtils::show(QStringLiteral("书名不能为空"));
        return std::nullopt;
    }
    return Fields{m_name->text(), m_author->text(), m_tags->text()};
}

QCoro::Task<> AddOrEditBookDialog::addBook()
{
    if (busy.get())
        co_return;
    busy.set(true);
    BusyGuard guard{this};
    QPointer<AddOrEditBookDialog> self(this);
    const std::optional<Fields> fields = readFields();
    if (!fields)
        co_return;
    const auto &[name, author, flag] = *fields;
    const QString groupId = m_groupId;
    const QString cover = co_await BookHelper::copyCover(coverPath.get());
    co_await BookHelper::insert(name, author, flag, cover, true, true, groupId);
    SyncNeed::modifySync(true);
    if (self)
        self->closeDialog();
}

QCoro::Task<> AddOrEditBookDialog::editBook()
{
    QPointer<AddOrEditBookDialog> self(this);
    const std::optional<Fields> fields = readFields();
    if (!fields)
        co_return;
    const auto &[name, author, flag] = *fields;
    const QString path = coverPath.get();
    const bool coverChanged = path != m_initialCover;
    // The shelf's copy may be older than the row (a sync may have renamed the book or changed
    // its cover meanwhile): read the row again and write only what this dialog edits.
    std::optional<Book> stored = co_await BookHelper::queryById(m_book->id);
    if (!self)
        co_return;
    Book book = stored && stored->sync != SyncMark::del() ? *stored : *m_book;
    book.name = name;
    book.author = author;
    book.flag = flag;
    if (coverChanged)
        book.cover = co_await BookHelper::copyCover(path);
    m_book->name = name;
    m_book->author = author;
    m_book->flag = flag;
    m_book->cover = book.cover;
    co_await BookHelper::update(book, true);
    SyncNeed::modifySync(true);
    if (self)
        self->closeDialog();
}

bool AddOrEditBookDialog::onKey(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return false;
    if (event.key() != Qt::Key_Return || (event.modifiers() & Qt::KeypadModifier))
        return false;
    if (AppNavigation::myRouteObserver().currentRouteName() != routeName)
        return false;
    if (m_name->isComposing() || m_author->isComposing() || m_tags->isComposing())
        return false;
    confirm();
    return true;
}
