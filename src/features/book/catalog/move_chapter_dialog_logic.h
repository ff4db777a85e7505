#pragma once

#include "core/database/tb_article/article.h"
#include "features/book/catalog/volume_choice_logic.h"

// The move-chapter dialog's state: the chapter and the chosen volume.
class MoveChapterDialogLogic final : public VolumeChoiceLogic
{
    Q_OBJECT
public:
    // Starts loading the volumes of the chapter's book.
    explicit MoveChapterDialogLogic(Article article, QObject *parent = nullptr);

    const Article &article() const { return m_article; }
    // Moves the chapter to the end of the chosen volume; true when the dialog is to close.
    QCoro::Task<bool> moveChapter();

private:
    Article m_article;
};
