#pragma once

#include "widgets/qv_page.h"

class QvCard;
class QvContainer;
class QvItem;
class QvSwitch;
class QvText;

// "关于我们" of the phone layout: the logo, the version (a long press shows the version
// details), the slogan, the update, notes and web-site rows, the contact rows that copy the
// official account and the e-mail address, the policy pages, the personalised-advertising
// switch, the filing line and a closing line.
class AboutPage final : public QvPage
{
    Q_OBJECT
public:
    explicit AboutPage(QWidget *parent = nullptr);

    // Pushes the page.
    static void start();

    QvContainer *versionBox() const { return m_version; }
    QvText *versionText() const { return m_versionText; }
    QvText *filingText() const { return m_filing; }
    QvSwitch *adSwitch() const { return m_adSwitch; }
    // A row of the page by its name.
    QvItem *row(const QString &name) const;
    // The card titles from top to bottom ("" for the card without one).
    QStringList cardTitles() const;

private:
    QWidget *buildColumn();
    QWidget *buildHead();
    void buildPrivacyCard();
    QWidget *buildFooter();

    QvContainer *m_version = nullptr;
    QvText *m_versionText = nullptr;
    QvText *m_filing = nullptr;
    QvSwitch *m_adSwitch = nullptr;
    QList<QvCard *> m_cards;
};
