#pragma once

#include "widgets/qv_dialog/qv_dialog.h"

#include <QList>

class QvItemTickSlider;
class ThemeColorItem;
class ThemeHelpIcon;
class ThemeModeOption;

// The "应用外观" dialog: the theme mode, the text scale of the application's pages and the
// light palette. Every choice is stored and shown at once; the dialog keeps no state.
class ThemePage final : public QvDialog
{
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("ThemePage");
    static constexpr int kWidth = 700;
    static constexpr int kColumns = 8;
    static constexpr int kDivisions = 8;

    explicit ThemePage(QWidget *parent = nullptr);

    // Shows the dialog centred in the window; a tap outside closes it.
    static void start();

    const QList<ThemeModeOption *> &modeOptions() const { return m_modes; }
    QvItemTickSlider *scaleSlider() const { return m_slider; }
    ThemeHelpIcon *helpIcon() const { return m_help; }
    const QList<ThemeColorItem *> &colorItems() const { return m_colors; }

private:
    QWidget *buildModeRow();
    QWidget *buildScaleRow();
    QWidget *buildColorRow();
    void updateModes();

    QList<ThemeModeOption *> m_modes;
    QvItemTickSlider *m_slider = nullptr;
    ThemeHelpIcon *m_help = nullptr;
    QList<ThemeColorItem *> m_colors;
};
