#pragma once

#include "core/utils/observable.h"

#include <QWidget>

class QStackedWidget;
class QvText;

// The body of the side panel "编辑器主题": two tabs, " 预设 " (the preset grids) and "自定义"
// (the do-it-yourself rows); both stay alive while the other shows. Made afresh with tab 0
// each time the right panel is built.
class EditorThemePageDesktop final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorThemePageDesktop(QWidget *parent = nullptr);

    static QString getTitle() { return QStringLiteral("编辑器主题"); }
    static QString getTip() { return {}; }

    const Observable<int> &tabIndex() const { return m_index; }
    void setTab(int index);
    QList<QvText *> tabs() const { return m_tabs; }
    QStackedWidget *body() const { return m_body; }

private:
    void paintTabs();

    Observable<int> m_index{0};
    QList<QvText *> m_tabs;
    QList<QWidget *> m_indicators;
    QStackedWidget *m_body = nullptr;
};
