#pragma once

#include "core/database/tb_book/book.h"
#include "core/utils/observable.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_dialog.h"

#include <QCoroTask>
#include <optional>

class QKeyEvent;
class QvImagePicker;
class QvText;
class QvTextEditingController;
class QvTextField;

// Creates a book (in a group or on the top level) or edits one: cover, name, author, tags.
// Not dismissible; closes through "取消", a successful save or a successful Enter.
class AddOrEditBookDialog final : public QvDialog
{
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("AddOrEditBookDialog");
    static constexpr int kNameMax = 100;
    static constexpr int kAuthorMax = 100;
    static constexpr int kTagsMax = 4;
    static constexpr int kCoverWidth = 360;
    static constexpr int kCoverHeight = 480;

    static QCoro::Task<RouteResult> showCreate(QString groupId);
    static QCoro::Task<RouteResult> showEdit(Book book);

    AddOrEditBookDialog(std::optional<Book> book, QString groupId, QWidget *parent = nullptr);
    ~AddOrEditBookDialog() override;

    bool isAdd() const { return !m_book.has_value(); }
    Observable<QString> coverPath;
    Observable<bool> busy{false};

    QvTextEditingController *nameController() const { return m_name; }
    QvTextEditingController *authorController() const { return m_author; }
    QvTextEditingController *tagsController() const { return m_tags; }
    QvTextField *nameField() const { return m_nameField; }
    QvTextField *tagsField() const { return m_tagsField; }
    QvImagePicker *coverPicker() const { return m_picker; }
    QvText *cancelButton() const { return m_cancel; }
    QvText *confirmButton() const { return m_confirm; }

    QCoro::Task<> addBook();
    QCoro::Task<> editBook();

private:
    struct Fields
    {
        QString name;
        QString author;
        QString flag;
    };
    // The fields as typed; none (after the toast) while the name is empty.
    std::optional<Fields> readFields() const;
    QvTextField *addRow(class QVBoxLayout *column, const QString &label, const QString &hint,
                        QvTextEditingController *controller, int maxLength);
    void confirm();
    bool onKey(const QKeyEvent &event);

    std::optional<Book> m_book;
    QString m_groupId;
    // The cover shown when the dialog opened: an unchanged cover is never copied again.
    QString m_initialCover;
    QvImagePicker *m_picker = nullptr;
    QvTextEditingController *m_name;
    QvTextEditingController *m_author;
    QvTextEditingController *m_tags;
    QvTextField *m_nameField = nullptr;
    QvTextField *m_authorField = nullptr;
    QvTextField *m_tagsField = nullptr;
    QvText *m_cancel = nullptr;
    QvText *m_confirm = nullptr;
    int m_keyHandler = 0;
};
