#pragma once

#include "features/editor/widgets/editor_base_dialog.h"

#include <QScrollArea>
#include <functional>

// One of the editor-look side panels ("编辑器主题", "字体") in the editor's panel frame: the
// frame's title and close control over the body that the factory builds.
class EditorLookPanel final : public EditorBaseDialog
{
    Q_OBJECT
public:
    EditorLookPanel(QString title, std::function<QWidget *()> body, QWidget *parent = nullptr);

    QString getTitle() const override { return m_title; }

protected:
    QWidget *buildWidgets() override { return m_body(); }

private:
    QString m_title;
    std::function<QWidget *()> m_body;
};
