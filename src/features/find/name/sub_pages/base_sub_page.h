#pragma once

#include <QStringList>
#include <QWidget>

class NameViewNameList;
class QVBoxLayout;
class QvContainer;

// The frame of every page of the name window: a row split 5 to 6, the option controls on the
// left above the "生成" button, the names on the right. A page makes its names when it is
// built, on every option change and on "生成"; never while the writer types.
class BaseSubPage : public QWidget
{
    Q_OBJECT
public:
    explicit BaseSubPage(QWidget *parent = nullptr);

    // Reads the options and fields, generates a run and shows it; returns the names.
    QStringList makeNames();
    const QStringList &names() const { return m_names; }

    NameViewNameList *nameList() const { return m_nameList; }
    QvContainer *generateButton() const { return m_button; }

    static QvContainer *buildButton(std::function<void()> onTap);

protected:
    // One run of names for the current options.
    virtual QStringList generate() = 0;
    // Replaces the option controls, top to bottom (the old ones go once control returns to the
    // event loop, so a control may replace itself from its own click).
    void setOptions(const QList<QWidget *> &options);

private:
    QVBoxLayout *m_options;
    QList<QWidget *> m_optionWidgets;
    NameViewNameList *m_nameList;
    QvContainer *m_button;
    QStringList m_names;
};
