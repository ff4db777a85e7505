#pragma once

#include <QWidget>
#include <functional>

class ReaderLogic;
class QvItemSlider;
class QvText;
class QvSvg;

// What a tap on a page brings up, in the dark application theme: a top bar with the back
// button, a clear middle that hides it again, and a bottom panel with the settings panel
// ("字号", "行距", "样式") over the row "目录", "夜间"/"日间", "设置".
class ReaderFunctionView final : public QWidget
{
    Q_OBJECT
public:
    ReaderFunctionView(ReaderLogic &logic, std::function<void()> closeReader,
                       QWidget *parent = nullptr);

    static constexpr int kTopStrip = 10;
    static constexpr int kBarHeight = 46;
    static constexpr int kActionHeight = 90;

    QWidget *backButton() const { return m_back; }
    QWidget *settingPanel() const { return m_settingPanel; }
    QvItemSlider *fontSizeSlider() const { return m_fontSize; }
    QvItemSlider *rowSpacingSlider() const { return m_rowSpacing; }
    QWidget *styleTabs() const { return m_styleTabs; }
    // The three actions: catalog, day or night, settings.
    QWidget *action(int index) const;
    QString dayNightLabel() const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *buildSettingPanel();
    QWidget *buildActions();
    QWidget *actionItem(const QString &icon, const QString &label, std::function<void()> onTap,
                        QvSvg **iconOut = nullptr, QvText **labelOut = nullptr);
    void refresh();

    ReaderLogic &m_logic;
    QWidget *m_back = nullptr;
    QWidget *m_middle = nullptr;
    QWidget *m_settingPanel = nullptr;
    QWidget *m_bottom = nullptr;
    QvItemSlider *m_fontSize = nullptr;
    QvItemSlider *m_rowSpacing = nullptr;
    QWidget *m_styleTabs = nullptr;
    QList<QWidget *> m_actions;
    QvSvg *m_dayNightIcon = nullptr;
    QvText *m_dayNightText = nullptr;
};
