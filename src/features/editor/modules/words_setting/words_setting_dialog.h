#pragma once

#include "core/database/tb_article/article.h"
#include "widgets/qv_dialog/qv_bottom_dialog.h"

class QvItem;
class QvSwitch;

// The sheet "本章字数": the chapter's counts as they were when it opened (words, punctuation,
// total) and the switch "不计标点符号" that makes every count elsewhere leave punctuation out.
// The counts do not depend on the switch.
class WordsSettingDialog final : public QvBottomDialog
{
    Q_OBJECT
public:
    explicit WordsSettingDialog(Article article, QWidget *parent = nullptr);

    const Article &article() const { return m_article; }
    QvItem *textItem() const { return m_text; }
    QvItem *symbolItem() const { return m_symbol; }
    QvItem *totalItem() const { return m_total; }
    QvSwitch *onlyTextSwitch() const { return m_switch; }

protected:
    QWidget *buildHeader() override;
    QWidget *buildBody() override;
    QWidget *buildFooter() override;

private:
    Article m_article;
    QvItem *m_text = nullptr;
    QvItem *m_symbol = nullptr;
    QvItem *m_total = nullptr;
    QvSwitch *m_switch = nullptr;
};
