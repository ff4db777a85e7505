#pragma once

#include "core/document/qv_text_editing_controller.h"
#include "features/book/catalog/volume_choice_logic.h"

#include <functional>

// The new-chapter dialog's state: the volume, the proposed or typed name, the insertion.
class AddChapterDialogLogic final : public VolumeChoiceLogic
{
    Q_OBJECT
public:
    static constexpr int nameMaxLength = 100;

    explicit AddChapterDialogLogic(QObject *parent = nullptr);

    QvTextEditingController nameController;
    const QString &lastAutoName() const { return m_lastAutoName; }

    // Loads the volumes, preselects, proposes a name.
    QCoro::Task<> initData();
    // Proposes the name after the chosen volume's last chapter while the field still holds
    // the last proposal; a proposal for a volume no longer chosen is dropped.
    QCoro::Task<> setAutoChapterName();
    void select(const DropDownItem &item) override;
    // Inserts the chapter; true when the dialog is to close.
    QCoro::Task<bool> addChapter();

private:
    QString m_lastAutoName;
};
