#pragma once

#include "widgets/qv_dialog/qv_bottom_dialog.h"
#include "widgets/qv_dialog/qv_dialog_cancel.h"
#include "widgets/qv_dialog/qv_dialog_title.h"

#include <QList>
#include <QVBoxLayout>
#include <functional>

// A sheet listing choices: the title with its help text, one control per item (built by the
// item builder, in list order), and "取消". Choosing is the item controls' business: they
// close the sheet and apply the choice.
template <typename T> class QvListDialog final : public QvBottomDialog
{
public:
    using ItemBuilder = std::function<QWidget *(QvListDialog &dialog, const T &item)>;

    QvListDialog(const QString &title, const QString &helpText, QList<T> items,
                 ItemBuilder itemBuilder, QWidget *parent = nullptr)
        : QvBottomDialog(parent)
        , m_title(title)
        , m_help(helpText)
        , m_items(std::move(items))
        , m_builder(std::move(itemBuilder))
    {
        setObjectName(QStringLiteral("QvListDialog"));
    }

protected:
    QWidget *buildHeader() override { return new QvDialogTitle(m_title, m_help); }
    QWidget *buildBody() override
    {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (const T &item : std::as_const(m_items)) {
            if (QWidget *control = m_builder ? m_builder(*this, item) : nullptr)
                column->addWidget(control);
        }
        return body;
    }
    QWidget *buildFooter() override
    {
        return new QvDialogCancel([this] { closeSheet(); });
    }

private:
    QString m_title;
    QString m_help;
    QList<T> m_items;
    ItemBuilder m_builder;
};
