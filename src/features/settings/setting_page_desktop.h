#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QvText;
class SettingRadio;

// Page 4 of the main window: the app lock, what closing the window does, the version with the
// update check and the version notes, the policy links and the contact lines. Keeps no state:
// the lock row, the exit-mode row and the update button follow their values by themselves.
class SettingPageDesktop final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLabelWidth = 110;
    static constexpr QRgb kUpdateOrange = 0xFFFFB11C;

    explicit SettingPageDesktop(QWidget *parent = nullptr);

    // A row: the label in the fixed first column, then the content.
    static QWidget *buildItem(const QString &label, QWidget *content);
    static SettingRadio *buildRadio(const QString &label, bool selected,
                                    std::function<void()> onTap);

    // The labels of the rows from top to bottom.
    QStringList rowLabels() const;
    const QList<SettingRadio *> &lockRadios() const { return m_lockRadios; }
    // Empty when nobody was signed in when the page was built.
    const QList<SettingRadio *> &exitRadios() const { return m_exitRadios; }
    QvText *versionText() const { return m_version; }
    QvText *updateButton() const { return m_update; }
    // A link or tappable text of the page by what it shows.
    QvText *textItem(const QString &text) const;
    QList<QLabel *> selectableTexts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildLockRow();
    QWidget *buildExitRow();
    QWidget *buildVersionRow();
    QWidget *buildPolicyRow();
    QWidget *buildAboutRow();
    void updateLock();
    void updateExitMode();
    void updateUpdateButton();

    QList<QWidget *> m_rows;
    QList<SettingRadio *> m_lockRadios;
    QList<SettingRadio *> m_exitRadios;
    QvText *m_version = nullptr;
    QvText *m_update = nullptr;
};
